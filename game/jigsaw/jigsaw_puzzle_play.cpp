// JigsawPuzzle: taking, dragging, choosing and dropping pieces, the placement step with its lines, and
// the ending.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/game_data.h"
#include "game/input/input_manager.h"
#include "game/input/user_input.h"
#include "game/jigsaw/jigsaw_holder.h"
#include "game/jigsaw/jigsaw_piece.h"
#include "game/jigsaw/jigsaw_puzzle.h"
#include "game/jigsaw/jigsaw_spot.h"

namespace tulvi::game::jigsaw {

using common::GameData;
using engine::Vector3;

namespace {

// Ignores z, so a difference in depth between pointer and piece adds nothing: (0, 0, 5) to (3, 4,
// 0) gives 5.
float Distance2d(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool Holds(const input::UserInput* input) {
  auto* manager = input::InputManager::InstanceIfExists();
  return input && manager && manager->InputTarget() == input;
}

}  // namespace

Vector3 JigsawPuzzle::Pointer() const {
  return input::InputManager::Instance()->GetInputWorldPosition();
}

// Keeps the farthest distance from the press point, not the current one: a finger that goes 2
// units out and comes back still has _travel 2.
void JigsawPuzzle::TrackTravel(Vector3 pointer) {
  _travel = std::max(_travel, Distance2d(pointer, _pressPoint));
}

void JigsawPuzzle::OnHolderPress(JigsawHolder* holder) {
  // One piece at a time: a second press while one is held or flying would leave a piece nobody returns.
  if (_pieceTransition || _pickPiece || !holder->IsReady()) return;
  actionEvent.Invoke(EPuzzleEvent::Touch);
  // Remembered before the choice is cleared, because the release needs it: a tap on an unchosen
  // piece chooses it, a tap on the chosen one sends it home.
  _pickWasChosen = _chosenHolder == holder;
  if (_pickWasChosen) _chosenHolder.Reset();
  JigsawPiece* piece = holder->GetPiece(Tweens());
  if (!piece) return;
  _pickPiece = piece;
  _pickHolder = holder;
  _dragging = true;
  _pressPoint = Pointer();
  _travel = 0;
  // Keeps the gap between piece and finger, so the piece does not jump on the press. Piece at x 2,
  // press at 1.5: with the pointer at 4 the piece stands at 4.5.
  _pickOffset = piece->GetTransform()->Position() - _pressPoint;
}

void JigsawPuzzle::Update() {
  JigsawHolder* holder = _pickHolder.Get();
  if (_dragging && holder) {
    if (!Holds(holder->input.Get())) {
      // The press went away without a release (its input was switched off): the piece goes home.
      _dragging = false;
      if (JigsawPiece* piece = _pickPiece.Get()) ReturnHeld(*holder, *piece);
      actionEvent.Invoke(EPuzzleEvent::Cancel);
      return;
    }
    const Vector3 pointer = Pointer();
    TrackTravel(pointer);
    if (JigsawPiece* piece = _pickPiece.Get()) piece->GetTransform()->SetPosition(pointer + _pickOffset);
  }
  // Sampled while the press lasts, because the release knows just its end point: a swipe that ends
  // where it began would otherwise pass for a tap.
  if (input::UserInput* board = boardInput.Get(); Holds(board)) {
    _boardTravel = std::max(_boardTravel, Distance2d(Pointer(), _boardPressPoint));
  }
}

// Ignored for another holder, or when Update has already ended the drag and sent the piece home.
// Travel above TAP_SLOP is a drop; travel up to and including it is a tap.
void JigsawPuzzle::OnHolderRelease(JigsawHolder* holder) {
  if (!_dragging || holder != _pickHolder.Get()) return;
  _dragging = false;
  JigsawPiece* piece = _pickPiece.Get();
  if (!piece) return;
  // The finger may lift in the frame of its last move: the piece goes where it was let go.
  const Vector3 released = input::InputManager::Instance()->ReleasePosition();
  TrackTravel(released);
  piece->GetTransform()->SetPosition(released + _pickOffset);
  if (_travel > TAP_SLOP) {
    Drop(piece->GetTransform()->Position());
    return;
  }
  if (_pickWasChosen) {
    // A tap on the chosen piece: no longer chosen, it goes back like any piece.
    ReturnHeld(*holder, *piece);
    return;
  }
  ChooseTapped(*holder, *piece);
}

// One holder stays chosen at a time, so an earlier one is released first. The pick is cleared
// because OnHolderPress and PlaceChosenAt both refuse while _pickPiece is set.
void JigsawPuzzle::ChooseTapped(JigsawHolder& holder, JigsawPiece& piece) {
  if (JigsawHolder* before = _chosenHolder.Get(); before && before != &holder) before->Unchoose(Tweens());
  _pickPiece.Reset();
  _pickHolder.Reset();
  holder.Choose(piece, Tweens());
  _chosenHolder = &holder;
}

void JigsawPuzzle::OnBoardPress() {
  _boardPressPoint = Pointer();
  _boardTravel = 0;
}

void JigsawPuzzle::OnBoardRelease(input::UserInput* input) {
  const Vector3 released = input::InputManager::Instance()->ReleasePosition();
  _boardTravel = std::max(_boardTravel, Distance2d(released, _boardPressPoint));
  if (!input->IsEnter() || _boardTravel > TAP_SLOP) return;
  PlaceChosenAt(_boardPressPoint);
}

void JigsawPuzzle::PlaceChosenAt(Vector3 point) {
  JigsawHolder* holder = _chosenHolder.Get();
  if (!holder || _pickPiece || _pieceTransition || !holder->IsReady()) return;
  _chosenHolder.Reset();
  JigsawPiece* piece = holder->GetPiece(Tweens());
  if (!piece) return;
  _pickPiece = piece;
  _pickHolder = holder;
  // Blocks presses and further board taps during the flight. The pick stays set, because Drop
  // reads the piece and its holder from it.
  _pieceTransition = true;
  point.z = piece->GetTransform()->Position().z;
  engine::Ref<JigsawPuzzle> self(this);
  // The chosen piece flies to the tapped point, then lands as if let go there.
  engine::DOMove(*piece->GetTransform(), point, GameData::GameConstants::StickerReturnDuration)
      .SetEase(engine::EEase::OutQuad)
      .SetId(Tweens())
      .OnComplete([self, point] {
        if (JigsawPuzzle* board = self.Get()) board->Drop(point);
      });
}

// Common end of a drag and of a tapped placement. The pick moves into locals and is cleared at
// once; from here _pieceTransition holds off the next move.
void JigsawPuzzle::Drop(Vector3 position) {
  JigsawPiece* piece = _pickPiece.Get();
  JigsawHolder* holder = _pickHolder.Get();
  _pickPiece.Reset();
  _pickHolder.Reset();
  if (!piece || !holder) {
    _pieceTransition = false;
    return;
  }
  _pieceTransition = true;
  JigsawSpot* spot = nullptr;
  for (const engine::Ref<JigsawSpot>& ref : _correctSpotList) {
    if (JigsawSpot* s = ref.Get(); s && s->Contains({position.x, position.y})) {
      spot = s;
      break;
    }
  }
  engine::Ref<JigsawPuzzle> self(this);
  // The count rises before the landing animation, but the placement events wait for PlacementStep,
  // which runs once the piece has settled.
  if (spot && spot->index == piece->index) {
    ++_successCount;
    engine::Ref<JigsawSpot> landed(spot);
    spot->Correct(*piece, GameData::GameConstants::StickerAttachDuration, Tweens(), [self, landed] {
      JigsawPuzzle* board = self.Get();
      JigsawSpot* s = landed.Get();
      if (board && s) board->PlacementStep(*s);
    });
    return;
  }
  // A drop on a filled spot or outside all spots is no mistake: it reports Cancel and the piece
  // goes home. Wrong is kept for an unfilled spot of another piece.
  const bool wrong = spot && !spot->IsDone;
  if (wrong) {
    spot->Wrong(Tweens(), [self] {
      if (JigsawPuzzle* board = self.Get()) board->_pieceTransition = false;
    });
  }
  actionEvent.Invoke(wrong ? EPuzzleEvent::Wrong : EPuzzleEvent::Cancel);
  ReturnHeld(*holder, *piece);
}

// Sends a piece home after a lost press, a tap on the chosen piece or a failed drop. The holder's
// callback clears _pieceTransition when the piece is back.
void JigsawPuzzle::ReturnHeld(JigsawHolder& holder, JigsawPiece& piece) {
  _pickPiece.Reset();
  _pickHolder.Reset();
  _pieceTransition = true;
  engine::Ref<JigsawPuzzle> self(this);
  holder.SetPiece(piece, Tweens(), [self] {
    if (JigsawPuzzle* board = self.Get()) board->_pieceTransition = false;
  });
}

void JigsawPuzzle::PlacementStep(JigsawSpot& spot) {
  _pieceTransition = false;
  // The last piece reports Success alone: no correctEvent, no bingo lines and no refill of the
  // side bar, even though it also completes a row and a column.
  if (_successCount == PiecesCount()) {
    actionEvent.Invoke(EPuzzleEvent::Success);
    CelebrateBoard();
    _cEnding.Stop();
    _cEnding = StartCoroutine(CEnding());
    return;
  }
  correctEvent.Invoke(spot.GetTransform()->Position());
  const int columns = _data->Columns();
  // Spots are numbered row by row: with 3 columns, index 7 is column 1 (7 % 3) of row 2 (7 / 3).
  const int column = spot.index % columns, row = spot.index / columns;
  _puzzleState[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
  const bool columnDone = IsColumnComplete(column), rowDone = IsRowComplete(row);
  const int lines = static_cast<int>(columnDone) + static_cast<int>(rowDone);
  if (lines == 0) {
    actionEvent.Invoke(EPuzzleEvent::Correct);
  } else {
    CelebrateLines(columnDone ? ColumnSpots(column) : std::vector<JigsawSpot*>{},
                   rowDone ? RowSpots(row) : std::vector<JigsawSpot*>{});
    actionEvent.Invoke(lines == 1 ? EPuzzleEvent::BingoLine1 : EPuzzleEvent::BingoLine2);
  }
  FillSidebar();
}

// Steps by the column count: column 1 of a board with 3 columns and 2 rows gives spots 1 and 4.
// Row 1 of the same board gives 3, 4 and 5.
std::vector<JigsawSpot*> JigsawPuzzle::ColumnSpots(int column) const {
  std::vector<JigsawSpot*> spots;
  for (int r = 0; r < _data->Rows(); ++r) spots.push_back(Spot(column + r * _data->Columns()));
  return spots;
}

std::vector<JigsawSpot*> JigsawPuzzle::RowSpots(int row) const {
  std::vector<JigsawSpot*> spots;
  for (int c = 0; c < _data->Columns(); ++c) spots.push_back(Spot(c + row * _data->Columns()));
  return spots;
}

bool JigsawPuzzle::IsColumnComplete(int column) const {
  for (int r = 0; r < _data->Rows(); ++r)
    if (!IsCellFilled(r, column)) return false;
  return true;
}

bool JigsawPuzzle::IsRowComplete(int row) const {
  for (int c = 0; c < _data->Columns(); ++c)
    if (!IsCellFilled(row, c)) return false;
  return true;
}

void JigsawPuzzle::CelebrateLines(const std::vector<JigsawSpot*>& column,
                                  const std::vector<JigsawSpot*>& row) {
  std::vector<JigsawSpot*> all;
  for (const std::vector<JigsawSpot*>* line : {&column, &row}) {
    if (line->empty()) continue;
    std::vector<Vector3> positions;
    for (JigsawSpot* spot : *line) {
      if (!spot) continue;
      positions.push_back(spot->GetTransform()->Position());
      // The spot where a column and a row cross is in both lines. It is kept once here, or its
      // piece would weigh double in the centre; bingoEvent still gets it with each line.
      if (std::find(all.begin(), all.end(), spot) == all.end()) all.push_back(spot);
    }
    bingoEvent.Invoke(positions);
  }
  // A line still swelling keeps its pieces under the scale root: it ends first, or they would move.
  FinishLineCelebration();
  engine::Transform* root = scaleRoot.Get();
  Vector3 centre{0, 0, 0};
  std::vector<JigsawPiece*> pieces;
  for (JigsawSpot* spot : all) {
    JigsawPiece* piece = spot->CorrectPiece.Get();
    if (!piece) continue;
    piece->PlayLineEffect();
    pieces.push_back(piece);
    centre += piece->GetTransform()->Position();
  }
  if (!root || pieces.empty()) return;
  // The root moves to the mean position before the pieces are attached: moved afterwards, it would
  // carry them along. The swell then grows from the middle of the lines.
  root->SetPosition(centre / static_cast<float>(pieces.size()));
  for (JigsawPiece* piece : pieces) {
    piece->GetTransform()->SetParent(root, true);
    _celebrated.emplace_back(piece);
  }
  engine::Ref<JigsawPuzzle> self(this);
  _lineCelebration = engine::TweenManager::Default()
                         .NewSequence()
                         .Append(engine::DOScale(*root, LINE_SCALE, LINE_SCALE_SECONDS))
                         .Append(engine::DOScale(*root, 1.0f, LINE_SCALE_SECONDS))
                         .SetId(Tweens())
                         .OnComplete([self] {
                           if (JigsawPuzzle* board = self.Get()) board->FinishLineCelebration();
                         });
}

// Runs at the end of the swell, and early when another celebration starts; with no pieces attached
// it merely resets the scale. The scale returns to 1 before the pieces change parent, so an
// interrupted swell does not stay in their size.
void JigsawPuzzle::FinishLineCelebration() {
  _lineCelebration.Kill();
  if (engine::Transform* root = scaleRoot.Get()) root->SetLocalScale({1, 1, 1});
  for (const engine::Ref<JigsawPiece>& ref : _celebrated) {
    if (JigsawPiece* piece = ref.Get()) piece->GetTransform()->SetParent(pieceRoot.Get(), true);
  }
  _celebrated.clear();
}

// Scales pieceRoot as a whole, so pieces still under scaleRoot from a line must come back first or
// they would be left out.
void JigsawPuzzle::CelebrateBoard() {
  FinishLineCelebration();
  for (const engine::Ref<JigsawSpot>& spot : _correctSpotList) {
    if (JigsawPiece* piece = spot ? spot->CorrectPiece.Get() : nullptr) piece->PlayLineEffect();
  }
  engine::Transform* root = pieceRoot.Get();
  if (!root) return;
  engine::TweenManager::Default()
      .NewSequence()
      .Append(engine::DOScale(*root, LINE_SCALE, LINE_SCALE_SECONDS))
      .Append(engine::DOScale(*root, 1.0f, LINE_SCALE_SECONDS))
      .SetId(Tweens());
}

// Clears the dim and the cutting lines and gives the board image its untinted colours before the
// pieces fade, so that image is what remains in view.
engine::Task JigsawPuzzle::CEnding() {
  co_await engine::WaitForEndOfFrame();
  if (engine::SpriteRenderer* dim = whiteDim.Get()) dim->SetAlpha(0);
  if (engine::SpriteRenderer* line = puzzleLine.Get()) line->SetAlpha(0);
  if (engine::SpriteRenderer* board = boardImage.Get()) board->SetColor(engine::Color::White());
  for (const engine::Ref<JigsawSpot>& spot : _correctSpotList) {
    if (JigsawPiece* piece = spot ? spot->CorrectPiece.Get() : nullptr)
      piece->FadeOut(GameData::GameConstants::FadeUITime);
  }
}

}  // namespace tulvi::game::jigsaw
