// The sound board's operations; each one announces what it plays.
#include "audio/BoomBox.h"

#include <cstdlib>
#include <iostream>

namespace plinkastrovenor::audio {

namespace {
// The flight controls' boost volume at full boost.
constexpr float kFullBoostVolume = 2.0f;
}  // namespace

BoomBox::BoomBox(const VolumeLevels& levels)
    : lickSounds{"Resources/sounds/tongue/tongue_lick_1.wav", "Resources/sounds/tongue/tongue_lick_2.wav",
                 "Resources/sounds/tongue/tongue_lick_3.wav", "Resources/sounds/tongue/tongue_lick_4.wav",
                 "Resources/sounds/tongue/tongue_lick_5.wav"},
      collectSounds{"Resources/sounds/tongue/tongue_collect_pumpkin_1.wav",
                    "Resources/sounds/tongue/tongue_collect_pumpkin_2.wav"} {
  std::cout << "Creating new BoomBox object" << std::endl;
  engine = SoundEngine::create();
  // Comes after the engine is created and before the first sound starts, so the sounds begin under
  // the given levels. Without an engine the levels are still stored.
  setLevels(levels);
  if (!engine) {
    std::cout << "Couldn't create irrklang engine in BoomBox" << std::endl;
    return;
  }
  // Both engine sounds are started once here and kept; the methods below fade them in and out by
  // volume instead of starting them again.
  engineAmbientSound = engine->play2DTracked(engineAmbientPath, true, false);
  engineBoostSound = engine->play2DTracked(engineBoostPath, true, false);
  std::cout << static_cast<const void*>(engineBoostSound.get()) << std::endl;
  engineBoostSound->setVolume(0.0f);
}

// Accepts null, which is what the tracked sounds are when there is no engine, so callers need no
// test of their own.
void BoomBox::setVolume(Sound* sound, float volume) {
  if (sound) {
    sound->setVolume(volume);
  }
}

void BoomBox::playOnce(const std::string& message, const std::string& path) {
  // The message is printed even when there is no engine to play the sound.
  std::cout << message << path << std::endl;
  if (engine) {
    engine->play2D(path, false, false);
  }
}

void BoomBox::playLaser() {
  std::cout << "playing laser sound on source " << laserSoundPath << std::endl;
  // Drawn with or without an engine, so the shots' pitches do not depend
  // on whether a sound card was found.
  const float pitch = laserVariation_.nextPitch();
  if (engine) {
    engine->play2DPitched(laserSoundPath, pitch);
  }
}

void BoomBox::playPumpkinSplat() {
  playOnce("playing pumpkin splat sound on source ", pumpkinSplatPath);
}

void BoomBox::playAsteroidDestroyed() {
  playOnce("playing asteroid destruction sound on source ", asteroidDestroyedPath);
}

void BoomBox::playSpaceshipDamage() {
  playOnce("playing spaceship damage sound on source ", spaceshipDamagePath);
}

void BoomBox::playTongueLick(int32_t draw) {
  // The remainder keeps the index within the list: a draw of 7 gives 7 % 5 = 2, the third file. A
  // negative draw becomes a large unsigned value first and so also lands in range.
  const auto& path = lickSounds[static_cast<size_t>(draw) % lickSounds.size()];
  playOnce("playing tongue licking sound on source ", path);
}

void BoomBox::playTongueCollect(int32_t draw) {
  // With two files, an even draw picks the first and an odd one the second.
  const auto& path = collectSounds[static_cast<size_t>(draw) % collectSounds.size()];
  playOnce("playing tongue eating pumpkin sound on source ", path);
}

void BoomBox::startMenuSound() {
  // Stopping first means a second start never leaves two copies playing.
  stopMenuSound();
  if (engine) {
    menuSound = engine->play2DTracked(menuMusicPath, true, false, SoundKind::kMusic);
  }
  std::cout << "Starting menu sound" << std::endl;
  // Has to follow the stop above, which puts the ambient sound back to full volume.
  setVolume(engineAmbientSound.get(), 0.0f);
}

void BoomBox::stopMenuSound() {
  if (menuSound) {
    menuSound->stop();
  }
  // Once the pointer is cleared, a further stop skips the sound but still resets both engine
  // volumes: boost to 0, ambient to 1.
  menuSound.reset();
  setVolume(engineBoostSound.get(), 0.0f);
  std::cout << "Stopping menu sound" << std::endl;
  setVolume(engineAmbientSound.get(), 1.0f);
}

// Maps 0 to 2 onto 0 to 1, so a volume of 0.5 is played at 0.25 and full boost at 1.
void BoomBox::setBoostVolume(float volume) {
  // Played as given, anything from half boost on would be held at the
  // mixer's maximum and the loop would stop swelling halfway.
  setVolume(engineBoostSound.get(), volume / kFullBoostVolume);
}

void BoomBox::setLevels(const VolumeLevels& levels) {
  levels_ = levels;
  applyLevels();
}

void BoomBox::silenceEffects(bool silent) {
  // The flag is kept apart from the levels, so levels set during the silence are stored and take
  // effect when it ends.
  effectsSilent_ = silent;
  applyLevels();
}

void BoomBox::applyLevels() {
  if (!engine) {
    return;
  }
  // Only a copy is changed. With effects at 0.8, silencing sends 0 to the engine while levels_
  // keeps 0.8 for later.
  VolumeLevels heard = levels_;
  if (effectsSilent_) {
    heard.effects = 0.0f;
  }
  engine->setLevels(heard);
}

void BoomBox::pauseSounds() {
  if (engine) {
    engine->pauseAll();
  }
}

void BoomBox::resumeSounds() {
  if (engine) {
    engine->resumeAll();
  }
}

void BoomBox::toggleMute() {
  // Only the muted flag is flipped, so the volumes survive and unmuting brings them back. The
  // choice is remembered without an engine too.
  VolumeLevels levels = levels_;
  levels.muted = !levels.muted;
  setLevels(levels);
  std::cout << (levels.muted ? "Sound muted" : "Sound on") << std::endl;
}

}  // namespace plinkastrovenor::audio
