// What the world's services do when the rules say so: the sound board
// plays, the highscore file keeps a lost game. The rules decide; the
// services only carry out. A game nobody watches or hears (a replay checked
// without a window) runs with none of them.
#pragma once

#include <cstdint>

#include "audio/SoundEngine.h"

namespace plinkastrovenor::game {

enum class Sound {
  kSpaceshipDamage,
  kAsteroidDestroyed,
  kPumpkinSplat,
  kLaser,
  kTongueLick,     // one of several, picked by the choice
  kTongueCollect,  // one of several, picked by the choice
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  // Plays an effect; choice (one of the game's random numbers) picks among
  // the effect's variants.
  virtual void play(Sound sound, int32_t choice) = 0;
  // The engine's boost loop follows the boost level (0 to 1).
  virtual void boostChanged(float boost) = 0;
  virtual void startMenuMusic() = 0;
  virtual void stopMenuMusic() = 0;
  // Every sound holds where it is while the game is paused, and goes on.
  virtual void holdSounds() = 0;
  virtual void resumeSounds() = 0;
  // A game the player lost, for the highscore file.
  virtual void keepLostGame(double score, double highscore) = 0;
  // The player's own switches: the mute key, and the effects kept quiet
  // while a demo plays behind the menu.
  virtual void toggleMute() = 0;
  virtual void silenceEffects(bool silent) = 0;
  // The volume levels and the mute switch as they stand, and new ones from
  // the options.
  virtual audio::VolumeLevels volumeLevels() const = 0;
  virtual void setVolumeLevels(const audio::VolumeLevels& levels) = 0;
};

// The services of a game without a window: nothing is heard or kept.
class NoServices final : public GameServices {
 public:
  void play(Sound /*sound*/, int32_t /*choice*/) override {}
  void boostChanged(float /*boost*/) override {}
  void startMenuMusic() override {}
  void stopMenuMusic() override {}
  void holdSounds() override {}
  void resumeSounds() override {}
  void keepLostGame(double /*score*/, double /*highscore*/) override {}
  void toggleMute() override {}
  void silenceEffects(bool /*silent*/) override {}
  audio::VolumeLevels volumeLevels() const override { return {}; }
  void setVolumeLevels(const audio::VolumeLevels& /*levels*/) override {}
};

}  // namespace plinkastrovenor::game
