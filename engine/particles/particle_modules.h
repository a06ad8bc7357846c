#pragma once
// The settings of a ParticleSystem, grouped as modules with their defaults. Sizes and distances are in the
// system's units (world units, or the object's local units when it simulates in local space), times in
// seconds, angles in degrees (counter-clockwise), rates per second.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/animation/animation_curve.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

// A value picked per particle (or per frame for rates) uniformly between min and max.
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(float t01) const { return min + (max - min) * t01; }
};

// A colour picked per particle between two colours.
struct ColorRange {
  Color min = Color::White(), max = Color::White();
  ColorRange() = default;
  ColorRange(Color value) : min(value), max(value) {}
  ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
  Color Pick(float t01) const { return Color::Lerp(min, max, t01); }
};

// Colours along a particle's life (0 born .. 1 dead), linear between keys; white without keys.
struct ParticleGradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;
  Color Evaluate(float t) const;
};

// count particles at time into each cycle of the system's duration, cycles times interval apart.
struct ParticleBurst {
  float time = 0;
  int minCount = 10, maxCount = 10;
  int cycles = 1;
  float interval = 0.01f;
  float probability = 1;
};

enum class EParticleShape : uint8_t {
  Circle,  // anywhere in a disc (or a ring, with radiusThickness < 1), flying outward
  Cone,    // from a line 2 x radius wide, flying up (+y), spread by angle towards the sides
  Box,     // anywhere in a unit square (sized by scale), flying up
  Edge,    // along a line 2 x radius wide, flying up
};
enum class EParticleSpace : uint8_t {
  Local,  // particles move with the object
  World,  // particles stay where they were born (trails)
};
enum class EParticleStopAction : uint8_t { None, Disable, Destroy };
enum class EParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startDelay{0};
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};
  ColorRange startColor;
  // Times 9.81 units/s² downwards in world space.
  float gravityModifier = 0;
  EParticleSpace simulationSpace = EParticleSpace::Local;
  float simulationSpeed = 1;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  // What happens to the object once the system has stopped and its last particle died.
  EParticleStopAction stopAction = EParticleStopAction::None;
};

struct ParticleEmissionModule {
  // Off: no new particles (bursts included) while the system goes on playing.
  bool enabled = true;
  FloatRange rateOverTime{10};
  // Particles per unit the object moves (trails); world units.
  float rateOverDistance = 0;
  std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
  bool enabled = true;
  EParticleShape shape = EParticleShape::Cone;
  float radius = 1;
  // Circle: the part of the radius particles start in, from the rim (1: the whole disc, 0: the rim).
  float radiusThickness = 1;
  float angle = 25;  // cone spread
  float arc = 360;   // circle
  // The shape's place in the object: moved, turned, then sized.
  Vector2 position{0, 0};
  float rotation = 0;
  Vector2 scale{1, 1};
  bool randomDirection = false;
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  ParticleGradient color;  // multiplies the start colour
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  AnimationCurve size;  // along the life (0..1), multiplies the start size; no keys: 1
};

struct ParticleRotationOverLifetimeModule {
  bool enabled = false;
  FloatRange angularVelocity{0};  // degrees per second, picked per particle
};

struct ParticleRendererModule {
  // The picture of every particle; null: a soft round dot.
  SpritePtr sprite;
  // When not empty, each particle takes one of these at random instead (confetti).
  std::vector<SpritePtr> sprites;
  EDrawBlend blend = EDrawBlend::Alpha;
};

}  // namespace tulvi::engine
