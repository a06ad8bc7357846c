#pragma once
// Brush settings that are either fixed by the brush asset or follow the tool settings.

namespace tulvi::game::sketchbook {

class BrushContext;

enum class BrushPropertyType : int { Fixed = 0, Adjustable = 1 };

class BrushFloatProperty {
 public:
  BrushPropertyType propertyType = BrushPropertyType::Fixed;
  float value = 0;
};

class SpacingProperty : public BrushFloatProperty {
 public:
  // value when Fixed, the stroke's LineConfig.spacing when Adjustable.
  float GetSpacingValue(const BrushContext& context) const;
};

}  // namespace tulvi::game::sketchbook
