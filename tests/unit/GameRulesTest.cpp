// The game state's start, level starts and the per-frame rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TextOf.h"
#include "CaptureStdout.h"
#include "app/GameRules.h"
#include "app/GameStart.h"
#include "app/World.h"
#include "game/GameState.h"
#include "game/Rules.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;

namespace {

// A fresh game state and level 1 in a scratch working directory, as the
// game has them when its menu first shows.
class GameRules : public testing::Test {
 protected:
  void SetUp() override {
    savedDirectory_ = std::filesystem::current_path();
    directory_ = std::filesystem::temp_directory_path() /
                 ("plink-rules-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // fast, silent sound board
  }
  void TearDown() override {
    // The game goes while the scratch directory is still the working one.
    world_.currentLevel.reset();
    world_.services.reset();
    world_.gameState.reset();
    std::filesystem::current_path(savedDirectory_);
    std::filesystem::remove_all(directory_);
  }
  void startGame() {
    plinktest::CaptureStream out;
    app::startPlay(world_, {}, [] { return 5489u; });
  }
  // A game started and played down to its last life: the next game-over
  // check ends it.
  void startGameOnNoLivesLeft() {
    startGame();
    world_.gameState->inMenu = false;
    world_.gameState->lives = 0;
  }

  app::World world_;
  std::filesystem::path savedDirectory_;
  std::filesystem::path directory_;
};

}  // namespace

TEST_F(GameRules, StartUpAnnouncesTheBoardAndTheFirstLevel) {
  plinktest::CaptureStream out;
  app::startPlay(world_, {}, [] { return 5489u; });
  EXPECT_EQ(out.text(),
            "Creating new BoomBox object\nCouldn't create irrklang engine in BoomBox\n"
            "Stopping menu sound\nStarting menu sound\n"
            "Printing level 1: asteroid-density: 0.104381, pumpkin-density: 0.1, length: 130, "
            "width: 3, height: 3, base speed: 0.13\n");
  const game::GameState& state = *world_.gameState;
  EXPECT_TRUE(state.inMenu);
  EXPECT_EQ(state.lives, 3);
  EXPECT_EQ(state.nextLevelNumber, 2u);
  EXPECT_EQ(state.levelNumber, 1);
  EXPECT_EQ(state.levelBaseSpeed, world_.currentLevel->baseSpeed);
  EXPECT_DOUBLE_EQ(state.speed, 13.000000149011612);
  EXPECT_EQ(state.score, 0.0);
}

TEST_F(GameRules, LevelStartGivesALifeBackUpToThree) {
  startGame();
  for (const auto& [livesBefore, livesAfter] : {std::pair{1, 2}, {2, 3}, {3, 3}}) {
    world_.gameState->lives = livesBefore;
    plinktest::CaptureStream out;
    world_.currentLevel = world_.gameState->startNextLevel(world_.levelSeeds());
    EXPECT_EQ(world_.gameState->lives, livesAfter);
  }
  EXPECT_EQ(world_.currentLevel->number, 4);
}

TEST_F(GameRules, ScoreGrowsByTheLevelNumberPerSecondAndLiftsTheHighscore) {
  startGame();
  world_.gameState->nextLevelNumber = 4;
  {
    plinktest::CaptureStream out;
    world_.currentLevel = world_.gameState->startNextLevel(world_.levelSeeds());
  }
  for (int frame = 0; frame < 4; ++frame) {
    game::applyScoreRule(*world_.gameState, 0.25f);
  }
  EXPECT_NEAR(world_.gameState->score, 4.0, 1e-9);
  EXPECT_NEAR(world_.gameState->highscore, 4.0, 1e-9);
  world_.gameState->speed *= 2;  // a boosted speed doubles the gain
  game::applyScoreRule(*world_.gameState, 0.5f);
  EXPECT_NEAR(world_.gameState->score, 8.0, 1e-6);
  game::applyScoreRule(*world_.gameState, 0.0f);  // the menu's frame time
  EXPECT_NEAR(world_.gameState->score, 8.0, 1e-6);
}

// From level 31 on the base speed x 100 exceeds the flight's cap of 100,
// so the speed factor falls below 1 and the score grows by less than the
// level number per second.
TEST_F(GameRules, ScoreAboveLevelThirtyGrowsAtTheCappedSpeed) {
  const struct {
    uint32_t level;
    double perSecond;  // level x min(base x 100, 100) / (base x 100)
  } cases[] = {
      {30, 30.0},                  // base speed 1.0: the cap changes nothing
      {31, 31.0 * 100.0 / 103.0},  // base speed 1.03
      {40, 40.0 * 100.0 / 130.0},  // base speed 1.3
      {50, 50.0 * 100.0 / 160.0},  // base speed 1.6
  };
  startGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    world_.gameState->nextLevelNumber = c.level;
    {
      plinktest::CaptureStream out;
      world_.currentLevel = world_.gameState->startNextLevel(world_.levelSeeds());
    }
    world_.gameState->speed = std::min(world_.gameState->speed, 100.0);  // the flight's cap
    world_.gameState->score = 0.0;
    for (int frame = 0; frame < 4; ++frame) {
      game::applyScoreRule(*world_.gameState, 0.25f);
    }
    EXPECT_NEAR(world_.gameState->score, c.perSecond, 1e-5);
  }
}

TEST_F(GameRules, NewGameStartsAFreshFirstLevelAndKeepsTheHighscore) {
  startGame();
  world_.gameState->highscore = 77.0;
  world_.gameState->score = 12.0;
  world_.gameState->lives = 0;
  world_.gameState->menuSelection = 1;
  world_.gameState->startRequested = true;
  plinktest::CaptureStream out;
  app::applyNewGameRule(world_, world_.levelSeeds);
  EXPECT_FALSE(world_.gameState->startRequested);
  EXPECT_FALSE(world_.gameState->inMenu);
  EXPECT_EQ(world_.gameState->lives, 3);
  EXPECT_EQ(world_.gameState->score, 0.0);
  EXPECT_EQ(world_.gameState->highscore, 77.0);
  EXPECT_EQ(world_.gameState->menuSelection, 0);
  EXPECT_EQ(world_.currentLevel->number, 1);
  EXPECT_EQ(world_.gameState->nextLevelNumber, 2u);
  EXPECT_EQ(out.text().rfind("Printing level 1:", 0), 0u);
  EXPECT_NE(out.text().find("Stopping menu sound\n"), std::string::npos);
  EXPECT_TRUE(world_.gameState->feedback.showsLevelBanner());
  EXPECT_EQ(world_.gameState->feedback.bannerLevel, 1u);
}

TEST_F(GameRules, LevelCompletesOnlyPastTheLastSlice) {
  startGame();
  world_.gameState->lives = 2;
  // Level 1 has 130 slices, 4 units apart: the end lies at z = -(130 + 2) * 4.
  EXPECT_FALSE(app::checkLevelCompletion(world_, {0.0f, 0.0f, -528.0f}, world_.levelSeeds));
  EXPECT_FALSE(world_.gameState->feedback.showsLevelBanner()) << "the level behind the menu is not announced";
  plinktest::CaptureStream out;
  EXPECT_TRUE(app::checkLevelCompletion(world_, {0.0f, 0.0f, -528.5f}, world_.levelSeeds));
  EXPECT_EQ(out.text().rfind("Level 1 complete!\nPrinting level 2:", 0), 0u);
  EXPECT_EQ(world_.currentLevel->number, 2);
  EXPECT_EQ(world_.gameState->lives, 3);
  EXPECT_EQ(world_.gameState->feedback.bannerLevel, 2u);
  EXPECT_TRUE(world_.gameState->feedback.bannerLifeBack) << "the banner tells of the life given back";
  EXPECT_EQ(world_.gameState->lifeGraceLeft, game::kLifeGraceSeconds) << "the new level opens with a grace";
  // With all three lives the next level gives none back and says none.
  EXPECT_TRUE(app::checkLevelCompletion(world_, {0.0f, 0.0f, -1.0e6f}, world_.levelSeeds));
  EXPECT_EQ(world_.currentLevel->number, 3);
  EXPECT_FALSE(world_.gameState->feedback.bannerLifeBack);
}

TEST_F(GameRules, GameOverOnceAndRecordedInTheHighscoreFile) {
  std::ofstream("highscore.txt") << "earlier record\n";
  startGameOnNoLivesLeft();
  world_.gameState->score = 12.5;
  world_.gameState->highscore = 30.25;
  world_.gameState->menuSelection = 1;
  plinktest::CaptureStream out;
  EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
  EXPECT_FALSE(game::checkGameOver(*world_.gameState, *world_.services));
  EXPECT_TRUE(world_.gameState->inMenu);
  EXPECT_EQ(world_.gameState->menuSelection, 0) << "the menu comes up on its start entry";
  EXPECT_EQ(world_.gameState->menuLockLeft, game::kMenuLockSeconds);
  EXPECT_EQ(out.text(), "You lost.\nStopping menu sound\nStarting menu sound\n");
  std::ifstream file("highscore.txt");
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), "earlier record\nscore 12.50 highscore 30.25\n");
}

// Either menu entry clears the menu flag while the lives are still at 0:
// the start restores them only in the next pass, the quit never does.
TEST_F(GameRules, ALostGameIsLostAndRecordedOnceWhicheverMenuEntryFollows) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "start");
    std::ofstream("highscore.txt", std::ios::trunc).close();
    startGameOnNoLivesLeft();
    plinktest::CaptureStream out;
    EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
    world_.gameState->inMenu = false;  // Enter on the entry
    (quit ? world_.gameState->quitRequested : world_.gameState->startRequested) = true;
    EXPECT_FALSE(game::checkGameOver(*world_.gameState, *world_.services));
    EXPECT_FALSE(game::checkGameOver(*world_.gameState, *world_.services));
    EXPECT_EQ(out.text(), "You lost.\nStopping menu sound\nStarting menu sound\n");
    world_.gameState.reset();  // closes the file
    std::ifstream file("highscore.txt");
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "score 0.00 highscore 0.00\n");
  }
}

TEST_F(GameRules, MissingHighscoreFileIsNeitherCreatedNorFatal) {
  startGame();
  world_.gameState->inMenu = false;
  world_.gameState->lives = -1;
  plinktest::CaptureStream out;
  EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
  EXPECT_FALSE(std::filesystem::exists("highscore.txt"));
}

// The menu after a loss shows the lost game's score, marked when it beat
// the highscore held when that game started (not merely the one it set).
TEST_F(GameRules, GameOverKeepsTheLostGamesScoreAndWhetherItWasANewBest) {
  const struct {
    double highscoreAtStart;
    double score;
    bool newBest;
  } cases[] = {{30.25, 12.5, false}, {30.25, 30.25, false}, {30.25, 41.0, true}, {0.0, 3.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    startGame();
    EXPECT_LT(world_.gameState->lastGameScore, 0.0) << "no game lost yet";
    world_.gameState->highscore = c.highscoreAtStart;
    world_.gameState->startRequested = true;
    {
      plinktest::CaptureStream out;
      app::applyNewGameRule(world_, world_.levelSeeds);
    }
    world_.gameState->score = c.score;
    world_.gameState->highscore = std::max(c.highscoreAtStart, c.score);  // as the score rule lifts it
    world_.gameState->lives = 0;
    plinktest::CaptureStream out;
    EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
    EXPECT_EQ(world_.gameState->lastGameScore, c.score);
    EXPECT_EQ(world_.gameState->lastGameSetHighscore, c.newBest);
    EXPECT_EQ(out.text(), "You lost.\nStopping menu sound\nStarting menu sound\n") << "prints as before";
  }
}

namespace {

}  // namespace

// A daily challenge plays for the day's best, kept apart from free play's:
// its score raises the day's best and never the highscore, it is marked a
// new best against the day's best, and it adds no line to the highscore
// file. The menu's start entry then plays free again.
TEST_F(GameRules, ADailyGamePlaysForTheDaysBestApartFromTheHighscore) {
  std::ofstream("highscore.txt") << "";
  startGame();
  game::GameState& state = *world_.gameState;
  state.highscore = 500.0;
  state.challengeDay = 20261218u;
  state.dayBest = 20.0;
  {
    plinktest::CaptureStream out;
    game::apply(state, game::GameEvent::kDailyChosen, *world_.services);
    app::applyNewGameRule(world_, world_.levelSeeds);
  }
  EXPECT_EQ(state.challengeDay, 20261218u);
  EXPECT_EQ(state.highscoreAtGameStart, 20.0);
  state.score = 30.0;
  game::applyScoreRule(state, 0.0f);
  EXPECT_EQ(state.dayBest, 30.0);
  EXPECT_EQ(state.highscore, 500.0);
  state.lives = 0;
  {
    plinktest::CaptureStream out;
    EXPECT_TRUE(game::checkGameOver(state, *world_.services));
  }
  EXPECT_TRUE(state.lastGameSetHighscore);
  EXPECT_EQ(plinktest::fileText("highscore.txt"), "");

  plinktest::CaptureStream out;
  game::apply(state, game::GameEvent::kStartChosen, *world_.services);
  EXPECT_EQ(state.challengeDay, 0u);
  app::applyNewGameRule(world_, world_.levelSeeds);
  EXPECT_EQ(state.highscoreAtGameStart, 500.0);
}

TEST_F(GameRules, LostGameStartsALineOfItsOwn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "score 12.50 highscore 30.25\n"},
      {"earlier record\n", "earlier record\nscore 12.50 highscore 30.25\n"},
      {"earlier record", "earlier record\nscore 12.50 highscore 30.25\n"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    std::ofstream("highscore.txt") << before;
    startGameOnNoLivesLeft();
    world_.gameState->score = 12.5;
    world_.gameState->highscore = 30.25;
    plinktest::CaptureStream out;
    plinktest::CaptureStream err(std::cerr);
    EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
    EXPECT_EQ(plinktest::fileText("highscore.txt"), after);
    EXPECT_EQ(err.text(), "");
  }
}

TEST_F(GameRules, TwoGamesInOneDirectoryKeepBothRecords) {
  std::ofstream("highscore.txt") << "earlier record\n";
  startGame();
  auto first = std::move(world_.services);
  startGame();
  plinktest::CaptureStream out;
  first->keepLostGame(1.0, 0.0);
  world_.services->keepLostGame(2.0, 0.0);
  first->keepLostGame(3.0, 0.0);
  EXPECT_EQ(plinktest::fileText("highscore.txt"),
            "earlier record\nscore 1.00 highscore 0.00\nscore 2.00 highscore 0.00\n"
            "score 3.00 highscore 0.00\n");
}

TEST_F(GameRules, StartUpTakesTheBestRecordedScoreAndWritesNothing) {
  const std::string records = "score 12.00 highscore 12.00\nscrambled\nscore 225.94 highscore 225.94\n";
  std::ofstream("highscore.txt") << records;
  startGame();
  EXPECT_DOUBLE_EQ(world_.gameState->highscore, 225.94);
  EXPECT_EQ(plinktest::fileText("highscore.txt"), records);
  // A game that does not beat it keeps it, and is not a new best.
  world_.gameState->inMenu = false;
  world_.gameState->score = 100.0;
  world_.gameState->lives = 0;
  plinktest::CaptureStream out;
  EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
  EXPECT_FALSE(world_.gameState->lastGameSetHighscore);
  EXPECT_EQ(plinktest::fileText("highscore.txt"), records + "score 100.00 highscore 225.94\n");
}

TEST_F(GameRules, ARecordReachesANamedPipeThatIsRead) {
  ASSERT_EQ(::mkfifo("highscore.txt", 0600), 0);
  startGameOnNoLivesLeft();
  const int reader = ::open("highscore.txt", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  world_.gameState->score = 4.0;
  world_.gameState->highscore = 4.0;
  plinktest::CaptureStream out;
  plinktest::CaptureStream err(std::cerr);
  EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
  char buffer[64] = {};
  const ssize_t got = ::read(reader, buffer, sizeof buffer - 1);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "score 4.00 highscore 4.00\n");
  EXPECT_EQ(err.text(), "");
}

TEST_F(GameRules, AnUnwritableRecordIsReportedWithItsReasonAndPlayGoesOn) {
  struct Case {
    std::string name;
    std::function<void()> prepare;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"full disk", [] { std::filesystem::create_symlink("/dev/full", "highscore.txt"); },
       "No space left on device"},
      {"a directory in its place", [] { std::filesystem::create_directory("highscore.txt"); },
       "Is a directory"},
      // Held open by the game itself, the pipe would swallow every record.
      {"a named pipe that nobody reads", [] { ASSERT_EQ(::mkfifo("highscore.txt", 0600), 0); },
       "it is a named pipe that no program reads"},
      {"read-only file",
       [] {
         std::ofstream("highscore.txt") << "earlier record\n";
         std::filesystem::permissions("highscore.txt", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == "read-only file" && ::geteuid() == 0) {
      continue;  // root writes to read-only files
    }
    std::filesystem::remove_all("highscore.txt");
    c.prepare();
    const auto kindBefore = std::filesystem::symlink_status("highscore.txt").type();
    startGameOnNoLivesLeft();
    plinktest::CaptureStream out;
    plinktest::CaptureStream err(std::cerr);
    EXPECT_TRUE(game::checkGameOver(*world_.gameState, *world_.services));
    EXPECT_EQ(err.text(), "[Highscore] Couldn't record the game in highscore.txt: " + c.reason + "\n");
    EXPECT_EQ(out.text(), "You lost.\nStopping menu sound\nStarting menu sound\n");
    EXPECT_TRUE(world_.gameState->inMenu);
    // Nothing was replaced or emptied on the way.
    EXPECT_EQ(std::filesystem::symlink_status("highscore.txt").type(), kindBefore);
    if (kindBefore == std::filesystem::file_type::regular) {
      EXPECT_EQ(plinktest::fileText("highscore.txt"), "earlier record\n");
    }
  }
}
