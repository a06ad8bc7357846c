#pragma once
// The parts of the colouring scene "05.SketchbookScene" at 1280 x 720: the canvas in its own world (one
// unit per page pixel, seen by the zooming screen camera), and over it, on the UI camera, the tool
// column on the right, the picker panel beside it, the round buttons on the left, the save button and
// the tutorial overlay. UI positions are reference-view pixels from the top-left corner.
#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace tulvi::engine
namespace tulvi::game::common {
class UIButton;
}
namespace tulvi::game::sketchbook {
class BrushEraser;
class BrushScale;
class LineConfig;
class PickerManager;
class SketchbookController;
class ScreenCameraController;
struct SketchPalette;
struct SketchPatterns;
struct SketchStamps;
}  // namespace tulvi::game::sketchbook

namespace tulvi::game::scenes {

struct SketchLayout {
  // The canvas on screen at the default view (reference pixels): the camera shows 704 page units on
  // 720 pixels, its centre 20 units above the page's.
  static constexpr engine::Vector2 CANVAS_CENTRE{640, 380.5f};
  static constexpr engine::Vector2 CANVAS_SIZE{1019, 556};
  static constexpr float TOOL_X = 1214;
  static constexpr float TOOL_TOP = 60;
  static constexpr float TOOL_PITCH = 100;
  static constexpr engine::Vector2 TOOL_SIZE{100, 100};
  static constexpr float SIDE_X = 65;
  static constexpr engine::Vector2 SIDE_BUTTON{100, 100};
  static constexpr engine::Vector2 BACK{65, 56};
  static constexpr engine::Vector2 UNDO{65, 250};
  static constexpr engine::Vector2 REDO{65, 360};
  static constexpr engine::Vector2 CLEAR{65, 500};
  static constexpr engine::Vector2 ZOOM{65, 612};
  static constexpr engine::Vector2 SAVE{1072, 52};
  static constexpr engine::Vector2 PICKER_CENTRE{1048, 380};
  static constexpr engine::Vector2 PICKER_SIZE{176, 560};
  // The tool's centre in reference pixels.
  static engine::Vector2 Tool(int position) {
    return {TOOL_X, TOOL_TOP + TOOL_PITCH * static_cast<float>(position)};
  }
};

struct SketchToolParts {
  engine::Ref<sketchbook::PickerManager> pickers;
};
// The seven tools and the picker panel with its three pickers, wired to the canvas's tool settings.
SketchToolParts BuildToolColumn(engine::RectTransform* canvas, sketchbook::LineConfig* tool,
                                const sketchbook::SketchPalette* palette,
                                const sketchbook::SketchPatterns* patterns,
                                const sketchbook::SketchStamps* stamps);

struct SketchButtonParts {
  engine::Ref<common::UIButton> back, save;
  engine::Ref<sketchbook::BrushEraser> clear;
  engine::Ref<sketchbook::BrushScale> zoom;
};
// Back, undo, redo, clear, zoom reset and save.
SketchButtonParts BuildSideButtons(engine::RectTransform* canvas,
                                   sketchbook::SketchbookController* sketchbook,
                                   sketchbook::ScreenCameraController* screenCamera);

// The tutorial's dim sheets and hands under a root on the UI camera's world, built hidden; the
// controller's tutorial fields are set.
void BuildTutorialOverlay(sketchbook::SketchbookController* sketchbook);

}  // namespace tulvi::game::scenes
