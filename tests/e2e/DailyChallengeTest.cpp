// The daily challenge end to end: a daily game lost in the real game takes
// its place in the table of best games, plays from there, and a friend's
// machine verifies its replay.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "game/DailyChallenge.h"
#include "game/Replay.h"

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};

// A kept free game with the score given (its steps are never played here).
void keepFreeGame(const std::string& path, double score) {
  plinkastrovenor::game::Replay replay;
  replay.gameVersion = "test";
  replay.playedOn = 20261201u;
  replay.levelSeeds = {1u, 2u};
  replay.finalScore = score;
  replay.steps.assign(60, 0);
  std::ofstream file(path, std::ios::binary);
  plinkastrovenor::game::writeReplay(replay, file);
}

// One row of the table as the game prints it:
// "  3. score 12.34, level 1, 2026-12-18, daily: game-....plreplay".
struct PrintedRow {
  int rank = 0;
  double score = 0.0;
  std::string kind;
  std::string file;
};

std::vector<PrintedRow> printedTable(const std::string& out, std::size_t from) {
  std::vector<PrintedRow> rows;
  const std::size_t start = out.find("Best games:\n", from);
  if (start == std::string::npos) {
    return rows;
  }
  std::istringstream lines(out.substr(start));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
    PrintedRow row;
    std::istringstream fields(line);
    char dot = 0;
    std::string word;
    fields >> row.rank >> dot >> word >> row.score;
    const std::size_t colon = line.rfind(": ");
    const std::size_t lastComma = line.rfind(", ", colon);
    row.kind = line.substr(lastComma + 2, colon - lastComma - 2);
    row.file = line.substr(colon + 2);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(DailyChallenge, ALostDailyGameTakesItsRankPlaysFromTheTableAndVerifies) {
  const std::string directory = plinktest::copyRunDirectory("daily");
  std::filesystem::create_directories(directory + "/replays");
  // Two free games already kept: one far above anything a crashed game
  // reaches, one below.
  keepFreeGame(directory + "/replays/game-20261201-100000-000-01.plreplay", 100000.0);
  keepFreeGame(directory + "/replays/game-20261201-110000-000-01.plreplay", 0.25);

  plinktest::GameProcess game(PLINK_EXECUTABLE, {"--daily", "320", "240", "0"}, directory, kQuietAudio);
  const std::string today = plinkastrovenor::game::dayText(plinkastrovenor::game::utcToday());
  ASSERT_TRUE(game.waitForOutput("Daily challenge " + today, 60)) << game.out() << game.err();
  ASSERT_TRUE(game.waitForOutput("Printing level 1:", 60)) << game.out();

  // Crash until the game is lost.
  const std::size_t started = game.out().size();
  for (int swerve = 0; swerve < 60 && !game.waitForOutput("You lost.\n", 0.1, started); ++swerve) {
    game.xdotool("keydown shift keydown d sleep 1 keyup d keydown a sleep 1 keyup a");
  }
  game.xdotool("keyup shift");
  ASSERT_TRUE(game.waitForOutput("You lost.\n", 5, started)) << game.out().substr(started);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  // The menu: START GAME, DAILY CHALLENGE, BEST GAMES.
  const std::size_t menu = game.out().size();
  ASSERT_TRUE(game.xdotool("key --delay 300 Down Down Return"));
  ASSERT_TRUE(game.waitForOutput("Handling menu entry 4\n", 20, menu)) << game.out().substr(menu);
  ASSERT_TRUE(game.waitForOutput("Today's challenge", 20, menu)) << game.out().substr(menu);
  const std::vector<PrintedRow> rows = printedTable(game.out(), menu);
  ASSERT_EQ(rows.size(), 3u) << game.out().substr(menu);
  // Best first, the daily game between the two free ones.
  EXPECT_EQ(rows[0].score, 100000.0);
  EXPECT_EQ(rows[1].kind, "daily");
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_GT(rows[1].score, 0.25);
  EXPECT_EQ(rows[2].score, 0.25);
  EXPECT_NE(game.out().find("Today's challenge (" + today + "): best ", menu), std::string::npos);

  // Its row plays its replay, to its recorded score; Escape then leaves the
  // table for the menu.
  const std::size_t chosen = game.out().size();
  ASSERT_TRUE(game.xdotool("key --delay 300 Down Return"));
  ASSERT_TRUE(game.waitForOutput("Playing best game 2: " + rows[1].file, 20, chosen)) << game.out().substr(chosen);
  ASSERT_TRUE(game.waitForOutput("Replay finished: score ", 240, chosen)) << game.out().substr(chosen);
  const std::size_t finished = game.out().find("Replay finished: score ", chosen);
  std::ostringstream recorded;
  recorded.setf(std::ios::fixed);
  recorded.precision(2);
  recorded << rows[1].score;
  EXPECT_EQ(game.out().substr(finished, game.out().find('\n', finished) - finished),
            "Replay finished: score " + recorded.str() + " (recorded " + recorded.str() + ")");
  ASSERT_TRUE(game.waitForOutput("Best games:\n", 20, finished)) << game.out().substr(finished);
  const std::size_t back = game.out().size();
  ASSERT_TRUE(game.xdotool("key Escape"));
  ASSERT_TRUE(game.waitForOutput("Back to the menu\n", 20, back)) << game.out().substr(back);
  EXPECT_EQ(game.quitWithEscape(30), 0) << game.err();

  // A friend checks the kept daily game without a window.
  plinktest::ChildProcess check(PLINK_EXECUTABLE, {"--verify-replay", directory + "/replays/" + rows[1].file},
                                directory, {{"DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(check.waitForExit(180), 0) << check.out() << check.err();
  EXPECT_NE(check.out().find("Replay verified: score " + recorded.str() + " (recorded " + recorded.str() + ")"),
            std::string::npos)
      << check.out();
  std::filesystem::remove_all(directory);
}
