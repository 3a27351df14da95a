// The table of best games read from a folder of kept replays, and the
// daily challenges' best games the folder keeps.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BestGamesScreen.h"
#include "game/ReplayLibrary.h"
#include "input/KeyBindings.h"
#include "input/KeyNames.h"

namespace game = plinkastrovenor::game;
namespace fs = std::filesystem;

namespace {

// The number of level seeds is what the table later reports as the level reached. Days are written
// as year, month and day in one number, and challenge day 0 marks a free game, which then gets a
// fixed day of play.
game::Replay aGame(double score, std::size_t levels, game::CalendarDay challengeDay = 0) {
  game::Replay replay;
  replay.gameVersion = "test";
  replay.playedOn = challengeDay != 0 ? challengeDay : 20261201u;
  replay.challengeDay = challengeDay;
  replay.levelSeeds.assign(levels, 7u);
  replay.finalScore = score;
  replay.steps.assign(120, 0);
  return replay;
}

// Deletes what an earlier run left but does not create the folder, so the library starts from a
// missing one. Each test uses its own name and cannot remove another's files.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::path(testing::TempDir()) / name;
  fs::remove_all(folder);
  return folder;
}

std::vector<std::string> pathsOf(const std::vector<game::KeptGame>& rows) {
  std::vector<std::string> paths;
  for (const game::KeptGame& row : rows) {
    paths.push_back(row.path);
  }
  return paths;
}

}  // namespace

TEST(BestGames, BestFirstTiesByAgeADamagedFileLeftOutWithOneWarning) {
  const fs::path folder = freshFolder("plink-best-games");
  game::ReplayLibrary library(folder.string());
  std::ostringstream quiet;
  // Twelve games: scores 5, 50, 30, 50 (a tie with the second), then 100
  // and 1 to 7; a daily game among them.
  const std::vector<double> scores{5, 50, 30, 50, 100, 1, 2, 3, 4, 6, 7, 0};
  std::vector<std::string> paths;
  for (std::size_t k = 0; k < scores.size(); ++k) {
    // Only the third game, with score 30, belongs to a daily challenge.
    const game::CalendarDay day = k == 2 ? 20261218u : 0u;
    // Game k gets k + 1 levels, so its level identifies it in the table. Paths are stored in the
    // order of the scores, which lets the expected rows below be named by index.
    paths.push_back(*library.keep(aGame(scores[k], k + 1, day), quiet));
  }
  ASSERT_EQ(quiet.str(), "");
  // A file that is no replay among them, and a file of another kind.
  std::ofstream(folder / "game-20261201-000000-000-01.plreplay") << "not a replay at all";
  // The single warning expected below names only the damaged replay, so this file must be passed
  // over without a word.
  std::ofstream(folder / "notes.txt") << "not a replay, and not named like one";

  std::ostringstream warnings;
  const game::BestGames table = library.bestGames(20261218u, warnings);
  EXPECT_EQ(warnings.str(), "[Replay] Left out of the best games: Cannot play replay " +
                                (folder / "game-20261201-000000-000-01.plreplay").string() +
                                ": not a replay file\n");
  ASSERT_EQ(table.rows.size(), game::kBestGamesShown);
  // As scores: 100, 50, 50, 30, 7, 6, 5, 4, 3, 2. Of the two games with 50 the one kept first
  // leads, and the games with 1 and 0 fall off the end.
  EXPECT_EQ(pathsOf(table.rows), (std::vector<std::string>{paths[4], paths[1], paths[3], paths[2], paths[10],
                                                             paths[9], paths[0], paths[8], paths[7], paths[6]}));
  EXPECT_EQ(table.rows[0].score, 100.0);
  EXPECT_EQ(table.rows[0].levelReached, 5u);
  EXPECT_EQ(table.rows[0].playedOn, 20261201u);
  EXPECT_EQ(table.rows[0].challengeDay, 0u);
  EXPECT_EQ(table.rows[3].challengeDay, 20261218u);
  // The day's best is found separately from the rows, although here the same game also stands
  // fourth in the table.
  ASSERT_TRUE(table.dayBest.has_value());
  EXPECT_EQ(table.dayBest->path, paths[2]);
  EXPECT_FALSE(library.bestGames(20261219u, quiet).dayBest.has_value());
  // The demo plays the table's first game.
  EXPECT_EQ(library.best(), paths[4]);
}

TEST(BestGames, AnEmptyOrMissingFolderMakesAnEmptyTable) {
  std::ostringstream warnings;
  // The folder does not exist at this point, and reading it must neither fail nor warn.
  const game::BestGames table = game::ReplayLibrary(freshFolder("plink-no-games").string()).bestGames(0, warnings);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_FALSE(table.dayBest.has_value());
  EXPECT_EQ(warnings.str(), "");
}

TEST(BestGames, TheBestOfEachOfTheLastThirtyChallengesStays) {
  const fs::path folder = freshFolder("plink-daily-games");
  game::ReplayLibrary library(folder.string());
  std::ostringstream warnings;
  // Thirty-two days of challenges (two games a day, the first the better),
  // then twenty free games that score more than any of them.
  std::vector<std::pair<std::string, std::string>> days;
  // Counting the day up as a plain number gives real dates only within one month, so December
  // needs a loop of its own.
  for (game::CalendarDay day = 20261101u; day <= 20261130u; ++day) {
    // C++ does not fix which of the two keep calls runs first, so the better game may be kept
    // before or after the worse one; the pair still holds the better one first.
    days.emplace_back(*library.keep(aGame(20, 1, day), warnings), *library.keep(aGame(10, 1, day), warnings));
  }
  for (game::CalendarDay day = 20261201u; day <= 20261202u; ++day) {
    days.emplace_back(*library.keep(aGame(20, 1, day), warnings), *library.keep(aGame(10, 1, day), warnings));
  }
  for (int game = 0; game < 20; ++game) {
    library.keep(aGame(1000.0 + game, 1), warnings);
  }
  EXPECT_EQ(warnings.str(), "");
  // There are 30 + 2 = 32 pairs, oldest first, so the last thirty challenges are those from index
  // 2 on.
  for (std::size_t k = 0; k < days.size(); ++k) {
    SCOPED_TRACE(k);
    // The first two days are older than the last thirty challenges.
    EXPECT_EQ(fs::exists(days[k].first), k >= 2);
    // The day's second game is not its best, and twenty free games outscore it, so nothing holds
    // it in the folder.
    EXPECT_FALSE(fs::exists(days[k].second));
  }
  const auto table = library.bestGames(20261202u, warnings);
  ASSERT_TRUE(table.dayBest.has_value());
  // A score of 20 is far below the free games, yet the day's best is still found.
  EXPECT_EQ(table.dayBest->path, days.back().first);
  EXPECT_EQ(table.rows.front().score, 1019.0);
}

TEST(BestGamesScreen, ChoosesARowPlaysItAndGoesBack) {
  namespace app = plinkastrovenor::app;
  using plinkastrovenor::input::Action;
  const fs::path folder = freshFolder("plink-best-games-screen");
  game::ReplayLibrary library(folder.string());
  std::ostringstream warnings;
  ASSERT_TRUE(library.keep(aGame(412.9, 3), warnings).has_value());
  const std::string daily = *library.keep(aGame(97.0, 2, 20261218u), warnings);
  // The screen asks a function for today's date, so the test fixes the day and does not depend on
  // the real clock.
  app::BestGamesScreen screen(library, [] { return 20261218u; });
  EXPECT_FALSE(screen.isOpen());
  screen.open(warnings);
  ASSERT_TRUE(screen.isOpen());
  // The keys are named without a keyboard layout.
  plinkastrovenor::input::KeyBindings keys;
  const plinkastrovenor::input::LayoutKeyName noLayout;
  // The bindings are captured by reference, so a key bound later shows in the next view.
  const auto view = [&keys, &noLayout](const app::BestGamesScreen& shown) { return shown.view(keys, noLayout); };

  const auto page = view(screen);
  ASSERT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.rows[0].rank, "1");
  // The score 412.9 is cut to whole points, not rounded to 413.
  EXPECT_EQ(page.rows[0].score, "412");
  EXPECT_EQ(page.rows[0].level, "3");
  EXPECT_EQ(page.rows[0].day, "2026-12-01");
  EXPECT_EQ(page.rows[0].kind, "FREE PLAY");
  EXPECT_EQ(page.rows[1].kind, "DAILY");
  EXPECT_EQ(page.rows[1].day, "2026-12-18");
  EXPECT_EQ(page.dayBestLine, "TODAY'S CHALLENGE 2026-12-18: BEST 97, LEVEL 2");
  EXPECT_EQ(page.selected, 0u);
  EXPECT_EQ(page.keysLine, "ENTER: WATCH    ESCAPE: BACK");
  // Changes the label only: press takes actions, not keys, so the steps below work the same.
  keys.bind(Action::kMenuChoose, {GLFW_KEY_SPACE});
  EXPECT_EQ(view(screen).keysLine, "SPACE: WATCH    ESCAPE: BACK") << "the player's own keys";

  // Up from the first row goes round to the last; Enter plays it.
  EXPECT_EQ(screen.press(Action::kMenuUp), app::BestGamesScreen::Outcome::kNothing);
  EXPECT_EQ(view(screen).selected, 1u);
  // Firing is not a menu action and must neither choose the row nor close the screen.
  EXPECT_EQ(screen.press(Action::kFire), app::BestGamesScreen::Outcome::kNothing);
  EXPECT_EQ(screen.press(Action::kMenuChoose), app::BestGamesScreen::Outcome::kPlay);
  EXPECT_FALSE(screen.isOpen());
  // Stops the test here if nothing was chosen, before the pointer is used.
  ASSERT_NE(screen.chosen(), nullptr);
  EXPECT_EQ(screen.chosen()->path, daily);
  // Back from the replay: the same row stays chosen; Escape leaves.
  screen.reopen();
  EXPECT_EQ(view(screen).selected, 1u);
  EXPECT_EQ(screen.press(Action::kBack), app::BestGamesScreen::Outcome::kClosed);
  EXPECT_FALSE(screen.isOpen());
  EXPECT_EQ(warnings.str(), "");

  // Another day: its challenge not played yet. An empty folder: nothing to
  // choose.
  app::BestGamesScreen tomorrow(library, [] { return 20261219u; });
  tomorrow.open(warnings);
  EXPECT_EQ(view(tomorrow).dayBestLine, "TODAY'S CHALLENGE 2026-12-19: NOT PLAYED YET");
  game::ReplayLibrary none(freshFolder("plink-best-games-none").string());
  app::BestGamesScreen empty(none, [] { return 20261219u; });
  empty.open(warnings);
  EXPECT_TRUE(view(empty).rows.empty());
  EXPECT_EQ(view(empty).keysLine, "NO GAMES KEPT YET    ESCAPE: BACK");
  EXPECT_EQ(empty.press(Action::kMenuChoose), app::BestGamesScreen::Outcome::kNothing);
  // With no rows there is nothing to go round to, so moving the selection has to be harmless as
  // well.
  EXPECT_EQ(empty.press(Action::kMenuDown), app::BestGamesScreen::Outcome::kNothing);
  EXPECT_TRUE(empty.isOpen());
}
