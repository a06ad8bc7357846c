#pragma once
// StandaloneInputModule: the mouse (left button, wheel) and the touches of the input system as pointers.
// When any finger is on the screen the touches are processed and the mouse waits; otherwise the mouse is,
// when one is present. Every pointer keeps its PointerEventData across frames (touches until they lift).
//
// Derived modules may change how drags are processed (ProcessDrag), e.g. to keep a drag alive while the
// finger rests.
#include <map>
#include <memory>

#include "engine/ui/base_input_module.h"
#include "engine/ui/pointer_event_data.h"

namespace tulvi::engine {

class StandaloneInputModule : public BaseInputModule {
 public:
  void Process() override;

  // The pointer's data as of its last processing, or null.
  PointerEventData* LastPointerEventData(int pointerId) const;

 protected:
  virtual void ProcessMove(PointerEventData& data);
  virtual void ProcessDrag(PointerEventData& data);
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

 private:
  bool ProcessTouches();
  void ProcessMouse();
  // Fills position, delta and the current raycast for this frame; created on first use.
  PointerEventData& PointerData(int id, Vector2 position, bool pressed);
  void DeselectIfSelectionChanged(GameObject* over);
  void SendUpdateToSelected();

  std::map<int, std::unique_ptr<PointerEventData>> _pointers;
};

}  // namespace tulvi::engine
