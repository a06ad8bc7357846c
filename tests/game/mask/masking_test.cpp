/*
 * Draws sprites, canvas graphics and mask quads, then checks both the pixels and the values that a
 * mask hands to the renderers around it. A Masking object works on what lies under its own parent,
 * so most tests hang the mask and its targets below one shared picture object. Changes to a mask
 * take effect at the next Draw, where it passes texture, tiling, offset, switch and world-to-mask
 * matrix through property blocks. The tests therefore change something, draw, and only then look.
 * The last test needs no scene and checks the quad mesh alone.
 */
#include "game/mask/masking.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/mask/alpha_mask_shader.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::game::mask {
namespace {

using engine::Color32;
using engine::GameObject;
using engine::MaterialPropertyBlock;
using engine::Shader;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using engine::test::BLUE;
using engine::test::Near;
using engine::test::RED;

// A w x 1 mask texture whose texels carry the given alphas (white).
engine::Texture2DPtr MaskTexture(std::initializer_list<uint8_t> alphas) {
  auto t = std::make_shared<engine::Texture2D>(static_cast<int>(alphas.size()), 1);
  // Point filtering keeps each texel's alpha exact. Blending between neighbours would spoil the
  // colours the tests expect.
  t->filterMode = engine::FilterMode::Point;
  int x = 0;
  for (uint8_t a : alphas) t->SetPixel(x++, 0, {255, 255, 255, a});
  return t;
}

// Sets a blue background behind red sprites, so a pixel tells directly whether the mask let the
// sprite through (red), cut it (blue) or faded it (a mix).
class MaskingTest : public engine::test::RenderFixture {
 protected:
  void SetUp() override {
    // The base runs first, because the next line already uses its camera.
    RenderFixture::SetUp();
    camera->backgroundColor = {0, 0, 1, 1};
    picture = GameObject::Create("Picture");
  }

  // A 2 x 1 unit red sprite at the picture's centre drawn with the masked-sprite material.
  SpriteRenderer* MaskedSprite(const std::string& name, engine::Transform* parent) {
    // The 200 x 100 size gives x -1 .. 1 and y -0.5 .. 0.5 in world units, at 100 to the unit.
    SpriteRenderer* r = Square(name, RED, {0, 0}, 0, 200, 100, parent);
    r->SetSharedMaterial(AlphaMaskShader::CreateMaskedSpriteMaterial());
    return r;
  }
  // A mask over the unit square at position with the given texture.
  Masking* MakeMask(Vector3 position, engine::Texture2DPtr texture, engine::Transform* parent) {
    GameObject* go = GameObject::Create("Mask", parent);
    // This is a world position, so the mask's square is centred here whatever its parent. A null
    // parent makes a mask with nothing to act on.
    go->GetTransform()->SetPosition(position);
    Masking* m = go->AddComponent<Masking>();
    m->Initialization();
    m->SetMainTex(std::move(texture));
    return m;
  }
  // Reads the x translation of the matrix a renderer was given. A mask at x = 0.5 has to shift the
  // world by -0.5. A missing matrix gives 0, which cannot be mistaken for that value.
  static float WorldToMaskX(const MaterialPropertyBlock& block) {
    const engine::Matrix4x4* m = block.FindMatrix(Shader::PropertyToID(AlphaMaskShader::WORLD_TO_MASK));
    return m ? (*m)[3][0] : 0.0f;
  }

  GameObject* picture = nullptr;
};

TEST_F(MaskingTest, SpritesUnderTheSameParentShowOnlyWhereTheMaskIsOpaque) {
  SpriteRenderer* sprite = MaskedSprite("Sprite", picture->GetTransform());
  // The mask covers x 0 .. 1 and y -0.5 .. 0.5, the right half of the sprite.
  Masking* mask = MakeMask({0.5f, 0, 0}, MaskTexture({255, 255}), picture->GetTransform());
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.95f, 0.45f}), RED));
  EXPECT_TRUE(Near(WorldPixel({-0.5f, 0}), BLUE));    // outside the mask's square
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0.6f}), BLUE));  // above the sprite

  // The mask moves and scales in the world; the sprite follows it.
  mask->GetTransform()->SetPosition({-0.5f, 0, 0});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.5f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0}), BLUE));
  // Four units wide around x = -0.5 reaches from -2.5 to 1.5, so x = 0.8 is inside again.
  mask->GetTransform()->SetLocalScale({4, 1, 1});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.8f, 0}), RED));

  // Masking off shows the whole sprite.
  mask->SetIsMaskingEnabled(false);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.9f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.9f, 0}), RED));
  (void)sprite;
}

TEST_F(MaskingTest, SoftMaskValuesFadeTheSpriteAndTilingAndOffsetMoveThePattern) {
  MaskedSprite("Sprite", picture->GetTransform());
  // Across the unit square at the origin: transparent, a third, two thirds, opaque.
  engine::Texture2DPtr texture = MaskTexture({0, 85, 170, 255});
  // Needed for the offset step below, where a coordinate passes 1 and must wrap to the transparent
  // texel instead of sticking to the opaque edge.
  texture->wrapMode = engine::TextureWrapMode::Repeat;
  Masking* mask = MakeMask({0, 0, 0}, texture, picture->GetTransform());
  Draw();
  // The four texels are 0.25 units wide, and these are their centres.
  const float xs[] = {-0.375f, -0.125f, 0.125f, 0.375f};
  const int reds[] = {0, 85, 170, 255};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The mask alpha blends red over blue: an alpha of 85 leaves red 85 and blue 255 - 85 = 170.
    // The tolerance of 2 allows for rounding.
    EXPECT_TRUE(Near(WorldPixel({xs[i], 0}),
                     Color32{static_cast<uint8_t>(reds[i]), 0, static_cast<uint8_t>(255 - reds[i]), 255}, 2));
  }
  // Offset by half (the texture repeats): its opaque half now covers the left half of the square.
  mask->SetMainTexOffset({0.5f, 0});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.125f, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({0.125f, 0}), BLUE));
}

// Sets up one renderer for each reason to be included or skipped, then tells them apart by whether
// the mask gave them a property block.
TEST_F(MaskingTest, OnlySpritesWhoseMaterialTakesPartAreTouched) {
  SpriteRenderer* masked = MaskedSprite("Masked", picture->GetTransform());
  // Deep is a grandchild of the mask's parent, so the search has to go below direct children.
  GameObject* group = GameObject::Create("Group", picture->GetTransform());
  SpriteRenderer* deep = MaskedSprite("Deep", group->GetTransform());
  group->SetActive(false);  // inactive ones get the values too
  SpriteRenderer* plain = Square("Plain", RED, {0, 0}, 0, 100, 100, picture->GetTransform());
  SpriteRenderer* untagged = Square("Untagged", RED, {0, 0}, 0, 100, 100, picture->GetTransform());
  untagged->SetSharedMaterial(std::make_shared<engine::Material>(engine::BuiltinShaders::UNLIT_TEXTURE));
  // The parent's own renderer and the one on the mask object below both carry the masked material,
  // yet they must be skipped: position in the tree decides as well as the material.
  auto* own = picture->AddComponent<SpriteRenderer>();
  own->SetSharedMaterial(AlphaMaskShader::CreateMaskedSpriteMaterial());
  Masking* mask = MakeMask({0.5f, 0, 0}, MaskTexture({255}), picture->GetTransform());
  auto* onMask = mask->GetGameObject()->AddComponent<SpriteRenderer>();
  onMask->SetSharedMaterial(AlphaMaskShader::CreateMaskedSpriteMaterial());
  Draw();

  for (SpriteRenderer* r : {masked, deep}) {
    SCOPED_TRACE(r->Name());
    MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    EXPECT_NE(b.FindTexture(Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX)), nullptr);
    ASSERT_NE(b.FindFloat(Shader::PropertyToID(AlphaMaskShader::ENABLED)), nullptr);
    EXPECT_EQ(*b.FindFloat(Shader::PropertyToID(AlphaMaskShader::ENABLED)), 1.0f);
    EXPECT_EQ(*b.FindFloat(Shader::PropertyToID(AlphaMaskShader::IS_THIS_TEXT)), 0.0f);
    // Tiling is in the first two components and offset in the last two, so this is the default of
    // 1, 1 and 0, 0.
    EXPECT_EQ(*b.FindVector(Shader::PropertyToID(AlphaMaskShader::ALPHA_TEX_ST)),
              engine::Vector4(1, 1, 0, 0));
    EXPECT_NEAR(WorldToMaskX(b), -0.5f, 1e-5f);
  }
  for (SpriteRenderer* r : {plain, untagged, own, onMask}) {
    SCOPED_TRACE(r->Name());
    EXPECT_FALSE(r->HasPropertyBlock());
  }
  EXPECT_FALSE(AlphaMaskShader::TakesPart(*untagged->sharedMaterial()));
  EXPECT_TRUE(AlphaMaskShader::TakesPart(*masked->sharedMaterial()));
}

// The sprite has no parent either and lies under the mask. Being unparented together must not
// count as sharing a parent.
TEST_F(MaskingTest, AMaskWithoutAParentDoesNothing) {
  SpriteRenderer* sprite = MaskedSprite("Sprite", nullptr);
  Masking* mask = MakeMask({0.5f, 0, 0}, MaskTexture({255}), nullptr);
  Draw();
  EXPECT_EQ(mask->RefreshCount(), 0);
  EXPECT_FALSE(sprite->HasPropertyBlock());
}

TEST_F(MaskingTest, SpritesAreUpdatedOnlyWhenTheMaskMovedOrAValueReallyChanged) {
  SpriteRenderer* sprite = MaskedSprite("Sprite", picture->GetTransform());
  Masking* mask = MakeMask({0.5f, 0, 0}, MaskTexture({255}), picture->GetTransform());
  Draw();
  // The first draw refreshes once, covering the position and texture set before it, and clears the
  // scheduled flag. The two draws that follow change nothing and so add nothing.
  EXPECT_EQ(mask->RefreshCount(), 1);
  EXPECT_FALSE(mask->FullMaskRefreshScheduled());
  Draw();
  Draw();
  EXPECT_EQ(mask->RefreshCount(), 1);
  const uint64_t composed = sprite->MaterialComposeCount();

  struct Change {
    const char* what;
    std::function<void()> apply;
    bool refreshes;
  };
  // The changes pile up on one mask, so their order matters. The four that must not refresh come
  // first, while tiling is still 1, offset 0 and the switch on. Each later entry must differ from
  // the state its predecessors left.
  const Change changes[] = {
      {"tiling within tolerance",
       [&] {
         // 5e-6 is far above a float's step near 1, so the value really differs and only the
         // mask's tolerance can hold back the refresh.
         mask->SetMainTexTiling({1 + 5e-6f, 1});
       },
       false},
      {"offset within tolerance",
       [&] {
         mask->SetMainTexOffset({5e-6f, 0});
       },
       false},
      {"same texture", [&] { mask->SetMainTex(mask->MainTex()); }, false},
      {"same switch", [&] { mask->SetIsMaskingEnabled(true); }, false},
      {"tiling",
       [&] {
         mask->SetMainTexTiling({2, 1});
       },
       true},
      {"offset",
       [&] {
         mask->SetMainTexOffset({0.1f, 0});
       },
       true},
      {"texture",
       [&] {
         // A newly made texture is a different object from the current one, unlike the
         // same-texture case above.
         mask->SetMainTex(MaskTexture({255, 0}));
       },
       true},
      {"switch", [&] { mask->SetIsMaskingEnabled(false); }, true},
      {"moved",
       [&] {
         mask->GetTransform()->SetPosition({0.4f, 0, 0});
       },
       true},
      {"rotated",
       [&] {
         mask->GetTransform()->SetEulerAngles({0, 0, 30});
       },
       true},
      {"scheduled", [&] { mask->ScheduleFullMaskRefresh(); }, true},
  };
  // Starts at the one refresh already counted. Seven of the changes refresh, so the count ends at
  // 8.
  int expected = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    Draw();
    if (c.refreshes) ++expected;
    EXPECT_EQ(mask->RefreshCount(), expected);
  }
  // A sprite moving under a still mask is drawn again without the mask refreshing.
  const int refreshes = mask->RefreshCount();
  sprite->GetTransform()->SetPosition({0.2f, 0, 0});
  Draw();
  EXPECT_EQ(mask->RefreshCount(), refreshes);
  EXPECT_GT(sprite->MaterialComposeCount(), composed);
}

// The mask's own quad is only an aid for seeing where the mask lies. It has to be off once the
// scene starts, whatever was set before, and can be turned on again afterwards.
TEST_F(MaskingTest, TheQuadIsHiddenAtStartAndShowsTheMaskTextureOnRequest) {
  Masking* mask = MakeMask({0, 0, 0}, MaskTexture({255}), picture->GetTransform());
  // Doubling the unit square makes the quad cover -1 .. 1 both ways, so (0.5, 0.5) is inside and x
  // = 1.2 outside.
  mask->GetTransform()->SetLocalScale({2, 2, 1});
  engine::MeshRenderer* quad = mask->MeshRenderer();
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->sharedMaterial(), mask->MaskMaterial());
  EXPECT_EQ(mask->MaskMaterial()->name, "Alpha-Mask-Material");
  mask->SetDisplayMaskReference(true);  // turned off again when the scene starts
  Draw();
  EXPECT_FALSE(mask->DisplayMaskReference());
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0.5f}), BLUE));

  // The first Draw has passed the scene start, so this request stays in force.
  mask->SetDisplayMaskReference(true);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.5f, 0.5f}), engine::test::WHITE));
  EXPECT_TRUE(Near(WorldPixel({1.2f, 0}), BLUE));
  MaterialPropertyBlock b;
  quad->GetPropertyBlock(b);
  // The quad gets its texture and tiling through a property block as well, under the main-texture
  // names instead of the alpha-texture names used for sprites.
  EXPECT_EQ(b.FindTexture(Shader::PropertyToID(AlphaMaskShader::MAIN_TEX))->texture, mask->MainTex());
  EXPECT_EQ(*b.FindVector(Shader::PropertyToID(AlphaMaskShader::MAIN_TEX_ST)), engine::Vector4(1, 1, 0, 0));
}

// Canvas graphics are sized in canvas units but must be cut where the mask lies in the world. A
// text is also flagged as one, and its glyphs must keep their red.
TEST_F(MaskingTest, GraphicsOnACameraCanvasAreCutInWorldUnitsAndTextsAreToldSo) {
  GameObject* c = GameObject::Create("CameraCanvas", picture->GetTransform());
  c->AddComponent<engine::RectTransform>();
  auto* canvas = c->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = 5;
  c->AddComponent<engine::CanvasScaler>();
  // On this canvas 100 units match one world unit, so a centre of {0, -200} lies at world y = -2.
  auto rect = [&](const char* name, Vector2 center, Vector2 size) {
    GameObject* go = GameObject::Create(name, c->GetTransform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return go;
  };
  // A 4 x 2 unit panel in the middle and a line of text below it.
  auto* panel = rect("Panel", {0, 0}, {400, 200})->AddComponent<engine::Image>();
  panel->SetColor(engine::Color::Red());
  panel->SetMaterial(AlphaMaskShader::CreateMaskedSpriteMaterial());
  auto* label = rect("Label", {0, -200}, {600, 160})->AddComponent<engine::Text>();
  label->SetFontSize(120);
  label->alignment = engine::ETextAnchor::MiddleCenter;
  label->SetColor(engine::Color::Red());
  label->SetText("HHHHHH");
  label->SetMaterial(AlphaMaskShader::CreateMaskedSpriteMaterial());
  // Lays out the canvas before the mask is made and the first picture drawn.
  engine::UISystem::UpdateCanvases();
  // The mask covers x 0.5 .. 2.5 over both.
  Masking* mask = MakeMask({1.5f, -1, 0}, MaskTexture({255}), picture->GetTransform());
  // Two wide and four high around (1.5, -1) covers y -3 .. 1, enough for the text band and for the
  // panel's probe points at y = 0.
  mask->GetTransform()->SetLocalScale({2, 4, 1});
  Draw();

  EXPECT_TRUE(Near(WorldPixel({1, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({-1, 0}), BLUE));
  MaterialPropertyBlock b;
  panel->GetPropertyBlock(b);
  EXPECT_EQ(*b.FindFloat(Shader::PropertyToID(AlphaMaskShader::IS_THIS_TEXT)), 0.0f);
  label->GetPropertyBlock(b);
  EXPECT_EQ(*b.FindFloat(Shader::PropertyToID(AlphaMaskShader::IS_THIS_TEXT)), 1.0f);

  // Red glyph pixels are left only inside the mask.
  auto redIn = [&](float x0, float x1) {
    int n = 0;
    for (float x = x0; x < x1; x += 0.02f)
      for (float y = -2.6f; y < -1.4f; y += 0.02f) {
        const Color32 c = WorldPixel({x, y});
        n += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;  // the text keeps its colour
      }
    return n;
  };
  // The ranges stop 0.05 short of the mask's edge at x = 0.5 on either side, so edge pixels cannot
  // upset the counts. More than 50 samples is a loose floor that does not depend on exact glyph
  // shapes.
  EXPECT_GT(redIn(0.55f, 2.5f), 50);
  EXPECT_EQ(redIn(-2.5f, 0.45f), 0);
  mask->SetIsMaskingEnabled(false);
  Draw();
  // With masking off the left half shows glyphs, which proves that the zero above came from the
  // mask and not from missing text.
  EXPECT_GT(redIn(-2.5f, 0.45f), 50);
}

TEST(MaskQuadTest, TheQuadCoversTheRectangleAndIsWrittenOnlyWhenItDiffers) {
  engine::Mesh mesh;
  // The rectangle is x, y, width, height, so {-1, -2, 2, 4} spans x -1 .. 1 and y -2 .. 2.
  Masking::GetMaskQuad(mesh, engine::Rect{-1, -2, 2, 4});
  EXPECT_EQ(mesh.vertices(), (std::vector<Vector3>{{-1, -2, 0}, {1, -2, 0}, {-1, 2, 0}, {1, 2, 0}}));
  // Corners run bottom left, bottom right, top left, top right. Both triangles turn clockwise with
  // x to the right and y up, and share the edge between corners 1 and 2.
  EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(mesh.uv(0),
            (std::vector<engine::Vector4>{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}}));
  // The version shows whether the mesh was written: asking for the same rectangle again must leave
  // it alone, and a different one must change it.
  const uint64_t version = mesh.version();
  Masking::GetMaskQuad(mesh, engine::Rect{-1, -2, 2, 4});
  EXPECT_EQ(mesh.version(), version);
  Masking::GetMaskQuad(mesh, engine::Rect{0, 0, 1, 1});
  EXPECT_NE(mesh.version(), version);
  EXPECT_EQ(mesh.vertices()[3], Vector3(1, 1, 0));
}

}  // namespace
}  // namespace tulvi::game::mask
