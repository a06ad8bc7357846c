/*
 * Builds the category icons for the current game and settles the run the player came from. Start
 * builds the icons, then stores a newly won medal, then either fades in or holds the loading
 * character for a while; both ways lead to FinishArrival when a run was completed. From there the
 * medal flies and EndComplete follows, or EndComplete runs at once. The static
 * GameData::IsStageComplete ties this together: while it is set, taps on icons are refused, so
 * each path through the award has to reach EndComplete.
 */
#include "game/menu/category_ui_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/scroll_button.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/menu/category_icon.h"
#include "game/menu/medal_effect.h"
#include "game/menu/menu_screen.h"
#include "game/menu/sub_menu.h"
#include "game/native/admob_controller.h"

namespace tulvi::game::menu {

using common::GameData;

void CategoryUIController::Start() {
  if (common::UIButton* book = btnDrawingBook.Get()) {
    book->onRelease.AddListener(this, [this] { OnDrawingBookReleased(); });
    book->onComplete.AddListener(this, [this] { OnDrawingBookCompleted(); });
  }
  // The icons must be built before the medal is stored: BuildIcons reads the medal state, and the
  // new medal should still be absent until its flight lands.
  MakeUI();
  TakePendingMedal();
  if (!MenuScreen::IsLoadingSpriteShowing()) {
    MenuScreen::FadeIn();
    // A run that ended without the loading character still gets its medal, so the icons never stay locked.
    if (GameData::IsStageComplete) FinishArrival();
    return;
  }
  _arrival = StartCoroutine(CArrive());
}

engine::Task CategoryUIController::CArrive() {
  co_await engine::WaitForSeconds(LOADING_HOLD);
  MenuScreen::HideLoadingSprite();
  FinishArrival();
}

void CategoryUIController::TakePendingMedal() {
  // Remembered apart from the static flag, so that OnDisable clears the flag only if this visit
  // began with it set.
  _stageCompleteOnArrival = GameData::IsStageComplete;
  const int index = GameData::GameIndex;
  // Only a completed spot-the-difference run with a valid category and no medal yet goes on.
  // Otherwise _medalIndex stays -1 and FinishArrival goes straight to EndComplete; a repeated win
  // does not raise the single count again.
  if (!GameData::IsStageComplete || GameData::GameType != GameData::EGameType::WrongPicture ||
      index < 0 || index >= GameData::CATEGORY_COUNT || GameData::GetMedalState(index)) {
    return;
  }
  // Stored at once, for this category: leaving before the medal lands (back resets GameIndex) must not
  // lose it or give it to another category. The icons were built without it; the flight shows it.
  GameData::SetSingleCount(GameData::GetSingleCount() + 1);
  GameData::SetMedalState(index);
  _medalIndex = index;
}

void CategoryUIController::FinishArrival() {
  if (_medalIndex >= 0) {
    ShowMedalEffect();
  } else {
    EndComplete();
  }
}

void CategoryUIController::OnDisable() {
  if (engine::Transform* root = objCategoryRoot.Get()) root->DestroyChildren();
  // The run this screen arrived from is settled, even when the child leaves before its award was shown.
  if (_stageCompleteOnArrival) GameData::IsStageComplete = false;
}

void CategoryUIController::OnButtonBack() {
  // The next visit then starts with the row at its beginning, since BuildIcons scrolls to
  // GameIndex.
  GameData::GameIndex = 0;
  OpenScene(GameData::GameType == GameData::EGameType::WrongPicture ? GameData::EScene::VSMode
                                                                      : GameData::EScene::Main);
}

void CategoryUIController::OnDrawingBookReleased() {
  common::UIButton* book = btnDrawingBook.Get();
  // Touches are blocked as early as the release, before the completion that leaves the screen, so
  // nothing else can be tapped in between. A release without IsEnter blocks nothing.
  if (book && book->IsEnter()) MenuScreen::SetTouchBlock(true);
}

void CategoryUIController::OnDrawingBookCompleted() {
  MenuScreen::LeaveThroughInterstitial([] {
    common::Util::Instance()->MoveToScene(GameData::EScene::BookPage, common::Util::ELoadingType::FadeInOut);
  });
}

void CategoryUIController::MakeUI() {
  const GameData::EGameType type = GameData::GameType;
  if (common::UIButton* book = btnDrawingBook.Get())
    book->GetGameObject()->SetActive(type == GameData::EGameType::SketchBook);
  common::AudioManager& audio = *common::AudioManager::Instance();
  switch (type) {
    case GameData::EGameType::SketchBook:
      audio.PlayBGM("bgm_sketch", true, 1.0f);
      SetSketchbookUI();
      break;
    case GameData::EGameType::WrongPicture:
      audio.PlayBGM("bgm_find_wrong", true, 1.0f);
      SetWrongPictureUI();
      break;
    case GameData::EGameType::JigsawPuzzle:
      audio.PlayBGM("bgm_puzzle", true, 1.0f);
      SetJigsawPuzzleUI();
      break;
  }
}

void CategoryUIController::SetWrongPictureUI() {
  // Sized in advance with empty references, so that an icon's position equals its category index
  // even when an entry is skipped. Only this game fills the list.
  _categoryIcons.assign(categoryWrongPic ? categoryWrongPic->listData.size() : 0, {});
  BuildIcons(categoryWrongPic.get(), true);
}

void CategoryUIController::SetJigsawPuzzleUI() {
  // Entering the jigsaw categories discards the start and sub index of an earlier picture choice.
  GameData::JigsawStartIndex = 0;
  GameData::JigsawSubIndex = 0;
  BuildIcons(categoryJigSaw.get(), false);
}

void CategoryUIController::SetSketchbookUI() {
  BuildIcons(categorySketchbook.get(), false);
}

void CategoryUIController::BuildIcons(const SubMenu* menu, bool withMedals) {
  if (!menu) {
    engine::Log::Error("{}: no category list for this game", GetGameObject()->Name());
    return;
  }
  const int count = static_cast<int>(menu->listData.size());
  for (int p = 0; p < count; ++p) {
    const std::shared_ptr<CategoryData>& entry = menu->listData[static_cast<size_t>(p)];
    // A missing entry or a failed instantiation costs only that icon; the rest of the row is still
    // built.
    if (!entry) continue;
    engine::GameObject* item = engine::Templates::Instantiate(categoryIconTemplate, objCategoryRoot.Get());
    if (!item) continue;
    if (auto* button = item->GetComponent<common::ScrollButton>()) {
      // The template knows neither this list nor its category, so each button is given both, along
      // with the callback that leads to OnItemClicked.
      button->scrollRect = scrollRect;
      button->categoryData = entry;
      button->eButtonType = common::ScrollButton::EButtonType::Category;
      button->onCategoryMenuClicked = [this](std::shared_ptr<CategoryData> data) { OnItemClicked(std::move(data)); };
    }
    auto* icon = item->GetComponent<CategoryIcon>();
    if (!icon) continue;
    // Titles go by position, and there are six keys; an entry beyond them gets an empty title
    // instead of reading past the array.
    const std::string title =
        p < static_cast<int>(_categoryStringKey.size()) ? MenuScreen::Text(_categoryStringKey[static_cast<size_t>(p)]) : "";
    icon->SetCategoryUI(entry->img, title, withMedals && GameData::GetMedalState(p), entry->sprMedal);
    if (withMedals) _categoryIcons[static_cast<size_t>(p)] = icon;
  }
  if (engine::Image* background = imgBackground.Get()) background->SetSprite(menu->background);
  // Turns the index into a fraction of the row: with 6 entries, index 2 gives 2 / 5 = 0.4 and
  // index 5 gives 1. A single entry would divide by zero, hence the fixed 0.
  MenuScreen::ScrollTo(scrollRect.Get(),
                       count > 1 ? static_cast<float>(GameData::GameIndex) / static_cast<float>(count - 1) : 0.0f);
}

void CategoryUIController::OnItemClicked(std::shared_ptr<CategoryData> data) {
  // Refuses taps until the finished run is settled and while a medal is in flight. GameIndex must
  // not change before then.
  if (GameData::IsStageComplete || _isTouchBlock || !data) return;
  GameData::GameIndex = data->index;
  switch (GameData::GameType) {
    case GameData::EGameType::SketchBook:
      OpenScene(GameData::EScene::SubCategorySketch);
      break;
    case GameData::EGameType::JigsawPuzzle:
      OpenScene(GameData::EScene::SubCategoryJigsaw);
      break;
    case GameData::EGameType::WrongPicture:
      // This game starts directly from here, so touches are blocked and the sound stopped before
      // the advertisement; the scene change waits in its callback. The other two games just open
      // their sub-category screen.
      MenuScreen::SetTouchBlock(true);
      common::AudioManager::Instance()->StopAll();
      if (GameData::SpotGameMode == GameData::ESpotMode::Single) native::AdmobController::ShowBannerAds();
      native::AdmobController::ShowInterstitialAds([] {
        common::Util::Instance()->MoveToScene(GameData::EScene::WrongPicture,
                                              common::Util::ELoadingType::SpriteLoading);
      });
      break;
  }
}

// Reaches only icons kept in _categoryIcons, so it does nothing for the jigsaw and the sketchbook,
// which leave that list empty.
void CategoryUIController::ButtonEnabled(bool enabled) {
  for (const auto& ref : _categoryIcons) {
    CategoryIcon* icon = ref.Get();
    if (!icon) continue;
    if (auto* button = icon->GetComponent<common::ScrollButton>()) button->SetEnabled(enabled);
  }
}

void CategoryUIController::SetScrolling(bool enabled) {
  if (engine::ScrollRect* list = scrollRect.Get()) list->SetEnabled(enabled);
}

void CategoryUIController::ShowMedalEffect() {
  // Scrolling stops first because the target position is read once below; a row that moved during
  // the flight would leave the medal landing beside its icon.
  SetScrolling(false);
  _isTouchBlock = true;
  ButtonEnabled(false);
  const int index = _medalIndex;
  engine::Transform* root = objCategoryRoot.Get();
  engine::Transform* child = root ? root->GetChild(index) : nullptr;
  CategoryIcon* icon = child ? child->GetGameObject()->GetComponent<CategoryIcon>() : nullptr;
  const CategoryData* entry = categoryWrongPic && index >= 0 && index < static_cast<int>(categoryWrongPic->listData.size())
                                  ? categoryWrongPic->listData[static_cast<size_t>(index)].get()
                                  : nullptr;
  engine::GameObject* effectObject = engine::Templates::Instantiate(medalEffectTemplate, GetTransform());
  auto* effect = effectObject ? effectObject->GetComponent<MedalEffect>() : nullptr;
  // The medal is already stored at this point, so a missing part costs only the show. The
  // half-made effect is removed and EndComplete gives the controls back.
  if (!icon || !entry || !effect) {
    engine::Log::Error("{}: cannot award the medal of category {}", GetGameObject()->Name(), index);
    if (effectObject) engine::Object::Destroy(effectObject);
    EndComplete();
    return;
  }
  icon->SetMedal(entry->sprMedal);
  effect->SetMedalSprite(entry->sprMedal);
  // Aims at the medal's place on the icon, or at the icon itself if it has no medal object.
  const engine::Vector3 target = icon->objMedal.Get() ? icon->objMedal.Get()->GetTransform()->Position()
                                                      : icon->GetTransform()->Position();
  effect->SetTargetPosition({target.x, target.y});
  effect->eAnim = EAnimType::Burst;
  // The flight may outlast the icon, which OnDisable destroys, so the callback holds a reference
  // it can test instead of a bare pointer.
  engine::Ref<CategoryIcon> iconRef(icon);
  effect->StartAnimation([this, iconRef] {
    if (CategoryIcon* awarded = iconRef.Get()) awarded->SetMedalState(true);
    // The controls stay locked for another second after landing, so the awarded medal can be seen
    // before the player moves on.
    StartCoroutine(CEndAfter(MEDAL_END_DELAY));
  });
  common::AudioManager::Instance()->PlayEffect(MEDAL_SOUND);
}

engine::Task CategoryUIController::CEndAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  EndComplete();
}

// Undoes the locks of ShowMedalEffect and clears the run's flag. It is also called when no medal
// flew, where setting the controls to enabled again changes nothing.
void CategoryUIController::EndComplete() {
  GameData::IsStageComplete = false;
  SetScrolling(true);
  _isTouchBlock = false;
  ButtonEnabled(true);
}

}  // namespace tulvi::game::menu
