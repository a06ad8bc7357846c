#pragma once
// AudioSource: plays one clip on its object: music, an effect, a narration line. Its playback position
// runs on the engine's clock (AudioSystem), so IsPlaying() turns false on the first frame whose time
// reaches the clip's length, with or without a sound device. A looping source plays until stopped.
//
//   auto* source = GameObject::Create("eff_find_correct", manager)->AddComponent<AudioSource>();
//   source->SetClip(clip);
//   source->Play();
//
// Disabling the component or deactivating its object stops it; enabling it again plays from the start
// when playOnAwake is set and there is a clip. Main thread only.
#include <cstdint>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace tulvi::engine {

class AudioSource : public Component {
 public:
  // Play whenever the component becomes enabled (on creation too) and has a clip.
  bool playOnAwake = true;

  const AudioClipPtr& clip() const { return _clip; }
  // A different clip stops what is playing.
  void SetClip(AudioClipPtr clip);
  bool loop() const { return _loop; }
  // Takes effect at once, also while playing (turning it off lets the current pass finish).
  void SetLoop(bool loop) { _loop = loop; }
  float volume() const { return _volume; }
  // 0..1 (clamped), at once.
  void SetVolume(float volume);
  bool mute() const { return _mute; }
  void SetMute(bool mute);

  // Plays the clip from its start (restarting it when it plays already). Without a clip, or on a
  // disabled or inactive source (logged), nothing happens.
  void Play();
  // Stops and rewinds.
  void Stop();
  // Holds the position; UnPause goes on from there. No effect unless playing (paused).
  void Pause();
  void UnPause();

  // Started, not paused, not stopped, and (unless looping) not past the end of the clip.
  bool IsPlaying() const { return _state == EState::Playing; }
  bool IsPaused() const { return _state == EState::Paused; }
  // Playback position in seconds (0 when stopped); within the clip for a looping source.
  float time() const { return static_cast<float>(_positionMicros / 1e6); }
  // Moves the position (clamped to the clip); a playing or paused source goes on from there.
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class EState { Stopped, Playing, Paused };

  void StartVoice(int64_t fromMicros);
  void StopVoice();
  float EffectiveVolume() const { return _mute ? 0.0f : _volume; }
  int64_t LengthMicros() const;
  // Called by the audio system while playing.
  void Advance(int64_t micros);

  AudioClipPtr _clip;
  bool _loop = false;
  bool _mute = false;
  float _volume = 1;
  EState _state = EState::Stopped;
  int64_t _positionMicros = 0;
  VoiceId _voice = 0;
  bool _voiceLoops = false;  // the backend repeats the voice by itself
};

}  // namespace tulvi::engine
