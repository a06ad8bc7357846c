/*
 * Snapshot steps copy the canvas into a texture borrowed from the undo manager and back again; the
 * clearing step needs no texture and just wipes the layer.
 */
#include "game/sketchbook/brush/undo/canvas_command.h"

#include "game/sketchbook/brush/canvas_layers.h"
#include "game/sketchbook/brush/undo/undo_manager.h"

namespace tulvi::game::sketchbook {

SnapshotCommand::~SnapshotCommand() {
  Release();
}

void SnapshotCommand::Record() {
  // Recording again reuses the texture already held. Without one, Record and Apply leave
  // everything untouched.
  if (!_renderTexture) _renderTexture = _undoManager.FetchRenderTexture();
  if (_renderTexture) _backgroundLayerCtrl.BlitTo(*_renderTexture);
}

void SnapshotCommand::Apply() {
  if (_renderTexture) _backgroundLayerCtrl.BlitFrom(*_renderTexture);
}

void SnapshotCommand::Release() {
  if (_renderTexture) _undoManager.ReleaseRenderTexture(std::move(_renderTexture));
  // Leaves the pointer null, so the destructor's second Release does nothing.
  _renderTexture.reset();
}

void ClearCanvasCommand::Apply() {
  _backLayer.Clear();
}

}  // namespace tulvi::game::sketchbook
