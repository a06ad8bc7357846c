// The tool column on the right of the colouring scene and the picker panel beside it.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/sketchbook/scene_parts.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/tools/color_icon_generator.h"
#include "game/sketchbook/tools/picker_assets.h"
#include "game/sketchbook/tools/picker_icon.h"
#include "game/sketchbook/tools/picker_manager.h"
#include "game/sketchbook/tools/texture_icon_generator.h"
#include "game/sketchbook/tools/texture_tool_button.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using namespace sketchbook;

namespace {

// What sets one tool apart: its picture, the picker it opens, the swatch position it starts with
// and whether it twinkles.
struct ToolLook {
  const char* art;
  ToolButton::EBrushPickerType picker;
  int defaultSwatch;
  bool twinkle;
};
// The row number is the tool's position and must agree with TOOL_BRUSHES and with the position
// constants of PickerManager. The eraser's row names the colour picker, but Tool gives it a plain
// button without a colour tip.
constexpr std::array<ToolLook, PickerManager::TOOL_COUNT> TOOLS = {{
    {"Sketch/UI/tool_crayon", ToolButton::EBrushPickerType::Color, 1, false},
    {"Sketch/UI/tool_brush", ToolButton::EBrushPickerType::Color, 7, false},
    {"Sketch/UI/tool_glitter", ToolButton::EBrushPickerType::Color, 9, true},
    {"Sketch/UI/tool_fill", ToolButton::EBrushPickerType::Color, 3, false},
    {"Sketch/UI/tool_roller", ToolButton::EBrushPickerType::Pattern, 0, false},
    {"Sketch/UI/tool_stamp", ToolButton::EBrushPickerType::Stamp, 0, false},
    {"Sketch/UI/tool_eraser", ToolButton::EBrushPickerType::Color, 0, false},
}};
constexpr const char* GLOW_ART = "UI/Common/light";
constexpr const char* TIP_ART = "Sketch/UI/tool_tip_mask";
constexpr const char* RAINBOW_ART = "Sketch/UI/rainbow_mask";
constexpr const char* PANEL_ART = "Sketch/UI/picker_panel";
constexpr const char* ARROW_ART = "Sketch/UI/picker_arrow";
constexpr const char* SWATCH_ART = "Sketch/UI/swatch";
constexpr const char* MARKER_ART = "Sketch/UI/swatch_marker";
constexpr Vector2 TOOL_ART_SIZE{96, 102};
constexpr Vector2 TIP_SIZE{40, 40};
// Offsets from a centre grow upwards, so this is towards the lower left of the tool.
constexpr Vector2 TIP_OFFSET{-30, -32};
constexpr float SWATCH = 64;
// The tools' sparkles draw over the screen's canvas.
constexpr int SPARKLE_ORDER = 200;
constexpr float ARROW_REACH = 250;

RectTransform* Centred(const std::string& name, engine::Transform* parent, Vector2 offset, Vector2 size) {
  return kit::Centred(name, parent, offset, size);
}

// A picture that takes no presses, so they reach the button it decorates.
Image* Decor(const std::string& name, engine::Transform* parent, Vector2 offset, Vector2 size,
             const std::string& art) {
  Image* image = kit::Picture(kit::Centred(name, parent, offset, size), art);
  image->raycastTarget = false;
  return image;
}

// Builds the particles without starting them. At 5 per second and a life of 0.6 to 1 second, about
// 3 to 5 are visible at a time. World space leaves sparkles already born where they are if the
// tool moves.
engine::ParticleSystem* Sparkles(engine::Transform* parent) {
  GameObject* go = GameObject::Create("Sparkle", parent);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startLifetime = {0.6f, 1.0f};
  ps->main.startSpeed = {0.1f, 0.3f};
  ps->main.startSize = {0.12f, 0.24f};
  ps->main.simulationSpace = engine::EParticleSpace::World;
  ps->emission.rateOverTime = 5;
  ps->shape.shape = engine::EParticleShape::Circle;
  ps->shape.radius = 0.45f;
  ps->look.sprites = {SceneArt::Sparkle(32)};
  ps->SetSortingLayerName("UI");
  ps->SetSortingOrder(SPARKLE_ORDER);
  return ps;
}

// Creates a tool's pictures and button, but leaves some links open: BuildToolColumn sets the icon
// generator, and BuildSketchbookScene the brush and LineConfig, once those exist.
ToolButton* Tool(RectTransform* canvas, int position, const ToolLook& look) {
  RectTransform* rect = kit::FromTopLeft("Tool" + std::to_string(position), canvas,
                                         SketchLayout::Tool(position), SketchLayout::TOOL_SIZE);
  GameObject* go = rect->GetGameObject();
  Image* glow = Decor("Effect", rect, {0, 0}, {150, 150}, GLOW_ART);
  kit::Picture(kit::Centred("Icon", rect, {0, 0}, TOOL_ART_SIZE), look.art);
  ToolButton* button = nullptr;
  // The eraser has no colour or texture to show, so it gets the base class, without a tip, mask or
  // generator.
  if (position == PickerManager::ERASER_POSITION) {
    button = go->AddComponent<ToolButton>();
  } else {
    auto* textured = go->AddComponent<TextureToolButton>();
    textured->brushIndex = position;
    textured->eGeneratorType = look.picker == ToolButton::EBrushPickerType::Color
                                   ? TextureToolButton::EGeneratorType::Icon
                                   : TextureToolButton::EGeneratorType::Texture;
    Image* tip = Decor("ColorBrush", rect, TIP_OFFSET, TIP_SIZE, TIP_ART);
    // The mask has the tip's place and size and lies over it, hidden at first. Colour tools use
    // the rainbow art for it, the others the tip's own shape.
    Image* mask = Decor("Mask", rect, TIP_OFFSET, TIP_SIZE,
                        look.picker == ToolButton::EBrushPickerType::Color ? RAINBOW_ART : TIP_ART);
    mask->GetGameObject()->SetActive(false);
    textured->objColorBrush = tip;
    textured->objMask = mask;
    button = textured;
  }
  button->uiPosition = position;
  button->eBrushType = look.picker;
  button->defaultColorPosition = look.defaultSwatch;
  button->useTwinkle = look.twinkle;
  button->objEffect = glow->GetGameObject();
  button->particleSystem = Sparkles(rect);
  glow->GetGameObject()->SetActive(false);
  return button;
}

// A swatch: the picture (tinted for colours), the ring of the chosen one and a glint for glitter.
PickerIcon* Swatch(engine::Transform* parent, const engine::SpritePtr& picture) {
  RectTransform* rect = Centred("icon", parent, {0, 0}, {SWATCH, SWATCH});
  auto* icon = rect->GetGameObject()->AddComponent<PickerIcon>();
  Image* image = rect->GetGameObject()->AddComponent<Image>();
  // Colour swatches always come with a null picture and so use the shared art. Pattern and stamp
  // swatches fall back to it when they have no picture.
  image->SetSprite(picture ? picture : TemplateArtOrNull(SWATCH_ART));
  icon->image = image;
  // 12 larger than the swatch, so the ring shows 6 beyond it on each side.
  Image* marker = Decor("Marker", rect, {0, 0}, {SWATCH + 12, SWATCH + 12}, MARKER_ART);
  marker->SetColor({0.29f, 0.18f, 0.12f, 1});
  icon->marker = marker->GetGameObject();
  // Centred at 18 with a size of 26, the glint spans 5 to 31 each way. The swatch's edge is at 32,
  // so it stays inside the upper right corner.
  Image* glint = Centred("Twinkle", rect, {18, 18}, {26, 26})->GetGameObject()->AddComponent<Image>();
  glint->raycastTarget = false;
  glint->SetSprite(SceneArt::Sparkle(32));
  icon->sparkle = glint->GetGameObject();
  glint->GetGameObject()->SetActive(false);
  return icon;
}

// A picker page of the panel: a clipped scroll list whose content the generator fills.
template <class Generator>
Generator* Picker(const std::string& name, RectTransform* panel, PickerManager* manager, LineConfig* tool) {
  // The view is smaller than the panel by 8 at each side and 14 at the top and bottom, so the list
  // is clipped before it reaches the panel's edge.
  RectTransform* view = Centred(name, panel, {0, 0}, SketchLayout::PICKER_SIZE - Vector2(16, 28));
  GameObject* go = view->GetGameObject();
  go->AddComponent<engine::RectMask2D>();
  // Transparent, but it still takes touches, so a drag that begins between two swatches also
  // reaches the list.
  Image* hit = go->AddComponent<Image>();
  hit->SetColor({1, 1, 1, 0});
  // Fixed to the top of the view, so the list begins with its first row.
  RectTransform* content = kit::Rect("Content", view, kit::TOP, kit::TOP, {0, 0}, {145, 100});
  auto* scroll = go->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::EMovementType::Clamped;
  // Generator needs these four fields. The lists and swatchTemplate are set by the caller, as they
  // differ for each picker.
  auto* generator = go->AddComponent<Generator>();
  generator->content = content;
  generator->scrollView = scroll;
  generator->pickerManager = manager;
  generator->lineConfig = tool;
  // Every page starts hidden, and the manager is given the objects to show.
  go->SetActive(false);
  return generator;
}

}  // namespace

// Builds the panel and its three pages before the tools, because the tool buttons point at the
// pages' generators. A null palette, pattern or stamp asset leaves that page's lists unfilled.
SketchToolParts BuildToolColumn(RectTransform* canvas, LineConfig* tool, const SketchPalette* palette,
                                const SketchPatterns* patterns, const SketchStamps* stamps) {
  SketchToolParts parts;
  RectTransform* panel =
      kit::FromTopLeft("PickerRoot", canvas, SketchLayout::PICKER_CENTRE, SketchLayout::PICKER_SIZE);
  auto* fade = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
  kit::Picture(panel, PANEL_ART);
  // The manager sits on the canvas object and not on the panel, so hiding the panel's object would
  // not switch it off too.
  auto* manager = canvas->GetGameObject()->AddComponent<PickerManager>();
  manager->objPickerRoot = fade;
  // Half the panel's width is its right edge. With its centre 14 beyond that and a width of 40,
  // the arrow overlaps the panel by 6 and sticks out by 34.
  Image* arrow = Decor("Arrow", panel, {SketchLayout::PICKER_SIZE.x / 2 + 14, 0}, {40, 54}, ARROW_ART);
  // The art points left; the tools are on the right.
  arrow->GetTransform()->SetLocalScale({-1, 1, 1});
  manager->objArrow = arrow->GetGameObject();
  // Keeps the arrow's centre at least 40 from the panel's top and bottom, enough for its half
  // height of 27. A panel 500 high would give 210, one 600 high the full 250. The height must be
  // at least 80, or the clamp below gets reversed bounds.
  const float reach = std::min(ARROW_REACH, SketchLayout::PICKER_SIZE.y / 2 - 40);
  for (int i = 0; i < PickerManager::TOOL_COUNT; ++i) {
    // Layout positions grow downwards and panel offsets upwards, hence centre minus tool: a tool
    // 100 below the panel's centre gives -100.
    const float y = std::clamp(SketchLayout::PICKER_CENTRE.y - SketchLayout::Tool(i).y, -reach, reach);
    manager->listArrowGizmo[i] = {SketchLayout::PICKER_SIZE.x / 2 + 14, y};
  }

  auto* colours = Picker<ColorIconGenerator>("ColorPicker", panel, manager, tool);
  if (palette) {
    colours->arrColors = palette->arrColors;
    colours->sprIcon = palette->sprIcon;
  }
  colours->swatchTemplate = [](engine::Transform* parent, int) { return Swatch(parent, nullptr); };
  auto* tiles = Picker<TextureIconGenerator>("PatternPicker", panel, manager, tool);
  if (patterns) {
    tiles->arrTextures = patterns->arrTextures;
    tiles->arrPatternTextures = patterns->arrPatternTextures;
  }
  auto* stickers = Picker<TextureIconGenerator>("StampPicker", panel, manager, tool);
  if (stamps) {
    // The icons go into arrTextures because the swatches below draw from that list; the stamps
    // themselves go into the other one.
    stickers->arrTextures = stamps->arrIconTextures;
    stickers->arrPatternTextures = stamps->arrStampTextures;
  }
  for (TextureIconGenerator* g : {tiles, stickers}) {
    // The lambda is stored in the generator it reads, so it holds a Ref and checks it. An index
    // past the end of the list gives a null picture, and so the plain swatch.
    engine::Ref<TextureIconGenerator> ref(g);
    g->swatchTemplate = [ref](engine::Transform* parent, int index) {
      TextureIconGenerator* generator = ref.Get();
      return Swatch(parent, generator && index < static_cast<int>(generator->arrTextures.size())
                                ? generator->arrTextures[index]
                                : nullptr);
    };
  }
  manager->objColorPicker = colours->GetGameObject();
  manager->objPatternPicker = tiles->GetGameObject();
  manager->objStampPicker = stickers->GetGameObject();
  manager->colorGenerator = colours;
  manager->patternGenerator = tiles;
  manager->stampGenerator = stickers;

  for (int i = 0; i < PickerManager::TOOL_COUNT; ++i) {
    ToolButton* button = Tool(canvas, i, TOOLS[i]);
    // The cast gives null for the eraser, which needs no generator.
    if (auto* textured = dynamic_cast<TextureToolButton*>(button)) {
      // Follows the rows of TOOLS: 0 to 3 share the colour page, 4 uses the patterns and 5 the
      // stamps. Moving a row means changing this choice as well.
      if (i < PickerManager::PATTERN_POSITION)
        textured->iconGenerator = colours;
      else
        textured->iconGenerator =
            i == PickerManager::PATTERN_POSITION ? static_cast<IconGenerator*>(tiles) : stickers;
    }
    // Added in position order, so entry i is tool i.
    manager->listToolBtn.push_back(button);
  }
  parts.pickers = manager;
  return parts;
}

}  // namespace tulvi::game::scenes
