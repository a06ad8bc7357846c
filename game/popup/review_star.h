#pragma once
// ReviewStar: a title and a row of stars to rate the app. Pressing star i colours stars 0..i at once;
// releasing reports i to the star listeners. The panel grows around the title and the row.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class ReviewStar : public PopupBase {
 public:
  engine::Ref<engine::Image> backgroundImage;
  // The star buttons, left to right.
  std::vector<engine::Ref<common::UIButton>> startButtons;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::RectTransform> starsRectTr;
  // Raised with the selected star's index when a star is released.
  engine::Event<int> onClickStar;

  int CurSelectedStarIndex() const { return _curSelectedStarIndex; }
  // Only stores the sprite of a coloured star.
  void SetColorStarSprite(engine::SpritePtr sprite);
  // Every star shows the empty sprite and none is selected.
  void SetEmptyStarSpirte(engine::SpritePtr sprite);
  void AddListenerStar(std::function<void(int)> callback);
  // Stars 0..endIndex coloured, the others empty (-1: all empty).
  void UpdateStarImage(int endIndex);

  // Panel (stars w + 260, title h + 67 + 42 + stars h + 68); title 67 below the top.
  void ResetPadding() override;
  void SetTitleText(const std::string& text) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::SpritePtr _colorStarSprite;
  engine::SpritePtr _emptyStarSprite;
  int _curSelectedStarIndex = -1;
};

}  // namespace tulvi::game::popup
