#pragma once
// IAudioBackend: what makes the sound of the playing sources. The sources keep their own playback
// position on the engine's clock (AudioSystem advances them), so "is it playing" and "when does it end"
// do not depend on the backend; a backend only starts, stops, pauses and sets the volume of voices.
// Main thread only.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace tulvi::engine {

using VoiceId = uint64_t;  // 0: no voice

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // "sdl" or "null".
  virtual const char* Name() const = 0;

  // Starts clip at fromSeconds; a looping voice repeats the whole clip after its first pass. Returns the
  // voice, or 0 when it cannot sound (a decode failure or no free channel, logged by the backend); the
  // source plays on silently either way.
  virtual VoiceId Start(const AudioClipPtr& clip, double fromSeconds, bool loop, float volume) = 0;
  // Silences and forgets the voice; unknown voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // volume 0..1.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // The application went to the background (true) or came back (false): everything holds, then goes on
  // where it was (voices paused on their own stay paused).
  virtual void SetAllPaused(bool paused) = 0;
  // Voices started and not stopped yet.
  virtual int VoiceCount() const = 0;
};

}  // namespace tulvi::engine
