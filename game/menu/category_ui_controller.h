#pragma once
// CategoryUIController: the category screen. It shows a game's six categories as a scrolling row of icons
// (the game chosen on the main screen, GameData::GameType), opens the chosen category (the game itself for
// spot-the-difference, a sub-category screen for the jigsaw and the sketchbook), offers the book of saved
// drawings for the sketchbook, and after a won spot-the-difference run flies the category's medal onto
// its icon when it was not yet earned.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "game/menu/base_ui_controller.h"

namespace tulvi::engine {
class Image;
class ScrollRect;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::menu {

class CategoryIcon;
struct CategoryData;
struct SubMenu;

class CategoryUIController : public BaseUIController {
 public:
  // Seconds the loading character stays before the screen is handed over (or the medal flies).
  static constexpr float LOADING_HOLD = 3.0f;
  static constexpr float MEDAL_END_DELAY = 1.0f;
  static constexpr const char* MEDAL_SOUND = "eff_find_success_03";
  // Text keys of the category titles, by position.
  static constexpr std::array<const char*, 6> _categoryStringKey = {"habit", "job",    "dinosaur",
                                                                     "car",   "animal", "season"};

  std::shared_ptr<SubMenu> categorySketchbook;
  std::shared_ptr<SubMenu> categoryJigSaw;
  std::shared_ptr<SubMenu> categoryWrongPic;
  // Template paths of an icon and of the medal effect.
  std::string categoryIconTemplate;
  std::string medalEffectTemplate;
  engine::Ref<engine::Transform> objCategoryRoot;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Image> imgBackground;
  engine::Ref<common::UIButton> btnDrawingBook;

  void MakeUI();
  void SetWrongPictureUI();
  void SetJigsawPuzzleUI();
  void SetSketchbookUI();
  void OnItemClicked(std::shared_ptr<CategoryData> data);
  void ButtonEnabled(bool enabled);
  void ShowMedalEffect();
  void EndComplete();

  bool IsTouchBlock() const { return _isTouchBlock; }
  const std::vector<engine::Ref<CategoryIcon>>& CategoryIcons() const { return _categoryIcons; }

 protected:
  void Start() override;
  void OnDisable() override;
  // Spot-the-difference goes back to the mode screen, the other games to the main screen.
  void OnButtonBack() override;

 private:
  // One icon per entry of menu under objCategoryRoot; the row scrolled to GameIndex.
  void BuildIcons(const SubMenu* menu, bool withMedals);
  void OnDrawingBookReleased();
  void OnDrawingBookCompleted();
  // On arrival after a won spot-the-difference run: stores the medal of its category (GameIndex) when not
  // yet earned and remembers it for the flight.
  void TakePendingMedal();
  // After the loading character: the medal flies when this run earned it, else the screen is handed over.
  void FinishArrival();
  void SetScrolling(bool enabled);
  engine::Task CArrive();
  engine::Task CEndAfter(float seconds);

  bool _isTouchBlock = false;
  // The category whose medal this visit flies in; -1: none.
  int _medalIndex = -1;
  // The screen opened at the end of a run (IsStageComplete).
  bool _stageCompleteOnArrival = false;
  std::vector<engine::Ref<CategoryIcon>> _categoryIcons;
  engine::CoroutineHandle _arrival;
};

}  // namespace tulvi::game::menu
