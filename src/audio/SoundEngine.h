// Our small sound engine on SDL2_mixer: plays WAV files without position,
// once or looped, and gives tracked sounds a handle with volume and stop.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace plinkastrovenor::audio {

class SoundEngine;

// A tracked sound: owns one mixer channel while it plays. A sound whose file
// could not be loaded is a silent handle; every operation on it is harmless.
class Sound {
 public:
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // 0 is silent, 1 normal; values above 1 are held at full mixer volume.
  void setVolume(float volume);
  // The volume the mixer plays the sound at now, 0 to 1 in the mixer's
  // steps; 0 for a silent or stopped sound.
  float volume() const;
  void stop();
  bool isPlaying() const;

 private:
  friend class SoundEngine;
  Sound(SoundEngine* engine, int channel) : engine_(engine), channel_(channel) {}
  SoundEngine* engine_;
  int channel_;  // -1 when silent or stopped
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
  // Starts a playback with a channel of its own and returns its handle.
  std::unique_ptr<Sound> play2DTracked(const std::string& path, bool looped, bool startPaused);

 private:
  friend class Sound;
  SoundEngine() = default;
  Mix_Chunk* chunk(const std::string& path);
  void releaseChannel(int channel);

  // Loaded files by path, loaded once; a failed load is remembered as null.
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> freeTrackedChannels_;
};

}  // namespace plinkastrovenor::audio
