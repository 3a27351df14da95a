// The services of a game played in the window: the sound board and the
// highscore file, doing what the rules ask of them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "audio/BoomBox.h"
#include "game/GameServices.h"
#include "game/HighscoreFile.h"

namespace plinkastrovenor::app {

class WorldServices final : public game::GameServices {
 public:
  // Opens the highscore file at highscorePath (never creating it; none:
  // lost games are not recorded), then the sound board at the volume levels.
  WorldServices(const std::optional<std::string>& highscorePath, const audio::VolumeLevels& volume);

  void play(game::Sound sound, int32_t choice) override;
  void boostChanged(float boost) override;
  void startMenuMusic() override;
  void stopMenuMusic() override;
  void holdSounds() override;
  void resumeSounds() override;
  void keepLostGame(double score, double highscore) override;
  void toggleMute() override;
  void silenceEffects(bool silent) override;
  audio::VolumeLevels volumeLevels() const override;
  void setVolumeLevels(const audio::VolumeLevels& levels) override;

 private:
  std::unique_ptr<game::HighscoreFile> highscoreFile_;
  audio::BoomBox sounds_;
};

}  // namespace plinkastrovenor::app
