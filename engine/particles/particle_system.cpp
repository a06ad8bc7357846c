/*
 * Turns elapsed time into particles, and particles into quads. Tick calls Simulate, which ages and
 * moves the living particles, then emits new ones, then remembers the object's matrix for the next
 * step. Births by rate and distance are spread over the step: EmitOne receives the matrix and the
 * age that fit the moment of birth, so the spacing does not depend on the frame rate. The emission
 * clock counts whole microseconds, while particle motion uses float seconds. Submit only reads the
 * particles, and Tick runs the stop action once the last one is gone.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_simulation.h"

namespace tulvi::engine {
namespace {

constexpr float GRAVITY = 9.81f;
// Bounds the work of one long step: with a duration of 0.01 s, a step of 1 s spans 100 cycles, of
// which 64 run and the rest are dropped.
constexpr int MAX_CYCLES_PER_STEP = 64;
// Ages are sums of float frame steps; a particle this close to its lifetime has lived it.
constexpr float AGE_EPSILON = 1e-5f;

Vector2 Rotate(Vector2 v, float degrees) {
  float a = glm::radians(degrees);
  float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 Point(const Matrix4x4& m, Vector2 p) {
  return Vector2(m * Vector4(p, 0, 1));
}
Vector2 Direction(const Matrix4x4& m, Vector2 d) {
  return Vector2(m * Vector4(d, 0, 0));
}

// The matrix b with its translation moved back towards a's: where the object was a fraction f into the step.
Matrix4x4 Between(const Matrix4x4& a, const Matrix4x4& b, float f) {
  Matrix4x4 m = b;
  m[3] = a[3] + (b[3] - a[3]) * f;
  return m;
}

// Gravity in the simulation space: world down, or world down brought into the object's axes.
Vector2 Gravity(const ParticleMainModule& main, const Matrix4x4& m) {
  Vector2 world(0, -GRAVITY * main.gravityModifier);
  if (main.simulationSpace == EParticleSpace::World || main.gravityModifier == 0) return world;
  // Solves the 2x2 system of the object's x and y axes for the local vector that maps to world
  // gravity. Turned 90 degrees, an object gets (-9.81, 0); scaled by 2, it gets half the pull,
  // which Submit's matrix doubles again. A flattened object has no inverse and gets no gravity.
  float a = m[0].x, b = m[1].x, c = m[0].y, d = m[1].y;
  float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return {0, 0};
  return Vector2(d * world.x - b * world.y, -c * world.x + a * world.y) / det;
}

// A soft round dot: the picture of particles without a sprite.
const std::shared_ptr<Texture2D>& DotTexture() {
  static const std::shared_ptr<Texture2D> dot = [] {
    constexpr int SIZE = 32;
    auto t = std::make_shared<Texture2D>(SIZE, SIZE, Color32{255, 255, 255, 0});
    for (int y = 0; y < SIZE; ++y) {
      Color32* row = t->row(y);
      for (int x = 0; x < SIZE; ++x) {
        // Samples at pixel centres, so x runs from -0.96875 to 0.96875 and the dot is symmetric.
        float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1 - r, 0.0f, 1.0f);
        // Smoothstep falloff: alpha is 1 at the centre, 0.5 at half the radius and 0 from the rim
        // outwards, with no visible edge. Only alpha varies, so the vertex colour tints the dot.
        row[x].a = Color32::ToByte(a * a * (3 - 2 * a));
      }
    }
    return t;
  }();
  return dot;
}

}  // namespace

// A xorshift step whose top 24 bits become a float in [0, 1); 24 bits fit a float exactly, so 1 is
// never returned. A state of 0 would stay 0 for good, which is why PlayOne replaces it.
float ParticleSystem::Random01() {
  _rng ^= _rng << 13;
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> all = GetGameObject()->GetComponentsInChildren<ParticleSystem>();
  // The caller is always included, even when the search of the hierarchy does not return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) s->PlayOne();
}

void ParticleSystem::PlayOne() {
  if (!IsActiveAndEnabled()) return;
  // Resuming keeps the clock, carries and random state; only a fresh start resets them below.
  // Particles still alive from an earlier run are kept in both cases.
  if (_paused) {
    _paused = false;
    return;
  }
  if (_playing && !_finished) return;
  _playing = true;
  _finished = false;
  _stopActionDue = false;
  _time = 0;
  // Must come before the delay is picked, since that pick already draws from the generator.
  _rng = useAutoRandomSeed ? Random::NextUInt() : randomSeed;
  if (_rng == 0) _rng = 0x9E3779B9u;
  _delayLeft = std::llround(std::max(0.0f, main.startDelay.Pick(Random01())) * 1e6);
  _rateCarry = 0;
  _distanceCarry = 0;
  _burstCyclesDone.assign(emission.bursts.size(), 0);
  _hasLastMatrix = false;
}

void ParticleSystem::Stop(bool withChildren, EParticleStopBehavior behavior) {
  for (ParticleSystem* s : Targets(withChildren)) {
    // Only marks the stop action; Tick runs it after the particles have died. Stopping a system
    // that was already stopped does not mark it again.
    if (s->_playing || s->_paused) s->_stopActionDue = true;
    s->_playing = false;
    s->_paused = false;
    if (behavior == EParticleStopBehavior::StopEmittingAndClear) s->_particles.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren))
    if (s->_playing) s->_paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Targets(withChildren)) s->_particles.clear();
}

void ParticleSystem::Emit(int count) {
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  for (int i = 0; i < count; ++i) EmitOne(m, 0);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const AnimationCurve& curve = sizeOverLifetime.size;
  return sizeOverLifetime.enabled && !curve.keys.empty() ? p.startSize * curve.Evaluate(p.Life())
                                                         : p.startSize;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(p.Life()) : p.startColor;
}

void ParticleSystem::EmitOne(const Matrix4x4& at, float preAge) {
  if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
  Vector2 pos(0, 0), dir(0, 1);
  if (shape.enabled) {
    switch (shape.shape) {
      case EParticleShape::Circle: {
        float a = glm::radians(shape.arc * Random01());
        float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
        // The square root spreads particles evenly by area instead of crowding the centre. With
        // thickness 0.5, inner is 0.5 and r runs from half the radius to the full radius.
        float r = shape.radius * std::sqrt(inner * inner + (1 - inner * inner) * Random01());
        dir = {std::cos(a), std::sin(a)};
        pos = dir * r;
        break;
      }
      case EParticleShape::Cone: {
        float u = 2 * Random01() - 1;
        pos = {shape.radius * u, 0};
        // The lean grows with the distance from the middle, so the cone fans out: at angle 25 and
        // u = 0.5 the particle leans 12.5 degrees to the right. With no radius all start at one
        // point, so the lean is random instead.
        float lean = shape.radius > 0 ? -u * shape.angle : (2 * Random01() - 1) * shape.angle;
        dir = Rotate({0, 1}, lean);
        break;
      }
      case EParticleShape::Box:
        pos = {Random01() - 0.5f, Random01() - 0.5f};
        break;
      case EParticleShape::Edge:
        pos = {shape.radius * (2 * Random01() - 1), 0};
        break;
    }
    if (shape.randomDirection) {
      float a = 2 * std::numbers::pi_v<float> * Random01();
      dir = {std::cos(a), std::sin(a)};
    }
    pos = Rotate(pos * shape.scale, shape.rotation) + shape.position;
    // Scale bends or mirrors the direction but is normalised out of its length, so the speed stays
    // startSpeed. A direction scaled to zero falls back to the unscaled one.
    Vector2 scaled = dir * shape.scale;
    dir = Rotate(glm::length(scaled) > 0 ? glm::normalize(scaled) : dir, shape.rotation);
  }
  Particle p;
  float speed = main.startSpeed.Pick(Random01());
  if (main.simulationSpace == EParticleSpace::World) {
    p.position = Point(at, pos);
    Vector2 d = Direction(at, dir);
    // Normalised so that the object's scale does not change the speed in world space. In local
    // space the matrix is applied when drawing, so there it does.
    dir = glm::length(d) > 0 ? glm::normalize(d) : dir;
  } else {
    p.position = pos;
  }
  p.velocity = dir * speed;
  p.lifetime = main.startLifetime.Pick(Random01());
  p.startSize = main.startSize.Pick(Random01());
  p.rotation = main.startRotation.Pick(Random01());
  p.angularVelocity =
      rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Pick(Random01()) : 0;
  p.startColor = main.startColor.Pick(Random01());
  if (!look.sprites.empty())
    p.spriteIndex = static_cast<uint16_t>(
        std::min<size_t>(look.sprites.size() - 1, static_cast<size_t>(Random01() * look.sprites.size())));
  // Drops a particle that would have died before the step ended, and any with a lifetime of 0.
  if (!(p.lifetime > preAge + AGE_EPSILON)) return;
  // Catches up the time since birth in one step, with velocity before position as in
  // StepParticles.
  if (preAge > 0) {
    p.age = preAge;
    p.velocity += Gravity(main, at) * preAge;
    p.position += p.velocity * preAge;
    p.rotation += p.angularVelocity * preAge;
  }
  _particles.push_back(p);
}

void ParticleSystem::EmitAlong(int count, const Matrix4x4& from, const Matrix4x4& to, float dt) {
  for (int k = 0; k < count; ++k) {
    // For count 4 and dt 0.02, f is 0.25, 0.5, 0.75 and 1, and the ages are 0.015, 0.01, 0.005 and
    // 0.
    float f = (k + 1.0f) / count;  // evenly along the way, the last one where the object is now
    EmitOne(Between(from, to, f), dt * (1 - f));
  }
}

void ParticleSystem::StepParticles(float dt) {
  Vector2 g = Gravity(main, GetTransform()->LocalToWorldMatrix());
  std::erase_if(_particles, [dt](Particle& p) {
    p.age += dt;
    return p.age + AGE_EPSILON >= p.lifetime;
  });
  for (Particle& p : _particles) {
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
}

void ParticleSystem::StepEmission(float dt, const Matrix4x4& now) {
  // Without a previous matrix the object counts as unmoved, so no trail is drawn from an old
  // place.
  Matrix4x4 last = _hasLastMatrix ? _lastMatrix : now;
  // Whole microseconds, as the engine's clock: bursts and rates land on the same frames as timed sequences.
  int64_t step = static_cast<int64_t>(std::llround(static_cast<double>(dt) * 1e6));
  if (_delayLeft > 0) {
    // Only the part of the step left after the delay reaches the emission clock: a 10000 µs delay
    // in a 16667 µs step leaves 6667.
    int64_t used = std::min(_delayLeft, step);
    _delayLeft -= used;
    step -= used;
    if (_delayLeft > 0) return;  // a delay ending exactly now still lets the bursts at 0 fire
  }
  if (_finished) return;
  if (emission.enabled && emission.rateOverDistance > 0) {
    float moved = glm::distance(Vector2(last[3]), Vector2(now[3]));
    _distanceCarry += static_cast<double>(moved) * emission.rateOverDistance;
    // Whole particles are born and the fraction waits: at rate 2, moving 0.7 units gives 1.4, so
    // one now and 0.4 carried. The small tolerance absorbs rounding just below a whole number.
    int n = static_cast<int>(std::floor(_distanceCarry + 1e-6));
    _distanceCarry -= n;
    EmitAlong(n, last, now, dt);
  }
  // The minimum keeps a zero duration from making the wrap below subtract nothing.
  int64_t duration = std::max<int64_t>(100, std::llround(static_cast<double>(main.duration) * 1e6));
  // Changing the number of bursts during play restarts the counts of all of them.
  if (_burstCyclesDone.size() != emission.bursts.size()) _burstCyclesDone.assign(emission.bursts.size(), 0);
  int64_t start = _time, end = _time + step;
  // Captures end by reference because each wrap shifts it. For a step from 0.99 s to 1.02 s with
  // duration 1, a birth at 1.0 before the wrap and one at 0 after it both get age 0.02.
  auto ageAt = [&end](double bornMicros) {
    return static_cast<float>((static_cast<double>(end) - bornMicros) / 1e6);
  };
  // Times below are in the current cycle; end may lie past it when the step wraps.
  for (int cycle = 0; cycle < MAX_CYCLES_PER_STEP; ++cycle) {
    int64_t pieceEnd = std::min(end, duration);
    int64_t span = pieceEnd - start;
    if (emission.enabled && span > 0) {
      double rate = emission.rateOverTime.Pick(Random01());
      _rateCarry += rate * static_cast<double>(span) / 1e6;
      // Within a microsecond's worth of the next particle counts as due.
      int n = static_cast<int>(std::floor(_rateCarry + std::max(rate, 0.0) * 1e-6 + 1e-9));
      _rateCarry -= n;
      for (int k = 0; k < n; ++k) {
        // Spreads the n births evenly over this piece, the last one at its end.
        float preAge = ageAt(static_cast<double>(start) + static_cast<double>(span) * (k + 1) / n);
        EmitOne(Between(last, now, dt > 0 ? 1 - preAge / dt : 1), preAge);
      }
    }
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
      const ParticleBurst& b = emission.bursts[i];
      while (_burstCyclesDone[i] < std::max(1, b.cycles)) {
        double at = std::max(
            0.0, (static_cast<double>(b.time) + _burstCyclesDone[i] * std::max(0.0f, b.interval)) * 1e6);
        if (std::llround(at) > pieceEnd) break;
        // Counted before the chance is rolled, so a burst that fails it, or falls while emission
        // is off, is used up and not retried.
        ++_burstCyclesDone[i];
        if (!emission.enabled || Random01() > b.probability) continue;
        int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
        // Both ends are included: for 2 to 5, a draw of 0.5 gives 2 + 2 = 4 and 0.99 gives 5.
        int count = std::min(hi, lo + static_cast<int>(Random01() * (hi - lo + 1)));
        for (int k = 0; k < count; ++k) EmitOne(now, ageAt(at));
      }
    }
    // A step ending exactly on the duration wraps too, leaving an empty piece in which the bursts
    // at 0 of the next cycle fire at once.
    if (end < duration) {
      _time = end;
      return;
    }
    if (!main.looping) {
      _time = duration;
      _finished = true;
      return;
    }
    start = 0;
    end -= duration;
    _burstCyclesDone.assign(emission.bursts.size(), 0);
  }
  _time = 0;
}

void ParticleSystem::Simulate(float seconds) {
  const Matrix4x4& now = GetTransform()->LocalToWorldMatrix();
  if (!_paused && seconds > 0) {
    // Old particles move before new ones are born, because EmitOne has already advanced the
    // newborn to the end of the step; the other order would age them twice.
    StepParticles(seconds);
    if (_playing) StepEmission(seconds, now);
  }
  // Recorded even while paused or stopped, so movement made meanwhile leaves no trail on resuming.
  _lastMatrix = now;
  _hasLastMatrix = true;
  if (_playing && _finished && _particles.empty()) {
    _playing = false;
    _stopActionDue = true;
  }
}

void ParticleSystem::Tick(float gameDelta, float unscaledDelta) {
  Simulate((main.useUnscaledTime ? unscaledDelta : gameDelta) * main.simulationSpeed);
  // A restart before this point clears the mark in PlayOne, and the action is then skipped.
  if (!_stopActionDue || _playing || !_particles.empty()) return;
  _stopActionDue = false;
  if (main.stopAction == EParticleStopAction::Destroy) {
    Object::Destroy(GetGameObject());
  } else if (main.stopAction == EParticleStopAction::Disable) {
    GetGameObject()->SetActive(false);
  }
}

void ParticleSystem::OnEnable() {
  ParticleSimulation::Default().Add(this);
  _hasLastMatrix = false;
  if (main.playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() {
  _playing = false;
  _paused = false;
  // Disabling discards a pending stop action.
  _stopActionDue = false;
  _particles.clear();
  if (Engine* engine = Engine::Current()) {
    // Looks the simulation up instead of calling Default, which would install one just to remove
    // from it.
    if (auto* simulation = engine->GetSystem<ParticleSimulation>()) simulation->Remove(this);
  }
}

void ParticleSystem::Submit(DrawList& list, const RenderView&) {
  if (_particles.empty()) return;
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  bool local = main.simulationSpace == EParticleSpace::Local;
  // The object's matrix as a 2D affine map, applied by hand: four corners per particle add up.
  const Vector2 ax(m[0].x, m[0].y), ay(m[1].x, m[1].y), at(m[3].x, m[3].y);
  // One look for all unless each particle picks its own sprite.
  struct Look {
    DrawState state;
    Vector2 uv[4];
    float aspect = 1;
  };
  auto lookOf = [this](const SpritePtr& sprite) {
    Look l;
    l.state.blend = look.blend;
    Rect uv{0, 0, 1, 1};
    if (sprite && sprite->texture()) {
      l.state.texture = sprite->texture();
      uv = sprite->uvRect();
      if (sprite->rect().height > 0) l.aspect = sprite->rect().width / sprite->rect().height;
    } else {
      l.state.texture = DotTexture();
    }
    l.uv[0] = {uv.xMin(), uv.yMin()};
    l.uv[1] = {uv.xMax(), uv.yMin()};
    l.uv[2] = {uv.xMax(), uv.yMax()};
    l.uv[3] = {uv.xMin(), uv.yMax()};
    return l;
  };
  std::vector<Look> looks;
  if (look.sprites.empty()) {
    looks.push_back(lookOf(look.sprite));
  } else {
    for (const SpritePtr& sprite : look.sprites) looks.push_back(lookOf(sprite));
  }
  for (const Particle& p : _particles) {
    float size = SizeOf(p);
    Color color = ColorOf(p);
    if (size <= 0 || color.a <= 0) continue;
    // The modulo keeps the index valid when the sprite list has shrunk since the particle was
    // born.
    const Look& l = looks[p.spriteIndex % looks.size()];
    float a = glm::radians(p.rotation);
    float cs = std::cos(a), sn = std::sin(a);
    float half = size * 0.5f;
    // Size is the height and the width follows the sprite's aspect: size 2 with a 64x32 sprite
    // gives a quad 4 wide and 2 high.
    Vector2 hx(half * l.aspect * cs, half * l.aspect * sn);
    Vector2 hy(-half * sn, half * cs);
    // The corner order must match the uv order in lookOf, or the picture is twisted.
    Vector2 c[4] = {p.position - hx - hy, p.position + hx - hy, p.position + hx + hy, p.position - hx + hy};
    Color32 c32 = Color32::From(color);
    DrawVertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {local ? ax * c[i].x + ay * c[i].y + at : c[i], c32, l.uv[i]};
    list.AddQuad(l.state, quad);
  }
}

}  // namespace tulvi::engine
