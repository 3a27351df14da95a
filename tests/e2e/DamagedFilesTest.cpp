// The real game started from a damaged copy of its run directory. A shader,
// model, texture or sky face it cannot read (missing, cut, a directory in its
// place, a model with nothing to draw) ends the run with its message and exit
// status 1, never with a signal; a missing or unreadable sound, no audio
// device and models that the importer still reads in part leave the game
// playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TextOf.h"
#include "ChildProcess.h"
#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::string> kQuietAudio = {{"SDL_AUDIODRIVER", "dummy"}};
const std::vector<std::string> kSmallWindow = {"320", "240", "0"};
const std::string kPausePrompt = "Press any key to continue . . .\n";

enum class Damage {
  kNone,
  kRemove,
  kTruncateToHalf,
  kTruncateToStub,  // a few bytes left: too short to be any model
  kCutBeforeFaces,  // an OBJ file that ends before its first face
  kCutInsideFaces,  // an OBJ file that ends half-way through its faces
  kSyntaxError,
  kDirectory,    // a directory in the file's place
  kRandomBytes,  // the file's size in bytes that mean nothing
};

enum class Stream { kOut, kErr };

struct FatalCase {
  std::string name;
  std::string file;  // relative to the run directory
  Damage damage;
  Stream stream;
  std::string message;  // the last line(s) of the stream, before the pause prompt
  bool driverLogFollows = false;
};

struct PlayingCase {
  std::string name;
  std::string file;
  Damage damage;
  std::map<std::string, std::string> environment;
  Stream stream;
  std::string report;  // somewhere in the stream before the first frames
};

void damage(const fs::path& path, Damage how) {
  const std::string text = plinktest::fileText(path);
  const size_t firstFace = text.find("\nf ");
  switch (how) {
    case Damage::kNone:
      break;
    case Damage::kRemove:
      fs::remove(path);
      break;
    case Damage::kTruncateToHalf:
      fs::resize_file(path, text.size() / 2);
      break;
    case Damage::kTruncateToStub:
      fs::resize_file(path, 10);
      break;
    case Damage::kCutBeforeFaces:
      ASSERT_NE(firstFace, std::string::npos) << path;
      fs::resize_file(path, firstFace + 1);
      break;
    case Damage::kCutInsideFaces:
      ASSERT_NE(firstFace, std::string::npos) << path;
      fs::resize_file(path, firstFace + (text.size() - firstFace) / 2);
      break;
    case Damage::kSyntaxError:
      std::ofstream(path, std::ios::app) << "\nthis is not GLSL(\n";
      break;
    case Damage::kDirectory:
      fs::remove(path);
      fs::create_directory(path);
      break;
    case Damage::kRandomBytes: {
      std::string bytes(text.size(), '\0');
      uint32_t state = 17;
      for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
      }
      std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
      break;
    }
  }
}

// One copy of the run directory for the suite; each case damages one file
// and puts the original back afterwards.
class DamagedFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() { runDirectory_ = plinktest::copyRunDirectory("damaged"); }
  static void TearDownTestSuite() { fs::remove_all(runDirectory_); }

  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(PLINK_RUN_DIR) / "Resources")) << "no generated Resources/ in the run directory: the asset generator did not make them";
  }

  // Damages the file for the lifetime of the returned guard.
  std::shared_ptr<void> damaged(const std::string& file, Damage how) {
    if (file.empty()) {
      return nullptr;
    }
    const fs::path path = fs::path(runDirectory_) / file;
    const fs::path original = fs::canonical(fs::path(PLINK_RUN_DIR) / file);
    damage(path, how);
    return std::shared_ptr<void>(nullptr, [path, original](void*) {
      fs::remove_all(path);
      fs::copy_file(original, path);
    });
  }

  static std::string runDirectory_;
};

std::string DamagedFiles::runDirectory_;

}  // namespace

TEST_F(DamagedFiles, UnreadableFilesEndTheRunWithTheirMessage) {
  const std::vector<FatalCase> cases = {
      {"missing shader", "Shader/light_box.frag", Damage::kRemove, Stream::kErr,
       "Failed to open shader file: Shader/light_box.frag"},
      {"vertex shader is a directory", "Shader/texture.vert", Damage::kDirectory, Stream::kErr,
       "Failed to open shader file: Shader/texture.vert"},
      {"fragment shader is a directory", "Shader/blur.frag", Damage::kDirectory, Stream::kErr,
       "Failed to open shader file: Shader/blur.frag"},
      {"shader syntax error", "Shader/bloom.frag", Damage::kSyntaxError, Stream::kErr,
       "Failed to compile shader", true},
      {"missing model", "Resources/asteroid_L.obj", Damage::kRemove, Stream::kOut,
       "Resources/asteroid_L.obj\nCouldn't load 3Dfile."},
      {"missing HUD model", "Resources/gui_objects/life_icon.obj", Damage::kRemove, Stream::kOut,
       "Resources/gui_objects/life_icon.obj\nCouldn't load 3Dfile."},
      {"model cut to a stub", "Resources/spaceship.obj", Damage::kTruncateToStub, Stream::kOut,
       "Resources/spaceship.obj\nCouldn't load 3Dfile."},
      // The importer reads these as scenes without meshes: nothing to draw,
      // and an empty hull for the collisions.
      {"model cut before its faces", "Resources/spaceship.obj", Damage::kCutBeforeFaces, Stream::kOut,
       "Resources/spaceship.obj\nCouldn't load 3Dfile."},
      {"model of random bytes", "Resources/spaceship.obj", Damage::kRandomBytes, Stream::kOut,
       "Resources/spaceship.obj\nCouldn't load 3Dfile."},
      {"model is a directory", "Resources/asteroid_XL.obj", Damage::kDirectory, Stream::kOut,
       "Resources/asteroid_XL.obj\nCouldn't load 3Dfile."},
      {"HUD model is a directory", "Resources/gui_objects/life_icon.obj", Damage::kDirectory, Stream::kOut,
       "Resources/gui_objects/life_icon.obj\nCouldn't load 3Dfile."},
      {"skinned model is a directory", "Resources/tongue.dae", Damage::kDirectory, Stream::kOut,
       "Resources/tongue.dae\nCouldn't load 3Dfile."},
      {"truncated skinned model", "Resources/tongue.dae", Damage::kTruncateToHalf, Stream::kOut,
       "Resources/tongue.dae\nCouldn't load 3Dfile."},
      {"missing texture", "Resources/textures/rock_M.png", Damage::kRemove, Stream::kOut,
       "Resources/asteroid_M.obj\n[Texture] Couldn't load file."},
      {"truncated texture", "Resources/textures/spaceship.png", Damage::kTruncateToHalf, Stream::kOut,
       "Resources/spaceship.obj\n[Texture] Couldn't load file."},
      {"texture is a directory", "Resources/textures/rock_M.png", Damage::kDirectory, Stream::kOut,
       "Resources/asteroid_M.obj\n[Texture] Couldn't load file."},
      {"missing sky face", "Resources/textures/top2.png", Damage::kRemove, Stream::kOut,
       "[SkyBox] Couldn't load file.Resources/textures/top2.png"},
      {"truncated sky face", "Resources/textures/left2.png", Damage::kTruncateToHalf, Stream::kOut,
       "[SkyBox] Couldn't load file.Resources/textures/left2.png"},
      {"sky face is a directory", "Resources/textures/front2.png", Damage::kDirectory, Stream::kOut,
       "[SkyBox] Couldn't load file.Resources/textures/front2.png"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto restore = damaged(c.file, c.damage);
    const auto result = plinktest::runChild(runDirectory_ + "/plinkastrovenor", kSmallWindow, runDirectory_,
                                            kQuietAudio);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_FALSE(plinktest::hasSanitizerReport(result.err)) << result.err;
    // Standard input is closed: nothing waits for a key, so nobody is asked
    // for one.
    EXPECT_EQ(result.out.find(kPausePrompt), std::string::npos) << result.out;
    const std::string& out = result.out;
    const std::string& stream = c.stream == Stream::kOut ? out : result.err;
    const size_t found = stream.rfind(c.message + "\n");
    ASSERT_NE(found, std::string::npos) << stream;
    const std::string after = stream.substr(found + c.message.size() + 1);
    if (c.driverLogFollows) {
      EXPECT_NE(after.find("error"), std::string::npos) << after;
    } else {
      EXPECT_EQ(after, "");
    }
    // Start-up never reached the frame loop.
    EXPECT_EQ(result.out.find("Please stop warnings!"), std::string::npos);
  }
}

TEST_F(DamagedFiles, RecoverableFailuresLeaveTheGamePlaying) {
  const std::vector<PlayingCase> cases = {
      {"missing sound", "Resources/sounds/menu_music_xcom_tftd.wav", Damage::kRemove, kQuietAudio,
       Stream::kErr, "[Sound] Couldn't load Resources/sounds/menu_music_xcom_tftd.wav: "},
      {"sound is a directory", "Resources/sounds/engine_ambient.wav", Damage::kDirectory, kQuietAudio, Stream::kErr,
       "[Sound] Couldn't load Resources/sounds/engine_ambient.wav: "},
      {"no audio device", "", Damage::kNone, {{"SDL_AUDIODRIVER", "no-such-driver"}}, Stream::kOut,
       "Couldn't create irrklang engine in BoomBox\n"},
      // The importer is lenient with OBJ files cut at a line end: cut inside
      // the face list the model has the faces read so far.
      {"model cut inside its faces", "Resources/laser.obj", Damage::kCutInsideFaces, kQuietAudio, Stream::kOut,
       "Number of meshes in modelloader for Resources/laser.obj: 1."},
  };
  for (const PlayingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto restore = damaged(c.file, c.damage);
    plinktest::GameProcess game(runDirectory_ + "/plinkastrovenor", kSmallWindow, runDirectory_, c.environment);
    ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
    const std::string& stream = c.stream == Stream::kOut ? game.out() : game.err();
    EXPECT_NE(stream.find(c.report), std::string::npos) << stream;
    ASSERT_TRUE(game.xdotool("key Escape"));
    EXPECT_EQ(game.waitForExit(), 0) << game.err();
    EXPECT_EQ(game.signal(), 0);
    EXPECT_FALSE(plinktest::hasSanitizerReport(game.err())) << game.err();
  }
}

TEST_F(DamagedFiles, EveryUnreadableFileIsNamedWithItsReasonOnStandardError) {
  struct ReasonCase {
    std::string file;
    Damage damage;
    std::string line;  // a whole line of standard error, or its beginning
    bool fatal = true;
  };
  const std::string notAnImage = "not an image that can be read (damaged, cut short or of an unknown type)";
  const std::vector<ReasonCase> cases = {
      {"Shader/light_box.frag", Damage::kRemove,
       "[Shader] Couldn't read Shader/light_box.frag: No such file or directory\n"},
      {"Shader/texture.vert", Damage::kDirectory, "[Shader] Couldn't read Shader/texture.vert: Is a directory\n"},
      {"Shader/bloom.frag", Damage::kSyntaxError, "[Shader] Shader/bloom.frag does not compile:\n"},
      {"Resources/asteroid_L.obj", Damage::kRemove,
       "[Model] Couldn't load Resources/asteroid_L.obj: No such file or directory\n"},
      {"Resources/asteroid_XL.obj", Damage::kDirectory, "[Model] Couldn't load Resources/asteroid_XL.obj: Is a directory\n"},
      {"Resources/spaceship.obj", Damage::kCutBeforeFaces,
       "[Model] Couldn't load Resources/spaceship.obj: it holds no mesh to draw\n"},
      {"Resources/spaceship.obj", Damage::kTruncateToStub, "[Model] Couldn't load Resources/spaceship.obj: "},
      {"Resources/textures/rock_M.png", Damage::kRemove,
       "[Texture] Couldn't load Resources/textures/rock_M.png: No such file or directory\n"},
      {"Resources/textures/spaceship.png", Damage::kTruncateToHalf,
       "[Texture] Couldn't load Resources/textures/spaceship.png: " + notAnImage + "\n"},
      {"Resources/textures/top2.png", Damage::kRemove,
       "[SkyBox] Couldn't load Resources/textures/top2.png: No such file or directory\n"},
      {"Resources/textures/front2.png", Damage::kDirectory,
       "[SkyBox] Couldn't load Resources/textures/front2.png: Is a directory\n"},
      {"Resources/sounds/engine_ambient.wav", Damage::kDirectory,
       "[Sound] Couldn't load Resources/sounds/engine_ambient.wav: Is a directory\n", false},
  };
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.file);
    const auto restore = damaged(c.file, c.damage);
    std::string err;
    if (c.fatal) {
      const auto result = plinktest::runChild(runDirectory_ + "/plinkastrovenor", kSmallWindow, runDirectory_,
                                              kQuietAudio);
      EXPECT_EQ(result.exitStatus, 1);
      err = result.err;
    } else {
      plinktest::GameProcess game(runDirectory_ + "/plinkastrovenor", kSmallWindow, runDirectory_, kQuietAudio);
      ASSERT_TRUE(game.waitForOutput("Please stop warnings! ffs!\n", 60)) << game.out() << game.err();
      ASSERT_TRUE(game.xdotool("key Escape"));
      EXPECT_EQ(game.waitForExit(), 0) << game.err();
      err = game.err();
    }
    const size_t found = err.find(c.line);
    ASSERT_NE(found, std::string::npos) << err;
    EXPECT_TRUE(found == 0 || err[found - 1] == '\n') << err;
  }
}
