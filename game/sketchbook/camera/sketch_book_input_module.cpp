/*
 * Gives a drag on the canvas a fixed delta before the base module handles it; other drags pass
 * unchanged.
 */
#include "game/sketchbook/camera/sketch_book_input_module.h"

namespace tulvi::game::sketchbook {

void SketchBookInputModule::ProcessDrag(engine::PointerEventData& data) {
  if (data.pointerDrag && data.pointerDrag == canvas) data.delta = {1, 1};
  StandaloneInputModule::ProcessDrag(data);
}

}  // namespace tulvi::game::sketchbook
