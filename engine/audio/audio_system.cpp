/*
 * Ties the sources to the engine's frames and to one backend. Play registers a source, Tick
 * advances the playing ones by the frame's time and afterwards sweeps out those that have stopped
 * or no longer exist. A pause of the application reaches both sides: the backend holds its voices
 * and Tick counts no time.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tulvi::engine {

AudioSystem& AudioSystem::Install(Engine& engine, const Options& options) {
  // The first system stays, so a program that wants the device must call Install before anything
  // calls Default, which would settle on the silent backend.
  if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) return *existing;
  std::unique_ptr<IAudioBackend> backend;
  if (options.useDevice) {
    std::string error;
    backend = SdlAudioBackend::OpenOrNull(options.device, &error);
    if (!backend) Log::Warning("audio: no sound device ({}); the game runs on silently", error);
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  return engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(backend)),
                          {EFramePhase::FrameStart});
}

AudioSystem& AudioSystem::Default() {
  Engine* engine = Engine::Current();
  if (AudioSystem* existing = engine->GetSystem<AudioSystem>()) return *existing;
  return Install(*engine, Options{.useDevice = false});
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<IAudioBackend> backend)
    : _engine(engine), _backend(std::move(backend)) {
  _pauseListener = _engine.applicationPause.AddListener([this](bool paused) { OnApplicationPause(paused); });
  // An engine that is already paused sends no event for it, so the state is taken over by hand.
  if (_engine.IsApplicationPaused()) OnApplicationPause(true);
}

AudioSystem::~AudioSystem() {
  // The listener captured this and must not outlive the system.
  _engine.applicationPause.RemoveListener(_pauseListener);
}

bool AudioSystem::IsSilent() const {
  return dynamic_cast<const NullAudioBackend*>(_backend.get()) != nullptr;
}

int AudioSystem::ActiveSourceCount() const {
  return static_cast<int>(std::count_if(_sources.begin(), _sources.end(), [](const Ref<AudioSource>& s) {
    return s && s->_state != AudioSource::EState::Stopped;
  }));
}

void AudioSystem::Register(AudioSource* source) {
  // Play on a source that is still listed would otherwise enter it twice and advance it twice per
  // frame.
  for (const Ref<AudioSource>& s : _sources)
    if (s == source) return;
  _sources.emplace_back(source);
}

void AudioSystem::OnApplicationPause(bool paused) {
  _paused = paused;
  _backend->SetAllPaused(paused);
}

void AudioSystem::Tick(EFramePhase) {
  int64_t delta = _paused ? 0 : _engine.GetTime().UnscaledDeltaMicros();
  // Sources that stop here, or that Play registers meanwhile, are handled by index and swept after.
  for (size_t i = 0; i < _sources.size(); ++i) {
    AudioSource* source = _sources[i].Get();
    if (source && source->_state == AudioSource::EState::Playing && delta > 0) source->Advance(delta);
  }
  // Paused sources stay listed, which is why UnPause need not register again.
  std::erase_if(_sources,
                [](const Ref<AudioSource>& s) { return !s || s->_state == AudioSource::EState::Stopped; });
}

}  // namespace tulvi::engine
