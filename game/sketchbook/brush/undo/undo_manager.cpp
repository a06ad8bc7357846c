/*
 * Keeps the steps in a list with an iterator on the active one; undo and redo move it by one and
 * apply the step it lands on. Recording draws a texture from the pool, and dropping a step returns
 * it. List iterators survive changes at either end, so the active one stays valid while other
 * steps come and go.
 */
#include "game/sketchbook/brush/undo/undo_manager.h"

#include "engine/core/log.h"

namespace tulvi::game::sketchbook {

UndoManager::UndoManager(int historySize, const engine::RenderTextureDescriptor& descriptor)
    : _historySize(historySize), rtPool(std::make_unique<RenderTexturePool>(historySize, descriptor)) {}

UndoManager::~UndoManager() {
  // Members are destroyed in reverse order, the pool before the history, so the snapshots must
  // return their textures here.
  ReleaseAll();
}

void UndoManager::ReleaseAll() {
  for (auto& command : commandHistory) command->Release();
  commandHistory.clear();
  activeNode = commandHistory.end();
}

void UndoManager::Reinit(const engine::RenderTextureDescriptor& descriptor) {
  // Must precede the new pool, or textures of the old description would be returned to it.
  ReleaseAll();
  rtPool = std::make_unique<RenderTexturePool>(_historySize, descriptor);
}

void UndoManager::AddNewCommandToHistory(std::unique_ptr<ICanvasCommand> command) {
  if (!command) return;
  RemoveAllSnapshotAfterActive();
  commandHistory.push_back(std::move(command));
  activeNode = std::prev(commandHistory.end());
}

void UndoManager::RecordAndAddNewCommand(std::unique_ptr<ICanvasCommand> command) {
  if (!command) return;
  RemoveAllSnapshotAfterActive();
  // The command is not in the list yet, so trimming during Record can neither count nor drop it.
  command->Record();
  AddNewCommandToHistory(std::move(command));
}

bool UndoManager::HasUndo() const {
  // The first step is the state to fall back to, not something to undo: a single step gives false.
  return activeNode != commandHistory.end() && activeNode != commandHistory.begin();
}

bool UndoManager::HasRedo() const {
  return activeNode != commandHistory.end() && std::next(activeNode) != commandHistory.end();
}

void UndoManager::Undo() {
  if (!HasUndo()) {
    engine::Log::Warning("don't have undo");
    return;
  }
  --activeNode;
  (*activeNode)->Apply();
}

void UndoManager::Redo() {
  if (!HasRedo()) {
    engine::Log::Warning("don't have redo");
    return;
  }
  ++activeNode;
  (*activeNode)->Apply();
}

bool UndoManager::IsCurrentCommandClearCanvas() const {
  return activeNode != commandHistory.end() && dynamic_cast<ClearCanvasCommand*>(activeNode->get());
}

engine::RenderTexturePtr UndoManager::FetchRenderTexture() {
  if (!rtPool->HasItems()) ClearPreviousSnapshotCommandToFitHistorySize();
  return rtPool->Fetch();
}

void UndoManager::ReleaseRenderTexture(engine::RenderTexturePtr texture) {
  rtPool->Release(std::move(texture));
}

void UndoManager::RemoveAllSnapshotAfterActive() {
  // No active step means an empty list, where std::prev would be invalid.
  if (activeNode == commandHistory.end()) return;
  while (std::prev(commandHistory.end()) != activeNode) {
    commandHistory.back()->Release();
    commandHistory.pop_back();
  }
}

void UndoManager::ClearPreviousSnapshotCommandToFitHistorySize() {
  int snapshots = 0;
  History::iterator last = commandHistory.end();
  for (auto it = commandHistory.end(); it != commandHistory.begin();) {
    --it;
    // Counts from the newest end. With a history size of 3 and clear, S1, S2, S3, the third
    // snapshot is S1: clear and S1 go, freeing one texture. With fewer snapshots nothing is
    // dropped, and Fetch makes an extra texture.
    if (dynamic_cast<SnapshotCommand*>(it->get()) && ++snapshots == _historySize) {
      last = it;
      break;
    }
  }
  if (last == commandHistory.end()) return;
  // Everything up to and including that snapshot goes, except the step the canvas shows.
  const History::iterator end = std::next(last);
  // With a history size of 1 the only snapshot may be the active step; the loop then stops at
  // once.
  while (commandHistory.begin() != end && commandHistory.begin() != activeNode) {
    commandHistory.front()->Release();
    commandHistory.pop_front();
  }
}

}  // namespace tulvi::game::sketchbook
