// Faults the board guards against: cuts of one row or one column, cuts with too few shapes, a second
// pick-up while a piece is held, a press that goes away without a release, a line celebrated while
// another still swells, and a rebuild in the middle of any flight.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/input/user_input.h"
#include "tests/game/jigsaw/jigsaw_fixture.h"

namespace tulvi::game::jigsaw::testing {
namespace {

using E = EPuzzleEvent;

// An opaque cell-sized shape for each piece of a columns x rows cut of the 840 x 600 picture.
JigsawDataPtr PlainCut(int columns, int rows, int shapes) {
  auto data = std::make_shared<JigsawData>();
  data->name = "PlainCut";
  data->puzzleImgPixelSize = {840, 600};
  data->piecesCount = {columns, rows};
  const int w = 840 / columns, h = 600 / rows;
  auto texture = std::make_shared<engine::Texture2D>(w, h, engine::Color32{255, 255, 255, 255});
  auto shape = engine::Sprite::Create(texture);
  for (int i = 0; i < shapes; ++i) {
    data->piecesMask.push_back(shape);
    data->piecesBorder.push_back(shape);
  }
  return data;
}

class BoardFaultsTest : public JigsawFixture {
 public:
  // Pieces under the piece root and the line root: exactly the board's, nothing left over.
  static int LoosePieces() { return Board()->pieceRoot->ChildCount() + Board()->scaleRoot->ChildCount(); }
};

TEST_F(BoardFaultsTest, CutsOfOneRowOrOneColumnHaveOneCellDropAreasAndCanBeSolved) {
  for (auto [columns, rows] : {std::pair{3, 1}, std::pair{1, 3}}) {
    SCOPED_TRACE(::testing::Message() << columns << " x " << rows);
    Open({});
    ASSERT_TRUE(Board()->Init(0.3f, PlainCut(columns, rows, 3), 1, Board()->boardImage->sprite()));
    Board()->Play();
    Settle();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(Board()->Spot(i)->box2D->size.x, 8.4f / static_cast<float>(columns), 1e-4f);
      EXPECT_NEAR(Board()->Spot(i)->box2D->size.y, 6.0f / static_cast<float>(rows), 1e-4f);
    }
    journal.Clear();
    SolveAll();
  }
}

TEST_F(BoardFaultsTest, ACutWithFewerShapesThanPiecesIsRefusedAndLeavesAnEmptyBoard) {
  Open({});
  struct Case {
    const char* what;
    int masks, borders;
  };
  for (const Case& c : {Case{"five masks", 5, 6}, Case{"five borders", 6, 5}}) {
    SCOPED_TRACE(c.what);
    JigsawDataPtr data = PlainCut(3, 2, 6);
    data->piecesMask.resize(static_cast<size_t>(c.masks));
    data->piecesBorder.resize(static_cast<size_t>(c.borders));
    engine::LogCapture log;
    EXPECT_FALSE(Board()->Init(0.3f, data, 1, Board()->boardImage->sprite()));
    EXPECT_TRUE(log.ContainsFragment("6 pieces but")) << "the refusal is logged";
    Board()->Play();
    EXPECT_EQ(Board()->PiecesCount(), 0);
    EXPECT_EQ(LoosePieces(), 0);
    for (const engine::Ref<JigsawHolder>& holder : Board()->sidebarHolders)
      EXPECT_EQ(holder->Piece(), nullptr);
    journal.Clear();
    FingerDrag(HolderPoint(0), {500, 300});
    EXPECT_TRUE(journal.events.empty());
  }
}

TEST_F(BoardFaultsTest, ASecondPickUpWhileAPieceIsHeldIsIgnored) {
  Open({});
  const int a = HolderOf(0), b = HolderOf(1);
  Down(0, HolderPoint(a));
  MoveTo(0, HolderPoint(a) + Vector2{-60, 0});
  JigsawPiece* held = Board()->PickPiece();
  ASSERT_NE(held, nullptr);
  // However a second press reached holder b, it takes nothing.
  input::UserInput* other = Holder(b)->input.Get();
  other->onPress.Invoke(other);
  EXPECT_EQ(Board()->PickPiece(), held);
  EXPECT_TRUE(Holder(b)->IsReady());
  other->onRelease.Invoke(other);
  MoveTo(0, SpotPoint(0));
  Up(0, SpotPoint(0));
  Settle();
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Correct}));
  EXPECT_EQ(LoosePieces(), Board()->PiecesCount());
  SolveAll();
}

TEST_F(BoardFaultsTest, APressThatGoesAwayWithoutAReleaseSendsThePieceHome) {
  Open({});
  const int a = HolderOf(2);
  Down(0, HolderPoint(a));
  MoveTo(0, SpotPoint(2));
  ASSERT_NE(Board()->PickPiece(), nullptr);
  // The holder stops taking touches while the finger is down: InputManager drops the press silently.
  Holder(a)->input->SetEnabled(false);
  h().RunFrames(1);
  EXPECT_EQ(Board()->PickPiece(), nullptr);
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Cancel}));
  Up(0, SpotPoint(2));
  Settle();
  EXPECT_EQ(HolderOf(2), a);
  EXPECT_FALSE(Board()->Spot(2)->IsDone);
  Holder(a)->input->SetEnabled(true);
  SolveAll();
}

TEST_F(BoardFaultsTest, ALineCelebratedWhileAnotherStillSwellsLeavesEveryPieceOnItsSpot) {
  Open({});  // 3 x 2
  Place(0);
  Place(4);
  // Piece 3 completes column 0; piece 1 completes column 1 while column 0 still swells (0.3 s).
  FingerDrag(HolderPoint(HolderOf(3)), SpotPoint(3));
  h().RunSeconds(0.17);
  ASSERT_EQ(journal.events.back(), E::BingoLine1);
  ASSERT_GT(Board()->scaleRoot->ChildCount(), 0);
  FingerDrag(HolderPoint(HolderOf(1)), SpotPoint(1));
  h().RunSeconds(0.17);
  ASSERT_EQ(journal.lines.size(), 2u);
  h().RunSeconds(1);
  for (int i : {0, 1, 3, 4}) {
    JigsawPiece* piece = Board()->Spot(i)->CorrectPiece.Get();
    EXPECT_EQ(piece->GetTransform()->Parent(), Board()->pieceRoot.Get()) << i;
    EXPECT_NEAR(Pixel(piece->GetTransform()->Position()).x, SpotPoint(i).x, 0.01f) << i;
    EXPECT_NEAR(Pixel(piece->GetTransform()->Position()).y, SpotPoint(i).y, 0.01f) << i;
    EXPECT_NEAR(piece->GetTransform()->LocalScale().x, 1, 1e-4f) << i;
  }
  EXPECT_NEAR(Board()->scaleRoot->LocalScale().x, 1, 1e-4f);
}

TEST_F(BoardFaultsTest, AHolderStillGrowingItsNewPieceKeepsIt) {
  Open({.pieceCount = 2});  // 16 pieces, 8 waiting
  const int a = HolderOf(Holder(0)->Piece()->index);
  FingerDrag(HolderPoint(a), SpotPoint(Holder(a)->Piece()->index), 1);
  h().RunSeconds(0.17);
  ASSERT_TRUE(Holder(a)->IsAnimating()) << "holder a grows its next piece";
  // A quick second placement lands while holder a is still growing its piece.
  const int b = 1;
  FingerDrag(HolderPoint(b), SpotPoint(Holder(b)->Piece()->index), 1);
  h().RunSeconds(0.17);
  ASSERT_EQ(Board()->SuccessCount(), 2);
  // Every piece is somewhere a child can reach: on its spot, in a holder or waiting.
  std::vector<int> seen;
  for (int i = 0; i < 16; ++i)
    if (Board()->Spot(i)->IsDone) seen.push_back(i);
  for (const engine::Ref<JigsawHolder>& holder : Board()->sidebarHolders)
    if (holder->Piece()) seen.push_back(holder->Piece()->index);
  for (JigsawPiece* piece : Board()->PieceList()) seen.push_back(piece->index);
  std::sort(seen.begin(), seen.end());
  std::vector<int> all(16);
  for (int i = 0; i < 16; ++i) all[static_cast<size_t>(i)] = i;
  EXPECT_EQ(seen, all);
  SolveAll();
}

TEST_F(BoardFaultsTest, RebuildingDuringAnyFlightLeavesALiveBoard) {
  struct Case {
    const char* what;
    void (*start)(BoardFaultsTest&);
    bool fingerDown = false;
  };
  const Case cases[] = {
      {"a wrong piece flying home",
       [](BoardFaultsTest& t) {
         t.FingerDrag(t.HolderPoint(t.HolderOf(0)), t.SpotPoint(1));
         t.h().RunFrames(3);
       }},
      {"a piece landing",
       [](BoardFaultsTest& t) {
         t.FingerDrag(t.HolderPoint(t.HolderOf(0)), t.SpotPoint(0));
         t.h().RunFrames(2);
       }},
      {"a chosen piece flying to the tapped cell",
       [](BoardFaultsTest& t) {
         t.FingerTap(t.HolderPoint(t.HolderOf(0)));
         t.h().RunSeconds(0.2);
         t.FingerTap(t.SpotPoint(0));
         t.h().RunFrames(2);
       }},
      {"a line swelling",
       [](BoardFaultsTest& t) {
         t.Place(0);
         t.FingerDrag(t.HolderPoint(t.HolderOf(3)), t.SpotPoint(3));
         t.h().RunSeconds(0.2);
       }},
      {"a piece held under the finger",
       [](BoardFaultsTest& t) {
         t.Down(0, t.HolderPoint(t.HolderOf(0)));
         t.MoveTo(0, {600, 300});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({});
    c.start(*this);
    // The count changes to nine pieces: the board is built again from nothing.
    Game()->OnClosePopup(EPuzzleCount::Piece9);
    EXPECT_FALSE(Board()->IsPieceTransition());
    EXPECT_EQ(Board()->PickPiece(), nullptr);
    if (c.fingerDown) Up(0, {600, 300});
    h().RunSeconds(1);
    EXPECT_EQ(Board()->PiecesCount(), 9);
    EXPECT_EQ(Board()->SuccessCount(), 0);
    EXPECT_EQ(LoosePieces(), 9);
    EXPECT_NEAR(Board()->pieceRoot->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(Board()->scaleRoot->LocalScale().x, 1, 1e-4f);
    journal.Clear();
    SolveAll();
  }
}

}  // namespace
}  // namespace tulvi::game::jigsaw::testing
