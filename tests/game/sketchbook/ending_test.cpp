// The sketchbook's ending scene, played through touches on the virtual clock: its timeline, the end
// buttons, leaving by back, and what each way out does to the saved drawings.
#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/sprite_character.h"
#include "game/sketchbook/book/book_manager.h"
#include "game/sketchbook/ending/ending_controller.h"
#include "tests/game/sketchbook/ending_book_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

// Where the end buttons stand (world units).
constexpr Vector3 RESET{3.9f, 0.95f, 0};
constexpr Vector3 BOOK{3.9f, -0.95f, 0};
// From the scene's start (opened without a fade, it starts at once): the easel comes in after 1 s, the
// buttons grow 5 + 4.5 + 1 s after that.
constexpr double EASEL_IN = 1.0;
constexpr double BUTTONS_SHOWN = EASEL_IN + 10.5;

class SketchEndingTest : public EndingBookSceneTest {
 protected:
  EndingController* Ending() { return FindComponent<EndingController>(); }
  engine::SpriteRenderer* Renderer(const engine::Ref<GameObject>& ref) {
    GameObject* go = ref.Get();
    return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
  }
  float Scale(const engine::Ref<GameObject>& ref) { return ref.Get()->GetTransform()->LocalScale().x; }
  void WaitForButtons() {
    ASSERT_TRUE(h.RunUntil([&] { return Ending()->AreButtonsInteractable(); }, 60 * 15));
    h.RunSeconds(0.4);
  }
};

TEST_F(SketchEndingTest, TheEaselHopsInTheCharacterCheersAndTheButtonsComeLast) {
  SaveDrawings(2);
  const std::string newest = SaveNewDrawing();
  Open(GameData::EScene::SketchEnding);
  EndingController* ending = Ending();
  ASSERT_NE(ending, nullptr);
  engine::SpriteRenderer* easelImage = Renderer(ending->objEaselImage);
  ASSERT_NE(easelImage->sprite(), nullptr);
  EXPECT_EQ(easelImage->sprite()->name, newest);

  // Before they are shown the buttons are nothing to a finger.
  EXPECT_EQ(Scale(ending->objButtonReset), 0.0f);
  EXPECT_FALSE(ending->AreButtonsInteractable());
  TapWorld(RESET);
  TapWorld(BOOK);
  h.RunSeconds(0.5);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::SketchEnding));
  EXPECT_EQ(Files().size(), 3u);

  // The easel slides in, squashes, hops and lands on its place; the festive particles start.
  const Vector3 rest = ending->gizmoEasel[1].Get()->GetTransform()->Position();
  h.RunSeconds(EASEL_IN - 0.5 + 0.15);
  EXPECT_TRUE(ending->particleFullFare.Get()->isEmitting());
  EXPECT_LT(ending->objEasel.Get()->GetTransform()->LocalScale().y, 1.0f);
  h.RunSeconds(0.15);
  EXPECT_GT(ending->objEasel.Get()->GetTransform()->Position().y, rest.y + 0.5f);
  h.RunSeconds(0.4);
  EXPECT_NEAR(ending->objEasel.Get()->GetTransform()->Position().y, rest.y, 1e-4);
  EXPECT_NEAR(ending->objEasel.Get()->GetTransform()->Position().x, rest.x, 1e-4);

  // The character idles for its first second, then loops its three joy frames in order.
  const auto& character = GameData::SpriteCharacterData[0];
  ASSERT_TRUE(character);
  const std::vector<engine::SpritePtr>& joy = character->left.joy;
  ASSERT_EQ(joy.size(), 3u);
  engine::SpriteRenderer* body = Renderer(ending->objCharacter);
  std::vector<int> joyFrames;
  engine::Sprite* shown = body->sprite().get();
  for (int frame = 0; frame < 60 * 3; ++frame) {
    h.RunFrames(1);
    if (body->sprite().get() == shown) continue;
    shown = body->sprite().get();
    const auto at = std::find(joy.begin(), joy.end(), body->sprite());
    if (at != joy.end()) joyFrames.push_back(static_cast<int>(at - joy.begin()));
  }
  EXPECT_FALSE(ending->IsIdle());
  ASSERT_GE(joyFrames.size(), 6u);
  for (size_t i = 0; i < joyFrames.size(); ++i) EXPECT_EQ(joyFrames[i], static_cast<int>(i % 3)) << i;
  EXPECT_NE(ending->objCharacter.Get()->GetTransform()->Position().x,
            ending->gizmoCharacter[0].Get()->GetTransform()->Position().x);

  // Still no buttons just before the zoom ends.
  h.RunSeconds(BUTTONS_SHOWN - 0.3 - SinceOpen());
  EXPECT_EQ(Scale(ending->objButtonBook), 0.0f);
  TapWorld(BOOK);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::SketchEnding));
  WaitForButtons();
  EXPECT_NEAR(SinceOpen(), BUTTONS_SHOWN + 0.4, 0.2);
  EXPECT_NEAR(Scale(ending->objButtonReset), 1.0f, 1e-4);
  h.RunSeconds(0.6);
  engine::Transform* root = ending->objRoot.Get()->GetTransform();
  EXPECT_NEAR(root->Position().x, EndingController::ZOOM_X, 1e-4);
  EXPECT_NEAR(root->LocalScale().x, EndingController::ZOOM_SCALE, 1e-4);
  EXPECT_FALSE(ending->particleFullFare.Get()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(ending->IsCharacterAnimating());

  // "Book" opens the book, which is to present the new drawing.
  TapWorld(BOOK);
  ASSERT_TRUE(RunUntilScene(GameData::EScene::BookPage));
  EXPECT_TRUE(GameData::SaveNewImage);
  EXPECT_EQ(Files().size(), 3u);
}

TEST_F(SketchEndingTest, TheCharacterCheersInItsOwnVoice) {
  GameData::SetCharacterIndex(2);
  SaveNewDrawing();
  Open(GameData::EScene::SketchEnding);
  EXPECT_TRUE(h.RunUntil([&] { return SoundPlaying("eff_vilo_joy_04"); }, 60 * 4));
  EXPECT_NEAR(SinceOpen(), EASEL_IN + 1.8, 0.1);
  EXPECT_FALSE(SoundPlaying("eff_moxi_joy_04"));
}

TEST_F(SketchEndingTest, BackDuringTheAnimationKeepsTheDrawingAndItIsNoLongerNew) {
  const std::vector<std::string> old = SaveDrawings(1);
  const std::string newest = SaveNewDrawing();
  Open(GameData::EScene::SketchEnding);
  h.RunSeconds(3);
  h.BackKey();
  ASSERT_TRUE(RunUntilScene(GameData::EScene::SubCategorySketch));
  EXPECT_EQ(Files(), (std::vector<std::string>{old[0], newest}));
  EXPECT_FALSE(GameData::SaveNewImage);

  // So the next visit of the book does not present it again.
  Open(GameData::EScene::BookPage);
  h.RunSeconds(0.5);
  BookManager* book = FindComponent<BookManager>();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->objCopyImage.Get()->ActiveSelf());
  EXPECT_FALSE(book->IsShowPopUp());
}

TEST_F(SketchEndingTest, ResetThrowsAwayExactlyTheNewDrawingOnceAndOpensTheSketchbook) {
  UseAdverts();
  const std::vector<std::string> old = SaveDrawings(3);
  const std::string newest = SaveNewDrawing();
  Open(GameData::EScene::SketchEnding);
  WaitForButtons();
  // While the advert is on its way, a second release, or back, must not throw away another drawing.
  TapWorld(RESET);
  h.RunSeconds(0.3);
  TapWorld(RESET);
  h.BackKey();
  h.RunSeconds(0.3);
  EXPECT_EQ(AdvertBridge::open.size(), 1u);
  AdvertBridge::CloseAdverts();
  EXPECT_EQ(Files(), old);
  ASSERT_TRUE(RunUntilScene(GameData::EScene::SketchBook));
  EXPECT_FALSE(GameData::SaveNewImage);

  // The book no longer lists it.
  Open(GameData::EScene::BookPage);
  BookManager* book = FindComponent<BookManager>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(ShownDrawings(*book), old);
}

TEST_F(SketchEndingTest, AFingerThatSlidesOffResetBeforeLiftingKeepsTheDrawing) {
  const std::vector<std::string> old = SaveDrawings(2);
  const std::string newest = SaveNewDrawing();
  Open(GameData::EScene::SketchEnding);
  WaitForButtons();
  const Vector2 reset = Pixel(RESET);
  h.Press(reset.x, reset.y);
  h.RunSeconds(0.3);
  h.Move(reset.x - 200, reset.y + 150);
  h.Move(640, 500);
  h.Release(640, 500);
  h.RunSeconds(1);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::SketchEnding));
  EXPECT_EQ(Files(), (std::vector<std::string>{old[0], old[1], newest}));
  EXPECT_TRUE(GameData::SaveNewImage);
  EXPECT_NEAR(Scale(Ending()->objButtonReset), 1.0f, 1e-4);

  // The buttons still answer a tap.
  TapWorld(BOOK);
  EXPECT_TRUE(RunUntilScene(GameData::EScene::BookPage));
}

// Reset throws away only the drawing this visit saved, found by its name, and only while it is there.
TEST_F(SketchEndingTest, ResetKeepsEveryOtherDrawing) {
  struct Case {
    const char* what;
    bool newDrawingGone;
    bool flagSet;
  };
  for (const Case& c : {Case{"the new drawing was deleted meanwhile", true, true},
                        Case{"nothing new was saved", false, false}}) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : Files()) Util::DeleteImageFile(name);
    const std::vector<std::string> old = SaveDrawings(2);
    const std::string newest = SaveNewDrawing();
    if (c.newDrawingGone) {
      ASSERT_TRUE(Util::DeleteImageFile(newest));
    }
    GameData::SaveNewImage = c.flagSet;
    const std::vector<std::string> kept = Files();
    Open(GameData::EScene::SketchEnding);
    WaitForButtons();
    TapWorld(RESET);
    ASSERT_TRUE(RunUntilScene(GameData::EScene::SketchBook));
    EXPECT_EQ(Files(), kept);
  }
}

TEST_F(SketchEndingTest, AnEmptyFolderShowsAnEmptyEaselAndTheWayOnStillWorks) {
  // The sketchbook said it saved, but the file is not there.
  GameData::SaveNewImage = true;
  GameData::SetLastImageName(SketchbookStore::FileNameFor(FIRST_SAVE_MS));
  Open(GameData::EScene::SketchEnding);
  EXPECT_EQ(Renderer(Ending()->objEaselImage)->sprite(), nullptr);
  WaitForButtons();
  TapWorld(BOOK);
  ASSERT_TRUE(RunUntilScene(GameData::EScene::BookPage));
  h.RunSeconds(2);
  // Nothing to present in an empty book; back leaves it.
  EXPECT_FALSE(GameData::SaveNewImage);
  h.BackKey();
  EXPECT_TRUE(RunUntilScene(GameData::EScene::Category));
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
