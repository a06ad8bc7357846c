// Particles and frame animations on the software screen: where they land and how they sort.
#include <cstdlib>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine::test {
namespace {

// Draws particle systems and a frame-animated sprite on the software screen, then reads single
// pixels at world positions to check placement, sorting and frame changes. Tests build their
// objects, step the harness when time matters, and call Draw before the pixel reads that depend on
// it. Colours are compared through Near.
class ParticlesPixelsTest : public RenderFixture {
 protected:
  ParticleSystem* Particles(Vector2 at, Color32 c, int order) {
    GameObject* go = GameObject::Create("ps");
    // Kept inactive until every setting is in place, so that activation already sees playOnAwake
    // off and the final sprite.
    go->SetActive(false);
    go->GetTransform()->SetPosition({at.x, at.y, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 0.5f;
    ps->main.startLifetime = 10;
    ps->shape.enabled = false;
    ps->look.sprite = Sprite::Create(SolidTexture(10, 10, c));
    ps->SetSortingOrder(order);
    go->SetActive(true);
    return ps;
  }
  // Set TULVI_SHOT_DIR to look at the frames.
  void Shot(const char* name) {
    if (const char* dir = std::getenv("TULVI_SHOT_DIR"))
      screen->SaveScreenshot(std::string(dir) + "/" + name);
  }
};

TEST_F(ParticlesPixelsTest, ParticlesDrawWhereTheyAreAndSortWithSprites) {
  // Both squares are created before their particles, so creation order alone would put red on top
  // twice. Only the orders, 0 < 1 on the right and 1 < 2 on the left, explain green under red and
  // blue over it.
  Square("under", GREEN, {2, 1}, 0);
  ParticleSystem* over = Particles({2, 1}, RED, 1);
  over->Emit(1);
  Square("above", BLUE, {-2, 1}, 2);
  ParticleSystem* below = Particles({-2, 1}, RED, 1);
  below->Emit(1);
  Draw();
  Shot("particles_sorting.png");
  EXPECT_TRUE(Near(WorldPixel({2, 1}), RED));
  // The particle is 0.5 wide around x = 2 and ends at 2.25, so 2.35 misses it.
  EXPECT_TRUE(Near(WorldPixel({2.35f, 1}), GREEN));  // the square is wider than the particle
  EXPECT_TRUE(Near(WorldPixel({-2, 1}), BLUE));
  EXPECT_TRUE(Near(WorldPixel({0, 0}), BLACK));
}

TEST_F(ParticlesPixelsTest, ABurstSpreadsOutUnderGravityAndFades) {
  GameObject* go = GameObject::Create("confetti");
  go->SetActive(false);
  go->GetTransform()->SetPosition({0, 2, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.looping = false;
  ps->main.duration = 1;
  ps->main.startSpeed = FloatRange(2, 4);
  ps->main.startSize = FloatRange(0.1f, 0.2f);
  ps->main.startLifetime = 3;
  ps->main.gravityModifier = 0.3f;
  // Both ends of the range have full red, which is why the count below tests the red channel.
  ps->main.startColor = ColorRange(Color(1, 0.2f, 0.2f), Color(1, 1, 0.2f));
  ps->shape.shape = EParticleShape::Circle;
  ps->shape.radius = 0.2f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{.time = 0, .minCount = 120, .maxCount = 120}};
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = FloatRange(-360, 360);
  go->SetActive(true);
  harness.RunSeconds(0.5);
  Draw();
  Shot("particles_burst.png");
  // Lit pixels all around the burst point, none at the point itself any more.
  int lit = 0;
  // Every fourth pixel in both directions gives 320 x 180 samples, so 100 lit ones stand for
  // roughly 1,600 pixels.
  for (int y = 0; y < 720; y += 4)
    for (int x = 0; x < 1280; x += 4)
      if (Pixel(x, y).r > 128) ++lit;
  EXPECT_GT(lit, 100);
  // After 0.5 s the slowest particle has flown at least 1 unit outward, while gravity pulls it
  // down only about 0.37, so none can still cover the centre.
  EXPECT_TRUE(Near(WorldPixel({0, 2}), BLACK));
}

TEST_F(ParticlesPixelsTest, AnimatedSpriteChangesColourWithItsFrames) {
  // White is in neither frame, so reading red first proves that the animator has replaced the
  // sprite.
  SpriteRenderer* r = Square("anim", WHITE, {0, 0});
  auto clip = std::make_shared<AnimationClip>("blink");
  clip->frameRate = 10;
  clip->frames = {Sprite::Create(SolidTexture(100, 100, RED)), Sprite::Create(SolidTexture(100, 100, BLUE))};
  r->GetGameObject()->AddComponent<Animator>()->SetClips({clip});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), RED));
  harness.RunFrames(5);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), BLUE));
}

}  // namespace
}  // namespace tulvi::engine::test
