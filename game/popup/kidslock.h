#pragma once
// Kidslock: the parental gate popup. The question names the three colours in a random order and the three
// circles (shuffled on screen) must be touched in that order. A wrong order shakes the popup and asks
// again with a new order; the third wrong order closes the gate as its exit button would. While it is open
// the popups it covers are hidden (their buttons would show around it), and shown again when it goes.
// Opened through ParentGate::Open.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Kidslock : public PopupBase {
 public:
  static constexpr engine::Color ACTIVE_COLOR{1, 1, 1, 1};
  static constexpr engine::Color INACTIVE_COLOR{0.75f, 0.75f, 0.75f, 1};
  // Wrong orders allowed before the gate closes.
  static constexpr int MAX_WRONG_COUNT = 2;

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> titleText;
  // Yellow, green and blue: colour index 0, 1 and 2.
  engine::Ref<common::UIButton> circle1Button;
  engine::Ref<common::UIButton> circle2Button;
  engine::Ref<common::UIButton> circle3Button;
  // The row of circles (sibling order is screen order).
  engine::Ref<engine::RectTransform> buttonsRect;

  // contents is the question format; {0}, {1} and {2} receive the colour names in the order asked for.
  void SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                   const std::string& blue);
  // All circles untouched again and a new question from the stored texts.
  void ResetQuestion();
  void SetCircle1Sprite(engine::SpritePtr sprite);
  void SetCircle2Sprite(engine::SpritePtr sprite);
  void SetCircle3Sprite(engine::SpritePtr sprite);
  // Replaces the callback run when the order is right.
  void AddListenerSuccess(PopupCallback callback);

  // Panel (w + 260, h + 67 + 42 + r + 53); title 67 below the top; circles 42 below the title.
  void ResetPadding() override;
  void SetExitButton(PopupCallback callback) override;

  // A touch on the circle of colour index (0 yellow, 1 green, 2 blue).
  void OnTouchColorButton(common::UIButton* circle, int index);

  // The order asked for (a permutation of 0, 1, 2), the colours touched in this attempt, wrong orders so
  // far.
  const std::vector<int>& CorrectList() const { return _correctList; }
  const std::vector<int>& TouchList() const { return _touchList; }
  int WrongCount() const { return _wrongCount; }
  // The shake after a wrong order is running (touches are ignored).
  bool IsShaking() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  common::UIButton* Circle(int index) const;
  static void SetCircleSprite(common::UIButton* circle, engine::SpritePtr sprite);
  static void SetCircleColor(common::UIButton* circle, const engine::Color& color);
  void Shake();
  void OnShakeEnded();

  engine::Ref<engine::RectTransform> _titleTextRectTr;
  std::vector<int> _correctList;
  std::vector<int> _touchList;
  int _wrongCount = 0;
  PopupCallback _successCallback;
  std::string _contents;
  std::string _yellow;
  std::string _green;
  std::string _blue;
  // The popups hidden behind the gate.
  std::vector<engine::Ref<PopupBase>> _covered;
};

}  // namespace tulvi::game::popup
