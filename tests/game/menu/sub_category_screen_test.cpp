// The sub-category screens: the two-row grids with their exact cells, the stars of jigsaw pictures, the
// scroll position, the star award after solved pictures, the way into a game and back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/audio_manager.h"
#include "game/common/scroll_button.h"
#include "game/common/ui_button.h"
#include "game/menu/category_star.h"
#include "game/menu/stage_menu.h"
#include "game/menu/star_effect.h"
#include "game/menu/sub_category_icon.h"
#include "game/menu/sub_category_ui_controller.h"
#include "tests/game/menu/menu_fixture.h"

namespace tulvi::game::menu {
namespace {

using common::GameData;
using testing::MenuTest;

// The static fields of GameData carry the game type, the category and the progress of a run from
// one screen to the next, so the helpers write them before they enter a scene. What the screen
// made of them is then read back in two places: the icons under its grid root and the star counts
// in GameData.
class SubCategoryScreenTest : public MenuTest {
 protected:
  SubCategoryUIController* Screen() { return Controller<SubCategoryUIController>(); }
  SubCategoryIcon* Icon(int i) {
    // The grid root's child order is the picture order, so i is the same index that the star
    // counts and the sub-indices use. There is no range or null check, so the screen must be open
    // with more than i pictures.
    return Screen()->objCategoryRoot.Get()->GetChild(i)->GetGameObject()->GetComponent<SubCategoryIcon>();
  }
  int FullStars(int i) {
    int full = 0;
    // Only stars that report full are counted, so a picture without a star list gives 0.
    for (const auto& star : Icon(i)->categoryStars) full += star.Get()->IsFull() ? 1 : 0;
    return full;
  }
  void OpenJigsaw(int category) {
    GameData::GameType = GameData::EGameType::JigsawPuzzle;
    // GameIndex holds the category, not the picture; the picture goes into the separate start and
    // sub-index fields.
    GameData::GameIndex = category;
    Open(GameData::EScene::SubCategoryJigsaw);
  }
  // Returns from a jigsaw run that solved count pictures from start.
  void ReturnFromJigsaw(int category, int start, int count) {
    GameData::GameType = GameData::EGameType::JigsawPuzzle;
    GameData::GameIndex = category;
    GameData::JigsawStartIndex = start;
    // The sub-index ends one past the last solved picture: start 2 and count 3 give 5, for
    // pictures 2, 3 and 4.
    GameData::JigsawSubIndex = start + count;
    GameData::JigsawSuccessCount = count;
    ArriveLoading(GameData::EScene::SubCategoryJigsaw);
  }
  // Looked up afresh on each call, and null while no star effect exists, so callers assert it
  // before reading its fields.
  StarEffect* Effect() { return engine::GameObject::FindObjectOfType<StarEffect>(); }
};

// Both games share one screen controller, so the same checks run on each, with only cell size, top
// padding, music and stars differing.
TEST_F(SubCategoryScreenTest, EachGameLaysItsPicturesOutInTwoRowsOfItsCellSize) {
  struct Case {
    GameData::EGameType type;
    GameData::EScene scene;
    engine::Vector2 cell;
    float top;
    const char* music;
    bool stars;
  };
  for (const Case& c : {Case{GameData::EGameType::JigsawPuzzle,
                             GameData::EScene::SubCategoryJigsaw,
                             {225.5f, 227.3f},
                             0,
                             "bgm_puzzle",
                             true},
                        Case{GameData::EGameType::SketchBook,
                             GameData::EScene::SubCategorySketch,
                             {356, 196},
                             55,
                             "bgm_sketch",
                             false}}) {
    GameData::GameType = c.type;
    GameData::GameIndex = 2;
    Open(c.scene);
    engine::GridLayoutGroup* grid = Screen()->gridLayoutGroup.Get();
    EXPECT_EQ(grid->cellSize, c.cell);
    EXPECT_EQ(grid->spacing, engine::Vector2(26, 26));
    EXPECT_EQ(grid->padding.left, 77);
    EXPECT_EQ(grid->padding.right, 77);
    EXPECT_EQ(grid->padding.top, c.top);
    EXPECT_EQ(grid->padding.bottom, 0);
    ASSERT_GE(Screen()->Icons().size(), 6u);
    EXPECT_EQ(static_cast<int>(Screen()->Icons().size()), Screen()->objCategoryRoot.Get()->ChildCount());
    // The second row starts under the first picture.
    const int half = static_cast<int>(Screen()->Icons().size()) / 2;
    // Positions are in world units, 100 grid units to one. Half the picture count is the index
    // that opens the second row, so with eight pictures picture 4 is compared with picture 0.
    const engine::Vector3 first = Icon(0)->GetTransform()->Position(),
                          below = Icon(half)->GetTransform()->Position();
    EXPECT_NEAR(first.x, below.x, 0.01f);
    // World y grows upwards, so the first row minus the second is positive: (227.3 + 26) / 100 =
    // 2.533 for the jigsaw and (196 + 26) / 100 = 2.22 for the sketch book.
    EXPECT_NEAR(first.y - below.y, (c.cell.y + 26) / 100.0f, 0.01f);
    EXPECT_NE(Icon(0)->imgIcon.Get()->GetSprite(), nullptr);
    // The star list must be empty exactly when the game has no stars.
    EXPECT_EQ(Icon(0)->categoryStars.empty(), !c.stars);
    EXPECT_NE(Screen()->sprRenderBackground.Get()->sprite(), nullptr);
    EXPECT_TRUE(common::AudioManager::Instance()->IsPlayingBGM(c.music));
  }
}

TEST_F(SubCategoryScreenTest, JigsawPicturesShowTheirStoredStars) {
  // The arguments are category, picture and count. They are stored before the screen opens, which
  // then shows them on its icons.
  GameData::SetJigsawStarCount(1, 0, 1);
  GameData::SetJigsawStarCount(1, 2, 3);
  // More stars stored than shown: all of them full.
  GameData::SetJigsawStarCount(1, 5, 7);
  OpenJigsaw(1);
  // Picture 5 has 7 stars stored but only three to fill, so 3 is expected there; the pictures
  // without a stored count show none.
  const int expected[8] = {1, 0, 3, 0, 0, 3, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(FullStars(i), expected[i]) << "picture " << i;
  EXPECT_EQ(Icon(5)->GetTargetStar(), nullptr);
  // The target is the first star that is not yet full: star 0 for a picture with none, star 1 for
  // a picture with one, and null once all are full.
  EXPECT_EQ(Icon(1)->GetTargetStar(), Icon(1)->categoryStars[0].Get());
  EXPECT_EQ(Icon(0)->GetTargetStar(), Icon(0)->categoryStars[1].Get());
  // All full: the target is the picture itself.
  const engine::Vector3 target = Icon(5)->GetTargetPosition(),
                        picture = Icon(5)->imgIcon.Get()->GetTransform()->Position();
  EXPECT_NEAR(target.x, picture.x, 1e-4f);
  EXPECT_NEAR(target.y, picture.y, 1e-4f);
}

TEST_F(SubCategoryScreenTest, ThreePicturesSolvedInARowFromPictureTwoEachGainAStar) {
  // Picture 3 starts with one star, so adding a star (2) can be told apart from setting the count
  // to 1.
  GameData::SetJigsawStarCount(0, 3, 1);
  ReturnFromJigsaw(0, 2, 3);
  // With the star appearing at 3 s, the checks below stand at 0.05, 1.85, 2.0, 2.8 and 3.85 s
  // after it, on both sides of the 1.9 s arrival and the 2.7 s settling.
  h.RunSeconds(3.05);
  StarEffect* effect = Effect();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(GameData::IsStageComplete);
  // The pictures' buttons stay disabled for the whole award, and IsStageComplete stays true with
  // them.
  EXPECT_FALSE(Icon(0)->GetComponent<common::ScrollButton>()->Enabled());
  EXPECT_FLOAT_EQ(effect->endScale, SubCategoryUIController::STAR_END_SCALE);
  // The star arrives 1.9 s after it appeared: pictures 2 and 3 gain theirs.
  h.RunSeconds(1.8);
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 2), 0);
  h.RunSeconds(0.15);
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 2), 1);
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 3), 2);
  // The last picture of the run waits for the star to settle, while the earlier ones gain theirs
  // on its arrival.
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 4), 0);
  // The success count is cleared on arrival, before the last picture has its star, so the settling
  // step cannot rely on it.
  EXPECT_EQ(GameData::JigsawSuccessCount, 0);
  EXPECT_EQ(FullStars(2), 1);
  EXPECT_EQ(FullStars(3), 2);
  // It settles at 2.7 s on picture 4.
  h.RunSeconds(0.8);
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 4), 1);
  EXPECT_EQ(FullStars(4), 1);
  // Pictures 1 and 5 border the run 2 to 4 and catch a range that is off by one at either end.
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 1), 0);
  EXPECT_EQ(GameData::GetJigsawStarCount(0, 5), 0);
  EXPECT_TRUE(GameData::IsStageComplete);
  h.RunSeconds(1.05);
  // Once the award is over, the flag falls and both the pictures and the scrolling answer again.
  EXPECT_FALSE(GameData::IsStageComplete);
  EXPECT_TRUE(Icon(0)->GetComponent<common::ScrollButton>()->Enabled());
  EXPECT_TRUE(Screen()->scrollRect.Get()->Enabled());
}

TEST_F(SubCategoryScreenTest, APictureWhoseStarsAreAllFullKeepsItsCount) {
  // In a row: picture 0 already full with 5 stored keeps 5; picture 1 gains one.
  GameData::SetJigsawStarCount(4, 0, 5);
  ReturnFromJigsaw(4, 0, 2);
  // 5.85 s in all, which is past the settling of the star, so the last picture of the run has been
  // awarded too.
  h.RunSeconds(3.05 + 2.8);
  EXPECT_EQ(GameData::GetJigsawStarCount(4, 0), 5);
  EXPECT_EQ(GameData::GetJigsawStarCount(4, 1), 1);
  // The five stored stars still show as three full ones.
  EXPECT_EQ(FullStars(0), 3);
}

TEST_F(SubCategoryScreenTest, TheStarOfAFullPictureVanishesAndAddsNothing) {
  GameData::SetJigsawStarCount(2, 6, 3);
  // A run of one picture: start 6 and count 1, so picture 6 is also the last one, where the star
  // settles.
  ReturnFromJigsaw(2, 6, 1);
  h.RunSeconds(3.05);
  ASSERT_NE(Effect(), nullptr);
  // The star shrinks to nothing here instead of ending at STAR_END_SCALE, because there is no
  // empty star left to fill.
  EXPECT_EQ(Effect()->endScale, 0.0f);
  h.RunSeconds(2.8);
  EXPECT_EQ(GameData::GetJigsawStarCount(2, 6), 3);
  EXPECT_EQ(FullStars(6), 3);
  // The award runs its full length even without a gain, and only then is the flag cleared.
  h.RunSeconds(1.05);
  EXPECT_FALSE(GameData::IsStageComplete);
}

TEST_F(SubCategoryScreenTest, TheGridIsScrolledToTheColumnOfThePictureLastPlayed) {
  // Twelve pages make six columns, wider than the view: page p sits in column p (first row) or p - 6. The
  // list is held here, so the screen's load of it gives this same list.
  auto pages = engine::Resources::Load<StageMenu>("Data/Menu/StageMenu_Sketch_Habit");
  ASSERT_NE(pages, nullptr);
  // The copy is needed because inserting a vector's own range into itself is not allowed: growing
  // it may move the elements the iterators point to.
  const auto six = pages->listData;
  pages->listData.insert(pages->listData.end(), six.begin(), six.end());
  ASSERT_EQ(pages->listData.size(), 12u);
  GameData::GameType = GameData::EGameType::SketchBook;
  GameData::GameIndex = 0;
  for (auto [page, expected] :
       {std::pair{0, 0.0f}, std::pair{4, 0.8f}, std::pair{7, 0.2f}, std::pair{11, 1.0f}}) {
    // Set before the screen opens, since the opening screen takes its scroll position from this
    // index.
    GameData::SketchBookSubIndex = page;
    Open(GameData::EScene::SubCategorySketch);
    ASSERT_EQ(Screen()->Icons().size(), 12u);
    // Six columns leave five steps, so the position is the column divided by 5: page 4 gives 0.8,
    // page 7 sits in column 1 and gives 0.2, page 11 sits in column 5 and gives 1.
    EXPECT_NEAR(Screen()->scrollRect.Get()->HorizontalNormalizedPosition(), expected, 0.02f)
        << "page " << page;
  }
}

TEST_F(SubCategoryScreenTest, APictureOpensItsGameWithItsIndex) {
  OpenJigsaw(3);
  Tap(Icon(5));
  ASSERT_TRUE(
      h.RunUntil([&] { return ActiveScene() == GameData::SceneName(GameData::EScene::JigSawPuzzle); }, 300));
  // Start and sub-index are equal because nothing is solved yet; their difference is the length of
  // the run.
  EXPECT_EQ(GameData::JigsawStartIndex, 5);
  EXPECT_EQ(GameData::JigsawSubIndex, 5);
  // The game takes the loading character (and the touch block) away.
  h.RunSeconds(1);

  // Only the game type changes for the second half, as the sketch book keeps its picture in an
  // index of its own.
  GameData::GameType = GameData::EGameType::SketchBook;
  Open(GameData::EScene::SubCategorySketch);
  Tap(Icon(4));
  ASSERT_TRUE(
      h.RunUntil([&] { return ActiveScene() == GameData::SceneName(GameData::EScene::SketchBook); }, 300));
  EXPECT_EQ(GameData::SketchBookSubIndex, 4);
}

TEST_F(SubCategoryScreenTest, BackResetsEveryIndexAndOpensTheCategoryScreen) {
  OpenJigsaw(1);
  // Every field gets a value other than its reset value, so that a reset left out shows up below.
  GameData::JigsawStartIndex = 3;
  GameData::JigsawSubIndex = 4;
  GameData::JigsawSuccessCount = 2;
  GameData::SketchBookSubIndex = 5;
  GameData::IsStageComplete = true;
  TapAndSettle(Screen()->btnBack.Get());
  h.RunFrames(2);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Category));
  EXPECT_EQ(GameData::JigsawStartIndex, 0);
  EXPECT_EQ(GameData::JigsawSubIndex, 0);
  EXPECT_EQ(GameData::JigsawSuccessCount, 0);
  EXPECT_EQ(GameData::SketchBookSubIndex, 0);
  EXPECT_FALSE(GameData::IsStageComplete);
  // The category itself survives the way back; only the progress inside it is reset.
  EXPECT_EQ(GameData::GameIndex, 1);
}

// Opening the category screen is enough to clear a run, without the back button having been
// pressed.
TEST_F(SubCategoryScreenTest, TheCategoryScreenStartsTheJigsawRunAfresh) {
  GameData::JigsawStartIndex = 4;
  GameData::JigsawSubIndex = 6;
  GameData::GameType = GameData::EGameType::JigsawPuzzle;
  Open(GameData::EScene::Category);
  EXPECT_EQ(GameData::JigsawStartIndex, 0);
  EXPECT_EQ(GameData::JigsawSubIndex, 0);
}

}  // namespace
}  // namespace tulvi::game::menu
