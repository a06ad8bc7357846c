// The book of saved drawings, played through touches on the virtual clock: where it opens, turning leaves
// by dragging and with the arrows, the large view with close and trash, and the new drawing presented.
#include <set>

#include "engine/core/application.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/ui_button.h"
#include "game/sketchbook/book/book_manager.h"
#include "game/sketchbook/book/page_controller.h"
#include "tests/game/sketchbook/ending_book_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

// Reference-view pixels of the book's parts: the outer edges of its halves (between the two slots of a
// page, where no drawing lies), the arrows when shown, the large view's buttons.
constexpr Vector2 LEFT_EDGE{160, 385};
constexpr Vector2 RIGHT_EDGE{1120, 385};
constexpr Vector2 FORWARD_ARROW{65, 385};     // on the left: turns the right-lying leaf over
constexpr Vector2 BACKWARD_ARROW{1215, 385};  // on the right: turns the left-lying leaf back
constexpr Vector2 CLOSE{1110, 105};
constexpr Vector2 TRASH{1110, 615};
// Centres of the four slots of a spread (world units).
constexpr float SLOT_X = 2.38f, SLOT_TOP = 1.0675f, SLOT_BOTTOM = -1.5675f;

class BookTest : public EndingBookSceneTest {
 protected:
  BookManager* Book() { return FindComponent<BookManager>(); }
  PageController* Page(int i) { return Book()->Page(i); }
  std::set<int> ActiveLeaves() {
    std::set<int> active;
    for (int i = 0; i < PageController::LEAF_COUNT; ++i)
      if (Page(i)->GetGameObject()->ActiveSelf()) active.insert(i);
    return active;
  }
  void OpenBook(int drawings) {
    for (const std::string& name : Files()) Util::DeleteImageFile(name);
    SaveDrawings(drawings);
    Open(GameData::EScene::BookPage);
    h.RunSeconds(0.6);  // the arrows have slid in
  }
  void TapSlot(bool left, bool top) { TapWorld({left ? -SLOT_X : SLOT_X, top ? SLOT_TOP : SLOT_BOTTOM, 0}); }
  // Presses at from, moves to `to` over a few frames, and tells whether any leaf stood between its two
  // sides meanwhile; then lets go and lets the leaf settle.
  bool TurnsWhenDragged(Vector2 from, Vector2 to) {
    h.Press(from.x, from.y);
    bool turning = false;
    for (int step = 1; step <= 6; ++step) {
      h.Move(from.x + (to.x - from.x) * step / 6, from.y);
      for (int i = 0; i < PageController::LEAF_COUNT; ++i) {
        const float a = Page(i)->Angle();
        if (Page(i)->GetGameObject()->ActiveSelf() && a > 0.5f && a < 179.5f) turning = true;
      }
    }
    h.Release(to.x, to.y);
    h.RunSeconds(1.2);
    return turning;
  }
  engine::SpriteRenderer* SlotRenderer(int page, int slot) {
    return Page(page)->objImages[static_cast<size_t>(slot)].Get()->GetComponent<engine::SpriteRenderer>();
  }
  bool Shown(const engine::Ref<GameObject>& ref) { return ref.Get()->ActiveSelf(); }
};

TEST_F(BookTest, OpensAtTheSpreadOfTheNewestDrawing) {
  struct Case {
    int drawings;
    std::set<int> active;
    std::set<int> onTheRight;
    bool forward, backward;      // which arrows show
    bool leftTurns, rightTurns;  // which halves can be dragged
  };
  const Case cases[] = {
      {0, {0}, {}, false, false, false, false},
      // Spread 0 complete; leaf 1 has nothing on its back, so it stays.
      {4, {0, 1}, {1}, false, false, false, false},
      // Leaf 1's back on the left, the right half empty.
      {5, {1}, {}, false, true, true, false},
      {13, {3}, {}, false, true, true, false},
      {20, {4, 5}, {5}, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawings);
    OpenBook(c.drawings);
    EXPECT_EQ(ActiveLeaves(), c.active);
    std::set<int> right;
    for (int i : c.active)
      if (Page(i)->eCurrentPage == EPage::Right) right.insert(i);
    EXPECT_EQ(right, c.onTheRight);
    EXPECT_EQ(Book()->IsButtonShown(BookManager::BtnLeft), c.forward);
    EXPECT_EQ(Book()->IsButtonShown(BookManager::BtnRight), c.backward);
    EXPECT_EQ(Shown(Book()->objButtons[BookManager::BtnRight]), c.backward);
    EXPECT_EQ(TurnsWhenDragged(LEFT_EDGE, {LEFT_EDGE.x + 200, LEFT_EDGE.y}), c.leftTurns);
    EXPECT_EQ(TurnsWhenDragged(RIGHT_EDGE, {RIGHT_EDGE.x - 200, RIGHT_EDGE.y}), c.rightTurns);
    // A short drag falls back: the book is as it opened.
    EXPECT_EQ(ActiveLeaves(), c.active);
  }
  // With 20 drawings the open leaves hold positions 16 to 19.
  const std::vector<std::string> all = Files();
  EXPECT_EQ(SlotRenderer(4, 2)->sprite()->name, all[16]);
  EXPECT_EQ(SlotRenderer(5, 1)->sprite()->name, all[19]);
}

TEST_F(BookTest, ADragPastUprightTurnsTheLeafAndOneShortOfItFallsBack) {
  OpenBook(20);
  PageController* leaf = Page(4);
  // Short of upright: the finger stops left of the centre line.
  h.Press(LEFT_EDGE.x, LEFT_EDGE.y);
  EXPECT_TRUE(Page(3)->GetGameObject()->ActiveSelf());  // the leaf under it shows
  EXPECT_EQ(leaf->SortingOrder(), PageController::TURNING_ORDER);
  h.Move(400, LEFT_EDGE.y);
  // From x0 = -480 to x = -240: (1 - 240 / 960) x 180 - 10.
  EXPECT_NEAR(leaf->Angle(), 125, 0.01);
  h.Release(400, LEFT_EDGE.y);
  h.RunSeconds(1.2);
  EXPECT_EQ(leaf->eCurrentPage, EPage::Left);
  EXPECT_FLOAT_EQ(leaf->Angle(), 180);
  EXPECT_EQ(ActiveLeaves(), (std::set<int>{4, 5}));

  // Past upright.
  h.Press(LEFT_EDGE.x, LEFT_EDGE.y);
  h.Move(800, LEFT_EDGE.y);
  EXPECT_NEAR(leaf->Angle(), 50, 0.01);
  EXPECT_NEAR(leaf->GetTransform()->LocalScale().x, 50 / -90.0f * 0.6f + 1, 1e-4);
  EXPECT_TRUE(leaf->objFront.Get()->ActiveSelf());
  EXPECT_FALSE(leaf->objBack.Get()->ActiveSelf());
  h.Release(800, LEFT_EDGE.y);
  h.RunSeconds(0.25);
  EXPECT_GT(leaf->Angle(), 0.0f);
  EXPECT_LT(leaf->Angle(), 50.0f);
  h.RunSeconds(1.0);
  EXPECT_EQ(leaf->eCurrentPage, EPage::Right);
  EXPECT_FLOAT_EQ(leaf->Angle(), 0);
  EXPECT_FLOAT_EQ(leaf->GetTransform()->LocalScale().x, 1);
  // Leaf 3's back and leaf 4's front now; leaf 5 is covered.
  EXPECT_EQ(ActiveLeaves(), (std::set<int>{3, 4}));
  EXPECT_EQ(Page(3)->eCurrentPage, EPage::Left);
  EXPECT_EQ(leaf->SortingOrder(), PageController::LEAF_COUNT - 1 - 4);
  EXPECT_TRUE(Book()->IsButtonShown(BookManager::BtnLeft));
  EXPECT_TRUE(Book()->IsButtonShown(BookManager::BtnRight));

  // And forward again by hand, from the right edge.
  EXPECT_TRUE(TurnsWhenDragged(RIGHT_EDGE, {200, RIGHT_EDGE.y}));
  EXPECT_EQ(leaf->eCurrentPage, EPage::Left);
  EXPECT_EQ(ActiveLeaves(), (std::set<int>{4, 5}));
}

// The arrows' sweep is measured in the reference view, so it turns the leaf all the way on any screen.
TEST_F(BookTest, TheArrowsTurnTheLeavesBothWays) {
  for (engine::Vector2Int screen : {engine::Vector2Int{1280, 720}, engine::Vector2Int{2340, 1080}}) {
    SCOPED_TRACE(screen.x);
    engine::Application::SetScreenSize(screen);
    OpenBook(13);
    PageController* leaf = Page(3);
    ASSERT_TRUE(Book()->IsButtonShown(BookManager::BtnRight));
    ASSERT_FALSE(Book()->IsButtonShown(BookManager::BtnLeft));

    h.Tap(BACKWARD_ARROW);
    EXPECT_TRUE(SoundPlaying("eff_turn_page"));
    EXPECT_TRUE(Book()->IsTouchBlock());
    h.RunSeconds(0.4);
    EXPECT_GT(leaf->Angle(), 1.0f);
    EXPECT_LT(leaf->Angle(), 179.0f);
    h.RunSeconds(1.2);
    EXPECT_EQ(leaf->eCurrentPage, EPage::Right);
    EXPECT_FLOAT_EQ(leaf->Angle(), 0);
    EXPECT_EQ(ActiveLeaves(), (std::set<int>{2, 3}));
    EXPECT_FALSE(Book()->IsTouchBlock());
    EXPECT_TRUE(Book()->IsButtonShown(BookManager::BtnLeft));
    EXPECT_TRUE(Book()->IsButtonShown(BookManager::BtnRight));

    // The arrow on the left takes touches half a second after it has slid in.
    h.RunSeconds(0.5);
    h.Tap(FORWARD_ARROW);
    h.RunSeconds(1.6);
    EXPECT_EQ(leaf->eCurrentPage, EPage::Left);
    EXPECT_FLOAT_EQ(leaf->Angle(), 180);
    EXPECT_EQ(ActiveLeaves(), (std::set<int>{3}));
    EXPECT_FALSE(Book()->IsButtonShown(BookManager::BtnLeft));
    EXPECT_FALSE(Shown(Book()->objButtons[BookManager::BtnLeft]));
  }
  engine::Application::SetScreenSize({1280, 720});
}

TEST_F(BookTest, DeletingFromALeftLeafThatHeldThreeStepsBackALeafAndTheNextViewAnswersAtOnce) {
  OpenBook(9);
  const std::vector<std::string> before = Files();
  ASSERT_EQ(ActiveLeaves(), (std::set<int>{2}));
  TapSlot(true, true);  // position 8, on leaf 2's back
  h.RunSeconds(0.7);
  ASSERT_TRUE(Book()->IsShowPopUp());
  EXPECT_EQ(Book()->LiftedFile(), before[8]);
  EXPECT_FALSE(SlotRenderer(2, 2)->Enabled());
  EXPECT_TRUE(Shown(Book()->objPopUpTrash));
  EXPECT_TRUE(Shown(Book()->objPopUpBack));
  EXPECT_FALSE(Book()->btnBack.Get()->GetGameObject()->ActiveSelf());

  h.Tap(TRASH);
  h.RunSeconds(0.8);
  std::vector<std::string> after = before;
  after.erase(after.begin() + 8);
  EXPECT_EQ(Files(), after);
  EXPECT_EQ(Book()->StartPageForLoading(), 1);
  EXPECT_EQ(ActiveLeaves(), (std::set<int>{1, 2}));
  EXPECT_EQ(Page(1)->eCurrentPage, EPage::Left);
  EXPECT_EQ(Page(2)->eCurrentPage, EPage::Right);
  EXPECT_EQ(ShownDrawings(*Book()), after);
  EXPECT_FALSE(Book()->IsShowPopUp());
  EXPECT_FALSE(Shown(Book()->objCopyImage));

  // The next drawing's buttons answer their first press: close, then trash.
  TapSlot(false, true);  // position 6, leaf 2's front
  h.RunSeconds(0.7);
  ASSERT_TRUE(Book()->IsShowPopUp());
  h.Tap(CLOSE);
  h.RunSeconds(0.8);
  EXPECT_FALSE(Book()->IsShowPopUp());
  EXPECT_TRUE(SlotRenderer(2, 0)->Enabled());
  EXPECT_EQ(Files(), after);
  TapSlot(false, false);  // position 7
  h.RunSeconds(0.7);
  h.Tap(TRASH);
  h.RunSeconds(0.8);
  after.erase(after.begin() + 7);
  EXPECT_EQ(Files(), after);
}

TEST_F(BookTest, TheNewDrawingIsLiftedFromWhereItGoesShownAndDroppedBack) {
  SaveDrawings(12);
  const std::string newest = SaveNewDrawing();
  Open(GameData::EScene::BookPage);
  BookManager* book = Book();
  // Leaf 3 lies on the left with position 12, the new one; the right half is empty.
  EXPECT_EQ(ActiveLeaves(), (std::set<int>{3}));
  EXPECT_EQ(Page(3)->eCurrentPage, EPage::Left);
  engine::SpriteRenderer* slot = SlotRenderer(3, 2);
  ASSERT_NE(slot->sprite(), nullptr);
  EXPECT_EQ(slot->sprite()->name, newest);
  const Vector3 place = slot->GetTransform()->Position();
  EXPECT_LT(place.x, 0.0f);
  EXPECT_EQ(book->LiftedFile(), newest);
  EXPECT_NEAR(book->LiftedFrom().x, place.x, 1e-4);
  EXPECT_NEAR(book->LiftedFrom().y, place.y, 1e-4);
  EXPECT_TRUE(Shown(book->objCopyImage));

  // Shown without buttons; neither a touch nor the back key ends it.
  h.RunSeconds(0.5);
  EXPECT_TRUE(book->IsShowPopUp());
  EXPECT_FALSE(Shown(book->objPopUpClose));
  EXPECT_FALSE(Shown(book->objPopUpTrash));
  EXPECT_FALSE(book->btnBack.Get()->GetGameObject()->ActiveSelf());
  h.Tap(TRASH);
  h.BackKey();
  h.RunSeconds(0.5);
  EXPECT_TRUE(book->IsShowPopUp());
  EXPECT_EQ(Files().size(), 13u);

  // Dropped into its place after 2 s with its sound.
  EXPECT_TRUE(h.RunUntil([&] { return SoundPlaying("eff_sketch_stick"); }, 60 * 2));
  EXPECT_NEAR(SinceOpen(), 2.3, 0.1);
  h.RunSeconds(0.5);
  EXPECT_FALSE(Shown(book->objCopyImage));
  EXPECT_TRUE(slot->Enabled());
  EXPECT_FALSE(GameData::SaveNewImage);
  EXPECT_TRUE(book->btnBack.Get()->GetGameObject()->ActiveSelf());
  // And the book answers touches again.
  TapSlot(true, true);
  h.RunSeconds(0.7);
  EXPECT_TRUE(Shown(book->objPopUpClose));
}

TEST_F(BookTest, ANewDrawingThatIsNotThereIsNotAwaitedAndBackLeaves) {
  SaveDrawings(3);
  const std::string newest = SaveNewDrawing();
  ASSERT_TRUE(Util::DeleteImageFile(newest));
  Open(GameData::EScene::BookPage);
  EXPECT_FALSE(GameData::SaveNewImage);
  EXPECT_FALSE(Shown(Book()->objCopyImage));
  h.RunSeconds(0.5);
  h.BackKey();
  EXPECT_TRUE(RunUntilScene(GameData::EScene::Category));
}

TEST_F(BookTest, APressOnTheCentreLineTurnsNothing) {
  OpenBook(20);
  h.Press(640, 385);
  for (float x : {700.0f, 800.0f, 900.0f}) {
    h.Move(x, 385);
    for (int i : {4, 5}) {
      EXPECT_FLOAT_EQ(Page(i)->Angle(), i == 4 ? 180 : 0) << x;
      EXPECT_FLOAT_EQ(Page(i)->GetTransform()->LocalScale().x, 1) << x;
    }
  }
  EXPECT_FALSE(Book()->IsDragging());
  h.Release(900, 385);
  h.RunSeconds(1.2);
  EXPECT_EQ(Page(4)->eCurrentPage, EPage::Left);
  // Two pixels beside it the left leaf follows the finger over.
  TurnsWhenDragged({638, 385}, {900, 385});
  EXPECT_EQ(Page(4)->eCurrentPage, EPage::Right);
}

TEST_F(BookTest, AnUnreadableDrawingLeavesAnEmptyFrameAndTheRestWorks) {
  SaveDrawings(2);
  SaveBrokenDrawing(FIRST_SAVE_MS + 5000);
  Open(GameData::EScene::BookPage);
  // Position 2, on leaf 1's front: a frame without a picture that lifts nothing.
  EXPECT_EQ(ActiveLeaves(), (std::set<int>{0, 1}));
  EXPECT_EQ(Page(1)->ImageCount(), 1);
  EXPECT_EQ(SlotRenderer(1, 0)->sprite(), nullptr);
  EXPECT_TRUE(Page(1)->objEdges[0].Get()->ActiveSelf());
  TapSlot(false, true);
  h.RunSeconds(0.7);
  EXPECT_FALSE(Book()->IsShowPopUp());
  TapSlot(true, true);
  h.RunSeconds(0.7);
  EXPECT_TRUE(Book()->IsShowPopUp());
  EXPECT_EQ(Book()->LiftedFile(), Files()[0]);
}

TEST_F(BookTest, TheBackKeyClosesTheLargeViewThenLeavesTheBook) {
  OpenBook(4);
  TapSlot(false, false);
  h.RunSeconds(0.7);
  ASSERT_TRUE(Book()->IsShowPopUp());
  h.BackKey();
  h.RunSeconds(0.8);
  EXPECT_FALSE(Book()->IsShowPopUp());
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::BookPage));
  EXPECT_EQ(Files().size(), 4u);
  h.BackKey();
  EXPECT_TRUE(RunUntilScene(GameData::EScene::Category));
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
