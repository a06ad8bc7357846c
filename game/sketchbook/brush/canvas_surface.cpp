/*
 * Ties the paint layer, the preview layer and the undo history of one canvas together, and maps
 * world positions onto it. Until SetPage has run there is no history, and clear, undo and redo do
 * nothing. A clear wipes the back layer first and then records a command for it.
 */
#include "game/sketchbook/brush/canvas_surface.h"

#include <cmath>

#include "engine/core/transform.h"
#include "game/sketchbook/brush/undo/undo_manager.h"

namespace tulvi::game::sketchbook {

CanvasSurface::CanvasSurface() : _back(*this), _preview(_back) {}

// Defined here because the unique_ptr needs UndoManager as a complete type to delete it.
CanvasSurface::~CanvasSurface() = default;

engine::Vector3 CanvasSurface::Position() const {
  const engine::Transform* t = GetTransform();
  return t ? t->Position() : engine::Vector3(0.0f);
}

bool CanvasSurface::IsWithinInputRect(const engine::Vector2& p) const {
  const engine::Vector3 c = Position();
  // With the default margin of 300 this is (996 + 600) / 2 = 798, and 572 for the height.
  const float halfW = (WIDTH + 2.0f * static_cast<float>(inputThresholdMargin)) / 2;
  const float halfH = (HEIGHT + 2.0f * static_cast<float>(inputThresholdMargin)) / 2;
  return std::abs(p.x - c.x) <= halfW && std::abs(p.y - c.y) <= halfH;
}

engine::Vector2 CanvasSurface::WorldToUV(const engine::Vector2& p) const {
  const engine::Vector3 c = Position();
  // Not clamped: a point 798 right of the centre gives a u of about 1.3.
  return {static_cast<float>((static_cast<double>(p.x) - c.x) / WIDTH + 0.5),
          static_cast<float>((static_cast<double>(p.y) - c.y) / HEIGHT + 0.5)};
}

void CanvasSurface::SetPage(engine::TexturePtr region, engine::TexturePtr origin, engine::TexturePtr start) {
  regionTexture = std::move(region);
  originTexture = std::move(origin);
  startTexture = std::move(start);
  // The texture must exist before its descriptor is read, and the history before ClearCanvas,
  // which would otherwise skip the clear.
  _back.SetNewSize();
  const engine::RenderTextureDescriptor descriptor = _back.RenderTexture()->descriptor();
  if (_undo)
    _undo->Reinit(descriptor);
  else
    _undo = std::make_unique<UndoManager>(historySize, descriptor);
  ClearCanvas();
}

bool CanvasSurface::ClearCanvasInternal(bool force) {
  if (!_undo) return false;
  if (!force && _undo->IsCurrentCommandClearCanvas()) return false;
  _back.Clear();
  _undo->AddNewCommandToHistory(std::make_unique<ClearCanvasCommand>(_back));
  return true;
}

void CanvasSurface::Undo() {
  if (_undo) _undo->Undo();
}

void CanvasSurface::Redo() {
  if (_undo) _undo->Redo();
}

bool CanvasSurface::HasUndo() const {
  return _undo && _undo->HasUndo();
}

bool CanvasSurface::HasRedo() const {
  return _undo && _undo->HasRedo();
}

}  // namespace tulvi::game::sketchbook
