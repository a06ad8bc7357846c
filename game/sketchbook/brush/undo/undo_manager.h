#pragma once
// UndoManager: the canvas's history of whole-canvas steps, oldest first. The active node is the step
// the canvas shows; the nodes after it are redo steps. Snapshot textures come from a pool of
// historySize; when it runs dry the oldest steps are dropped (never the active one).
#include <list>
#include <memory>

#include "game/sketchbook/brush/undo/canvas_command.h"
#include "game/sketchbook/brush/undo/render_texture_pool.h"

namespace tulvi::game::sketchbook {

class UndoManager {
 public:
  UndoManager(int historySize, const engine::RenderTextureDescriptor& descriptor);
  // The steps go first: a snapshot gives its texture back to the pool as it goes.
  ~UndoManager();
  UndoManager(const UndoManager&) = delete;
  UndoManager& operator=(const UndoManager&) = delete;

  // Drops the history and makes a new pool with the new description.
  void Reinit(const engine::RenderTextureDescriptor& descriptor);

  // Discards the redo steps, then appends command and makes it active.
  void AddNewCommandToHistory(std::unique_ptr<ICanvasCommand> command);
  // Discards the redo steps, records command (which may fetch a texture and so drop the oldest steps)
  // and appends it: the redo steps go first, so their textures return to the pool before any trimming.
  void RecordAndAddNewCommand(std::unique_ptr<ICanvasCommand> command);
  void Undo();
  void Redo();
  bool HasUndo() const;
  bool HasRedo() const;
  bool IsCurrentCommandClearCanvas() const;

  // A texture for a snapshot: the oldest steps are dropped first when the pool is dry.
  engine::RenderTexturePtr FetchRenderTexture();
  void ReleaseRenderTexture(engine::RenderTexturePtr texture);
  void RemoveAllSnapshotAfterActive();
  void ClearPreviousSnapshotCommandToFitHistorySize();

  int historySize() const { return _historySize; }
  size_t HistoryCount() const { return commandHistory.size(); }
  const RenderTexturePool& Pool() const { return *rtPool; }

 private:
  using History = std::list<std::unique_ptr<ICanvasCommand>>;
  void ReleaseAll();

  History commandHistory;
  int _historySize;
  std::unique_ptr<RenderTexturePool> rtPool;
  History::iterator activeNode = commandHistory.end();
};

}  // namespace tulvi::game::sketchbook
