#pragma once
// ParticleSystem: bursts, sprays, trails and confetti. Particles are born by the emission module (a rate,
// a rate per distance moved and timed bursts) in the shape module's area, fly with their start speed under
// gravity, change colour, size and angle over their life, and are drawn as sprite quads through the draw
// list at the renderer's sorting layer and order. Simulation runs on game time in the LateUpdate phase
// (ParticleSimulation), after the components' LateUpdate, so Play() from any hook shows on the same frame.
//
//   auto* ps = GameObject::Create("Confetti")->AddComponent<ParticleSystem>();
//   ps->main.looping = false;
//   ps->emission.rateOverTime = 0;
//   ps->emission.bursts = {{.time = 0, .minCount = 80, .maxCount = 80}};
//   ps->Play();
//
// Play, Stop, Pause and Clear act on the systems of active child objects too unless asked not to.
// Deactivating the object (or disabling the component) stops and clears it; enabling it again plays it
// when main.playOnAwake is set.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle_modules.h"
#include "engine/render/renderer.h"

namespace tulvi::engine {

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector2 position{0, 0};  // in the simulation space
    Vector2 velocity{0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    Color startColor = Color::White();
    uint16_t spriteIndex = 0;
    float Life() const { return lifetime > 0 ? age / lifetime : 1.0f; }  // 0 born .. 1 dead
  };

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleRotationOverLifetimeModule rotationOverLifetime;
  ParticleRendererModule look;
  // Off: every Play starts from randomSeed, so runs repeat exactly.
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  // Starts (or resumes after Pause) emitting from the start of the duration.
  void Play(bool withChildren = true);
  // No more emission; the particles live out their lives (or vanish, with StopEmittingAndClear).
  void Stop(bool withChildren = true, EParticleStopBehavior behavior = EParticleStopBehavior::StopEmitting);
  // Freezes emission and particles until Play.
  void Pause(bool withChildren = true);
  // Removes every particle.
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void Emit(int count);
  // Moves the simulation on by seconds of its own time (as the frame loop does).
  void Simulate(float seconds);

  // Played and not stopped; a system that does not loop stops by itself once its duration has passed and
  // its last particle died.
  bool isPlaying() const { return _playing && !_paused; }
  bool isPaused() const { return _paused; }
  // Playing and within its duration (or looping).
  bool isEmitting() const { return _playing && !_paused && !_finished; }
  bool isStopped() const { return !_playing && !_paused && _particles.empty(); }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  // Seconds into the current cycle of the duration.
  float time() const { return static_cast<float>(_time / 1e6); }
  const std::vector<Particle>& particles() const { return _particles; }
  // The particle's current size and colour (start values times the over-lifetime modules).
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Submit(DrawList& list, const RenderView& view) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulation;

  std::vector<ParticleSystem*> Targets(bool withChildren);
  void PlayOne();
  float Random01();
  // A new particle at the shape, born preAge seconds ago; at is the object's matrix to use.
  void EmitOne(const Matrix4x4& at, float preAge);
  void EmitAlong(int count, const Matrix4x4& from, const Matrix4x4& to, float dt);
  void StepParticles(float dt);
  void StepEmission(float dt, const Matrix4x4& now);
  // Called by the simulation once per frame with the frame's deltas.
  void Tick(float gameDelta, float unscaledDelta);

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _paused = false;
  bool _finished = false;  // a system that does not loop has passed its duration
  bool _stopActionDue = false;
  int64_t _time = 0;  // microseconds into the current cycle
  int64_t _delayLeft = 0;
  double _rateCarry = 0;
  double _distanceCarry = 0;
  std::vector<int> _burstCyclesDone;
  Matrix4x4 _lastMatrix{1};
  bool _hasLastMatrix = false;
  uint32_t _rng = 1;
};

}  // namespace tulvi::engine
