/*
 * Keeps the state and position of one source and mirrors them to a backend voice. Play registers
 * the source with AudioSystem, whose Tick then calls Advance, and that alone decides when a clip
 * ends. A voice of 0 is normal: state and position carry on without sound, so backend calls are
 * guarded by a test on _voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace tulvi::engine {

int64_t AudioSource::LengthMicros() const {
  return _clip ? static_cast<int64_t>(std::llround(static_cast<double>(_clip->length()) * 1e6)) : 0;
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Setting the same clip again does not interrupt it.
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (_voice) AudioSystem::Default().Backend().SetVolume(_voice, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  if (_voice) AudioSystem::Default().Backend().SetVolume(_voice, EffectiveVolume());
}

void AudioSource::StartVoice(int64_t fromMicros) {
  StopVoice();
  IAudioBackend& backend = AudioSystem::Default().Backend();
  _voice = backend.Start(_clip, static_cast<double>(fromMicros) / 1e6, _loop, EffectiveVolume());
  // A voice started mid-clip sounds once. After SetTime(1.5) on a looping source this is false, so
  // Advance starts a new voice from 0 at the wrap, and from then on it is true.
  _voiceLoops = _loop && fromMicros == 0;
  // SetTime on a paused source gets here too; the new voice must stay held.
  if (_voice && _state == EState::Paused) backend.SetPaused(_voice, true);
}

void AudioSource::StopVoice() {
  if (_voice) AudioSystem::Default().Backend().Stop(_voice);
  _voice = 0;
}

void AudioSource::Play() {
  if (!_clip) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source ({})", Name());
    return;
  }
  _state = EState::Playing;
  _positionMicros = 0;
  StartVoice(0);
  // Needed on every Play, because the system drops stopped sources from its list.
  AudioSystem::Default().Register(this);
}

void AudioSource::Stop() {
  StopVoice();
  _state = EState::Stopped;
  _positionMicros = 0;
}

void AudioSource::Pause() {
  if (_state != EState::Playing) return;
  _state = EState::Paused;
  if (_voice) AudioSystem::Default().Backend().SetPaused(_voice, true);
}

void AudioSource::UnPause() {
  if (_state != EState::Paused) return;
  _state = EState::Playing;
  if (_voice) AudioSystem::Default().Backend().SetPaused(_voice, false);
}

void AudioSource::SetTime(float seconds) {
  int64_t length = LengthMicros();
  int64_t at = std::isfinite(seconds) ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
  _positionMicros = std::clamp<int64_t>(at, 0, length);
  if (_state != EState::Stopped) StartVoice(_positionMicros);
}

void AudioSource::Advance(int64_t micros) {
  int64_t length = LengthMicros();
  // With a 2 s clip at 1.990 s, a 16 ms frame gives 2.006 s: a looping source continues at 0.006
  // s, another one stops. Stop also ends a voice that would repeat by itself after looping was
  // switched off.
  _positionMicros += micros;
  if (_positionMicros < length) return;
  if (!_loop) {
    Stop();
    return;
  }
  _positionMicros = length > 0 ? _positionMicros % length : 0;
  // A voice that does not repeat by itself (started mid-clip, or before looping was turned on) is
  // started again, this time repeating.
  if (!_voiceLoops) StartVoice(0);
}

void AudioSource::OnEnable() {
  if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  if (_state != EState::Stopped) Stop();
}

}  // namespace tulvi::engine
