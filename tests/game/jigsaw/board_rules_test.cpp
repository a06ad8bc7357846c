// The board's rules, played with fingers on the real scene: where pieces and spots sit, which drops snap,
// flash or go back, the lines, the last piece and the side bar.
#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/jigsaw/jigsaw_fixture.h"

namespace tulvi::game::jigsaw::testing {
namespace {

using E = EPuzzleEvent;

class BoardRulesTest : public JigsawFixture {};

TEST_F(BoardRulesTest, OffsetsAndSpotsOfTheSixAndTheThirtySixPieceCuts) {
  struct Case {
    int count;  // stored piece-count index
    int columns, rows;
  };
  for (const Case& c : {Case{0, 3, 2}, Case{4, 6, 6}}) {
    SCOPED_TRACE(c.columns * c.rows);
    Open({.pieceCount = c.count});
    const JigsawDataPtr& data = Board()->Data();
    ASSERT_EQ(data->Columns(), c.columns);
    ASSERT_EQ(data->Rows(), c.rows);
    const std::vector<Vector2> offsets = data->Offsets();
    ASSERT_EQ(offsets.size(), static_cast<size_t>(c.columns * c.rows));
    const float cw = 8.4f / static_cast<float>(c.columns), ch = 6.0f / static_cast<float>(c.rows);
    // Row-major from the top left: the first piece in the top-left cell, the last in the bottom-right.
    EXPECT_NEAR(offsets.front().x, -4.2f + cw / 2, 1e-4f);
    EXPECT_NEAR(offsets.front().y, 3.0f - ch / 2, 1e-4f);
    EXPECT_NEAR(offsets.back().x, 4.2f - cw / 2, 1e-4f);
    EXPECT_NEAR(offsets.back().y, -3.0f + ch / 2, 1e-4f);
    EXPECT_NEAR(offsets[1].x - offsets[0].x, cw, 1e-4f);
    EXPECT_NEAR(offsets[0].y - offsets[static_cast<size_t>(c.columns)].y, ch, 1e-4f);
    const Vector3 centre = Board()->BoardCentre();
    for (int i = 0; i < Board()->PiecesCount(); ++i) {
      JigsawSpot* spot = Board()->Spot(i);
      ASSERT_NE(spot, nullptr);
      EXPECT_EQ(spot->index, i);
      EXPECT_EQ(spot->GetGameObject()->Name(), "spot_" + std::to_string(i));
      const Vector3 at = spot->GetTransform()->Position();
      EXPECT_NEAR(at.x, centre.x + offsets[static_cast<size_t>(i)].x, 1e-4f);
      EXPECT_NEAR(at.y, centre.y + offsets[static_cast<size_t>(i)].y, 1e-4f);
      EXPECT_NEAR(spot->box2D->size.x, cw, 1e-4f);
      EXPECT_NEAR(spot->box2D->size.y, ch, 1e-4f);
    }
  }
}

TEST_F(BoardRulesTest, ACentreInsideItsOwnCellSnapsEvenWithMostOfTheOutlineOverANeighbour) {
  Open({});
  // Piece 0 (top left) let go near the right edge of its cell: most of it lies over piece 1's cell.
  const Vector2 nearEdge = SpotPoint(0) + Vector2{CellPixels().x * 0.45f, CellPixels().y * 0.4f};
  DragHolderTo(HolderOf(0), nearEdge);
  EXPECT_TRUE(Board()->Spot(0)->IsDone);
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Correct}));
  // It lands on its spot, at full size, at the resting order.
  JigsawPiece* piece = Board()->Spot(0)->CorrectPiece.Get();
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR(Pixel(piece->GetTransform()->Position()).x, SpotPoint(0).x, 0.01f);
  EXPECT_NEAR(piece->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(Board()->SuccessCount(), 1);
}

TEST_F(BoardRulesTest, APieceGoesWhereTheFingerLiftsEvenInTheFrameOfItsLastMove) {
  Open({});
  const int holder = HolderOf(3);
  Down(0, HolderPoint(holder));
  MoveTo(0, {640, 400});
  // The last move and the lift arrive together: no frame sees the finger at the spot before it lifts.
  engine::InputSystem& in = h().GetInput();
  in.PushTouch(0, ETouchPhase::Moved, in.ReferenceToScreen(SpotPoint(3)));
  in.PushTouch(0, ETouchPhase::Ended, in.ReferenceToScreen(SpotPoint(3)));
  Settle();
  EXPECT_TRUE(Board()->Spot(3)->IsDone);
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Correct}));
}

TEST_F(BoardRulesTest, WrongEmptyCellFlashesAndFilledCellOrOutsideTheBoardIsACancel) {
  Open({});
  Place(1);
  journal.Clear();

  struct Case {
    const char* what;
    Vector2 at;
    E event;
    int flashed;  // the spot expected to flash, -1: none
  };
  const Vector2 outside{640, 700};  // below the board, above no holder
  for (const Case& c : {Case{"piece 0 on the empty cell 2", SpotPoint(2) + Vector2{-40, 30}, E::Wrong, 2},
                        Case{"piece 0 on the filled cell 1", SpotPoint(1), E::Cancel, -1},
                        Case{"piece 0 below the board", outside, E::Cancel, -1}}) {
    SCOPED_TRACE(c.what);
    journal.Clear();
    const int holder = HolderOf(0);
    ASSERT_GE(holder, 0);
    FingerDrag(HolderPoint(holder), c.at);
    EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, c.event}));
    for (int i = 0; i < Board()->PiecesCount(); ++i) {
      const engine::Color colour = Board()->Spot(i)->img->color();
      EXPECT_EQ(colour == Board()->Spot(i)->wrongColor, i == c.flashed) << "spot " << i;
    }
    Settle();
    // The piece is back in the holder it came from, resting; the flash is over.
    EXPECT_EQ(HolderOf(0), holder);
    EXPECT_TRUE(Holder(holder)->IsReady());
    EXPECT_NEAR(Pixel(Holder(holder)->Piece()->GetTransform()->Position()).x, HolderPoint(holder).x, 0.01f);
    if (c.flashed >= 0) {
      EXPECT_EQ(Board()->Spot(c.flashed)->img->color(), Board()->Spot(c.flashed)->defaultColor);
    }
    EXPECT_FALSE(Board()->IsPieceTransition());
    EXPECT_FALSE(Board()->Spot(0)->IsDone);
  }
}

TEST_F(BoardRulesTest, ARowThatAlsoCompletesItsColumnGivesTwoLinesAndBingoLine2) {
  Open({});  // 3 x 2
  for (int piece : {1, 2, 3}) Place(piece);
  EXPECT_EQ(journal.events,
            (std::vector<E>{E::Touch, E::Correct, E::Touch, E::Correct, E::Touch, E::Correct}));
  EXPECT_TRUE(journal.lines.empty());
  journal.Clear();

  Place(0);  // completes row 0 (0, 1, 2) and column 0 (0, 3)
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::BingoLine2}));
  ASSERT_EQ(journal.lines.size(), 2u);
  auto spots = [](std::vector<int> indexes) {
    std::vector<Vector3> at;
    for (int i : indexes) at.push_back(Board()->Spot(i)->GetTransform()->Position());
    return at;
  };
  EXPECT_EQ(journal.lines[0], spots({0, 3})) << "the column first, top to bottom";
  EXPECT_EQ(journal.lines[1], spots({0, 1, 2})) << "then the row, left to right";
  ASSERT_EQ(journal.correct.size(), 1u);
  EXPECT_EQ(journal.correct[0], Board()->Spot(0)->GetTransform()->Position());
  // The line's pieces glow and swell back; afterwards every piece sits on its spot under the piece root.
  EXPECT_TRUE(Board()->Spot(2)->CorrectPiece->IsGlowing());
  h().RunSeconds(1);
  for (int i : {0, 1, 2, 3}) {
    JigsawPiece* piece = Board()->Spot(i)->CorrectPiece.Get();
    EXPECT_EQ(piece->GetTransform()->Parent(), Board()->pieceRoot.Get()) << i;
    EXPECT_NEAR(Pixel(piece->GetTransform()->Position()).x, SpotPoint(i).x, 0.01f) << i;
    EXPECT_NEAR(piece->GetTransform()->LocalScale().x, 1, 1e-4f) << i;
    EXPECT_FALSE(piece->IsGlowing()) << i;
  }
}

TEST_F(BoardRulesTest, TheLastPieceGivesOnlySuccessAndTheBoardFadesIntoThePicture) {
  Open({.hint = false});
  for (int piece : {0, 1, 2, 4, 5}) Place(piece);
  journal.Clear();
  FingerDrag(HolderPoint(HolderOf(3)), SpotPoint(3));
  // The landing takes three steps of 0.05 s; the ending follows at the end of that frame.
  h().RunSeconds(0.2);
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Success}));
  EXPECT_TRUE(journal.correct.empty());
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(Board()->whiteDim->color().a, 0);
  EXPECT_EQ(Board()->puzzleLine->color().a, 0);
  EXPECT_EQ(Board()->boardImage->color(), engine::Color::White());
  h().RunSeconds(0.5);
  const float fading = Board()->Spot(0)->CorrectPiece->img->color().a;
  EXPECT_GT(fading, 0.0f);
  EXPECT_LT(fading, 1.0f);
  h().RunSeconds(1.1);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Board()->Spot(i)->CorrectPiece->img->color().a, 0) << i;
    EXPECT_EQ(Board()->Spot(i)->CorrectPiece->border->color().a, 0) << i;
  }
}

TEST_F(BoardRulesTest, FewerPiecesThanHoldersLeaveTheSurplusHoldersEmpty) {
  Open({.pieceCount = 1});  // 9 pieces, 8 holders: one waits in the list
  const int holders = static_cast<int>(Board()->sidebarHolders.size());
  ASSERT_EQ(holders, scenes::JigsawLayout::HOLDER_COUNT);
  for (int i = 0; i < holders; ++i) EXPECT_NE(Holder(i)->Piece(), nullptr) << i;
  ASSERT_EQ(Board()->PieceList().size(), 1u);
  const int waiting = Board()->PieceList()[0]->index;
  // The first placement hands the last piece to the emptied holder; the next leaves its holder empty.
  int first = 0;
  while (first == waiting) ++first;
  const int emptied = HolderOf(first);
  Place(first);
  EXPECT_EQ(HolderOf(waiting), emptied);
  EXPECT_TRUE(Board()->PieceList().empty());
  int second = 0;
  while (second == waiting || second == first) ++second;
  const int freed = HolderOf(second);
  Place(second);
  EXPECT_EQ(Holder(freed)->Piece(), nullptr);
  int empty = 0;
  for (int i = 0; i < holders; ++i) empty += Holder(i)->Piece() == nullptr;
  EXPECT_EQ(empty, 1);
}

TEST_F(BoardRulesTest, TheSideBarTakesPiecesInAForwardShuffleOnTheSeededSource) {
  Open({.pieceCount = 2});  // 16 pieces
  auto order = [] {
    std::vector<int> indexes;
    for (const engine::Ref<JigsawHolder>& holder : Board()->sidebarHolders)
      indexes.push_back(holder->Piece()->index);
    for (JigsawPiece* piece : Board()->PieceList()) indexes.push_back(piece->index);
    return indexes;
  };
  auto rebuild = [&](uint32_t seed) {
    Board()->Init(0.3f, Board()->Data(), 1, Board()->boardImage->sprite());
    engine::Random::InitState(seed);
    Board()->Play();
    return order();
  };
  // What the rule gives: i from the front, j drawn from i to the end; holders take from the back.
  auto expected = [](uint32_t seed, bool forward) {
    std::vector<int> list(16);
    for (int i = 0; i < 16; ++i) list[static_cast<size_t>(i)] = i;
    engine::Random::InitState(seed);
    if (forward) {
      for (int i = 0; i + 1 < 16; ++i)
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::Range(i, 16))]);
    } else {
      engine::Random::Shuffle(list);
    }
    std::vector<int> out(list.rbegin(), list.rbegin() + 8);
    out.insert(out.end(), list.begin(), list.begin() + 8);
    return out;
  };
  for (uint32_t seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    const std::vector<int> got = rebuild(seed);
    EXPECT_EQ(got, expected(seed, true));
    EXPECT_NE(got, expected(seed, false)) << "not the engine's backward shuffle";
    EXPECT_EQ(rebuild(seed), got) << "the same seed, the same order";
  }
}

}  // namespace
}  // namespace tulvi::game::jigsaw::testing
