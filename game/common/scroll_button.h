#pragma once
// ScrollButton: an item of a scrolling menu list. A press enlarges it; a release without a drag shrinks it
// back and then reports its item through the callback of its kind, once in its lifetime. Drags that start
// on it are handed to the scroll list, so the list still scrolls.
#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "engine/ui/event_interfaces.h"

namespace tulvi::engine {
class ScrollRect;
}

namespace tulvi::game::menu {
struct Menu;
struct StageMenu;
struct CategoryData;
struct SubCategoryData;
}  // namespace tulvi::game::menu

namespace tulvi::game::common {

class ScrollButton : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  enum class EButtonType : int32_t { Main = 0, Category = 1, SubCategory = 2 };

  static constexpr float ENLARGED_SCALE = 1.05f;
  static constexpr float ENLARGE_DURATION = 0.2f;
  static constexpr float SHRINK_DURATION = 0.1f;

  engine::Callback<std::shared_ptr<menu::Menu>> onMenuClicked;
  engine::Callback<std::shared_ptr<menu::CategoryData>> onCategoryMenuClicked;
  engine::Callback<std::shared_ptr<menu::SubCategoryData>> onSubCategoryMenuClicked;
  engine::Ref<engine::ScrollRect> scrollRect;
  std::shared_ptr<menu::Menu> menuData;
  std::shared_ptr<menu::StageMenu> stageMenu;
  std::shared_ptr<menu::CategoryData> categoryData;
  std::shared_ptr<menu::SubCategoryData> subCategoryData;
  EButtonType eButtonType = EButtonType::Main;

  bool IsScaleUp() const { return _isScaleUp; }
  bool IsComplete() const { return _complete; }

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  void Enlarge();
  // Back to size 1 when enlarged and no action completed yet; withAction then reports the item.
  void Shrink(bool withAction);
  void ReportItem();

  bool _isEnter = false;
  bool _isDrag = false;
  bool _isScaleUp = false;
  bool _complete = false;
  engine::Sequence _seq;
};

}  // namespace tulvi::game::common
