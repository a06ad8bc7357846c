/*
 * Builds the colouring scene in one pass and connects its components to each other. Three cameras
 * divide the world by layer: one shows the page with its surroundings, one the UI, and one only
 * what belongs in the saved drawing. The page, the input objects and the UI are created first, and
 * most of the wiring follows, because the input and sketchbook controllers need the finished
 * pickers and buttons. One LineConfig is shared by the tool buttons, pickers, input, stickers and
 * camera controller, so they all work on the same brush state.
 */
#include "game/scenes/sketchbook/sketchbook_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/common/audio_manager.h"
#include "game/localize/localize_resource_manager.h"
#include "game/scenes/kit/scene_content.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/sketchbook/scene_parts.h"
#include "game/sketchbook/brush/brush_assets.h"
#include "game/sketchbook/brush/brush_sound.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/brush/render/brush_shaders.h"
#include "game/sketchbook/camera/camera_control_filter.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/camera/sketch_book_input_module.h"
#include "game/sketchbook/camera/sketch_book_raycaster.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/canvas_buttons.h"
#include "game/sketchbook/tools/physics_target_input_controller.h"
#include "game/sketchbook/tools/picker_assets.h"
#include "game/sketchbook/tools/picker_manager.h"
#include "game/sketchbook/tools/sticker_layer_controller.h"
#include "game/sketchbook/tools/texture_icon_generator.h"
#include "game/sketchbook/tools/tool_button.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Transform;
using namespace sketchbook;

namespace {

// The index is the tool's position in the column, so the order must match TOOLS in
// tool_column.cpp: entry 3 is the fill brush and row 3 there has the fill art. A missing entry
// would leave a null name at the end.
constexpr std::array<const char*, PickerManager::TOOL_COUNT> TOOL_BRUSHES = {
    "CrayonTool", "BrushTool", "PatternTwinkle", "FillTool", "PatternTexture", "StampTool", "EraserTool"};
constexpr const char* MAGNIFIER_BRUSH = "MagnifierTool";
constexpr const char* BACKDROP_ART = "UI/Background/bg_sketchbook";
constexpr const char* FRAME_ART = "Sketch/UI/canvas_frame";
// The wooden frame's band lies just outside the page.
constexpr int FRAME_BAND = 20;
// The cameras for the page stand at z -500 and the page at 0, so a positive depth puts the
// backdrop behind the page.
constexpr float BACKDROP_DEPTH = 200;
constexpr uint32_t CANVAS_MASK = 1u << SketchbookController::CANVAS_LAYER;
// The backdrop and the frame around the page: on screen, not in the saved drawing.
constexpr int SURROUND_LAYER = SketchbookController::CANVAS_LAYER + 1;
constexpr uint32_t SURROUND_MASK = 1u << SURROUND_LAYER;
constexpr engine::Color SKY{0.80f, 0.93f, 1.0f, 1};

// The size is half the visible height in world units, which is why the capture camera passes half
// the page height. The mask picks the layers drawn, and cameras with a lower depth draw first.
engine::Camera* MakeCamera(const char* name, float size, uint32_t mask, float depth, engine::Vector3 at) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(at);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographicSize = size;
  camera->cullingMask = mask;
  camera->depth = depth;
  return camera;
}

// The backdrop around the page in the canvas world: one texel per page unit.
void Backdrop(Transform* parent) {
  const engine::SpritePtr art = TemplateArtOrNull(BACKDROP_ART);
  // Missing art only leaves the backdrop out; the scene still builds.
  if (!art || !art->texture()) return;
  GameObject* go = GameObject::Create("Backdrop", parent);
  go->SetLayer(SURROUND_LAYER);
  go->GetTransform()->SetLocalPosition({0, 0, BACKDROP_DEPTH});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // The sprite is made again from the same texture with one pixel per unit and a centred pivot,
  // since the page's world is measured in page pixels.
  renderer->SetSprite(engine::Sprite::Create(art->texture(), art->rect(), {0.5f, 0.5f}, 1.0f));
  renderer->SetSortingLayerName("Background");
}

// The wooden frame around the page: the nine-slice art's border only (its empty middle would cost a
// blend of the whole page every frame), one texel per page unit.
void Frame(Transform* parent) {
  const engine::SpritePtr art = TemplateArtOrNull(FRAME_ART);
  if (!art || !art->texture()) return;
  // The band is added on both sides, so the frame is 40 units wider and higher than the page.
  const float w = CanvasSurface::WIDTH + 2 * FRAME_BAND, h = CanvasSurface::HEIGHT + 2 * FRAME_BAND;
  const engine::Rect r = art->rect();
  const float left = art->border.x, bottom = art->border.y, right = art->border.z, top = art->border.w;
  // The four cut lines across the frame. Border parts keep their texel size and only the stretch
  // between them varies: with a left border of 30, the first two lines are 30 units apart however
  // wide the page is.
  const float xs[4] = {-w / 2, -w / 2 + left, w / 2 - right, w / 2};
  const float ys[4] = {-h / 2, -h / 2 + bottom, h / 2 - top, h / 2};
  // The same cuts as fractions of the art's own size. The sprite's offset inside its texture is
  // not added, so the art must fill the whole texture.
  const float us[4] = {0, left / r.width, 1 - right / r.width, 1};
  const float vs[4] = {0, bottom / r.height, 1 - top / r.height, 1};
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector2> uvs;
  // Vertices go row by row from the bottom left, so the one at column i, row j has index j * 4 +
  // i. The triangles below rely on this.
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      positions.push_back({xs[i], ys[j], 0});
      uvs.push_back({us[i], vs[j]});
    }
  }
  std::vector<int> triangles;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Leaves out the middle cell, so 8 of the 9 cells are drawn.
      if (i == 1 && j == 1) continue;
      const int a = j * 4 + i;
      // Two triangles per cell, from its bottom left corner a: a + 1 is to the right, a + 4 above,
      // a + 5 diagonal. The first cell gives 0, 1, 5 and 0, 5, 4.
      triangles.insert(triangles.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(positions);
  mesh->SetUVs(0, uvs);
  mesh->SetTriangles(triangles);
  GameObject* go = GameObject::Create("Frame", parent);
  go->SetLayer(SURROUND_LAYER);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  engine::MaterialPropertyBlock block;
  block.SetTexture(engine::Shader::PropertyToID("_MainTex"), art->texture());
  renderer->SetPropertyBlock(block);
  renderer->SetSortingLayerName("Foreground");
}

}  // namespace

void BuildSketchbookScene(engine::Scene& /*scene*/) {
  EnsureGameContent();
  BrushShaders::Register();
  CameraControlFilter::Register();
  // The brush code plays effects through this hook. The lambda captures nothing and looks the
  // manager up on each call, so it holds no pointer into this scene.
  BrushSound::playEffect = [](std::string_view effect) {
    common::AudioManager::Instance()->PlayEffect(effect);
  };

  engine::Camera* screen = MakeCamera("Main Camera", CameraSizeHandler::HORIZONTAL_MAX_SIZE,
                                      CANVAS_MASK | SURROUND_MASK, 0, {0, 0, -500});
  screen->GetGameObject()->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  // Sees every layer except the page's two. A half height of 3.6 shows 7.2 units, or 720 pixels at
  // the tutorial's 100 pixels per unit.
  engine::Camera* ui = MakeCamera("UI Camera", 3.6f, ~(CANVAS_MASK | SURROUND_MASK), 1, {0, 0, -10});
  // It draws after the main camera, so clearing would wipe out the page beneath the UI.
  ui->clearFlags = engine::ECameraClearFlags::Nothing;
  // Covers the page's height exactly and leaves out the surround layer, which keeps the backdrop
  // and frame out of the picture.
  engine::Camera* capture =
      MakeCamera("Capture Camera", CanvasSurface::HEIGHT / 2, CANVAS_MASK, -1, {0, 0, -500});
  // Switched off so that it does not draw with the other cameras; the controllers receive it
  // below.
  capture->SetEnabled(false);

  GameObject* page = GameObject::Create("Sketchbook");
  auto* surface = page->AddComponent<CanvasSurface>();
  surface->defaultBgColor = engine::Color::White();
  auto* controller = page->AddComponent<SketchbookController>();
  GameObject* stickerObject = GameObject::Create("StickerLayer", page->GetTransform());
  auto* stickers = stickerObject->AddComponent<StickerLayerController>();
  Backdrop(page->GetTransform());
  Frame(page->GetTransform());

  GameObject* inputObject = GameObject::Create("CanvasInput");
  auto* tool = inputObject->AddComponent<LineConfig>();
  auto* input = inputObject->AddComponent<PhysicsTargetInputController>();
  auto* raycaster = inputObject->AddComponent<SketchBookRaycaster>();

  GameObject* events = GameObject::Create("EventSystem");
  events->AddComponent<SketchBookInputModule>()->canvas = inputObject;
  events->AddComponent<engine::EventSystem>();

  auto* cameraController = screen->GetGameObject()->AddComponent<ScreenCameraController>();
  cameraController->cameraSize.backgroundColor = SKY;
  cameraController->canvas = controller;
  cameraController->captureCamera = capture;
  // The tutorial's sheets and hands live in the UI camera's world, so this is the camera given for
  // them.
  cameraController->tutorialCamera = ui;
  cameraController->lineConfig = tool;
  // Parts of the page with nothing drawn on them get the page's own colour in the capture. The
  // surface's colour must be set before this line.
  capture->backgroundColor = surface->defaultBgColor;

  // The assets may be null. BuildToolColumn takes what it needs from them and keeps no pointer to
  // the assets themselves, so these locals may end with this function.
  auto palette = engine::Resources::Load<SketchPalette>(SketchPalette::PATH);
  auto patterns = engine::Resources::Load<SketchPatterns>(SketchPatterns::PATH);
  auto stamps = engine::Resources::Load<SketchStamps>(SketchStamps::PATH);
  engine::RectTransform* canvas = kit::Canvas("Canvas", nullptr, {.camera = ui, .layer = "UI"});
  SketchToolParts tools = BuildToolColumn(canvas, tool, palette.get(), patterns.get(), stamps.get());
  SketchButtonParts buttons = BuildSideButtons(canvas, controller, cameraController);

  // A brush that fails to load still adds a null entry, which keeps the indices equal to the tool
  // positions.
  for (const char* name : TOOL_BRUSHES) input->arrBrushes.push_back(BrushAssets::LoadOrNull(name));
  PickerManager* pickers = tools.pickers.Get();
  for (int i = 0; i < PickerManager::TOOL_COUNT; ++i) {
    if (ToolButton* button = pickers ? pickers->Button(i) : nullptr) {
      button->brush = input->arrBrushes[i];
      button->lineConfig = tool;
    }
  }
  // The first tool's brush is the one in hand when the scene opens.
  tool->brush = input->arrBrushes[0];
  input->canvas = surface;
  input->sketchbook = controller;
  input->magnifier = BrushAssets::LoadOrNull(MAGNIFIER_BRUSH);
  input->pickerManager = pickers;
  input->stickerLayerController = stickers;
  input->screenCamera = cameraController;
  input->brushScale = buttons.zoom;
  input->lineConfig = tool;
  raycaster->camera = screen;
  raycaster->canvas = surface;
  stickers->lineConfig = tool;

  controller->pickerManager = pickers;
  controller->stickerLayer = stickers;
  controller->screenCamera = cameraController;
  controller->btnBack = buttons.back;
  controller->btnSave = buttons.save;
  controller->captureCamera = capture;
  controller->inputController = input;
  // The lambda outlives this function, so it keeps a Ref and asks it on every call; once the
  // picker is gone, or if there never was one, the answer is a null texture.
  engine::Ref<TextureIconGenerator> stampPicker = pickers ? pickers->stampGenerator : nullptr;
  controller->stickerTexture = [stampPicker](const std::string& name) -> engine::Texture2DPtr {
    TextureIconGenerator* picker = stampPicker.Get();
    return picker ? picker->TextureNamed(name) : nullptr;
  };
  BuildTutorialOverlay(controller);
}

// Nothing is built here. The manager keeps the builder under the scene's name, and the shaders and
// camera filter are registered when the builder runs.
void RegisterSketchbookScene(engine::SceneManager& scenes) {
  scenes.Register(SKETCHBOOK_SCENE, BuildSketchbookScene);
}

}  // namespace tulvi::game::scenes
