// Tap to choose, tap to place: a tap on a holder chooses its piece, a tap on the board drops it there as a
// release would, and dragging keeps working beside it.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "tests/game/jigsaw/jigsaw_fixture.h"

namespace tulvi::game::jigsaw::testing {
namespace {

using E = EPuzzleEvent;

class TapToPlaceTest : public JigsawFixture {
 protected:
  float RestingScale(int holder) { return Holder(holder)->Piece()->GetTransform()->LocalScale().x; }
};

TEST_F(TapToPlaceTest, ATapChoosesAHoldersPieceAndAnotherTapChangesOrClearsTheChoice) {
  Open({});
  const int a = HolderOf(0), b = HolderOf(1);
  const float resting = Holder(a)->pieceScale.x;
  // A small wobble of the finger is still a tap.
  Down(0, HolderPoint(a));
  MoveTo(0, HolderPoint(a) + Vector2{4, 3});
  Up(0, HolderPoint(a) + Vector2{4, 3});
  h().RunSeconds(0.3);
  EXPECT_EQ(Board()->ChosenHolder(), Holder(a));
  EXPECT_TRUE(Holder(a)->IsSelected());
  EXPECT_NEAR(RestingScale(a), resting * JigsawHolder::SELECTED_SCALE, 1e-3f) << "it grows in the holder";
  EXPECT_TRUE(Holder(a)->Piece()->IsGlowing());
  EXPECT_NEAR(Pixel(Holder(a)->Piece()->GetTransform()->Position()).x, HolderPoint(a).x, 0.01f);

  FingerTap(HolderPoint(b));
  h().RunSeconds(0.3);
  EXPECT_EQ(Board()->ChosenHolder(), Holder(b)) << "another holder changes the choice";
  EXPECT_FALSE(Holder(a)->IsSelected());
  EXPECT_NEAR(RestingScale(a), resting, 1e-3f);
  EXPECT_FALSE(Holder(a)->Piece()->IsGlowing());

  FingerTap(HolderPoint(b));
  Settle();
  EXPECT_EQ(Board()->ChosenHolder(), nullptr) << "the same holder again clears it";
  EXPECT_FALSE(Holder(b)->IsSelected());
  EXPECT_NEAR(RestingScale(b), resting, 1e-3f);
  EXPECT_FALSE(Holder(b)->Piece()->IsGlowing());
  // Each tap took the piece up for a moment, as a press does; nothing was dropped.
  EXPECT_EQ(journal.events, (std::vector<E>{E::Touch, E::Touch, E::Touch}));
  EXPECT_EQ(Board()->SuccessCount(), 0);
}

TEST_F(TapToPlaceTest, ATapOnTheBoardDropsTheChosenPieceExactlyAsADragReleasedThere) {
  enum class ECell { Own, EmptyWrong, Filled };
  struct Case {
    const char* what;
    ECell target;  // where holder 0's piece goes; cell 5 is filled first
    E event;
    const char* sound;
  };
  const Case cases[] = {{"its own cell", ECell::Own, E::Correct, "eff_puzzle_success_01"},
                        {"an empty wrong cell", ECell::EmptyWrong, E::Wrong, "eff_find_fail_01"},
                        {"a filled cell", ECell::Filled, E::Cancel, "eff_object_put_01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Outcome {
      std::vector<E> events;
      bool flashed = false, placed = false, home = false, sound = false;
      bool operator==(const Outcome&) const = default;
    };
    auto play = [&](bool taps) {
      Open({.seed = 5});
      Place(5);
      common::AudioManager::Instance()->StopAllEffect();
      journal.Clear();
      const int holder = 0;
      const int piece = Holder(holder)->Piece()->index;
      EXPECT_NE(piece, 5);
      const int cell = c.target == ECell::Own ? piece : c.target == ECell::Filled ? 5 : (piece == 0 ? 1 : 0);
      if (taps) {
        FingerTap(HolderPoint(holder));
        h().RunSeconds(0.3);
        FingerTap(SpotPoint(cell) + Vector2{20, -15});
      } else {
        FingerDrag(HolderPoint(holder), SpotPoint(cell) + Vector2{20, -15});
      }
      // Until the outcome is told (a tapped piece first flies to the tapped point).
      h().RunUntil([&] { return journal.events.size() >= 2; }, 60);
      Outcome out;
      out.flashed = Board()->Spot(cell)->img->color() == Board()->Spot(cell)->wrongColor;
      out.sound = SoundPlaying(c.sound);
      Settle();
      out.events = journal.events;
      out.placed = Board()->Spot(piece)->IsDone;
      out.home = HolderOf(piece) == holder;
      return out;
    };
    const Outcome dragged = play(false);
    const Outcome tapped = play(true);
    EXPECT_EQ(dragged.events, (std::vector<E>{E::Touch, c.event}));
    EXPECT_EQ(dragged.flashed, c.event == E::Wrong);
    EXPECT_EQ(dragged.placed, c.event == E::Correct);
    EXPECT_EQ(dragged.home, c.event != E::Correct);
    EXPECT_TRUE(dragged.sound);
    EXPECT_TRUE(tapped == dragged) << "taps: " << tapped.events.size() << " events, flashed "
                                   << tapped.flashed << ", placed " << tapped.placed << ", home "
                                   << tapped.home << ", sound " << tapped.sound;
    EXPECT_EQ(Board()->ChosenHolder(), nullptr) << "the drop uses up the choice";
  }
}

TEST_F(TapToPlaceTest, DraggingStillWorksWhileAPieceIsChosen) {
  Open({});
  const int a = HolderOf(0);
  FingerTap(HolderPoint(a));
  h().RunSeconds(0.3);
  // Another piece dragged home; the choice stays.
  Place(1);
  EXPECT_TRUE(Board()->Spot(1)->IsDone);
  EXPECT_EQ(Board()->ChosenHolder(), Holder(a));
  // A swipe over the board is no tap: the chosen piece stays where it is.
  FingerDrag(SpotPoint(0), SpotPoint(0) + Vector2{80, 0});
  Settle();
  EXPECT_FALSE(Board()->Spot(0)->IsDone);
  EXPECT_EQ(Board()->ChosenHolder(), Holder(a));
  // The chosen piece itself can be dragged: that ends the choice.
  Place(0);
  EXPECT_TRUE(Board()->Spot(0)->IsDone);
  EXPECT_EQ(Board()->ChosenHolder(), nullptr);
  // Without a choice a tap on the board does nothing.
  journal.Clear();
  FingerTap(SpotPoint(2));
  Settle();
  EXPECT_TRUE(journal.events.empty());
  EXPECT_FALSE(Board()->Spot(2)->IsDone);
}

TEST_F(TapToPlaceTest, AWholePuzzleCanBeSolvedWithTapsAlone) {
  Open({.pieceCount = 1});  // nine pieces, one more than the holders
  for (int guard = 0; guard < 20 && Board()->SuccessCount() < Board()->PiecesCount(); ++guard) {
    int holder = -1;
    for (int i = 0; i < static_cast<int>(Board()->sidebarHolders.size()); ++i) {
      if (Holder(i)->Piece()) holder = i;
    }
    ASSERT_GE(holder, 0);
    const int piece = Holder(holder)->Piece()->index;
    FingerTap(HolderPoint(holder));
    h().RunSeconds(0.2);
    FingerTap(SpotPoint(piece));
    Settle();
  }
  EXPECT_EQ(Board()->SuccessCount(), 9);
  EXPECT_EQ(journal.events.back(), E::Success);
}

}  // namespace
}  // namespace tulvi::game::jigsaw::testing
