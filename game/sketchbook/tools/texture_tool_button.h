#pragma once
// TextureToolButton: a tool with a picker. Selected, it slides out of the column; its tip shows what it
// paints with: the chosen colour, the rainbow for the page's reference colours, or the chosen pattern or
// sticker. Main thread.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/sketchbook/tools/tool_button.h"

namespace tulvi::engine {
class Image;
}

namespace tulvi::game::sketchbook {

class IconGenerator;

class TextureToolButton : public ToolButton {
 public:
  enum class EGeneratorType : int { Icon = 0, Texture = 1, Stamp = 2 };

  EGeneratorType eGeneratorType = EGeneratorType::Icon;
  engine::Ref<IconGenerator> iconGenerator;
  // The tip tinted with the colour, and the picture over it (the rainbow, a pattern or a sticker).
  engine::Ref<engine::Image> objColorBrush;
  engine::Ref<engine::Image> objMask;
  int brushIndex = 0;
  float animationSpeed = 0.2f;
  float movingValue = 24;
  bool useColorBrush = true;

  // A colour was chosen for the tool at brushIndex (alpha 0: the rainbow).
  void GetBrushColor(const engine::Color& color, int brushIndex);
  // A pattern or sticker swatch was chosen for the tool at brushIndex.
  void GetBrushTexture(const engine::SpritePtr& swatch, int brushIndex);

 protected:
  void Start() override;
  // Slides out of the column (or back) while growing (or shrinking); the effects follow at the end.
  void ShowSelection(bool isSelect) override;

 private:
  void Place();

  engine::Vector2 _normalPosition{0.0f}, _selectedPosition{0.0f};
  bool _placed = false;
};

}  // namespace tulvi::game::sketchbook
