// The sound board's messages and order, with a working (dummy) audio device
// and with none at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "CaptureStdout.h"
#include "audio/BoomBox.h"

using plinkastrovenor::audio::BoomBox;

namespace {

// Selects SDL's audio driver for the sound engines created in its scope.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    const char* current = std::getenv("SDL_AUDIODRIVER");
    saved_ = current ? current : "";
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() { setenv("SDL_AUDIODRIVER", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

std::string everyOperation(BoomBox& box) {
  plinktest::CaptureStream out;
  box.playLaser();
  box.playPumpkinSplat();
  box.playAsteroidDestroyed();
  box.playSpaceshipDamage();
  box.startMenuSound();
  box.stopMenuSound();
  box.setBoostVolume(2.0f);
  return out.text();
}

const char* const kOperationLines =
    "playing laser sound on source Resources/sounds/laser_rifle_test.wav\n"
    "playing pumpkin splat sound on source Resources/sounds/pumpkin_splat.wav\n"
    "playing asteroid destruction sound on source Resources/sounds/asteroid_destroyed.wav\n"
    "playing spaceship damage sound on source Resources/sounds/spaceship_hull_damage.wav\n"
    "Stopping menu sound\n"
    "Starting menu sound\n"
    "Stopping menu sound\n";

}  // namespace

TEST(BoomBox, StartsTheEngineLoopsAndAnnouncesTheBoostHandle) {
  AudioDriver driver("dummy");
  plinktest::CaptureStream out;
  BoomBox box;
  ASSERT_NE(box.engine, nullptr);
  ASSERT_NE(box.engineBoostSound, nullptr);
  char handleLine[64];
  std::snprintf(handleLine, sizeof handleLine, "%p\n", static_cast<const void*>(box.engineBoostSound.get()));
  EXPECT_EQ(out.text(), std::string("Creating new BoomBox object\n") + handleLine);
}

TEST(BoomBox, MenuMusicReplacesItselfAndStopsCleanly) {
  AudioDriver driver("dummy");
  BoomBox box;
  plinktest::CaptureStream out;
  box.startMenuSound();
  box.startMenuSound();  // stops the first copy before starting again
  EXPECT_NE(box.menuSound, nullptr);
  box.stopMenuSound();
  box.stopMenuSound();  // nothing left to stop; still reports
  EXPECT_EQ(box.menuSound, nullptr);
  EXPECT_EQ(out.text(),
            "Stopping menu sound\nStarting menu sound\nStopping menu sound\nStarting menu sound\n"
            "Stopping menu sound\nStopping menu sound\n");
}

TEST(BoomBox, EveryOperationReportsWithOrWithoutAnEngine) {
  for (const char* driverName : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driverName);
    AudioDriver driver(driverName);
    std::string creation;
    {
      plinktest::CaptureStream out;
      BoomBox box;
      creation = out.text();
      EXPECT_EQ(everyOperation(box), kOperationLines);
      EXPECT_EQ(box.engine == nullptr, std::string(driverName) != "dummy");
      if (box.engine) {
        // Full boost after the menu: the loop at the mixer's full volume,
        // the ambience back at its normal volume.
        ASSERT_NE(box.engineBoostSound, nullptr);
        EXPECT_EQ(box.engineBoostSound->volume(), 1.0f);
        EXPECT_EQ(box.engineAmbientSound->volume(), 1.0f);
      }
    }
    if (std::string(driverName) != "dummy") {
      EXPECT_EQ(creation, "Creating new BoomBox object\nCouldn't create irrklang engine in BoomBox\n");
    }
  }
}

TEST(BoomBox, BoostLoopSwellsOverTheWholeBoostRangeAndTheOthersKeepTheirLevel) {
  AudioDriver driver("dummy");
  BoomBox box;
  ASSERT_NE(box.engine, nullptr);
  plinktest::CaptureStream out;
  box.stopMenuSound();  // in game: the ambience plays, the boost follows the controls
  const struct {
    float boost;
    float loop;  // the boost loop's mixer volume
  } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boost);
    box.setBoostVolume(c.boost * 2.0f);  // as the flight controls drive it
    EXPECT_NEAR(box.engineBoostSound->volume(), c.loop, 1.0f / 128.0f);
    EXPECT_EQ(box.engineAmbientSound->volume(), 1.0f);
  }
  box.startMenuSound();
  EXPECT_EQ(box.engineBoostSound->volume(), 0.0f);
  EXPECT_EQ(box.engineAmbientSound->volume(), 0.0f);
  EXPECT_EQ(box.menuSound->volume(), 1.0f);
}

// The lick and collect sounds are chosen by the draws the rules hand in;
// the board draws nothing itself.
TEST(BoomBox, TongueSoundsFollowTheDrawsHandedIn) {
  AudioDriver driver("no-such-driver");
  std::unique_ptr<BoomBox> box;
  {
    plinktest::CaptureStream creation;
    box = std::make_unique<BoomBox>();
  }
  plinktest::CaptureStream out;
  std::string expected;
  for (const int32_t draw : {0, 1, 2, 3, 4, 5, 6, 2147483647}) {
    box->playTongueLick(draw);
    box->playTongueCollect(draw);
    expected += "playing tongue licking sound on source Resources/sounds/tongue/tongue_lick_" +
                std::to_string(draw % 5 + 1) + ".wav\n" +
                "playing tongue eating pumpkin sound on source Resources/sounds/tongue/tongue_collect_pumpkin_" +
                std::to_string(draw % 2 + 1) + ".wav\n";
  }
  EXPECT_EQ(out.text(), expected);
}

TEST(BoomBox, SilencedEffectsLeaveTheMusicPlaying) {
  AudioDriver driver("dummy");
  BoomBox box;
  ASSERT_NE(box.engine, nullptr);
  plinktest::CaptureStream out;
  box.startMenuSound();
  box.setBoostVolume(2.0f);
  box.setLevels({1.0f, 0.5f, 0.8f, false});
  box.silenceEffects(true);
  EXPECT_EQ(box.engineBoostSound->volume(), 0.0f);
  EXPECT_NEAR(box.menuSound->volume(), 0.5f, 1.0f / 128.0f);
  EXPECT_EQ(box.levels().effects, 0.8f);
  box.toggleMute();
  box.toggleMute();
  EXPECT_EQ(box.engineBoostSound->volume(), 0.0f) << "a change of levels does not lift the silence";
  box.silenceEffects(false);
  EXPECT_NEAR(box.engineBoostSound->volume(), 0.8f, 1.0f / 128.0f);
  EXPECT_NEAR(box.menuSound->volume(), 0.5f, 1.0f / 128.0f);
}

// The game's course and its replays follow the C library's sequence: laser
// shots, with or without a sound card, leave it where it was.
TEST(BoomBox, LaserShotsLeaveTheRandomSequenceAlone) {
  for (const char* driverName : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driverName);
    AudioDriver driver(driverName);
    std::unique_ptr<BoomBox> box;
    {
      plinktest::CaptureStream creation;
      box = std::make_unique<BoomBox>();
    }
    std::srand(7);
    const int untouched = std::rand();
    std::srand(7);
    plinktest::CaptureStream out;
    std::string expected;
    for (int shot = 0; shot < 12; ++shot) {
      box->playLaser();
      expected += "playing laser sound on source Resources/sounds/laser_rifle_test.wav\n";
    }
    EXPECT_EQ(std::rand(), untouched);
    EXPECT_EQ(out.text(), expected);
  }
}
