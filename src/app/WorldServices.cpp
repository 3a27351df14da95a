// The sound board and the highscore file behind the rules.
#include "app/WorldServices.h"

#include <iomanip>
#include <sstream>

namespace plinkastrovenor::app {

namespace {
// The engine's boost loop plays at twice the boost level.
constexpr float kBoostVolumeScale = 2.0f;

// No path gives a null pointer, which keepLostGame() takes as the sign to record nothing.
std::unique_ptr<game::HighscoreFile> openHighscoreFile(const std::optional<std::string>& path) {
  return path ? std::make_unique<game::HighscoreFile>(*path) : nullptr;
}
}  // namespace

// The file is opened before the sound board because the members are declared in that order in the
// class; reordering this list would not change it.
WorldServices::WorldServices(const std::optional<std::string>& highscorePath, const audio::VolumeLevels& volume)
    : highscoreFile_(openHighscoreFile(highscorePath)), sounds_(volume) {}

// Only the two tongue sounds use choice; the others ignore it. There is no default case, so a
// sound without a case of its own plays nothing.
void WorldServices::play(game::Sound sound, int32_t choice) {
  switch (sound) {
    case game::Sound::kSpaceshipDamage:
      sounds_.playSpaceshipDamage();
      break;
    case game::Sound::kAsteroidDestroyed:
      sounds_.playAsteroidDestroyed();
      break;
    case game::Sound::kPumpkinSplat:
      sounds_.playPumpkinSplat();
      break;
    case game::Sound::kLaser:
      sounds_.playLaser();
      break;
    case game::Sound::kTongueLick:
      sounds_.playTongueLick(choice);
      break;
    case game::Sound::kTongueCollect:
      sounds_.playTongueCollect(choice);
      break;
  }
}

// A boost of 0.25 sets the volume to 0.5; the product is passed on without clamping here.
void WorldServices::boostChanged(float boost) { sounds_.setBoostVolume(boost * kBoostVolumeScale); }
void WorldServices::startMenuMusic() { sounds_.startMenuSound(); }
void WorldServices::stopMenuMusic() { sounds_.stopMenuSound(); }
void WorldServices::holdSounds() { sounds_.pauseSounds(); }
void WorldServices::resumeSounds() { sounds_.resumeSounds(); }
void WorldServices::toggleMute() { sounds_.toggleMute(); }
void WorldServices::silenceEffects(bool silent) { sounds_.silenceEffects(silent); }
audio::VolumeLevels WorldServices::volumeLevels() const { return sounds_.levels(); }
void WorldServices::setVolumeLevels(const audio::VolumeLevels& levels) { sounds_.setLevels(levels); }

void WorldServices::keepLostGame(double score, double highscore) {
  if (!highscoreFile_) {
    return;
  }
  std::ostringstream record;
  // Both stream settings stay in force for the second number too: a score of 12.5 and a highscore
  // of 40 give "score 12.50 highscore 40.00". The record is passed on without a line break.
  record << "score " << std::fixed << std::setprecision(2) << score << " highscore " << highscore;
  highscoreFile_->append(record.str());
}

}  // namespace plinkastrovenor::app
