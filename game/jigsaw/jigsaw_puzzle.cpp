// JigsawPuzzle: building and clearing the board, the side bar, the hint picture and the listeners.
#include "game/jigsaw/jigsaw_puzzle.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/input/user_input.h"
#include "game/jigsaw/jigsaw_holder.h"
#include "game/jigsaw/jigsaw_piece.h"
#include "game/jigsaw/jigsaw_spot.h"

namespace tulvi::game::jigsaw {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Clears before it checks the cut, so a refused cut leaves an empty board instead of the previous
// one. Play must follow, since the pieces made here stay inactive until a holder shows them.
bool JigsawPuzzle::Init(float sideScale, const JigsawDataPtr& data, float baseScale,
                        const engine::SpritePtr& picture) {
  Clear();
  if (!data || !data->IsPlayable()) {
    engine::Log::Error("jigsaw board not built: {}", data ? "the cut cannot be played" : "no cut");
    return false;
  }
  // Set before the loop because CreatePiece and CreateSpot read the masks, borders and cell size
  // from _data.
  _data = data;
  _baseScale = baseScale;
  if (engine::SpriteRenderer* board = boardImage.Get()) board->SetSprite(picture);
  if (engine::SpriteRenderer* line = puzzleLine.Get()) {
    line->SetSprite(data->puzzleLine);
    line->SetColor(engine::Color::White());
  }
  if (engine::SpriteRenderer* dim = whiteDim.Get()) dim->SetColor({1, 1, 1, WHITE_DIM_ALPHA});
  // One offset serves both halves of a pair: it shifts the picture inside piece i and places spot
  // i on the board.
  const std::vector<Vector2> offsets = data->Offsets();
  for (int i = 0; i < data->PiecesCount(); ++i) {
    CreatePiece(i, picture, offsets[static_cast<size_t>(i)]);
    CreateSpot(i, offsets[static_cast<size_t>(i)]);
  }
  // One flag for each cell, all false at first; IsCellFilled reads them by row and then column.
  _puzzleState.assign(static_cast<size_t>(data->Rows()),
                      std::vector<bool>(static_cast<size_t>(data->Columns())));
  for (const engine::Ref<JigsawHolder>& holder : sidebarHolders) {
    // Must be done before Play, as InitPiece reads pieceScale when it builds its tweens.
    if (JigsawHolder* h = holder.Get()) h->pieceScale = Vector3(sideScale);
  }
  return true;
}

void JigsawPuzzle::CreatePiece(int i, const engine::SpritePtr& picture, Vector2 offset) {
  GameObject* go = engine::Templates::Instantiate(pieceTemplate, pieceRoot.Get());
  auto* piece = go ? go->GetComponent<JigsawPiece>() : nullptr;
  if (!piece) return;
  go->SetName(fmt::format("piece_{0}", i));
  // Hidden while it waits in _pieceList; JigsawHolder::InitPiece switches it on when the piece is
  // handed over.
  go->SetActive(false);
  piece->Set(i, picture, offset, _data->piecesMask[static_cast<size_t>(i)],
             _data->piecesBorder[static_cast<size_t>(i)]);
  // Creation order does not last here, because FillSidebar shuffles this list; the piece's own
  // index is what identifies it.
  _pieceList.emplace_back(piece);
}

void JigsawPuzzle::CreateSpot(int i, Vector2 offset) {
  GameObject* go = engine::Templates::Instantiate(spotTemplate, correctSpotRoot.Get());
  auto* spot = go ? go->GetComponent<JigsawSpot>() : nullptr;
  if (!spot) return;
  go->SetName(fmt::format("spot_{0}", i));
  spot->Set(i, _data->piecesMask[static_cast<size_t>(i)], _data->CellSize() * _baseScale);
  engine::Transform* t = go->GetTransform();
  t->SetLocalScale({1, 1, 1});
  const Vector3 board = BoardCentre();
  // The offset is scaled and then added to the board's centre: with a centre of (1, 0), a base
  // scale of 0.5 and an offset of (2, -1), the spot lands at (2, -0.5).
  t->SetPosition({board.x + offset.x * _baseScale, board.y + offset.y * _baseScale, 0});
  // Appended in index order, because Spot looks a spot up by its position in this list.
  _correctSpotList.emplace_back(spot);
}

void JigsawPuzzle::Play() {
  FillSidebar();
}

void JigsawPuzzle::FillSidebar() {
  // A forward shuffle of what is left, then each empty holder in order takes the last piece. A holder
  // whose piece is still growing in or flying back keeps it: given another, the first would be lost.
  const int count = static_cast<int>(_pieceList.size());
  // Position i swaps with a random one from i to the end. The last position has nothing left to
  // swap with, so the loop stops before it, and a list of none or one is left alone.
  for (int i = 0; i + 1 < count; ++i) {
    const int j = engine::Random::Range(i, count);
    std::swap(_pieceList[static_cast<size_t>(i)], _pieceList[static_cast<size_t>(j)]);
  }
  bool handed = false;
  for (const engine::Ref<JigsawHolder>& ref : sidebarHolders) {
    JigsawHolder* holder = ref.Get();
    if (!holder || holder->Piece() || _pieceList.empty()) continue;
    JigsawPiece* piece = _pieceList.back().Get();
    // Taking from the back keeps the removal cheap and takes the piece off the list as it is
    // handed over. With six pieces and three empty holders, three pieces stay listed for a later
    // fill.
    _pieceList.pop_back();
    if (!piece) continue;
    holder->InitPiece(*piece, Tweens());
    handed = true;
  }
  // With nothing handed over the side bar has not changed, so there is nothing new to log.
  if (!handed) return;
  std::string pieces;
  for (const engine::Ref<JigsawHolder>& ref : sidebarHolders) {
    const JigsawPiece* piece = ref ? ref->Piece() : nullptr;
    pieces += piece ? fmt::format(" {}", piece->index) : std::string(" -");
  }
  engine::Log::Info("jigsaw side bar:{}", pieces);
}

// Hides by colour and not by deactivating, so the board image keeps its place for BoardCentre to
// read.
void JigsawPuzzle::ShowHint(bool show) {
  if (engine::SpriteRenderer* board = boardImage.Get())
    board->SetColor(show ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
}

void JigsawPuzzle::Clear() {
  // The flights go first, since they work on transforms that are destroyed further down. This id
  // is the one passed to the holders with each hand-over.
  engine::TweenManager::Default().Kill(Tweens());
  _cEnding.Stop();
  _lineCelebration.Kill();
  _celebrated.clear();
  for (const engine::Ref<JigsawHolder>& holder : sidebarHolders) {
    // Also lowers the holder's flags; a holder left animating would not be ready for the next
    // board.
    if (JigsawHolder* h = holder.Get()) h->Clear();
  }
  // Every piece lives under the piece root (or the line being celebrated), every spot under its root.
  for (const engine::Ref<engine::Transform>& root : {pieceRoot, scaleRoot, correctSpotRoot}) {
    if (engine::Transform* t = root.Get()) {
      t->DestroyChildren();
      // The roots outlive the board, so a scale left on one of them would carry over to the next
      // board's pieces.
      t->SetLocalScale({1, 1, 1});
    }
  }
  _pieceList.clear();
  _correctSpotList.clear();
  _puzzleState.clear();
  _pickPiece.Reset();
  _pickHolder.Reset();
  _chosenHolder.Reset();
  _dragging = false;
  _pieceTransition = false;
  _successCount = 0;
}

JigsawPiece* JigsawPuzzle::PickPiece() const {
  return _pickPiece.Get();
}

JigsawHolder* JigsawPuzzle::ChosenHolder() const {
  return _chosenHolder.Get();
}

JigsawSpot* JigsawPuzzle::Spot(int index) const {
  // The upper bound is the number of spots, so an empty board gives null for any index.
  return index >= 0 && index < PiecesCount() ? _correctSpotList[static_cast<size_t>(index)].Get() : nullptr;
}

std::vector<JigsawPiece*> JigsawPuzzle::PieceList() const {
  std::vector<JigsawPiece*> pieces;
  // Entries keep their places, so a piece that no longer exists shows up as null.
  for (const engine::Ref<JigsawPiece>& piece : _pieceList) pieces.push_back(piece.Get());
  return pieces;
}

bool JigsawPuzzle::IsCellFilled(int row, int column) const {
  // After Clear there are no rows, so each cell reads as not filled.
  if (row < 0 || row >= static_cast<int>(_puzzleState.size())) return false;
  const std::vector<bool>& cells = _puzzleState[static_cast<size_t>(row)];
  return column >= 0 && column < static_cast<int>(cells.size()) && cells[static_cast<size_t>(column)];
}

Vector3 JigsawPuzzle::BoardCentre() const {
  const engine::SpriteRenderer* board = boardImage.Get();
  return board ? board->GetTransform()->Position() : GetTransform()->Position();
}

void JigsawPuzzle::OnEnable() {
  // Dropping the old connections first keeps a repeated enable from answering one press twice.
  _connections.clear();
  for (const engine::Ref<JigsawHolder>& ref : sidebarHolders) {
    JigsawHolder* holder = ref.Get();
    input::UserInput* input = holder ? holder->input.Get() : nullptr;
    if (!input) continue;
    // Each listener keeps its own reference to the holder and tests it when the event comes. Only
    // holders listed at this moment are connected; one added later waits for the next enable.
    engine::Ref<JigsawHolder> target = ref;
    _connections.push_back(input->onPress.Connect(this, [this, target](input::UserInput*) {
      if (JigsawHolder* h = target.Get()) OnHolderPress(h);
    }));
    _connections.push_back(input->onRelease.Connect(this, [this, target](input::UserInput*) {
      if (JigsawHolder* h = target.Get()) OnHolderRelease(h);
    }));
  }
  if (input::UserInput* input = boardInput.Get()) {
    _connections.push_back(input->onPress.Connect(this, [this](input::UserInput*) { OnBoardPress(); }));
    _connections.push_back(
        input->onRelease.Connect(this, [this](input::UserInput* released) { OnBoardRelease(released); }));
  }
}

void JigsawPuzzle::OnDisable() {
  _connections.clear();
}

}  // namespace tulvi::game::jigsaw
