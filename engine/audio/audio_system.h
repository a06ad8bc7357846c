#pragma once
// AudioSystem: the engine's sound. It owns the backend (SDL_mixer, or the silent null backend) and, at
// the start of every frame, moves the playback position of every playing AudioSource on by the frame's
// unscaled time (sound does not slow down with the time scale), ending the sources whose clip ran out.
// Because the positions live on the engine's clock, "is it still playing" and "remove it after its
// length" behave the same with or without a device, and exactly on the virtual clock in tests.
//
// While the application is paused (Engine::SetApplicationPaused) every voice holds and no position moves.
//
//   AudioSystem::Install(engine, {});   // the desktop program: the device, or silence when there is none
//   AudioSystem::Default();             // anywhere else: the running engine's, silent when none was set up
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/frame_phase.h"
#include "engine/core/ref.h"

namespace tulvi::engine {

class AudioSource;
class Engine;

class AudioSystem final : public ISystem {
 public:
  struct Options {
    // false: the null backend without trying a device.
    bool useDevice = true;
    SdlAudioBackend::Options device;
  };

  // Plugs the audio system into engine's FrameStart phase: the SDL backend when useDevice and it opens,
  // otherwise (one warning with the reason) the null backend. An engine keeps the first system installed.
  static AudioSystem& Install(Engine& engine, const Options& options);
  // The running engine's system; a silent one is installed on first use. Main thread, engine running.
  static AudioSystem& Default();

  AudioSystem(Engine& engine, std::unique_ptr<IAudioBackend> backend);
  ~AudioSystem() override;

  IAudioBackend& Backend() { return *_backend; }
  bool IsSilent() const;
  bool IsPaused() const { return _paused; }
  // Sources playing or paused now.
  int ActiveSourceCount() const;

  void Tick(EFramePhase phase) override;

 private:
  friend class AudioSource;
  void Register(AudioSource* source);
  void OnApplicationPause(bool paused);

  Engine& _engine;
  std::unique_ptr<IAudioBackend> _backend;
  std::vector<Ref<AudioSource>> _sources;
  uint64_t _pauseListener = 0;
  bool _paused = false;
};

}  // namespace tulvi::engine
