#pragma once
// A headless canvas for the brush tests: an event system, a camera, the canvas at the world origin
// (996 x 544, white) with its tool settings and input controller, and optionally a real page of the
// content bundle. Touches are fed to the controller as a scene feeds them: finger id and world position.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/io/asset_bundle.h"
#include "engine/render/camera.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/event_system.h"
#include "game/sketchbook/brush/brush_assets.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/input_controller.h"
#include "game/sketchbook/brush/render/brush_shaders.h"
#include "game/sketchbook/brush/render/material_cache.h"
#include "game/sketchbook/brush/undo/undo_manager.h"

namespace tulvi::game::sketchbook::testing {

// A filter that records its calls into a shared log and answers its body with a set value.
class RecordingFilter : public FilterWithNextNode {
 public:
  RecordingFilter(std::string name, std::string* log, bool answer = true)
      : _name(std::move(name)), _log(log), _answer(answer) {}
  bool FilterBody(BrushContext&) override {
    *_log += _name + "b ";
    return _answer;
  }
  void FilterFinalizer(BrushContext&) override { *_log += _name + "f "; }

 private:
  std::string _name;
  std::string* _log;
  bool _answer;
};

// The page's textures from the content bundle (the build's StreamingAssets/common).
struct Page {
  engine::TexturePtr outline, region, origin;

  static Page Load(const std::string& suffix) {
    auto bundle = engine::AssetBundle::LoadFromFile(engine::Application::StreamingAssetsPath() / "common");
    Page p;
    if (!bundle) return p;
    p.outline = bundle->LoadAsset<engine::Texture2D>("SketchOutline_" + suffix);
    p.region = bundle->LoadAsset<engine::Texture2D>("SketchRegion_" + suffix);
    p.origin = bundle->LoadAsset<engine::Texture2D>("SketchOrigin_" + suffix);
    bundle->Unload();  // one bundle may be open at a time; the textures stay
    return p;
  }
};

class BrushFixture : public ::testing::Test {
 protected:
  BrushFixture() {
    BrushShaders::Register();
    MaterialCache::Clear();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* go = engine::GameObject::Create("Canvas");
    canvas = go->AddComponent<CanvasSurface>();
    canvas->defaultBgColor = engine::Color::White();
    tool = go->AddComponent<LineConfig>();
    input = go->AddComponent<InputController>();
    input->canvas = canvas;
  }

  // Activates a real page ("Habit_0") or, with an empty suffix, a page without textures.
  void UsePage(const std::string& suffix) {
    if (!suffix.empty()) {
      page = Page::Load(suffix);
      ASSERT_TRUE(page.region && page.origin) << "page " << suffix << " missing from the bundle";
    }
    canvas->SetPage(page.region, page.origin);
  }
  void UseBrush(const std::string& name) {
    tool->brush = BrushAssets::LoadOrNull(name);
    ASSERT_TRUE(tool->brush) << name;
  }

  // A brush without filters of the given base size, on a page without textures.
  void UseBareBrush(engine::Vector2 baseSize) {
    tool->brush = std::make_shared<Brush>();
    tool->brush->baseSize = baseSize;
    UsePage("");
  }
  // Appends a drawn point with a status and position, newest last.
  static PointNode* AddDrawn(BrushContext& c, PointStatus status, engine::Vector2 at = {0, 0}) {
    PointNode* n = BrushContext::GetPointNode();
    n->Value().Status = status;
    n->Value().Position = at;
    c.Points.AddLast(n);
    return n;
  }

  // Canvas pixel (x, y) from the bottom-left <-> world position of its centre.
  static engine::Vector2 World(float x, float y) {
    return {x + 0.5f - CanvasSurface::WIDTH / 2, y + 0.5f - CanvasSurface::HEIGHT / 2};
  }
  engine::Color32 Pixel(int x, int y) const { return canvas->GetBackLayer().RenderTexture()->GetPixel(x, y); }

  // One finger: down at from, one move per frame to to, up there.
  void Stroke(int finger, engine::Vector2 from, engine::Vector2 to, int moves = 10) {
    input->BeginLine(tool, finger, from, camera, true);
    h.RunFrames(1);
    for (int i = 1; i <= moves; ++i) {
      input->ContinueLine(finger, from + (to - from) * (static_cast<float>(i) / moves), camera, true);
      h.RunFrames(1);
    }
    input->EndLine(finger, to);
    h.RunFrames(1);
  }
  void Tap(engine::Vector2 at) {
    input->MakeSingleDot(tool, 0, at, camera, true);
    h.RunFrames(1);
  }

  engine::TestHarness h;
  engine::Camera* camera = nullptr;
  CanvasSurface* canvas = nullptr;
  LineConfig* tool = nullptr;
  InputController* input = nullptr;
  Page page;
};

}  // namespace tulvi::game::sketchbook::testing
