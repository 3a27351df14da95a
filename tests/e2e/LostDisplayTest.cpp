// The display going away under the running game: the X server killed, the
// game's X connection killed or its window destroyed by another client. The
// game ends at once with one line on standard error and status 1, never
// with a signal, and the highscore file keeps what it held.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TextOf.h"
#include "ChildProcess.h"
#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

const std::string kLostLine = "ERROR: Lost the display: ";
const std::string kRecords = "score 12.50 highscore 30.25\n";

// An X server of the test's own, so that killing it harms nobody else. Its
// number is chosen far above the usual ones: a server of another session on
// the same machine may hold a low number's abstract socket, where a client
// would end up instead.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    for (int attempt = 0; attempt < 20 && name_.empty(); ++attempt) {
      start(400 + (::getpid() * 7 + attempt * 13) % 500);
    }
  }

  const std::string& name() const { return name_; }
  // Kills the server (and waits for it to end).
  void kill() { server_.reset(); }

 private:
  // Xvfb writes the number to the -displayfd descriptor (here its standard
  // output) once it accepts clients, and exits at once when the number is
  // taken.
  void start(int number) {
    const std::string display = ":" + std::to_string(number);
    auto server = std::make_unique<plinktest::ChildProcess>(
        "Xvfb",
        std::vector<std::string>{display, "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"},
        "/");
    if (server->waitForOutput("\n", 30) && std::stoi(server->out()) == number) {
      server_ = std::move(server);
      name_ = display;
    }
  }

  std::unique_ptr<plinktest::ChildProcess> server_;
  std::string name_;
};

// Points DISPLAY (and so xdotool) at another server for a scope.
class ScopedDisplay {
 public:
  explicit ScopedDisplay(const std::string& name) {
    if (const char* current = std::getenv("DISPLAY")) {
      saved_ = current;
    }
    setenv("DISPLAY", name.c_str(), 1);
  }
  ~ScopedDisplay() { setenv("DISPLAY", saved_.c_str(), 1); }
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;

 private:
  std::string saved_;
};

enum class Loss { kServerKilled, kConnectionKilled, kWindowDestroyed };

struct LossCase {
  std::string name;
  Loss loss;
  bool inPlay;
};

class LostDisplay : public testing::Test {
 protected:
  static void SetUpTestSuite() { runDirectory_ = plinktest::copyRunDirectory("lost-display"); }
  static void TearDownTestSuite() { fs::remove_all(runDirectory_); }

  static std::string runDirectory_;
};

std::string LostDisplay::runDirectory_;

}  // namespace

TEST_F(LostDisplay, EndsAtOnceWithOneLineAndStatusOne) {
  const std::vector<LossCase> cases = {
      {"X server killed in the menu", Loss::kServerKilled, false},
      {"X server killed in play", Loss::kServerKilled, true},
      {"connection killed in play", Loss::kConnectionKilled, true},
      {"window destroyed in the menu", Loss::kWindowDestroyed, false},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(fs::path(runDirectory_) / "highscore.txt") << kRecords;
    std::unique_ptr<PrivateDisplay> privateDisplay;
    std::unique_ptr<ScopedDisplay> scopedDisplay;
    std::map<std::string, std::string> environment = {{"SDL_AUDIODRIVER", "dummy"}};
    if (c.loss == Loss::kServerKilled) {
      privateDisplay = std::make_unique<PrivateDisplay>();
      ASSERT_FALSE(privateDisplay->name().empty());
      scopedDisplay = std::make_unique<ScopedDisplay>(privateDisplay->name());
      environment["DISPLAY"] = privateDisplay->name();
    }
    plinktest::GameProcess game(runDirectory_ + "/plinkastrovenor", {"320", "240", "0"}, runDirectory_,
                                environment);
    ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
    if (c.inPlay) {
      const size_t from = game.out().size();
      ASSERT_TRUE(game.xdotool("key Return"));
      ASSERT_TRUE(game.waitForOutput("Printing level 1:", 30, from)) << game.out();
    }
    switch (c.loss) {
      case Loss::kServerKilled:
        privateDisplay->kill();
        break;
      case Loss::kConnectionKilled:
        ASSERT_TRUE(game.onWindow("windowkill"));
        break;
      case Loss::kWindowDestroyed:
        ASSERT_TRUE(game.onWindow("windowclose"));
        break;
    }
    EXPECT_EQ(game.waitForExit(30), 1) << game.err();
    EXPECT_EQ(game.signal(), 0) << game.err();
    EXPECT_FALSE(plinktest::hasSanitizerReport(game.err())) << game.err();
    // Exactly one line about it, and it is the last one.
    const std::string& err = game.err();
    const size_t line = err.find(kLostLine);
    ASSERT_NE(line, std::string::npos) << err;
    EXPECT_EQ(err.find('\n', line), err.size() - 1) << err;
    EXPECT_EQ(err.find(kLostLine, line + 1), std::string::npos) << err;
    EXPECT_EQ(plinktest::fileText(fs::path(runDirectory_) / "highscore.txt"), kRecords);
  }
}
