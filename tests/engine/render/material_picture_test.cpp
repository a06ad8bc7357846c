// Sprites and UI graphics drawn through a material on the CPU: the pass reads the picture at uv0 and the
// world position at uv1; the picture is drawn again only when something it reads changed.
#include "engine/render/material.h"
#include "engine/render/material_picture_composer.h"
#include "engine/render/shader_program.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;

// Keeps the sprite's texels where world x < "_Edge" and turns them green where "_Green" is 1.
struct CutAtProgram {
  // Bind runs ahead of the pixels and gathers what Fragment needs into Bound, so Fragment looks up
  // no property by id. VARYINGS names the inputs Fragment reads: the colour, uv0 for the texel and
  // uv1 for the world position.
  static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0 | VARYING_UV1;
  struct Bound {
    TextureSampler main;
    float edge = 0;
    bool green = false;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    b.main = in.Sampler(Shader::PropertyToID("_MainTex"));
    b.edge = in.GetFloat(Shader::PropertyToID("_Edge"));
    // A flag is stored as a float property, so it is read against a midpoint: 1 turns it on, the
    // declared default of 0 leaves it off.
    b.green = in.GetFloat(Shader::PropertyToID("_Green")) > 0.5f;
    return true;
  }
  static bool Fragment(const Bound& b, const Varyings& v, Color& out) {
    // Returning false leaves the pixel unpainted, so the background shows there. The edge itself
    // is cut too: with the edge at 0, x = 0 is dropped.
    if (v.uv[1].x >= b.edge) return false;
    out = b.main.Sample(Vector2(v.uv[0].x, v.uv[0].y)) * v.color;
    // The alpha of the tinted texel is kept, so transparent parts of a sprite stay transparent
    // when turned green.
    if (b.green) out = Color(0, 1, 0, out.a);
    return true;
  }
};

class MaterialPictureTest : public RenderFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since it sets up what the tests draw with. The shader is then
    // defined anew and given a fresh material for each test, so an edge or flag set in one test
    // does not reach the next.
    RenderFixture::SetUp();
    Shader::Define("Test/CutAt")
        .DeclareTexture("_MainTex")
        .DeclareFloat("_Edge", 0.0f)
        .DeclareFloat("_Green")
        .AddPass<CutAtProgram>(EBlendMode::Alpha);
    material = std::make_shared<Material>("Test/CutAt");
  }
  MaterialPtr material;
};

TEST_F(MaterialPictureTest, ThePassSeesWorldPositionsAndTheSpritesTexels) {
  camera->backgroundColor = {0, 0, 1, 1};
  // 2 x 1 units around the origin: red on the left, green on the right.
  SpriteRenderer* r = Square("sprite", RED, {0, 0}, 0, 200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) r->sprite()->texture()->SetPixel(x, y, GREEN);
  r->sprite()->texture()->Apply();
  r->SetSharedMaterial(material);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.5f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0}), BLUE));

  // Moving the sprite moves it under the world-space edge.
  r->GetTransform()->SetPosition({1.5f, 0, 0});
  Draw();
  // At 1.5 the sprite spans 0.5 to 2.5, wholly past the edge. Were the cut tied to the sprite
  // instead of the world, red would show here.
  EXPECT_TRUE(Near(WorldPixel({0.8f, 0}), BLUE));
  r->GetTransform()->SetPosition({-1.5f, 0, 0});
  Draw();
  // At -1.5 the sprite spans -2.5 to -0.5 and nothing is cut: -0.6 reads texel 190, green, and
  // -2.2 reads texel 30, red.
  EXPECT_TRUE(Near(WorldPixel({-0.6f, 0}), GREEN));
  EXPECT_TRUE(Near(WorldPixel({-2.2f, 0}), RED));

  // A flipped sprite shows its mirrored picture and keeps the cut in world space.
  r->GetTransform()->SetPosition({0, 0, 0});
  r->flipX = true;
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.5f, 0}), GREEN));
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0}), BLUE));

  // Without the material the whole sprite shows.
  r->SetSharedMaterial(nullptr);
  // The flip is still on, so red is now on the right and green on the left.
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({-0.5f, 0}), GREEN));
}

TEST_F(MaterialPictureTest, TheBlockIsReadBeforeTheMaterialAndTheSharedMaterialIsLeftAlone) {
  SpriteRenderer* a = Square("a", RED, {-2, 0});
  SpriteRenderer* b = Square("b", RED, {2, 0});
  // An edge of 100 lies far beyond both sprites, so nothing is cut and the colours depend on the
  // flag alone.
  material->SetFloat("_Edge", 100.0f);
  a->SetSharedMaterial(material);
  b->SetSharedMaterial(material);
  MaterialPropertyBlock block;
  block.SetFloat(Shader::PropertyToID("_Green"), 1.0f);
  b->SetPropertyBlock(block);
  EXPECT_TRUE(b->HasPropertyBlock());
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-2, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({2, 0}), GREEN));
  // The property may well count as present, because the shader declares it. What matters is that
  // the material does not read as 1 after the block set it for one renderer.
  EXPECT_FALSE(material->HasProperty(Shader::PropertyToID("_Green")) &&
               material->GetFloat(Shader::PropertyToID("_Green")) > 0.5f);
}

TEST_F(MaterialPictureTest, ThePictureIsDrawnAgainOnlyWhenWhatItReadsChanged) {
  SpriteRenderer* r = Square("sprite", RED, {0, 0});
  material->SetFloat("_Edge", 100.0f);
  r->SetSharedMaterial(material);
  Draw();
  Draw();
  Draw();
  EXPECT_EQ(r->MaterialComposeCount(), 1u);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up, each applied on top of those before. Two of them alter no visible pixel:
  // an edge of 50 still lies beyond the sprite, and Apply follows no edit. They must still cause a
  // new composition, because what is compared is the inputs and not the result.
  const Change changes[] = {
      {"moved",
       [&] {
         r->GetTransform()->SetPosition({0.5f, 0, 0});
       }},
      {"material value", [&] { material->SetFloat("_Edge", 50.0f); }},
      {"property block",
       [&] {
         MaterialPropertyBlock block;
         block.SetFloat(Shader::PropertyToID("_Green"), 1.0f);
         r->SetPropertyBlock(block);
       }},
      {"texels", [&] { r->sprite()->texture()->Apply(); }},
      {"sprite", [&] { r->SetSprite(Sprite::Create(SolidTexture(100, 100, GREEN))); }},
  };
  uint64_t expected = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    Draw();
    Draw();
    // Two draws follow each change but the count rises by one, from 1 after the opening draws to 6
    // after the last change.
    EXPECT_EQ(r->MaterialComposeCount(), ++expected);
  }
}

TEST_F(MaterialPictureTest, AMaterialWithoutAShaderDrawsNothingAndSaysSoOnce) {
  SpriteRenderer* r = Square("sprite", RED, {0, 0});
  r->SetSharedMaterial(std::make_shared<Material>("Test/NoSuchShader"));
  // The capture starts after the material is built, so the count covers what the two draws log.
  LogCapture log;
  Draw();
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), BLACK));
  int errors = 0;
  for (const LogEntry& e : log.Entries())
    if (e.message.find("no shader pass") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

TEST_F(MaterialPictureTest, AGraphicOnACameraCanvasIsDrawnThroughItsMaterialInWorldUnits) {
  camera->backgroundColor = {0, 0, 1, 1};
  GameObject* c = GameObject::Create("CameraCanvas");
  c->AddComponent<RectTransform>();
  auto* canvas = c->AddComponent<Canvas>();
  canvas->renderMode = ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 5;
  c->AddComponent<CanvasScaler>();
  GameObject* go = GameObject::Create("Panel", c->GetTransform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta({300, 100});  // 3 x 1 units around the origin
  auto* panel = go->AddComponent<Image>();
  panel->SetColor(Color::Red());
  material->SetFloat("_Edge", 0.5f);
  panel->SetMaterial(material);
  // The canvas is updated before drawing so that the panel has its place in front of the camera.
  UISystem::UpdateCanvases();
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-1.2f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.4f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.7f, 0}), BLUE));  // past the edge in world units
  Draw();
  EXPECT_EQ(panel->MaterialComposer().composeCount(), 1u);

  MaterialPropertyBlock block;
  block.SetFloat(Shader::PropertyToID("_Green"), 1.0f);
  panel->SetPropertyBlock(block);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), GREEN));
  panel->SetMaterial(nullptr);
  Draw();
  // 1.2 is inside the panel's half width of 1.5 but past the edge of 0.5. Red there shows that the
  // cut is gone, and the block's green with it, although the block was not removed.
  EXPECT_TRUE(Near(WorldPixel({1.2f, 0}), RED));
}

}  // namespace
}  // namespace tulvi::engine
