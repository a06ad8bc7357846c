#pragma once
// SdlAudioBackend: sound through SDL_mixer. Clips are decoded on first play from their bytes and kept
// with the clip; each voice takes a mixing channel, except that one long clip at a time (music) is
// streamed instead of decoded whole.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tulvi::engine {

class SdlAudioBackend final : public IAudioBackend {
 public:
  struct Options {
    // SDL audio driver to use ("pulseaudio", "alsa", "dummy", ...); empty: SDL's choice.
    std::string driver;
    int frequency = 44100;
    // Mixing channels: how many effects can sound at once.
    int channels = 32;
    // Clips at least this long are streamed (while no other stream plays).
    float streamSeconds = 15;
  };

  // Opens the audio device; null (with the reason in error) when SDL or SDL_mixer cannot.
  static std::unique_ptr<SdlAudioBackend> OpenOrNull(const Options& options, std::string* error = nullptr);
  ~SdlAudioBackend() override;

  const char* Name() const override { return "sdl"; }
  VoiceId Start(const AudioClipPtr& clip, double fromSeconds, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetAllPaused(bool paused) override;
  int VoiceCount() const override { return static_cast<int>(_voices.size()); }

  // Mixing channels sounding now, and whether the stream is.
  int SoundingChannelCount() const;
  bool IsStreamSounding() const;
  int ChannelCount() const { return static_cast<int>(_channelOwner.size()); }

  struct Decoded;  // a clip decoded for this device format

 private:
  struct Voice {
    AudioClipPtr clip;  // keeps the bytes a stream reads alive
    std::shared_ptr<Decoded> decoded;
    Mix_Chunk* part = nullptr;  // the tail of the decoded clip when started past its beginning
    Mix_Music* music = nullptr;
    int channel = -1;
    bool paused = false;
  };

  explicit SdlAudioBackend(const Options& options);
  std::shared_ptr<Decoded> DecodeOrNull(const AudioClipPtr& clip);
  bool StartChunk(Voice& voice, VoiceId id, double fromSeconds, bool loop, float volume);
  bool StartMusic(Voice& voice, VoiceId id, double fromSeconds, bool loop, float volume);
  void Release(Voice& voice, VoiceId id);
  void Apply(const Voice& voice, VoiceId id, bool paused) const;

  Options _options;
  int _frequency = 0;
  uint16_t _format = 0;
  int _outputChannels = 0;
  std::map<VoiceId, Voice> _voices;
  std::vector<VoiceId> _channelOwner;  // per mixing channel, the voice started on it last
  VoiceId _musicOwner = 0;
  VoiceId _next = 1;
  bool _allPaused = false;
  bool _warnedChannels = false;
};

}  // namespace tulvi::engine
