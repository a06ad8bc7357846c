// The colouring scene's round buttons: back, undo, redo, clear and zoom reset on the left, save at the top.
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/back_key.h"
#include "game/common/ui_button.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/sketchbook/scene_parts.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/undo/history_button.h"
#include "game/sketchbook/camera/screen_camera_controller.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/canvas_buttons.h"

namespace tulvi::game::scenes {

using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using namespace sketchbook;

namespace {

constexpr const char* SAVE_ART = "UI/Common/btn_save";
constexpr const char* UNDO_ART = "Sketch/UI/btn_undo";
constexpr const char* REDO_ART = "Sketch/UI/btn_redo";
constexpr const char* CLEAR_ART = "Sketch/UI/btn_clear";
constexpr const char* ZOOM_DEFAULT_ART = "Sketch/UI/btn_zoom_default";
constexpr const char* ZOOM_RESET_ART = "Sketch/UI/btn_zoom_reset";
constexpr const char* GLOW_ART = "UI/Common/light";

// Undo and redo differ only in the component added last, so the type is a template parameter.
// Controller must have a canvas field that accepts a CanvasSurface. Nothing is returned: these two
// buttons are not part of SketchButtonParts.
template <class Controller>
void HistoryButton(const std::string& name, RectTransform* canvas, Vector2 at, const char* art,
                   CanvasSurface* surface) {
  RectTransform* rect = kit::FromTopLeft(name, canvas, at, SketchLayout::SIDE_BUTTON);
  Image* image = kit::Picture(rect, art);
  auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  rect->GetGameObject()->AddComponent<Controller>()->canvas = surface;
}

// Lays out a glow and an icon under one root and hands both to a Pulse component, which needs
// canvas, icon and effect fields. The component is returned so that the caller can fill in fields
// only its own type has, as the zoom button does.
template <class Pulse>
Pulse* PulseButtonAt(const std::string& name, RectTransform* canvas, Vector2 at, const char* art,
                     SketchbookController* sketchbook) {
  RectTransform* rect = kit::FromTopLeft(name, canvas, at, SketchLayout::SIDE_BUTTON);
  // The glow is created before the icon, so it comes first among the children and lies behind it.
  Image* glow = kit::Picture(kit::Centred("Effect", rect, {0, 0}, {140, 140}), GLOW_ART);
  // Without this the glow, a picture of 140 by 140, could take presses as well as the icon.
  glow->raycastTarget = false;
  glow->GetGameObject()->SetActive(false);
  Image* icon = kit::Picture(kit::Stretched("Icon", rect), art);
  auto* pulse = rect->GetGameObject()->AddComponent<Pulse>();
  pulse->canvas = sketchbook;
  pulse->icon = icon;
  pulse->effect = glow;
  return pulse;
}

}  // namespace

// The sketchbook must not be null, because its Canvas() is read here for undo and redo;
// screenCamera is only stored.
SketchButtonParts BuildSideButtons(RectTransform* canvas, SketchbookController* sketchbook,
                                   ScreenCameraController* screenCamera) {
  SketchButtonParts parts;
  common::UIButton* back = kit::ButtonOn(kit::Picture(
      kit::FromTopLeft("BtnBack", canvas, SketchLayout::BACK, SketchLayout::SIDE_BUTTON), kit::BACK_ART));
  back->GetGameObject()->AddComponent<common::BackKey>();
  parts.back = back;

  HistoryButton<UndoActiveButtonController>("BtnUndo", canvas, SketchLayout::UNDO, UNDO_ART,
                                            sketchbook->Canvas());
  HistoryButton<RedoActiveButtonController>("BtnRedo", canvas, SketchLayout::REDO, REDO_ART,
                                            sketchbook->Canvas());
  parts.clear = PulseButtonAt<BrushEraser>("BtnClear", canvas, SketchLayout::CLEAR, CLEAR_ART, sketchbook);
  BrushScale* zoom =
      PulseButtonAt<BrushScale>("BtnZoom", canvas, SketchLayout::ZOOM, ZOOM_DEFAULT_ART, sketchbook);
  zoom->screenCamera = screenCamera;
  // Both pictures are loaded now, so switching between them needs no loading later. The default
  // one is the same art the icon starts with.
  zoom->defaultSprite = engine::Resources::Load<engine::Sprite>(ZOOM_DEFAULT_ART);
  zoom->zoomedSprite = engine::Resources::Load<engine::Sprite>(ZOOM_RESET_ART);
  parts.zoom = zoom;

  // The save button grows into view after the first drawing; its picture shrinks when pressed.
  RectTransform* save = kit::FromTopLeft("BtnSave", canvas, SketchLayout::SAVE, SketchLayout::SIDE_BUTTON);
  // A fully transparent image on the root takes the presses, and the icon above it takes none.
  // Since only the icon is the scale target, the area that can be pressed keeps its size while the
  // picture shrinks.
  Image* hit = save->GetGameObject()->AddComponent<Image>();
  hit->SetColor({1, 1, 1, 0});
  Image* icon = kit::Picture(kit::Stretched("Icon", save), SAVE_ART);
  icon->raycastTarget = false;
  auto* button = save->GetGameObject()->AddComponent<common::UIButton>();
  button->scaleTarget = icon;
  button->isBasedScale = true;
  parts.save = button;
  return parts;
}

}  // namespace tulvi::game::scenes
