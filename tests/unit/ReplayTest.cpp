// Replays: the file format and its damage, the kept folder, named courses
// and the options that ask for them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CourseGrids.h"
#include "app/Options.h"
#include "game/Replay.h"
#include "game/ReplayLibrary.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;
namespace fs = std::filesystem;

namespace {

// Writes made-up games to bytes in memory, reads them back and compares, then damages the bytes or
// the values and checks the reason the reader gives. Most file tests start from anHourOfPlay and
// pass through bytesOf and read, which yields either a replay or a text saying why not. The
// library tests work on real folders under the test's temporary directory, each emptied by
// freshFolder before use. The last tests cover courses made from a number and the command line
// options for a seed or a replay.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// An hour of play with the keys changing a few times a second.
game::Replay anHourOfPlay(double score = 225.94) {
  game::Replay replay;
  replay.gameVersion = "1.2.3";
  replay.randomSeed = 77;
  replay.startBoost = 0.25f;
  replay.startCooldown = 0.5f;
  replay.startHorizontalVelocity = -3.5;
  replay.startVerticalVelocity = 1.25;
  replay.levelSeeds = {5489u, 1u, 4294967295u};
  replay.finalScore = score;
  // The fixed seed makes every call build the same keys, so two replays from here differ only in
  // their score.
  std::mt19937 keys(1);
  // That is 216000 steps, an hour at 60 steps a second. Whole runs are added, so the replay may
  // end up to 58 steps beyond it.
  while (replay.steps.size() < 60u * 60u * 60u) {
    const uint8_t input = static_cast<uint8_t>(keys() & 0x7Fu);
    // Each run holds one input for 10 to 59 steps. The format stores runs, so the number of key
    // changes, not of steps, sets the file's size.
    replay.steps.insert(replay.steps.end(), 10 + keys() % 50, input);
  }
  return replay;
}

std::string bytesOf(const game::Replay& replay) {
  std::ostringstream out;
  game::writeReplay(replay, out);
  return out.str();
}

// A short game changed as given, in the file format: its check sum is
// right whatever the change.
std::string bytesWith(const std::function<void(game::Replay&)>& change) {
  // The cut to 600 steps comes before the change, so a change may touch the steps too. The check
  // sum is worked out only when bytesOf writes the changed replay, which leaves the reader's value
  // checks as the only ones that can refuse it.
  game::Replay replay = anHourOfPlay();
  replay.steps.resize(600);
  change(replay);
  return bytesOf(replay);
}

std::variant<game::Replay, std::string> read(const std::string& bytes) {
  std::istringstream in(bytes);
  return game::readReplay(in);
}

// A short game (15 steps in two runs) whose step count says the given
// number instead, under a check sum that fits it: only the reader's own
// count checks can tell.
std::string withStepCount(uint64_t count) {
  game::Replay replay;
  replay.levelSeeds = {5489u};
  replay.steps.assign(10, 1);
  replay.steps.insert(replay.steps.end(), 5, 2);
  // The count is found from the end of the bytes, so the length of the header before it does not
  // matter. The tail is 8 bytes of step count, 4 of run count, two runs of 5 and 4 of check sum:
  // 26 in all.
  std::string bytes = bytesOf(replay);
  // The count stands before the run count, the two runs and the check sum.
  const std::size_t countAt = bytes.size() - 8 - 4 - 2 * 5 - 4;
  // Numbers are stored with the lowest byte first, whatever the machine: a count of 16 becomes the
  // byte 16 and seven zeros.
  for (std::size_t k = 0; k < 8; ++k) {
    bytes[countAt + k] = static_cast<char>((count >> (8 * k)) & 0xFFu);
  }
  // The sum covers everything but its own last four bytes, and must be taken after the count is
  // patched; an old sum would have the file refused before its counts are told apart.
  const auto check = static_cast<uint32_t>(
      ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size() - 4)));
  for (std::size_t k = 0; k < 4; ++k) {
    bytes[bytes.size() - 4 + k] = static_cast<char>((check >> (8 * k)) & 0xFFu);
  }
  return bytes;
}

// A folder of its own under the test's temporary directory, emptied first.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::path(testing::TempDir()) / name;
  // Clears what an earlier run left, which would upset the tests of kept files. The folder is not
  // made again, so a test that needs it to exist creates it, and each test needs a name of its
  // own.
  fs::remove_all(folder);
  return folder;
}

}  // namespace

TEST(ReplayFile, AnHourOfPlayComesBackAsItWasAndStaysSmall) {
  const game::Replay replay = anHourOfPlay();
  const std::string bytes = bytesOf(replay);
  // About 216000 / 34.5 = 6300 runs of 5 bytes come to some 31 KB, well under the limit; a byte
  // for each step would take 216000.
  EXPECT_LT(bytes.size(), 64u * 1024u) << "an hour of play";
  auto back = read(bytes);
  // The text after the check is only evaluated when it fails. That matters here, because std::get
  // for the reason would throw on a variant that holds a replay.
  ASSERT_TRUE(std::holds_alternative<game::Replay>(back)) << std::get<std::string>(back);
  const game::Replay& got = std::get<game::Replay>(back);
  EXPECT_EQ(got.gameVersion, replay.gameVersion);
  EXPECT_EQ(got.randomSeed, replay.randomSeed);
  EXPECT_EQ(got.startBoost, replay.startBoost);
  EXPECT_EQ(got.startCooldown, replay.startCooldown);
  EXPECT_EQ(got.startHorizontalVelocity, replay.startHorizontalVelocity);
  EXPECT_EQ(got.startVerticalVelocity, replay.startVerticalVelocity);
  EXPECT_EQ(got.levelSeeds, replay.levelSeeds);
  EXPECT_EQ(got.finalScore, replay.finalScore);
  EXPECT_EQ(got.steps, replay.steps);
}

// The replays of a test data folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> keptReplayFiles(const char* folder) {
  std::vector<std::pair<std::string, std::string>> files;
  // The search does not go into subfolders, so asking for tests/data/replays leaves out the files
  // in format-2 below it. The order of the entries is not fixed, which is why each file's name
  // goes along for the trace.
  for (const auto& entry : fs::directory_iterator(fs::path(PLINK_SOURCE_DIR) / folder)) {
    if (entry.path().extension() != game::kReplayFileEnding) {
      continue;
    }
    // Binary mode keeps every byte as it is on disk, which the comparison byte for byte depends
    // on.
    std::ifstream file(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(),
                       std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
  }
  return files;
}

// Replays kept by earlier builds of the game read, and those of this format
// write back to the very same bytes: the format and its check sum have not
// moved. Those of format 1 read with no day and no daily challenge, and
// come back as they were through this format.
TEST(ReplayFile, KeptReplaysReadAndWriteBackByteForByte) {
  const auto current = keptReplayFiles("tests/data/replays/format-2");
  // An empty folder would let the loop below pass without checking a single file.
  ASSERT_FALSE(current.empty());
  for (const auto& [name, bytes] : current) {
    SCOPED_TRACE(name);
    auto replay = read(bytes);
    ASSERT_TRUE(std::holds_alternative<game::Replay>(replay)) << std::get<std::string>(replay);
    EXPECT_EQ(bytesOf(std::get<game::Replay>(replay)), bytes);
    EXPECT_EQ(std::get<game::Replay>(replay).challengeDay, 20261218u);
    EXPECT_EQ(std::get<game::Replay>(replay).playedOn, 20261218u);
  }
  const auto formatOne = keptReplayFiles("tests/data/replays");
  ASSERT_FALSE(formatOne.empty());
  for (const auto& [name, bytes] : formatOne) {
    SCOPED_TRACE(name);
    auto replay = read(bytes);
    ASSERT_TRUE(std::holds_alternative<game::Replay>(replay)) << std::get<std::string>(replay);
    const game::Replay& old = std::get<game::Replay>(replay);
    EXPECT_EQ(old.playedOn, 0u);
    EXPECT_EQ(old.challengeDay, 0u);
    // These are written back in the current format, so their bytes may not match the old file; the
    // fields are compared instead.
    auto again = read(bytesOf(old));
    ASSERT_TRUE(std::holds_alternative<game::Replay>(again));
    const game::Replay& back = std::get<game::Replay>(again);
    EXPECT_EQ(back.levelSeeds, old.levelSeeds);
    EXPECT_EQ(back.steps, old.steps);
    EXPECT_EQ(back.randomSeed, old.randomSeed);
    EXPECT_EQ(back.finalScore, old.finalScore);
  }
}

TEST(ReplayFile, DamagedFilesSayWhyAndNeverPass) {
  const std::string good = bytesOf(anHourOfPlay());
  std::string otherVersion = good;
  // The format version starts right after the 8 bytes of the mark, lowest byte first, so this one
  // byte turns it into 3.
  otherVersion[8] = 3;
  std::string flipped = good;
  // The middle of so long a file lies among the runs, and the exclusive or turns over exactly one
  // bit there.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  std::string noise(4096, '\0');
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 bytes(3);
  for (char& byte : noise) {
    byte = static_cast<char>(bytes());
  }
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Each reason is a part of the expected message. An empty one is found in any text, so the noise
  // behind a good mark need only be refused, for whatever reason. The step counts 16 and 14 stand
  // on either side of the true 15. In the day cases the last two digits are the day and the two
  // before them the month, so 20261318 names month 13.
  const std::vector<Case> cases{
      {"empty", "", "not a replay file"},
      {"random bytes", noise, "not a replay file"},
      {"random bytes behind the mark", good.substr(0, 12) + noise, ""},
      {"another format version", otherVersion, "made for replay format 3"},
      {"cut in the mark", good.substr(0, 5), "not a replay file"},
      {"cut in the header", good.substr(0, 20), "cut short"},
      {"cut in the level seeds", good.substr(0, 54), "cut short"},
      {"cut in the runs", good.substr(0, good.size() / 2), "cut short"},
      {"cut before the check sum", good.substr(0, good.size() - 2), "cut short"},
      {"a flipped bit", flipped, "damaged"},
      {"a byte too many", good + "x", "damaged"},
      {"a step count above its runs", withStepCount(16), "damaged"},
      {"runs beyond the step count", withStepCount(14), "more steps than it holds"},
      // Start values no game can have, with a good check sum: a replay may
      // come from anyone.
      {"a boost that is not a number", bytesWith([](game::Replay& r) { r.startBoost = kNan; }),
       "damaged (start boost nan is not between 0 and 1)"},
      {"an infinite boost", bytesWith([](game::Replay& r) { r.startBoost = kInfinity; }),
       "damaged (start boost inf is not between 0 and 1)"},
      {"a boost below 0", bytesWith([](game::Replay& r) { r.startBoost = -0.25f; }), "damaged (start boost -0.25 is"},
      {"a boost above 1", bytesWith([](game::Replay& r) { r.startBoost = 1.5f; }), "damaged (start boost 1.5 is"},
      {"a cooldown that is not a number", bytesWith([](game::Replay& r) { r.startCooldown = kNan; }),
       "damaged (start cooldown nan is not between 0 and 0.5)"},
      {"a cooldown longer than the laser's", bytesWith([](game::Replay& r) { r.startCooldown = 0.75f; }),
       "damaged (start cooldown 0.75 is"},
      {"a cooldown below 0", bytesWith([](game::Replay& r) { r.startCooldown = -1.0f; }),
       "damaged (start cooldown -1 is"},
      {"a sideways velocity that is not a number",
       bytesWith([](game::Replay& r) { r.startHorizontalVelocity = kNan; }),
       "damaged (start sideways velocity nan is not between -10 and 10)"},
      {"an infinite sideways velocity", bytesWith([](game::Replay& r) { r.startHorizontalVelocity = -kInfinity; }),
       "damaged (start sideways velocity -inf is"},
      {"a sideways velocity too fast", bytesWith([](game::Replay& r) { r.startHorizontalVelocity = 10.5; }),
       "damaged (start sideways velocity 10.5 is"},
      {"a vertical velocity that is not a number", bytesWith([](game::Replay& r) { r.startVerticalVelocity = kNan; }),
       "damaged (start vertical velocity nan is"},
      {"a vertical velocity too fast", bytesWith([](game::Replay& r) { r.startVerticalVelocity = -11.0; }),
       "damaged (start vertical velocity -11 is"},
      {"a score that is not a number", bytesWith([](game::Replay& r) { r.finalScore = kNan; }),
       "damaged (final score nan is not a finite number of 0 or more)"},
      {"an infinite score", bytesWith([](game::Replay& r) { r.finalScore = kInfinity; }),
       "damaged (final score inf is"},
      {"a score below 0", bytesWith([](game::Replay& r) { r.finalScore = -1.0; }), "damaged (final score -1 is"},
      {"a day played in no month", bytesWith([](game::Replay& r) { r.playedOn = 20261318u; }),
       "damaged (day played 20261318 is not a date)"},
      {"a challenge on the day 0", bytesWith([](game::Replay& r) { r.challengeDay = 20261200u; }),
       "damaged (daily challenge's day 20261200 is not a date)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = read(c.bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find(c.reason), std::string::npos) << std::get<std::string>(result);
  }
}

// The limits of the start values are values a game has.
TEST(ReplayFile, StartValuesAtTheirLimitsRead) {
  // The limits themselves belong to the allowed range: a boost of 1 reads while 1.5 is refused
  // above, and a cooldown of 0.5 reads while 0.75 is not. The score has no upper limit but being
  // finite, hence 1e300.
  const std::vector<std::function<void(game::Replay&)>> cases{
      [](game::Replay& r) {
        r.startBoost = 0.0f;
        r.startCooldown = 0.0f;
        r.startHorizontalVelocity = -10.0;
        r.startVerticalVelocity = -10.0;
        r.finalScore = 0.0;
      },
      [](game::Replay& r) {
        r.startBoost = 1.0f;
        r.startCooldown = 0.5f;
        r.startHorizontalVelocity = 10.0;
        r.startVerticalVelocity = 10.0;
        r.finalScore = 1e300;
      },
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k == 0 ? "lower limits" : "upper limits");
    auto result = read(bytesWith(cases[k]));
    EXPECT_TRUE(std::holds_alternative<game::Replay>(result)) << std::get<std::string>(result);
  }
}

// The longest replay the reader takes is a named bound for what plays or
// checks it; one step more is damage.
TEST(ReplayFile, HoldsAtMostTheMostStepsAReplayMay) {
  game::Replay replay = anHourOfPlay();
  for (const uint64_t steps : {game::kMostReplaySteps, game::kMostReplaySteps + 1}) {
    SCOPED_TRACE(steps);
    // The same input in every step makes one long run in place of many short ones, so even the
    // longest replay is quick to store.
    replay.steps.assign(static_cast<std::size_t>(steps), 3u);
    auto result = read(bytesOf(replay));
    if (steps <= game::kMostReplaySteps) {
      ASSERT_TRUE(std::holds_alternative<game::Replay>(result)) << std::get<std::string>(result);
      EXPECT_EQ(std::get<game::Replay>(result).steps.size(), steps);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(result));
      // The whole message is compared here, so the refusal must come from the bound on steps and
      // not from another kind of damage.
      EXPECT_EQ(std::get<std::string>(result), "damaged (step count)");
    }
  }
}

// A path that cannot be read, or that names no regular file, is refused
// with the path and the reason, without reading anything from it.
TEST(ReplayFile, AFileThatCannotBeReadIsNamed) {
  const fs::path folder = freshFolder("plink-replay-not-a-file");
  // freshFolder only removes, so without this the folder's case would report a missing path
  // instead of a directory.
  fs::create_directories(folder);
  // The devices show that the kind of file is asked before reading: /dev/zero never ends, and
  // /dev/null would look like an empty file and give another reason.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {"/no/such/folder/game.plreplay", "No such file or directory"},
      {folder.string(), "not a regular file (a directory)"},
      {"/dev/null", "not a regular file (a device)"},
      {"/dev/zero", "not a regular file (a device)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto result = game::readReplayFile(c.path);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), "Cannot play replay " + c.path + ": " + c.reason);
  }
}

TEST(ReplayLibrary, KeepsTheLastTwentyAndTheTenBest) {
  const fs::path folder = freshFolder("plink-replays");
  game::ReplayLibrary library(folder.string());
  std::ostringstream warnings;
  // Forty games; the best ten are the even games of the first twenty
  // (scores 1000 and more), all older than the last twenty.
  std::vector<std::string> paths;
  for (int game = 0; game < 40; ++game) {
    // Games 0, 2 and so on to 18 score 1000 to 1018; each other game scores its own number, at
    // most 39. The ten best and the last twenty thus share no game, and 30 files should stay.
    const bool best = game < 20 && game % 2 == 0;
    game::Replay replay = anHourOfPlay(best ? 1000.0 + game : game);
    // Forty full hours would only slow the test; the score, which decides what is kept, is not
    // touched by the cut.
    replay.steps.resize(600);
    const auto path = library.keep(replay, warnings);
    ASSERT_TRUE(path.has_value());
    paths.push_back(*path);
  }
  EXPECT_EQ(warnings.str(), "");
  for (int game = 0; game < 40; ++game) {
    // Checked after all forty games are in, since a game outside the best ten stays only until
    // twenty newer ones have come. The odd games below 20 are the ones that go.
    const bool kept = game >= 20 || game % 2 == 0;
    EXPECT_EQ(fs::exists(paths[static_cast<std::size_t>(game)]), kept) << game;
  }
  // Game 18 has the highest score, 1018, though it is far from the newest.
  EXPECT_EQ(library.best(), paths[18]);
}

TEST(ReplayLibrary, AFolderThatCannotBeWrittenCostsOneWarning) {
  const fs::path blocker = freshFolder("plink-replays-blocked");
  // A plain file under this name makes it impossible to create a folder below it, whatever rights
  // the user has. The unnamed stream closes at the end of the statement, before the library tries.
  std::ofstream(blocker.string()) << "a file where the folder should be";
  game::ReplayLibrary library((blocker / "replays").string());
  std::ostringstream warnings;
  EXPECT_FALSE(library.keep(anHourOfPlay(), warnings).has_value());
  const std::string warned = warnings.str();
  // Searching backwards from position 0 can only match at the very start, so this tests how the
  // warning begins.
  EXPECT_EQ(warned.rfind("[Replay] Could not keep this game in ", 0), 0u) << warned;
  EXPECT_EQ(std::count(warned.begin(), warned.end(), '\n'), 1);
  EXPECT_FALSE(library.best().has_value());
}

TEST(NamedCourse, TheSameNumberGivesTheSameLevels) {
  // Building the same course twice in one process also shows that the first call leaves nothing
  // behind that alters the second. The line after it makes sure the number has an effect at all.
  EXPECT_EQ(plinktest::courseGrids(42), plinktest::courseGrids(42));
  EXPECT_NE(plinktest::courseGrids(42), plinktest::courseGrids(43));
}

TEST(NamedCourse, OptionsForTheCourseAndTheReplay) {
  using Request = app::CommandLineOptions::Request;
  struct Case {
    std::vector<std::string> arguments;
    Request request;
    // Optional, because 0 is a seed like any other and must differ from no seed given.
    std::optional<uint32_t> seed;
    std::optional<std::string> replay;
  };
  // 4294967295 is the largest seed 32 bits hold; one more must be refused and not wrap round to 0.
  // A value may follow as its own argument or after an equals sign, and a missing or empty one is
  // a usage error.
  const std::vector<Case> cases{
      {{"--seed", "0"}, Request::kPlay, 0u, {}},
      {{"--seed=4294967295"}, Request::kPlay, 4294967295u, {}},
      {{"--seed", "4294967296"}, Request::kUsageError, {}, {}},
      {{"--seed", "-1"}, Request::kUsageError, {}, {}},
      {{"--seed", "12x"}, Request::kUsageError, {}, {}},
      {{"--seed"}, Request::kUsageError, {}, {}},
      {{"--replay", "replays/a game.plreplay"}, Request::kPlay, {}, "replays/a game.plreplay"},
      {{"--replay="}, Request::kUsageError, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const app::CommandLineOptions options = app::parseOptions(c.arguments);
    EXPECT_EQ(options.request, c.request) << options.error;
    // Compared for refused arguments too: a usage error must leave both the seed and the replay
    // path unset.
    EXPECT_EQ(options.seed, c.seed);
    EXPECT_EQ(options.replayPath, c.replay);
  }
}
