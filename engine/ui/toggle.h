#pragma once
// Toggle: a check box. A click flips isOn (and shows or hides its graphic, the check mark); in a
// ToggleGroup that does not allow switching off, clicking the toggle that is on changes nothing.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace tulvi::engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return _isOn; }
  // Notifies onValueChanged when the value changes (and the group, which turns the others off).
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // The check mark, shown while on.
  Graphic* GetGraphic() const { return _graphic.Get(); }
  void SetGraphic(Graphic* g);

  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;
};

}  // namespace tulvi::engine
