// Our small sound engine on SDL2_mixer: plays WAV files without position,
// once or looped, and gives tracked sounds a handle with volume and stop.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace plinkastrovenor::audio {

class SoundEngine;

// How loud the game plays, each 0 (silent) to 1 (full): everything, the
// menu music, and the effects with the engine loops. Muting keeps the
// levels for when the sound comes back.
struct VolumeLevels {
  float master = 1.0f;
  float music = 1.0f;
  float effects = 1.0f;
  bool muted = false;
};

// Whether a sound counts as music or as an effect for the volume levels.
enum class SoundKind { kEffect, kMusic };

// A tracked sound: owns one mixer channel while it plays. A sound whose file
// could not be loaded is a silent handle; every operation on it is harmless.
class Sound {
 public:
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // 0 is silent, 1 normal; values above 1 are held at full mixer volume.
  // The music or effects level scales it; the master level and muting act
  // on the whole mix.
  void setVolume(float volume);
  // The volume the mixer plays the sound at now, 0 to 1 in the mixer's
  // steps; 0 for a silent or stopped sound.
  float volume() const;
  // Holds or resumes the sound where it is.
  void pause();
  void resume();
  void stop();
  bool isPlaying() const;

 private:
  friend class SoundEngine;
  Sound(SoundEngine* engine, int channel, SoundKind kind) : engine_(engine), channel_(channel), kind_(kind) {}
  void applyVolume();
  SoundEngine* engine_;
  int channel_;  // -1 when silent or stopped
  SoundKind kind_;
  float volume_ = 1.0f;  // as last set, before the level's scaling
};

class SoundEngine {
 public:
  // Opens the audio device; returns nothing when no device can be opened.
  static std::unique_ptr<SoundEngine> create();
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // Starts an independent playback on any free channel.
  void play2D(const std::string& path, bool looped, bool startPaused);
  // Plays a file once, `pitch` times as high and as fast (1 as recorded).
  // Each pitch of a file is made once and kept; a mixer whose samples are
  // not 16-bit plays the file as recorded.
  void play2DPitched(const std::string& path, float pitch);
  // Starts a playback with a channel of its own and returns its handle.
  std::unique_ptr<Sound> play2DTracked(const std::string& path, bool looped, bool startPaused,
                                       SoundKind kind = SoundKind::kEffect);

  // Holds every playing sound where it is, or lets them all play on.
  void pauseAll();
  void resumeAll();

  // Takes new levels over, for the sounds playing now and every later one.
  void setLevels(const VolumeLevels& levels);
  const VolumeLevels& levels() const { return levels_; }

 private:
  friend class Sound;
  SoundEngine() = default;
  Mix_Chunk* chunk(const std::string& path);
  Mix_Chunk* pitchedChunk(const std::string& path, float pitch);
  void releaseChannel(int channel);
  float levelOf(SoundKind kind) const;

  struct ChunkFreer {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkFreer>;

  // Loaded files by path, loaded once; a failed load is remembered as null.
  std::map<std::string, Chunk> chunks_;
  // Pitched copies by file and pitch; the chunk plays from the samples
  // beside it, which it does not own.
  struct PitchedChunk {
    std::vector<int16_t> samples;
    Chunk chunk;
  };
  std::map<std::pair<std::string, float>, PitchedChunk> pitched_;
  std::vector<int> freeTrackedChannels_;
  // The tracked sounds playing now, to rescale when the levels change.
  std::vector<Sound*> tracked_;
  VolumeLevels levels_;
};

}  // namespace plinkastrovenor::audio
