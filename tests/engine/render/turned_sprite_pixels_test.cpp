// Golden pixels on the software renderer: a sprite turned about its vertical axis, as a book's leaf turns
// about its spine. The camera looks straight on, so the turn narrows the sprite by the cosine of the angle
// and, past upright, shows it mirrored on the other side of the axis. The expected frame is computed here
// pixel by pixel from the placement.
#include <cmath>

#include <glm/glm.hpp>

#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;  // colours and Near

// 200 x 100 texels: four quadrants, so that both a mirror and an upside-down picture would show.
constexpr int TEX_W = 200, TEX_H = 100;
Color32 QuadrantColour(bool right, bool top) {
  if (top) return right ? GREEN : RED;
  return right ? WHITE : BLUE;
}

class TurnedSpritePixelsTest : public RenderFixture {
 protected:
  // The leaf: pivot on its left edge (the spine) at the origin, 2 x 1 units.
  SpriteRenderer* Leaf() {
    auto texture = SolidTexture(TEX_W, TEX_H, BLACK);
    for (int y = 0; y < TEX_H; ++y)
      for (int x = 0; x < TEX_W; ++x) texture->SetPixel(x, y, QuadrantColour(x >= TEX_W / 2, y >= TEX_H / 2));
    GameObject* go = GameObject::Create("Leaf");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite::Create(texture, {0, 0, TEX_W, TEX_H}, {0, 0.5f}));
    return renderer;
  }

  // What the frame shows at pixel (x, y) for the leaf turned by degrees with its width scaled by squeeze:
  // the texel seen there, or the black background; uncertain within a pixel and a half of an edge.
  struct Expected {
    Color32 colour = BLACK;
    bool certain = true;
  };
  static Expected ExpectedAt(int x, int y, float degrees, float squeeze) {
    const float wx = (x + 0.5f - 640) / 100.0f, wy = (y + 0.5f - 360) / 100.0f;
    const float across = 2 * squeeze * std::cos(glm::radians(degrees));  // signed width on screen
    const float s = wx / across;                                         // 0 at the spine, 1 at the edge
    const float t = wy + 0.5f;
    Expected e;
    const float hairX = 1.5f / 100.0f / std::abs(across), hairY = 1.5f / 100.0f;
    auto near = [](float v, float edge, float hair) { return std::abs(v - edge) < hair; };
    if (near(s, 0, hairX) || near(s, 0.5f, hairX) || near(s, 1, hairX) || near(t, 0, hairY) ||
        near(t, 0.5f, hairY) || near(t, 1, hairY))
      e.certain = false;
    if (s >= 0 && s <= 1 && t >= 0 && t <= 1) e.colour = QuadrantColour(s >= 0.5f, t >= 0.5f);
    return e;
  }

  void ExpectFrame(float degrees, float squeeze) {
    int compared = 0, painted = 0;
    for (int y = 280; y < 440; ++y) {
      for (int x = 360; x < 920; ++x) {
        const Expected e = ExpectedAt(x, y, degrees, squeeze);
        if (!e.certain) continue;
        ++compared;
        painted += e.colour != BLACK;
        ASSERT_TRUE(Near(Pixel(x, y), e.colour, 2)) << degrees << " degrees, pixel " << x << "," << y;
      }
    }
    EXPECT_GT(compared, 80000);
    EXPECT_GT(painted, 2000);
  }
};

TEST_F(TurnedSpritePixelsTest, ATurnNarrowsTheSpriteAndPastUprightMirrorsIt) {
  SpriteRenderer* leaf = Leaf();
  struct Turn {
    float degrees;
    float squeeze;
  };
  for (const Turn& turn :
       {Turn{0, 1}, Turn{30, 1}, Turn{60, 0.6f}, Turn{120, 0.6f}, Turn{150, 1}, Turn{180, 1}}) {
    SCOPED_TRACE(turn.degrees);
    leaf->GetTransform()->SetLocalEulerAngles({0, turn.degrees, 0});
    leaf->GetTransform()->SetLocalScale({turn.squeeze, 1, 1});
    Draw();
    ExpectFrame(turn.degrees, turn.squeeze);
  }
}

TEST_F(TurnedSpritePixelsTest, UprightItIsEdgeOnAndDrawsNothing) {
  SpriteRenderer* leaf = Leaf();
  leaf->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  Draw();
  for (int y = 300; y < 420; y += 7)
    for (int x = 560; x < 720; x += 3) {
      if (std::abs(x - 640) <= 2) continue;  // the line it stands on
      ASSERT_TRUE(Near(Pixel(x, y), BLACK, 2)) << x << "," << y;
    }
}

}  // namespace
}  // namespace tulvi::engine
