/*
 * Builds the picture grid for the category in GameData::GameIndex and, after a run of solved
 * jigsaws, plays the star award. Start builds the icons first, because the award looks them up as
 * children of objCategoryRoot. ShowStarAnimation launches the star, SetOtherStar runs at its
 * arrival and OnStarSettled at its end, which unlocks the screen after a delay. The run lives in
 * GameData: JigsawStartIndex 4 with JigsawSuccessCount 3 means pictures 4, 5 and 6.
 */
#include "game/menu/sub_category_ui_controller.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/scroll_button.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/menu/category_star.h"
#include "game/menu/menu_screen.h"
#include "game/menu/stage_menu.h"
#include "game/menu/star_effect.h"
#include "game/menu/sub_category_icon.h"

namespace tulvi::game::menu {

using common::GameData;

void SubCategoryUIController::Start() {
  MakeUI();
  if (!MenuScreen::IsLoadingSpriteShowing()) {
    MenuScreen::FadeIn();
    return;
  }
  StartCoroutine(CArrive());
}

engine::Task SubCategoryUIController::CArrive() {
  co_await engine::WaitForSeconds(LOADING_HOLD);
  MenuScreen::HideLoadingSprite();
  if (GameData::JigsawSuccessCount > 0 && GameData::GameType == GameData::EGameType::JigsawPuzzle) {
    // Three locks hold during the award: the buttons go off here, IsStageComplete makes
    // OnItemClicked return, and ShowStarAnimation stops the scrolling. OnStarSettled lifts all
    // three.
    SetButtonEnable(false);
    GameData::IsStageComplete = true;
    ShowStarAnimation();
  }
}

void SubCategoryUIController::OnDisable() {
  // BuildIcons clears its own list but not the root's children, so the old icons are removed here.
  if (engine::Transform* root = objCategoryRoot.Get()) root->DestroyChildren();
}

void SubCategoryUIController::OnButtonBack() {
  // This also drops the unlocking call queued by OnStarSettled, so IsStageComplete has to be
  // cleared below as well.
  engine::TweenManager::Default().KillAll();
  GameData::JigsawStartIndex = 0;
  GameData::JigsawSubIndex = 0;
  GameData::JigsawSuccessCount = 0;
  GameData::SketchBookSubIndex = 0;
  GameData::IsStageComplete = false;
  OpenScene(GameData::EScene::Category);
}

void SubCategoryUIController::MakeUI() {
  switch (GameData::GameType) {
    case GameData::EGameType::SketchBook:
      common::AudioManager::Instance()->PlayBGM("bgm_sketch", true, 1.0f);
      SetSketchbookUI();
      break;
    case GameData::EGameType::JigsawPuzzle:
      common::AudioManager::Instance()->PlayBGM("bgm_puzzle", true, 1.0f);
      SetJigsawPuzzleUI();
      break;
    case GameData::EGameType::WrongPicture:
      break;
  }
}

void SubCategoryUIController::ApplyGrid(const GridSettings& grid) {
  engine::GridLayoutGroup* layout = gridLayoutGroup.Get();
  if (!layout) return;
  layout->spacing = grid.spacing;
  layout->cellSize = grid.cellSize;
  layout->padding = {grid.left, grid.right, grid.top, grid.bottom};
}

void SubCategoryUIController::SetJigsawPuzzleUI() {
  ApplyGrid(JIGSAW_GRID);
  const int category = GameData::GameIndex;
  std::shared_ptr<StageMenu> menu;
  // An index outside the list leaves menu null; BuildIcons then logs an error and the grid stays
  // empty.
  if (category >= 0 && category < static_cast<int>(_arrBundleJigSawCategory.size())) {
    menu = localize::LocalizeResourceManager::Instance()->GetDataFromBundleByName<StageMenu>(
        _arrBundleJigSawCategory[static_cast<size_t>(category)]);
  }
  BuildIcons(menu.get(), jigsawIconTemplate, true);
  ScrollToPicture(GameData::JigsawStartIndex + GameData::JigsawSuccessCount - 1);
}

void SubCategoryUIController::SetSketchbookUI() {
  ApplyGrid(SKETCH_GRID);
  const int category = GameData::GameIndex;
  const StageMenu* menu = category >= 0 && category < static_cast<int>(subCategorySketch.size())
                              ? subCategorySketch[static_cast<size_t>(category)].get()
                              : nullptr;
  BuildIcons(menu, sketchbookIconTemplate, false);
  ScrollToPicture(GameData::SketchBookSubIndex);
}

void SubCategoryUIController::BuildIcons(const StageMenu* menu, const std::string& iconTemplate, bool withStars) {
  _icons.clear();
  if (!menu) {
    engine::Log::Error("{}: no picture list for category {}", GetGameObject()->Name(), GameData::GameIndex);
    return;
  }
  // Three numbers must agree for each picture: its place q, which selects the stored stars, its
  // entry's index, which MoveScene stores, and its child position, which IconAt uses. They do so
  // while the list is in index order from 0, the root starts empty and no entry is skipped.
  for (size_t q = 0; q < menu->listData.size(); ++q) {
    const std::shared_ptr<SubCategoryData>& entry = menu->listData[q];
    if (!entry) continue;
    engine::GameObject* item = engine::Templates::Instantiate(iconTemplate, objCategoryRoot.Get());
    if (!item) continue;
    if (auto* button = item->GetComponent<common::ScrollButton>()) {
      button->scrollRect = scrollRect;
      button->subCategoryData = entry;
      button->eButtonType = common::ScrollButton::EButtonType::SubCategory;
      button->onSubCategoryMenuClicked = [this](std::shared_ptr<SubCategoryData> data) {
        OnItemClicked(std::move(data));
      };
    }
    auto* icon = item->GetComponent<SubCategoryIcon>();
    if (!icon) continue;
    icon->SetSubCategoryUI(entry->img,
                           withStars ? GameData::GetJigsawStarCount(GameData::GameIndex, static_cast<int>(q)) : 0);
    _icons.push_back(icon);
  }
  if (engine::SpriteRenderer* background = sprRenderBackground.Get()) background->SetSprite(menu->background);
}

void SubCategoryUIController::ScrollToPicture(int index) {
  // Two rows: the second row's pictures sit under the first row's columns.
  const float half = static_cast<float>(_icons.size()) * 0.5f;
  // With 10 pictures, half is 5 and the last column is 4. Picture 7 lies past it, so it becomes
  // column 2 and scrolls to 2 / 4 = 0.5; picture 4 stays in the first row and gives 1. A negative
  // index counts as column 0. With two pictures or fewer, half - 1 is not positive, and the
  // position is 0 without a division.
  float column = index < 0 ? 0.0f : static_cast<float>(index);
  if (half - 1 < static_cast<float>(index)) column -= half;
  MenuScreen::ScrollTo(scrollRect.Get(), half - 1 > 0 ? column / (half - 1) : 0.0f);
}

void SubCategoryUIController::OnItemClicked(std::shared_ptr<SubCategoryData> data) {
  if (GameData::IsStageComplete || !data) return;
  MenuScreen::SetTouchBlock(true);
  // The captured shared pointer keeps the entry alive until the action runs, and MoveScene is
  // static, so neither the icon nor this screen is needed by then.
  MenuScreen::LeaveThroughInterstitial([data] { MoveScene(*data); });
}

void SubCategoryUIController::MoveScene(const SubCategoryData& data) {
  GameData::EScene scene;
  if (GameData::GameType == GameData::EGameType::SketchBook) {
    GameData::SketchBookSubIndex = data.index;
    scene = GameData::EScene::SketchBook;
  } else if (GameData::GameType == GameData::EGameType::JigsawPuzzle) {
    // The award counts its run from JigsawStartIndex, so the tapped picture becomes the first of a
    // new run.
    GameData::JigsawStartIndex = data.index;
    GameData::JigsawSubIndex = data.index;
    scene = GameData::EScene::JigSawPuzzle;
  } else {
    return;
  }
  common::Util::Instance()->MoveToScene(scene, common::Util::ELoadingType::SpriteLoading);
}

SubCategoryIcon* SubCategoryUIController::IconAt(int index) const {
  engine::Transform* root = objCategoryRoot.Get();
  engine::Transform* child = root ? root->GetChild(index) : nullptr;
  return child ? child->GetGameObject()->GetComponent<SubCategoryIcon>() : nullptr;
}

void SubCategoryUIController::SetScrolling(bool enabled) {
  if (engine::ScrollRect* list = scrollRect.Get()) list->SetEnabled(enabled);
}

void SubCategoryUIController::ShowStarAnimation() {
  // Scrolling stops before the target is read, because the star is given a position, not the icon,
  // and would miss a picture that moved on.
  SetScrolling(false);
  const int k = GameData::JigsawStartIndex + GameData::JigsawSuccessCount - 1;
  SubCategoryIcon* icon = IconAt(k);
  engine::GameObject* effectObject = engine::Templates::Instantiate(starEffectTemplate, GetTransform());
  auto* effect = effectObject ? effectObject->GetComponent<StarEffect>() : nullptr;
  if (!icon || !effect) {
    engine::Log::Error("{}: cannot award the star of picture {}", GetGameObject()->Name(), k);
    if (effectObject) engine::Object::Destroy(effectObject);
    // Without a flight the run is dropped, and index -1 makes OnStarSettled skip the award but
    // still unlock the screen.
    GameData::JigsawSuccessCount = 0;
    OnStarSettled(-1);
    return;
  }
  const engine::Vector3 target = icon->GetTargetPosition();
  effect->SetTargetPosition({target.x, target.y});
  // The stored count is still the one from before this award: 2 leaves a star to fill and gives
  // STAR_END_SCALE, while 3 gives 0.
  effect->endScale = GameData::GetJigsawStarCount(GameData::GameIndex, k) <= MAX_STARS - 1 ? STAR_END_SCALE : 0.0f;
  effect->eAnim = EAnimType::Burst;
  // The second callback takes k by value, because SetOtherStar can set JigsawSuccessCount to 0
  // before the star settles, and k could no longer be worked out.
  effect->StartAnimation([this] { SetOtherStar(); }, [this, k] { OnStarSettled(k); });
  common::AudioManager::Instance()->PlayEffect(STAR_SOUND);
}

void SubCategoryUIController::SetOtherStar() {
  if (GameData::JigsawSuccessCount < 2) return;
  const int k = GameData::JigsawStartIndex + GameData::JigsawSuccessCount - 1;
  // The loop stops short of k, whose star OnStarSettled awards: for start 4 and count 3 it covers
  // pictures 4 and 5. A picture with no empty star is skipped, so its stored count does not grow
  // past the row.
  for (int s = GameData::JigsawStartIndex; s < k; ++s) {
    SubCategoryIcon* icon = IconAt(s);
    CategoryStar* star = icon ? icon->GetTargetStar() : nullptr;
    if (!star) continue;
    GameData::SetJigsawStarCount(GameData::GameIndex, s, GameData::GetJigsawStarCount(GameData::GameIndex, s) + 1);
    star->ShowAnimation();
  }
  GameData::JigsawSuccessCount = 0;
}

void SubCategoryUIController::OnStarSettled(int index) {
  // The shown star and the stored count change together, and only if an empty star is left; a full
  // picture keeps its count.
  if (SubCategoryIcon* icon = index >= 0 ? IconAt(index) : nullptr) {
    if (CategoryStar* star = icon->GetTargetStar()) {
      star->SetStarImage(true);
      GameData::SetJigsawStarCount(GameData::GameIndex, index,
                                   GameData::GetJigsawStarCount(GameData::GameIndex, index) + 1);
    }
  }
  // The screen may be gone when the delay ends, so the call holds a Ref and checks it instead of
  // using this.
  engine::Ref<SubCategoryUIController> self(this);
  engine::TweenManager::Default()
      .DelayedCall(STAR_END_DELAY,
                   [self] {
                     SubCategoryUIController* screen = self.Get();
                     if (!screen) return;
                     screen->SetScrolling(true);
                     GameData::IsStageComplete = false;
                     screen->SetButtonEnable(true);
                   })
      .SetId(this);
}

void SubCategoryUIController::SetButtonEnable(bool enabled) {
  for (const auto& ref : _icons) {
    SubCategoryIcon* icon = ref.Get();
    if (!icon) continue;
    if (auto* button = icon->GetComponent<common::ScrollButton>()) button->SetEnabled(enabled);
  }
  MenuScreen::SetButtonEnabled(btnBack.Get(), enabled);
}

}  // namespace tulvi::game::menu
