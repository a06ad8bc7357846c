// Particle systems on the virtual clock (60 frames per second): how many particles live when, where they
// start, and what they draw.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

// Steps particle systems through the harness clock and checks their counts, positions, looks and
// draw output. Tests take a silent system from Quiet or a one-shot one from Burst, adjust it,
// start it with Play or fill it directly with Emit, and then run frames before reading the
// results. Checks of starting positions and drawing run no frames after Emit, so they see
// particles at age zero. Expected counts follow from frame arithmetic at 1/60 s per frame, and a
// fixed seed keeps random values repeatable.
class ParticlesTest : public ::testing::Test {
 protected:
  // A system that emits nothing until told: no rate, no bursts, not playing on its own.
  // Configured while inactive, as a scene builder would, so that nothing plays on creation.
  ParticleSystem* Quiet(const char* name = "ps", Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // Ten seconds outlasts the runs that keep this value, so their counts show emission alone,
    // with no deaths mixed in.
    ps->main.startLifetime = 10;
    ps->main.startSpeed = 0;
    ps->emission.rateOverTime = 0;
    // Without a fixed seed, the random positions and speeds would differ between runs.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    go->SetActive(true);
    return ps;
  }
  // Equal minimum and maximum make the burst size exact. The caller still has to call Play, and
  // can change settings before that.
  ParticleSystem* Burst(int count, float lifetime) {
    ParticleSystem* ps = Quiet();
    ps->main.looping = false;
    ps->main.duration = 1;
    ps->main.startLifetime = lifetime;
    ps->emission.bursts = {{.time = 0, .minCount = count, .maxCount = count}};
    return ps;
  }

  // googletest builds a new fixture for each test, so each one gets its own harness.
  TestHarness harness;
};

TEST_F(ParticlesTest, BurstAppearsAtOnceAndDiesWithItsLifetime) {
  ParticleSystem* ps = Burst(30, 0.5f);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  harness.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 30);
  harness.RunFrames(28);  // 29 frames: 0.483 s old
  EXPECT_EQ(ps->particleCount(), 30);
  // Now 31 frames, or 0.517 s, safely past the 0.5 s lifetime. Frame 30 is not checked, because
  // rounding could tip it either way.
  harness.RunFrames(2);
  EXPECT_EQ(ps->particleCount(), 0);
  // Not looping: it goes on playing until its duration has passed and the last particle died.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());
  // 36 more frames bring the total to about 1.12 s, beyond the duration of 1 s.
  harness.RunSeconds(0.6);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticlesTest, RateCountsOverTime) {
  struct Case {
    float rate;
    int frames;
    int expected;
  } cases[] = {{20, 30, 10}, {20, 60, 20},   {60, 1, 1},    {60, 45, 45},
               {7, 60, 7},   {0.5f, 120, 1}, {0.5f, 119, 0}};
  // Fractions of a particle must carry over between frames: at 0.5/s each frame adds 1/120, so
  // frame 119 still has none and frame 120 yields the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s over " << c.frames << " frames");
    ParticleSystem* ps = Quiet();
    ps->emission.rateOverTime = c.rate;
    ps->Play();
    harness.RunFrames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
    // Removes the system so that it does not keep emitting while the next cases run.
    Object::Destroy(ps->GetGameObject());
  }
}

TEST_F(ParticlesTest, LoopingBurstsRepeatEveryDurationAndCyclesRepeatWithin) {
  ParticleSystem* ps = Quiet();
  ps->main.duration = 1;
  ps->emission.bursts = {{.time = 0, .minCount = 5, .maxCount = 5},
                         {.time = 0.5f, .minCount = 2, .maxCount = 2, .cycles = 3, .interval = 0.1f}};
  ps->Play();
  // Running totals: 5 at frame 1, then 7, 9 and 11 at frames 30, 36 and 42 as the three cycles
  // fire, and nothing new at 48. Frame 60 starts the next loop with 5 more, 16. By frame 120 that
  // loop has added its 6 and the third has begun with 5, giving 27.
  struct Step {
    int frames;
    int expected;
  } steps[] = {{1, 5}, {28, 5}, {1, 7}, {6, 9}, {6, 11}, {6, 11}, {12, 16}, {60, 27}};
  for (const Step& s : steps) {
    harness.RunFrames(s.frames);
    EXPECT_EQ(ps->particleCount(), s.expected) << "at " << ps->time();
  }
}

TEST_F(ParticlesTest, MaxParticlesCapsEmission) {
  ParticleSystem* ps = Burst(100, 5);
  // Set before Play, since the whole burst of 100 comes in the first frame.
  ps->main.maxParticles = 40;
  ps->Play();
  harness.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticlesTest, StartDelayHoldsTheFirstBurst) {
  ParticleSystem* ps = Burst(3, 5);
  ps->main.startDelay = 0.5f;
  ps->Play();
  // 29 frames are 0.483 s, just short of the delay; the 30th reaches 0.5 s and must fire the burst
  // in that same frame.
  harness.RunFrames(29);
  EXPECT_EQ(ps->particleCount(), 0);
  harness.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticlesTest, StopEndsEmissionAndLetsParticlesLiveOut) {
  ParticleSystem* ps = Quiet();
  ps->main.startLifetime = 0.5f;
  ps->emission.rateOverTime = 60;
  ps->Play();
  harness.RunFrames(30);
  int alive = ps->particleCount();
  // 60/s for 0.5 s gives about 30, but the oldest are just reaching their lifetime, so the bound
  // is loose.
  EXPECT_GT(alive, 25);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  harness.RunFrames(1);
  EXPECT_LT(ps->particleCount(), alive);
  // 31 frames after Stop is 0.517 s, longer than the lifetime, so even the particle emitted last
  // is gone.
  harness.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  // Stop and clear at once.
  ps->Play();
  harness.RunFrames(10);
  ps->Stop(true, EParticleStopBehavior::StopEmittingAndClear);
  // No frame runs between Stop and this check: clearing has to take effect within the call.
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, EmissionSwitchOffKeepsPlayingWithoutNewParticles) {
  // The switch used by the games: on = enable emission and play, off = disable emission and stop.
  ParticleSystem* ps = Quiet();
  ps->emission.rateOverTime = 30;
  ps->emission.enabled = false;
  ps->Play();
  harness.RunFrames(30);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->emission.enabled = true;
  harness.RunFrames(30);
  // Half a second at 30/s gives 15. A result of 30 would mean that the time spent disabled had
  // been saved up and emitted later.
  EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticlesTest, PauseFreezesEverything) {
  ParticleSystem* ps = Quiet();
  ps->emission.rateOverTime = 60;
  // Particles need to move, or an unchanged position after the pause would prove nothing.
  ps->main.startSpeed = 1;
  ps->Play();
  harness.RunFrames(10);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  // A copy, not a reference, so that the later comparison is with the old value.
  Vector2 first = ps->particles()[0].position;
  harness.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_EQ(ps->particles()[0].position, first);
  ps->Play();
  harness.RunFrames(10);
  // 10 from before the pause and 10 after it; the 30 paused frames add none.
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticlesTest, ShapesPlaceAndAimParticles) {
  struct Case {
    EParticleShape shape;
    float radius;
    float thickness;
    Vector2 scale;
    Vector2 lo, hi;  // the box particles must start in
  } cases[] = {
      {EParticleShape::Box, 1, 1, {7, 1.5f}, {-3.5f, -0.75f}, {3.5f, 0.75f}},
      {EParticleShape::Edge, 2, 1, {1, 1}, {-2, 0}, {2, 0}},
      {EParticleShape::Circle, 1, 1, {1, 1}, {-1, -1}, {1, 1}},
      {EParticleShape::Circle, 2, 0, {1, 1}, {-2, -2}, {2, 2}},  // on the rim only
      {EParticleShape::Cone, 0.5f, 1, {1, 1}, {-0.5f, 0}, {0.5f, 0}},
  };
  // The box is centred, so a scale of 7 by 1.5 reaches 3.5 and 0.75 to each side. For the edge,
  // the radius is half the length: radius 2 runs from -2 to 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ParticleSystem* ps = Quiet();
    ps->shape.shape = c.shape;
    ps->shape.radius = c.radius;
    ps->shape.radiusThickness = c.thickness;
    ps->shape.scale = c.scale;
    ps->main.startSpeed = 1;
    ps->Emit(200);
    ASSERT_EQ(ps->particleCount(), 200);
    // Starts inverted, so the first particle sets both corners.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& p : ps->particles()) {
      EXPECT_GE(p.position.x, c.lo.x - 1e-4f);
      EXPECT_LE(p.position.x, c.hi.x + 1e-4f);
      EXPECT_GE(p.position.y, c.lo.y - 1e-4f);
      EXPECT_LE(p.position.y, c.hi.y + 1e-4f);
      EXPECT_NEAR(glm::length(p.velocity), 1, 1e-4f);
      if (c.shape == EParticleShape::Circle) {
        // Flying outward from the centre.
        EXPECT_GT(glm::dot(p.velocity, p.position), 0);
        if (c.thickness == 0) {
          EXPECT_NEAR(glm::length(p.position), c.radius, 1e-4f);
        }
      } else if (c.shape == EParticleShape::Cone) {
        EXPECT_GT(p.velocity.y, std::cos(glm::radians(25.0f)) - 1e-4f);  // within the spread
        // The product is negative only if a particle leans towards the side opposite its start;
        // the small margin admits rounding around zero.
        EXPECT_GE(p.velocity.x * p.position.x, -1e-6f);                  // leaning outward
      } else {
        EXPECT_NEAR(p.velocity.y, 1, 1e-5f);
      }
      // The bounds feed the spread check below: the edge, 4 units long, must be covered over more
      // than 3.2 of them.
      lo = glm::min(lo, p.position);
      hi = glm::max(hi, p.position);
    }
    // They spread over the area, not into one spot.
    EXPECT_GT(hi.x - lo.x, (c.hi.x - c.lo.x) * 0.8f);
    Object::Destroy(ps->GetGameObject());
  }
}

TEST_F(ParticlesTest, GravitySpeedAndRotationMoveParticles) {
  ParticleSystem* ps = Quiet();
  ps->main.gravityModifier = 1;
  ps->shape.enabled = false;  // from the origin, straight up
  ps->main.startSpeed = 2;
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = 90;
  ps->Emit(1);
  harness.RunFrames(60);
  const auto& p = ps->particles()[0];
  // y = 2 t - g t² / 2 for t = 1 s, within the error of one frame steps.
  EXPECT_NEAR(p.position.y, 2 - 9.81f / 2, 0.1f);
  EXPECT_NEAR(p.position.x, 0, 1e-5f);
  EXPECT_NEAR(p.velocity.y, 2 - 9.81f, 1e-3f);
  EXPECT_NEAR(p.rotation, 90, 1e-2f);
}

TEST_F(ParticlesTest, GravityPointsDownInTheWorldUnderATurnedObject) {
  ParticleSystem* ps = Quiet();
  // With a quarter turn, gravity wrongly applied along the local axes would push the particle
  // sideways in the world, which the check on x would catch.
  ps->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  ps->main.gravityModifier = 1;
  ps->shape.enabled = false;
  ps->Emit(1);
  harness.RunFrames(30);
  Vector2 world = Vector2(ps->GetTransform()->TransformPoint(Vector3(ps->particles()[0].position, 0)));
  // Free fall over 0.5 s is about 1.23 units. The stored position is local, hence the
  // TransformPoint above.
  EXPECT_LT(world.y, -1);
  EXPECT_NEAR(world.x, 0, 1e-4f);
}

TEST_F(ParticlesTest, ColourAndSizeOverLifetime) {
  ParticleSystem* ps = Quiet();
  // With a lifetime of 1 s, elapsed seconds equal the fraction of life used to look up the keys.
  ps->main.startLifetime = 1;
  ps->main.startSize = 2;
  ps->main.startColor = Color(1, 0, 0, 1);
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size.keys = {{0, 0}, {0.5f, 1}, {1, 0.5f}};
  ps->Emit(1);
  harness.RunFrames(15);
  const auto& p = ps->particles()[0];
  // 15 frames are a quarter of the life, so alpha has gone from 1 to 0.75. The white keys leave
  // the red start colour as it was, since the two are multiplied.
  EXPECT_NEAR(ps->ColorOf(p).a, 0.75f, 1e-4f);
  EXPECT_NEAR(ps->ColorOf(p).r, 1, 1e-6f);
  EXPECT_NEAR(ps->ColorOf(p).g, 0, 1e-6f);
  EXPECT_NEAR(ps->SizeOf(p), 1, 1e-4f);  // half way up the first ramp, times 2
  harness.RunFrames(30);
  // At 45 frames, 0.75 of the life, the curve is half way from 1 down to 0.5, so 0.75 times the
  // start size of 2.
  EXPECT_NEAR(ps->SizeOf(ps->particles()[0]), 2 * 0.75f, 1e-4f);
}

TEST_F(ParticlesTest, WorldSpaceTrailsStayBehindAMovingObject) {
  ParticleSystem* ps = Quiet();
  ps->main.simulationSpace = EParticleSpace::World;
  // Ten per unit and steps of 0.1 units make one particle per frame, at x = 0.1, 0.2 and so on to
  // 2.0.
  ps->emission.rateOverDistance = 10;
  ps->shape.enabled = false;
  ps->Play();
  harness.RunFrames(1);
  for (int i = 1; i <= 20; ++i) {
    ps->GetTransform()->SetPosition({i * 0.1f, 0, 0});
    harness.RunFrames(1);
  }
  EXPECT_EQ(ps->particleCount(), 20);
  // Laid along the path, and left there when the object moves on.
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& p : ps->particles()) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  EXPECT_NEAR(minX, 0.1f, 1e-3f);
  EXPECT_NEAR(maxX, 2.0f, 1e-3f);
  ps->GetTransform()->SetPosition({50, 0, 0});
  // Must be zero before the next frame, or the jump of 48 units would ask for some 480 particles
  // along the way.
  ps->emission.rateOverDistance = 0;
  harness.RunFrames(1);
  EXPECT_NEAR(ps->particles().back().position.x, 2.0f, 1e-3f);
}

TEST_F(ParticlesTest, PlayAndStopReachChildSystems) {
  ParticleSystem* parent = Quiet("effect");
  parent->emission.rateOverTime = 60;
  ParticleSystem* child = Quiet("tail", parent->GetTransform());
  child->emission.rateOverTime = 60;
  parent->Play();
  // The child has playOnAwake off, so only the parent's Play can have started it.
  EXPECT_TRUE(child->isPlaying());
  harness.RunFrames(10);
  EXPECT_EQ(child->particleCount(), 10);
  // Passing false limits the stop to the parent. The plain Stop below still reaches the child
  // although the parent has already stopped.
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticlesTest, DeactivatingClearsAndPlayOnAwakeRestarts) {
  ParticleSystem* ps = Quiet();
  ps->main.playOnAwake = true;
  ps->emission.rateOverTime = 60;
  // Needed because playOnAwake was switched on only after Quiet had activated the object.
  ps->Play();
  harness.RunFrames(10);
  ps->GetGameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->GetGameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  harness.RunFrames(5);
  // Only the 5 new frames count; the 10 particles from before deactivation do not come back.
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticlesTest, StopActionDestroysTheFinishedEffect) {
  ParticleSystem* ps = Burst(5, 0.2f);
  ps->main.stopAction = EParticleStopAction::Destroy;
  // The Ref tests false once the object is destroyed, so it can be checked then; ps itself must
  // not be used after that.
  Ref<GameObject> object = ps->GetGameObject();
  ps->Play();
  harness.RunSeconds(0.9);
  // The particles died at 0.2 s, but the system lasts its full duration of 1 s, so at 0.9 s the
  // object has to exist still.
  EXPECT_TRUE(object);
  harness.RunSeconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
  auto run = [&] {
    ParticleSystem* ps = Quiet();
    ps->main.startSpeed = FloatRange(1, 3);
    ps->shape.shape = EParticleShape::Circle;
    ps->emission.rateOverTime = 30;
    ps->Play();
    harness.RunFrames(20);
    std::vector<Vector2> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    Object::Destroy(ps->GetGameObject());
    return out;
  };
  // The second run starts later on the clock, so equal results also show that absolute time plays
  // no part.
  std::vector<Vector2> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_LT(glm::distance(first[i], second[i]), 1e-4f);
}

TEST_F(ParticlesTest, SubmitDrawsOneQuadPerVisibleParticle) {
  ParticleSystem* ps = Quiet();
  ps->GetTransform()->SetPosition({3, 1, 0});
  ps->shape.enabled = false;
  ps->main.startSize = 0.5f;
  ps->Emit(3);
  DrawList list;
  ps->Submit(list, RenderView{});
  // Two triangles per quad, three particles. They share one texture and therefore one batch.
  EXPECT_EQ(list.TriangleCount(), 6u);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_NE(list.Batches()[0].state.texture, nullptr);  // the round dot
  // A local-space particle at the origin is drawn around the object, 0.5 units wide.
  float minX = 1e9f, maxX = -1e9f;
  for (const DrawVertex& v : list.Vertices()) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  EXPECT_NEAR(minX, 2.75f, 1e-5f);
  EXPECT_NEAR(maxX, 3.25f, 1e-5f);

  // Confetti: each particle one of the sprites; transparent particles are left out.
  auto red = std::make_shared<Texture2D>(4, 2, Color32{255, 0, 0, 255});
  auto blue = std::make_shared<Texture2D>(2, 2, Color32{0, 0, 255, 255});
  ps->look.sprites = {Sprite::Create(red), Sprite::Create(blue)};
  // Drops the three earlier particles, so that 40 new ones give exactly 80 triangles.
  ps->Clear();
  ps->Emit(40);
  list.Clear();
  ps->Submit(list, RenderView{});
  EXPECT_EQ(list.TriangleCount(), 80u);
  // Two sprites with separate textures would fit in two batches if grouped; more than two shows
  // that particles keep their order and a change of texture opens a new batch.
  EXPECT_GT(list.Batches().size(), 2u);
  // The start colour applies to particles emitted from now on. The 40 older ones stay opaque and
  // the 5 new ones add no triangles, so the count remains 80.
  ps->main.startColor = Color(1, 1, 1, 0);
  ps->Emit(5);
  list.Clear();
  ps->Submit(list, RenderView{});
  EXPECT_EQ(list.TriangleCount(), 80u);
}

}  // namespace
}  // namespace tulvi::engine
