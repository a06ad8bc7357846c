// The category screen and the two sub-category screens.
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/menu/category_ui_controller.h"
#include "game/menu/stage_menu.h"
#include "game/menu/sub_category_ui_controller.h"
#include "game/menu/sub_menu.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/kit/scene_content.h"
#include "game/scenes/menu/scenes.h"
#include "game/scenes/menu/templates.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Endings of the sketch menus' paths: "Habit" loads Data/Menu/StageMenu_Sketch_Habit. The order
// here is the order of the controller's list, so moving a name changes the index of its category.
constexpr const char* CATEGORY_NAMES[6] = {"Habit", "Job", "Dinosaur", "Car", "Animal", "Season"};

// A horizontal list: a masked viewport of width x height centred at the top-left based point, and its
// content, sized by its layout.
engine::ScrollRect* ScrollList(engine::Transform* parent, Vector2 centre, Vector2 size, RectTransform** content) {
  RectTransform* view = kit::FromTopLeft("ScrollView", parent, centre, size);
  // White at alpha 0 shows nothing, but gives the viewport an image that can take touches, so a
  // drag can also begin in the gaps between items.
  auto* hit = view->GetGameObject()->AddComponent<engine::Image>();
  hit->SetColor({1, 1, 1, 0});
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  list->vertical = false;
  list->movementType = engine::ScrollRect::EMovementType::Elastic;
  // Anchor and pivot are both on the left edge, so when the fitter widens the content it grows to
  // the right and the first item stays at the left of the view. The width given here is only a
  // starting value.
  RectTransform* inner = kit::Rect("Content", view, kit::LEFT, kit::LEFT, {0, 0}, {size.x, size.y});
  auto* fitter = inner->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  // Only the width follows the layout; the height stays at size.y. The preferred width comes from
  // the layout group that the caller adds to the content, a row or a grid.
  fitter->horizontalFit = engine::ContentSizeFitter::EFitMode::PreferredSize;
  list->content = inner;
  list->viewport = view;
  *content = inner;
  return list;
}

template <class T>
std::shared_ptr<T> LoadMenu(const std::string& path) {
  return engine::Resources::Load<T>(path);
}

}  // namespace

// The camera comes before the canvas that draws through it, and the list and buttons come before
// the controller that is handed pointers to them. The row is left empty here: the controller gets
// the content object and the icon template to fill it with.
void BuildCategoryScene() {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});
  // At 768 high on a view of 720, the picture reaches 24 units past the top and the bottom edge.
  // It is the first child of the canvas, so the list and the buttons draw over it, and it gets no
  // sprite here.
  RectTransform* backgroundRect = kit::Centred("ImgBackground", canvas, {0, 0}, {1280, 768});
  auto* background = backgroundRect->GetGameObject()->AddComponent<engine::Image>();
  background->raycastTarget = false;

  RectTransform* content = nullptr;
  engine::ScrollRect* list = ScrollList(canvas, {640, 400}, {1280, 380}, &content);
  auto* row = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 40;
  row->padding = {90, 90, 0, 0};
  row->childAlignment = engine::ETextAnchor::MiddleLeft;
  // Without forced expansion the icons keep their own sizes, and spare room in the row is not
  // shared out among them.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;

  common::UIButton* back = BuildBackButton(canvas);
  common::UIButton* book = kit::ButtonOn(
      kit::Picture(kit::FromTopLeft("BtnDrawingBook", canvas, {1196, 74}, {130, 130}), "UI/Common/btn_book"));

  GameObject* controllerObject = GameObject::Create("CategoryUIController");
  // The fields are set after AddComponent returns, so code that runs while the component is being
  // added cannot count on them.
  auto* controller = controllerObject->AddComponent<menu::CategoryUIController>();
  controller->btnBack = back;
  controller->btnDrawingBook = book;
  controller->categorySketchbook = LoadMenu<menu::SubMenu>("Data/Menu/SubMenu_Sketchbook");
  controller->categoryJigSaw = LoadMenu<menu::SubMenu>("Data/Menu/SubMenu_Jigsaw");
  controller->categoryWrongPic = LoadMenu<menu::SubMenu>("Data/Menu/SubMenu_WrongPicture");
  controller->categoryIconTemplate = CATEGORY_ICON_TEMPLATE;
  controller->medalEffectTemplate = MEDAL_EFFECT_TEMPLATE;
  controller->objCategoryRoot = content;
  controller->scrollRect = list;
  controller->imgBackground = background;
}

namespace {

// A sub-category screen: the backdrop, the two-row grid and the back button; the grid's sizes come from
// the controller.
menu::SubCategoryUIController* BuildSubCategory(float viewWidth) {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  // The controller puts up the category's own backdrop.
  engine::SpriteRenderer* backdrop = kit::Backdrop("");
  RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});
  RectTransform* content = nullptr;
  // The list is 520 high and centred 404 down, so it covers 144 to 664 of the reference view; its
  // width is the caller's choice.
  engine::ScrollRect* list = ScrollList(canvas, {640, 404}, {viewWidth, 520}, &content);
  auto* grid = content->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->startCorner = engine::GridLayoutGroup::ECorner::UpperLeft;
  grid->startAxis = engine::GridLayoutGroup::EAxis::Horizontal;
  grid->constraint = engine::GridLayoutGroup::EConstraint::FixedRowCount;
  // With the rows fixed, more pictures mean more columns, which suits a list that scrolls
  // sideways: eight pictures make four columns and a ninth opens a fifth.
  grid->constraintCount = 2;
  grid->childAlignment = engine::ETextAnchor::MiddleLeft;
  common::UIButton* back = BuildBackButton(canvas);

  GameObject* controllerObject = GameObject::Create("SubCategoryUIController");
  auto* controller = controllerObject->AddComponent<menu::SubCategoryUIController>();
  controller->btnBack = back;
  controller->objCategoryRoot = content;
  controller->scrollRect = list;
  controller->sprRenderBackground = backdrop;
  controller->gridLayoutGroup = grid;
  controller->jigsawIconTemplate = JIGSAW_ICON_TEMPLATE;
  controller->sketchbookIconTemplate = SKETCH_ICON_TEMPLATE;
  controller->starEffectTemplate = STAR_EFFECT_TEMPLATE;
  // Returned so that a screen can add data of its own, as the sketch screen does with its stage
  // menus; the jigsaw screen ignores it.
  return controller;
}

}  // namespace

// The content is made ready before the controller is created. The 1140 wide view is centred on
// 640, so it runs from 70 to 1210 and clips pictures at those edges.
void BuildSubCategoryJigsawScene() {
  // Its picture lists come from the content bundle, also when the road began past the splash.
  EnsureGameContent();
  // Four columns of pictures fill 1134 units; the view is kept to them so the grid sits in the middle.
  BuildSubCategory(1140);
}

void BuildSubCategorySketchScene() {
  // The full 1280 width is used here, so pictures scroll right to the edges of the view.
  menu::SubCategoryUIController* controller = BuildSubCategory(1280);
  for (const char* name : CATEGORY_NAMES)
    controller->subCategorySketch.push_back(LoadMenu<menu::StageMenu>(std::string("Data/Menu/StageMenu_Sketch_") + name));
}

}  // namespace tulvi::game::scenes
