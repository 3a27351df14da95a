// The sound board's messages and order, with a working (dummy) audio device
// and with none at all.
#include <gtest/gtest.h>

#include <cstdlib>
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
    }
    if (std::string(driverName) != "dummy") {
      EXPECT_EQ(creation, "Creating new BoomBox object\nCouldn't create irrklang engine in BoomBox\n");
    }
  }
}

TEST(BoomBox, RandomChoicesFollowTheUnseededSequence) {
  AudioDriver driver("no-such-driver");
  BoomBox box;
  std::srand(1);  // the C library's initial state
  const int lick = std::rand() % 5;
  const int collect = std::rand() % 2;
  std::srand(1);
  plinktest::CaptureStream out;
  box.playTongueLick();
  box.playTongueCollect();
  EXPECT_EQ(out.text(), "playing tongue licking sound on source " + box.lickSounds[lick] + "\n" +
                            "playing tongue eating pumpkin sound on source " + box.collectSounds[collect] +
                            "\n");
}
