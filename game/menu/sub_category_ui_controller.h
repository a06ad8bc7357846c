#pragma once
// SubCategoryUIController: the sub-category screen of the jigsaw and the sketchbook: the pictures of the
// chosen category in a two-row grid, the chosen one opening its game. Back from the jigsaw with solved
// pictures, a star flies onto the last one and the others of the run gain theirs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/common/constants.h"
#include "game/menu/base_ui_controller.h"

namespace tulvi::engine {
class GridLayoutGroup;
class ScrollRect;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::menu {

class SubCategoryIcon;
struct StageMenu;
struct SubCategoryData;

class SubCategoryUIController : public BaseUIController {
 public:
  static constexpr float LOADING_HOLD = 3.0f;
  static constexpr float STAR_END_DELAY = 1.0f;
  static constexpr const char* STAR_SOUND = "eff_find_success_03";
  // A star's size on a picture that still has an empty star.
  static constexpr float STAR_END_SCALE = 0.095f;
  static constexpr int MAX_STARS = 3;
  // Bundle names of the jigsaw picture lists, by category.
  static constexpr const auto& _arrBundleJigSawCategory = common::Constants::Bundle::JigSaw::SubCategory;

  // Grid of each game (canvas units): spacing, cell size, margins left, right, top, bottom.
  struct GridSettings {
    engine::Vector2 spacing;
    engine::Vector2 cellSize;
    float left, right, top, bottom;
  };
  static constexpr GridSettings JIGSAW_GRID{{26, 26}, {225.5f, 227.3f}, 77, 77, 0, 0};
  static constexpr GridSettings SKETCH_GRID{{26, 26}, {356, 196}, 77, 77, 55, 0};

  // One picture list per category for the sketchbook.
  std::vector<std::shared_ptr<StageMenu>> subCategorySketch;
  std::string jigsawIconTemplate;
  std::string sketchbookIconTemplate;
  std::string starEffectTemplate;
  engine::Ref<engine::Transform> objCategoryRoot;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::SpriteRenderer> sprRenderBackground;
  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;

  void MakeUI();
  void SetJigsawPuzzleUI();
  void SetSketchbookUI();
  void OnItemClicked(std::shared_ptr<SubCategoryData> data);
  // Opens the game of a picture behind the loading character.
  static void MoveScene(const SubCategoryData& data);
  void ShowStarAnimation();
  void SetOtherStar();
  void SetButtonEnable(bool enabled);

  const std::vector<engine::Ref<SubCategoryIcon>>& Icons() const { return _icons; }

 protected:
  void Start() override;
  void OnDisable() override;
  // Every jigsaw and sketchbook index back to 0, then the category screen.
  void OnButtonBack() override;

 private:
  void ApplyGrid(const GridSettings& grid);
  // One icon per entry under objCategoryRoot; withStars: the jigsaw's stored stars.
  void BuildIcons(const StageMenu* menu, const std::string& iconTemplate, bool withStars);
  // Scrolls so that the grid column of picture index shows.
  void ScrollToPicture(int index);
  SubCategoryIcon* IconAt(int index) const;
  void OnStarSettled(int index);
  void SetScrolling(bool enabled);
  engine::Task CArrive();

  std::vector<engine::Ref<SubCategoryIcon>> _icons;
};

}  // namespace tulvi::game::menu
