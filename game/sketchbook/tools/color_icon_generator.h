#pragma once
// ColorIconGenerator: the colour picker of the four colour tools. The first swatch shows sprIcon (the
// rainbow) and chooses the colour (0, 0, 0, 0): the tool then paints the page's reference colours.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/sketchbook/tools/icon_generator.h"

namespace tulvi::game::sketchbook {

class ColorIconGenerator : public IconGenerator {
 public:
  std::vector<engine::Color32> arrColors;
  engine::SpritePtr sprIcon;

  // The colour swatch index chooses: (0, 0, 0, 0) for the rainbow.
  engine::Color ColorOf(int index) const;
  // Sparkles on the swatches (for the glitter tool).
  void SetTwinKleColor(bool use);

 protected:
  void Start() override;
  int ItemCount() const override { return static_cast<int>(arrColors.size()); }
  void Decorate(PickerIcon& icon, int index) override;
  void Apply(int index) override;
  void Report(int brushIndex, int index) override;

 private:
  bool _twinkle = false;
};

}  // namespace tulvi::game::sketchbook
