#pragma once
// Selectable: the base of interactive widgets (Button, Toggle, Slider, InputField, Dropdown). It tracks
// whether the pointer is over it and pressing it, becomes the event system's selection when pressed,
// and tints its target graphic by state. It ignores pointers while not interactable, itself or through
// a canvas group above it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"

namespace tulvi::engine {

enum class ESelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tints of the target graphic per state (Graphic::SetTint, multiplied with its own colour).
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class ETransition { None, ColorTint };

  ETransition transition = ETransition::ColorTint;
  ColorBlock colors;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable itself and allowed by the canvas groups above.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* g);

  ESelectionState CurrentSelectionState() const;
  bool IsPressed() const;
  bool IsPointerInside() const { return _pointerInside; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Applies the tint of a state to the target graphic.
  virtual void DoStateTransition(ESelectionState state);

 private:
  Ref<Graphic> _targetGraphic;
  bool _interactable = true;
  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _selected = false;
  ESelectionState _shownState = ESelectionState::Normal;
  bool _stateShown = false;
};

}  // namespace tulvi::engine
