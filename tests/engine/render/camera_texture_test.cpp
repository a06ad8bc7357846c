// A camera drawing chosen layers into a render texture on the CPU, as the sketchbook's capture does.
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;  // colours and Near

constexpr int CANVAS_LAYER = 8;

class CameraTextureTest : public RenderFixture {
 protected:
  Camera* Capture(RenderTexturePtr target, float size = 1.0f) {
    GameObject* go = GameObject::Create("CaptureCamera");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->cullingMask = 1u << CANVAS_LAYER;
    cam->backgroundColor = {1, 1, 1, 1};
    cam->SetTargetTexture(std::move(target));
    return cam;
  }
};

TEST_F(CameraTextureTest, RenderDrawsOnlyTheChosenLayersIntoTheTexture) {
  auto target = RenderTexture::CreateOrNull(200, 100, "capture");
  Camera* cam = Capture(target, 0.5f);
  cam->SetEnabled(false);  // rendered on demand only
  Square("paint", RED, {-0.5f, 0}, 0, 50, 50)->GetGameObject()->SetLayer(CANVAS_LAYER);
  Square("sticker", GREEN, {0.5f, 0.5f}, 1, 50, 50)->GetGameObject()->SetLayer(CANVAS_LAYER);
  Square("ui", BLUE, {0, 0}, 5, 400, 400);  // default layer: not captured
  ASSERT_TRUE(cam->Render());
  // 2 x 1 world units over 200 x 100 texels: 100 texels per unit, origin at the centre.
  EXPECT_TRUE(Near(target->GetPixel(50, 50), RED));
  EXPECT_TRUE(Near(target->GetPixel(150, 99), GREEN));
  EXPECT_TRUE(Near(target->GetPixel(150, 50), WHITE));  // cleared to the background
  EXPECT_TRUE(Near(target->GetPixel(10, 10), WHITE));
  Vector3 p = cam->WorldToScreenPoint({0.5f, 0.5f, 0});
  EXPECT_NEAR(p.x, 150, 1e-3f);
  EXPECT_NEAR(p.y, 100, 1e-3f);
  // The screen camera still shows everything, the blue square on top.
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), BLUE));
}

// Shows a texture over one world unit at its object's position.
class TextureQuad : public Renderer {
 public:
  std::shared_ptr<const Texture> texture;
  void Submit(DrawList& list, const RenderView&) override {
    Vector3 p = GetTransform()->Position();
    Color32 w = WHITE;
    DrawVertex q[4] = {{{p.x - 0.5f, p.y - 0.5f}, w, {0, 0}},
                       {{p.x + 0.5f, p.y - 0.5f}, w, {1, 0}},
                       {{p.x + 0.5f, p.y + 0.5f}, w, {1, 1}},
                       {{p.x - 0.5f, p.y + 0.5f}, w, {0, 1}}};
    list.AddQuad({.texture = texture}, q);
  }
};

TEST_F(CameraTextureTest, LiveTargetIsRedrawnEachFrameAndUploadedOnlyWhenItChanged) {
  Open({1280, 720}, ScreenRenderer::EDrawPath::Sdl);  // uploads are the SDL renderer's texture cache
  auto target = RenderTexture::CreateOrNull(100, 100, "live");
  Capture(target, 0.5f);
  auto* paint = Square("paint", WHITE, {0, 0}, 0, 100, 100);
  paint->SetColor({1, 0, 0, 1});
  paint->GetGameObject()->SetLayer(CANVAS_LAYER);
  GameObject* shown = GameObject::Create("shown");
  shown->GetTransform()->SetPosition({3, 0, 0});
  shown->AddComponent<TextureQuad>()->texture = target;
  Draw();
  EXPECT_TRUE(Near(target->GetPixel(50, 50), RED));
  EXPECT_TRUE(Near(WorldPixel({3, 0}), RED));
  const uint64_t uploads = screen->Textures().UploadCount();

  paint->SetColor({0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(target->GetPixel(50, 50), GREEN));
  EXPECT_TRUE(Near(WorldPixel({3, 0}), GREEN));
  // Every frame the capture camera redraws (the texture's version moves), so the screen uploads it again.
  EXPECT_EQ(screen->Textures().UploadCount(), uploads + 1);

  // A target nobody draws into is uploaded once and then left alone.
  auto still = RenderTexture::CreateOrNull(10, 10, "still");
  Graphics::ClearRenderTarget(*still, {0, 0, 1, 1});
  shown->GetComponent<TextureQuad>()->texture = still;
  Draw();
  const uint64_t after = screen->Textures().UploadCount();
  harness.RunFrames(5);
  EXPECT_EQ(screen->Textures().UploadCount(), after);
  EXPECT_TRUE(Near(WorldPixel({3, 0}), BLUE));
}

TEST_F(CameraTextureTest, ViewportsAndClipsLandWhereTheScreenPutsThem) {
  auto target = RenderTexture::CreateOrNull(200, 100, "half");
  Camera* cam = Capture(target, 0.5f);
  cam->SetEnabled(false);
  cam->SetRect({0.5f, 0, 0.5f, 1});  // the right half only
  Square("paint", RED, {0, 0}, 0, 400, 400)->GetGameObject()->SetLayer(CANVAS_LAYER);
  ASSERT_TRUE(cam->Render());
  EXPECT_TRUE(Near(target->GetPixel(150, 50), RED));
  EXPECT_EQ(target->GetPixel(50, 50).a, 0);  // the left half is untouched
}

TEST_F(CameraTextureTest, RenderWithoutTargetIsRefused) {
  LogCapture capture;
  EXPECT_FALSE(camera->Render());
  EXPECT_TRUE(capture.Contains("Main Camera: Render needs a target texture"));
}

}  // namespace
}  // namespace tulvi::engine
