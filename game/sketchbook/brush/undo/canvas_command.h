#pragma once
// The steps of the canvas's undo history.
#include "engine/render/render_texture.h"

namespace tulvi::game::sketchbook {

class BackLayer;
class UndoManager;

class ICanvasCommand {
 public:
  virtual ~ICanvasCommand() = default;
  // Takes the canvas state this step stands for.
  virtual void Record() = 0;
  // Puts that state back on the canvas.
  virtual void Apply() = 0;
  // Gives back what the step holds (the step is being dropped).
  virtual void Release() = 0;
};

// A whole-canvas snapshot in a texture of the history's pool.
class SnapshotCommand : public ICanvasCommand {
 public:
  SnapshotCommand(BackLayer& backgroundLayerCtrl, UndoManager& undoManager)
      : _backgroundLayerCtrl(backgroundLayerCtrl), _undoManager(undoManager) {}
  ~SnapshotCommand() override;

  void Record() override;
  void Apply() override;
  void Release() override;
  bool IsRecorded() const { return _renderTexture != nullptr; }

 private:
  BackLayer& _backgroundLayerCtrl;
  UndoManager& _undoManager;
  engine::RenderTexturePtr _renderTexture;
};

// The page as it starts: applying it clears the paint (stickers and the history stay as they are).
class ClearCanvasCommand : public ICanvasCommand {
 public:
  explicit ClearCanvasCommand(BackLayer& backLayer) : _backLayer(backLayer) {}
  void Record() override {}
  void Apply() override;
  void Release() override {}

 private:
  BackLayer& _backLayer;
};

}  // namespace tulvi::game::sketchbook
