// A kept game checked without a window: the golden games reach their
// recorded scores, a game whose recorded score was changed does not, and a
// file that is no replay ends as --replay does. No display is needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "ChildProcess.h"
#include "game/Replay.h"

namespace fs = std::filesystem;
namespace game = plinkastrovenor::game;

namespace {

// Runs the game with --verify-replay on replay files and compares its exit status and exact
// output: 0 for a score reached, 3 for a different one, 1 for an unreadable file. Expected scores
// come from the replays themselves, read with the game's own reader, so no score is written into
// the tests.
const fs::path kGoldenReplays = fs::path(PLINK_SOURCE_DIR) / "tests/data/replays";

// The empty display and the made-up audio driver leave the child no window or sound to lean on.
// Callers wait for its exit before they compare its output.
plinktest::ChildProcess verify(const std::string& path) {
  return plinktest::ChildProcess(PLINK_EXECUTABLE, {"--verify-replay", path}, PLINK_RUN_DIR,
                                 {{"DISPLAY", ""}, {"SDL_AUDIODRIVER", "no-such-driver"}});
}

// Matches the precision of the game's message: 12.5 becomes "12.50".
std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

TEST(VerifyReplay, GamesFromRealPlayReachTheirRecordedScores) {
  for (const char* name : {"firing-steering-tongue", "swerving-with-boost"}) {
    SCOPED_TRACE(name);
    const std::string path = (kGoldenReplays / (std::string(name) + ".plreplay")).string();
    auto read = game::readReplayFile(path);
    ASSERT_TRUE(std::holds_alternative<game::Replay>(read));
    const std::string score = twoDecimals(std::get<game::Replay>(read).finalScore);
    plinktest::ChildProcess check = verify(path);
    EXPECT_EQ(check.waitForExit(120), 0) << check.err();
    EXPECT_EQ(check.out(), "Replay verified: score " + score + " (recorded " + score + ")\n");
  }
}

TEST(VerifyReplay, AForgedScoreIsNotVerified) {
  const std::string golden = (kGoldenReplays / "firing-steering-tongue.plreplay").string();
  auto read = game::readReplayFile(golden);
  ASSERT_TRUE(std::holds_alternative<game::Replay>(read));
  game::Replay forged = std::get<game::Replay>(read);
  const double reached = forged.finalScore;
  // Only the recorded score changes, not the steps, so the replayed game still ends at `reached`.
  // With 250.00 reached, the message would show 350.00 as recorded.
  forged.finalScore += 100.0;
  const std::string path = testing::TempDir() + "plink-forged.plreplay";
  {
    // The inner block closes the stream, so the file is complete before the child opens it.
    std::ofstream out(path, std::ios::binary);
    game::writeReplay(forged, out);
  }
  plinktest::ChildProcess check = verify(path);
  EXPECT_EQ(check.waitForExit(120), 3) << check.err();
  EXPECT_EQ(check.out(), "Replay not verified: score " + twoDecimals(reached) + " (recorded " +
                             twoDecimals(forged.finalScore) + ")\n");
  fs::remove(path);
}

TEST(VerifyReplay, AFileThatIsNoReplayEndsWithStatusOne) {
  const std::string path = testing::TempDir() + "plink-no-replay.plreplay";
  // The file ends after these eight bytes, which the reader reports as "cut short".
  std::ofstream(path, std::ios::binary) << "PLNKRPLY";
  plinktest::ChildProcess check = verify(path);
  EXPECT_EQ(check.waitForExit(30), 1);
  EXPECT_EQ(check.err(), "Cannot play replay " + path + ": cut short\n");
  EXPECT_EQ(check.out(), "");
  fs::remove(path);
}
