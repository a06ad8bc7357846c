/*
 * Keeps a record of each voice in place of sound; nothing here ends a voice by itself, so it
 * counts until Stop is called.
 */
#include "engine/audio/null_audio_backend.h"

namespace tulvi::engine {

VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, double fromSeconds, bool loop, float volume) {
  if (!clip) return 0;
  // Ids start at 1 and are not reused, which keeps 0 free for "no voice".
  VoiceId id = _next++;
  _voices[id] = Voice{clip->name, fromSeconds, loop, volume, false};
  ++_starts;
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  _voices.erase(voice);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

}  // namespace tulvi::engine
