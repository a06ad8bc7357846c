#pragma once
// PickerIcon: one swatch of a picker (a colour, a pattern or a sticker). A tap chooses it through its
// generator; the chosen one shows its marker ring. Main thread.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"

namespace tulvi::engine {
class GameObject;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class IconGenerator;

class PickerIcon : public engine::Component, public engine::IPointerClickHandler {
 public:
  int index = 0;
  engine::Ref<IconGenerator> generator;
  // The swatch picture (tinted for colours), the ring of the chosen one, the sparkle of glitter tools.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::GameObject> marker, sparkle;

  void SetSelected(bool selected);
  bool IsSelected() const { return _selected; }
  void SetSparkle(bool on);

  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  bool _selected = false;
};

}  // namespace tulvi::game::sketchbook
