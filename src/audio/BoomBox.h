// The sound board: every effect, the two engine loops and the menu music.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/ShotVariation.h"
#include "audio/SoundEngine.h"

namespace plinkastrovenor::audio {

class BoomBox {
 public:
  // Prints "Creating new BoomBox object", opens the sound engine and starts
  // the engine loops. Without an engine every operation still prints its
  // message and plays nothing. The levels apply from the first sound on.
  explicit BoomBox(const VolumeLevels& levels = {});
  BoomBox(const BoomBox&) = delete;
  BoomBox& operator=(const BoomBox&) = delete;

  // Each shot plays the laser file a little higher or lower than the last.
  void playLaser();
  void playPumpkinSplat();
  void playAsteroidDestroyed();
  void playSpaceshipDamage();
  // One of the lick and collect sounds, chosen by a draw of the game's
  // random numbers (any value from 0 up).
  void playTongueLick(int32_t draw);
  void playTongueCollect(int32_t draw);
  void startMenuSound();
  void stopMenuSound();
  // The boost loop's volume as the flight controls give it: twice the boost
  // level, 0 to 2. The loop is mixed with that much headroom: 2 is the
  // mixer's full volume, so the loop swells over the whole boost range.
  void setBoostVolume(float volume);

  // The player's volume levels (master, music, effects, muted); kept also
  // without an engine, so muting reads the same either way.
  void setLevels(const VolumeLevels& levels);
  const VolumeLevels& levels() const { return levels_; }
  // Silences every effect (the music plays on) without touching the
  // player's levels, while a game nobody plays is shown; and back.
  void silenceEffects(bool silent);
  // M: sound off, or back on at the levels it had; prints which.
  void toggleMute();
  // Holds every sound where it is while the game is paused, and lets them
  // play on afterwards.
  void pauseSounds();
  void resumeSounds();

  // Declared first so that the sounds below are released before it.
  std::unique_ptr<SoundEngine> engine;
  std::string laserSoundPath = "Resources/sounds/laser_rifle_test.wav";
  std::string engineAmbientPath = "Resources/sounds/engine_ambient.wav";
  std::string engineBoostPath = "Resources/sounds/engine_boost.wav";
  std::string pumpkinSplatPath = "Resources/sounds/pumpkin_splat.wav";
  std::string asteroidDestroyedPath = "Resources/sounds/asteroid_destroyed.wav";
  std::string spaceshipDamagePath = "Resources/sounds/spaceship_hull_damage.wav";
  std::string menuMusicPath = "Resources/sounds/menu_music_xcom_tftd.wav";
  std::vector<std::string> lickSounds;
  std::vector<std::string> collectSounds;
  std::unique_ptr<Sound> engineAmbientSound;
  std::unique_ptr<Sound> engineBoostSound;
  std::unique_ptr<Sound> menuSound;

 private:
  void playOnce(const std::string& message, const std::string& path);
  // The player's levels, with the effects off while they are silenced.
  void applyLevels();
  VolumeLevels levels_;
  bool effectsSilent_ = false;
  ShotVariation laserVariation_;
  static void setVolume(Sound* sound, float volume);
};

}  // namespace plinkastrovenor::audio
