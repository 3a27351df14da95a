// SDL2_mixer behind the sound engine. SDL is started for audio only; the
// window belongs to GLFW.
#include "audio/SoundEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "audio/PitchShift.h"
#include "core/FileProblem.h"

namespace plinkastrovenor::audio {

namespace {

// Channels 0..kTrackedChannels-1 are reserved for tracked sounds (engine
// loops, menu music); one-shots share the rest.
constexpr int kTrackedChannels = 8;
constexpr int kTotalChannels = 32;

// ALSA writes lines of its own to standard error while SDL probes for a
// device (eight of them on a machine without a sound card); the one line
// below about the missing device is all the player needs.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

int mixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

Sound::~Sound() { stop(); }

void Sound::setVolume(float volume) {
  volume_ = volume;
  applyVolume();
}

void Sound::applyVolume() {
  if (channel_ >= 0) {
    Mix_Volume(channel_, mixerVolume(std::min(volume_, 1.0f) * engine_->levelOf(kind_)));
  }
}

void Sound::pause() {
  if (channel_ >= 0) {
    Mix_Pause(channel_);
  }
}

void Sound::resume() {
  if (channel_ >= 0) {
    Mix_Resume(channel_);
  }
}

float Sound::volume() const {
  if (channel_ < 0) {
    return 0.0f;
  }
  return static_cast<float>(Mix_Volume(channel_, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

void Sound::stop() {
  if (channel_ >= 0) {
    Mix_HaltChannel(channel_);
    engine_->releaseChannel(channel_);
    engine_->tracked_.erase(std::find(engine_->tracked_.begin(), engine_->tracked_.end(), this));
    channel_ = -1;
  }
}

bool Sound::isPlaying() const { return channel_ >= 0 && Mix_Playing(channel_); }

std::unique_ptr<SoundEngine> SoundEngine::create() {
  // SDL would otherwise catch SIGINT and SIGTERM and turn them into quit
  // events, which nobody reads here: the game could then only be killed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  snd_lib_error_set_handler(ignoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "[Sound] No audio device: " << SDL_GetError() << std::endl;
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::cerr << "[Sound] No audio device: " << Mix_GetError() << std::endl;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kTotalChannels);
  Mix_ReserveChannels(kTrackedChannels);
  std::unique_ptr<SoundEngine> engine(new SoundEngine());
  for (int channel = kTrackedChannels - 1; channel >= 0; --channel) {
    engine->freeTrackedChannels_.push_back(channel);
  }
  return engine;
}

void SoundEngine::ChunkFreer::operator()(Mix_Chunk* loaded) const { Mix_FreeChunk(loaded); }

SoundEngine::~SoundEngine() {
  Mix_HaltChannel(-1);
  // The chunks go while the device is still open, before it closes.
  pitched_.clear();
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundEngine::chunk(const std::string& path) {
  auto found = chunks_.find(path);
  if (found != chunks_.end()) {
    return found->second.get();
  }
  Chunk loaded(Mix_LoadWAV(path.c_str()));
  if (!loaded) {
    // Reported once; the effect stays silent and the game goes on.
    std::cerr << "[Sound] Couldn't load " << path << ": " << core::whyUnreadable(path, Mix_GetError())
              << std::endl;
  }
  return chunks_.emplace(path, std::move(loaded)).first->second.get();
}

void SoundEngine::play2D(const std::string& path, bool looped, bool startPaused) {
  Mix_Chunk* loaded = chunk(path);
  if (!loaded) {
    return;
  }
  const int channel = Mix_PlayChannel(-1, loaded, looped ? -1 : 0);
  if (channel >= 0) {
    Mix_Volume(channel, mixerVolume(levelOf(SoundKind::kEffect)));
    if (startPaused) {
      Mix_Pause(channel);
    }
  }
}

Mix_Chunk* SoundEngine::pitchedChunk(const std::string& path, float pitch) {
  Mix_Chunk* original = chunk(path);
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (!original || pitch == 1.0f || Mix_QuerySpec(&frequency, &format, &channels) == 0 ||
      format != AUDIO_S16SYS) {
    return original;
  }
  const auto key = std::make_pair(path, pitch);
  auto found = pitched_.find(key);
  if (found == pitched_.end()) {
    const size_t frames = original->alen / (sizeof(int16_t) * static_cast<size_t>(channels));
    PitchedChunk made;
    made.samples = pitchShifted(reinterpret_cast<const int16_t*>(original->abuf), frames, channels, pitch);
    made.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                       static_cast<Uint32>(made.samples.size() * sizeof(int16_t))));
    // The vector's buffer stays where it is when the entry moves in.
    found = pitched_.emplace(key, std::move(made)).first;
  }
  return found->second.chunk ? found->second.chunk.get() : original;
}

void SoundEngine::play2DPitched(const std::string& path, float pitch) {
  Mix_Chunk* loaded = pitchedChunk(path, pitch);
  if (!loaded) {
    return;
  }
  const int channel = Mix_PlayChannel(-1, loaded, 0);
  if (channel >= 0) {
    Mix_Volume(channel, mixerVolume(levelOf(SoundKind::kEffect)));
  }
}

std::unique_ptr<Sound> SoundEngine::play2DTracked(const std::string& path, bool looped,
                                                  bool startPaused, SoundKind kind) {
  Mix_Chunk* loaded = chunk(path);
  if (!loaded || freeTrackedChannels_.empty()) {
    return std::unique_ptr<Sound>(new Sound(this, -1, kind));
  }
  const int channel = freeTrackedChannels_.back();
  if (Mix_PlayChannel(channel, loaded, looped ? -1 : 0) < 0) {
    return std::unique_ptr<Sound>(new Sound(this, -1, kind));
  }
  freeTrackedChannels_.pop_back();
  std::unique_ptr<Sound> sound(new Sound(this, channel, kind));
  sound->applyVolume();
  tracked_.push_back(sound.get());
  if (startPaused) {
    Mix_Pause(channel);
  }
  return sound;
}

void SoundEngine::releaseChannel(int channel) { freeTrackedChannels_.push_back(channel); }

void SoundEngine::pauseAll() { Mix_Pause(-1); }

void SoundEngine::resumeAll() { Mix_Resume(-1); }

float SoundEngine::levelOf(SoundKind kind) const {
  return std::clamp(kind == SoundKind::kMusic ? levels_.music : levels_.effects, 0.0f, 1.0f);
}

void SoundEngine::setLevels(const VolumeLevels& levels) {
  levels_ = levels;
  // The master level and muting act on the whole mix at once, one-shots
  // already playing included.
  Mix_MasterVolume(levels_.muted ? 0 : mixerVolume(levels_.master));
  for (Sound* sound : tracked_) {
    sound->applyVolume();
  }
}

}  // namespace plinkastrovenor::audio
