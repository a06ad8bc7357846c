#pragma once
// JigsawPuzzle: the board. Init cuts the picture of a JigsawData cut into pieces with a spot for each on
// the board; Play feeds the pieces in random order to the side-bar holders. The child presses a holder,
// drags its piece and lets go: a piece whose centre lies in its own spot's cell snaps in, otherwise it
// flies back to its holder (an empty wrong cell flashes). A tap on a holder chooses its piece instead, and
// a tap on the board then drops the chosen piece at the tapped cell as a release there would. Completed
// rows and columns are celebrated; the last piece ends the puzzle by fading the pieces into the whole
// picture. Everything that happens is told through actionEvent, correctEvent and bingoEvent.
//
//   board->Init(0.3f, data, 1, picture);  // then Play(); Clear() before building another board
//
// The scene builder fills the references; main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"
#include "game/jigsaw/jigsaw_data.h"

namespace tulvi::engine {
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::input {
class UserInput;
}

namespace tulvi::game::jigsaw {

class JigsawHolder;
class JigsawPiece;
class JigsawSpot;

enum class EPuzzleEvent : int32_t {
  Touch = 0,
  Cancel = 1,
  Correct = 2,
  Wrong = 3,
  Question = 4,  // never raised by the board
  BingoLine1 = 5,
  BingoLine2 = 6,
  Success = 7,
};

class JigsawPuzzle : public engine::Component {
 public:
  static constexpr float LINE_SCALE = 1.05f;
  static constexpr float LINE_SCALE_SECONDS = 0.15f;
  static constexpr float WHITE_DIM_ALPHA = 0.7f;
  // A press and release closer together than this (world units, about a dozen pixels) is a tap.
  static constexpr float TAP_SLOP = 0.12f;

  engine::Ref<engine::SpriteRenderer> boardImage;
  engine::Ref<engine::SpriteRenderer> whiteDim;
  engine::Ref<engine::SpriteRenderer> puzzleLine;
  engine::Ref<engine::Transform> boardRoot;
  engine::Ref<engine::Transform> pieceRoot;
  engine::Ref<engine::Transform> correctSpotRoot;
  engine::Ref<engine::Transform> scaleRoot;
  std::vector<engine::Ref<JigsawHolder>> sidebarHolders;
  // The board's touch area, for taps that place the chosen piece.
  engine::Ref<input::UserInput> boardInput;
  std::string pieceTemplate;
  std::string spotTemplate;

  engine::Event<EPuzzleEvent> actionEvent;
  // A piece was placed (not the last): the spot's position.
  engine::Event<engine::Vector3> correctEvent;
  // A row or a column was completed: its spots' positions (a column top to bottom, a row left to right).
  engine::Event<std::vector<engine::Vector3>> bingoEvent;

  // Builds the board of the cut for picture (a board built before is cleared first). False, with a log,
  // when the cut cannot be played; the board stays empty then.
  bool Init(float sideScale, const JigsawDataPtr& data, float baseScale, const engine::SpritePtr& picture);
  // Fills the side bar.
  void Play();
  // The picture under the spots: shown (faded by the white veil) or hidden.
  void ShowHint(bool show);
  // Removes every piece and spot, ends every flight, flash, glow and celebration; nothing is held after.
  void Clear();

  // --- State, for the game flow and tests ---
  int SuccessCount() const { return _successCount; }
  int PiecesCount() const { return static_cast<int>(_correctSpotList.size()); }
  bool IsPieceTransition() const { return _pieceTransition; }
  JigsawPiece* PickPiece() const;
  JigsawHolder* ChosenHolder() const;
  const JigsawDataPtr& Data() const { return _data; }
  JigsawSpot* Spot(int index) const;
  // Pieces not handed to a holder yet, in list order.
  std::vector<JigsawPiece*> PieceList() const;
  bool IsCellFilled(int row, int column) const;
  // World centre of the board picture.
  engine::Vector3 BoardCentre() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::TweenId Tweens() const { return static_cast<const void*>(this); }
  void CreatePiece(int i, const engine::SpritePtr& picture, engine::Vector2 offset);
  void CreateSpot(int i, engine::Vector2 offset);
  void FillSidebar();

  void OnHolderPress(JigsawHolder* holder);
  void OnHolderRelease(JigsawHolder* holder);
  void OnBoardPress();
  void OnBoardRelease(input::UserInput* input);
  // The pointer of the press held now (world, z 0).
  engine::Vector3 Pointer() const;
  void TrackTravel(engine::Vector3 pointer);
  void ChooseTapped(JigsawHolder& holder, JigsawPiece& piece);
  void PlaceChosenAt(engine::Vector3 point);

  void Drop(engine::Vector3 position);
  void ReturnHeld(JigsawHolder& holder, JigsawPiece& piece);
  void PlacementStep(JigsawSpot& spot);
  std::vector<JigsawSpot*> ColumnSpots(int column) const;
  std::vector<JigsawSpot*> RowSpots(int row) const;
  bool IsColumnComplete(int column) const;
  bool IsRowComplete(int row) const;
  void CelebrateLines(const std::vector<JigsawSpot*>& column, const std::vector<JigsawSpot*>& row);
  void FinishLineCelebration();
  void CelebrateBoard();
  engine::Task CEnding();

  JigsawDataPtr _data;
  std::vector<engine::Ref<JigsawPiece>> _pieceList;
  std::vector<engine::Ref<JigsawSpot>> _correctSpotList;
  engine::Ref<JigsawPiece> _pickPiece;
  engine::Vector3 _pickOffset{0, 0, 0};
  float _baseScale = 1;
  bool _pieceTransition = false;
  int _successCount = 0;
  std::vector<std::vector<bool>> _puzzleState;

  // The press that holds the piece: its holder, whether the finger is still down, how far it went, and
  // whether that holder's piece was the chosen one.
  engine::Ref<JigsawHolder> _pickHolder;
  bool _dragging = false;
  bool _pickWasChosen = false;
  engine::Vector3 _pressPoint{0, 0, 0};
  float _travel = 0;
  engine::Ref<JigsawHolder> _chosenHolder;
  engine::Vector3 _boardPressPoint{0, 0, 0};
  float _boardTravel = 0;

  std::vector<engine::Ref<JigsawPiece>> _celebrated;  // under scaleRoot while a line is celebrated
  engine::Sequence _lineCelebration;
  engine::CoroutineHandle _cEnding;
  std::vector<engine::Connection> _connections;
};

}  // namespace tulvi::game::jigsaw
