#pragma once
// NullAudioBackend: the silent backend, used when no audio device can be opened (CI, a machine without
// sound) and by tests. It remembers its voices so that tests can see what would sound.
#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace tulvi::engine {

class NullAudioBackend final : public IAudioBackend {
 public:
  struct Voice {
    std::string clipName;
    double fromSeconds = 0;
    bool loop = false;
    float volume = 1;
    bool paused = false;
  };

  const char* Name() const override { return "null"; }
  VoiceId Start(const AudioClipPtr& clip, double fromSeconds, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetAllPaused(bool paused) override { _allPaused = paused; }
  int VoiceCount() const override { return static_cast<int>(_voices.size()); }

  const std::map<VoiceId, Voice>& Voices() const { return _voices; }
  bool AllPaused() const { return _allPaused; }
  // Voices started so far, stopped ones included.
  int StartCount() const { return _starts; }

 private:
  std::map<VoiceId, Voice> _voices;
  VoiceId _next = 1;
  int _starts = 0;
  bool _allPaused = false;
};

}  // namespace tulvi::engine
