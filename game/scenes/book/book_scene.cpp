#include "game/scenes/book/book_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/scenes/kit/look.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/sketchbook/book/book_manager.h"
#include "game/sketchbook/book/page_controller.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using sketchbook::BookManager;
using sketchbook::PageController;

namespace {

constexpr const char* BACKGROUND_ART = "UI/Background/bg_book";
constexpr const char* BASE_ART = "UI/Book/book_base";
constexpr const char* FRONT_ART = "UI/Book/leaf_front";
constexpr const char* BACK_ART = "UI/Book/leaf_back";
constexpr const char* FRAME_ART = "UI/Book/frame";
constexpr const char* EMPTY_FRAME_ART = "UI/Book/frame_empty";
constexpr const char* ARROW_LEFT_ART = "UI/Book/arrow_left";
constexpr const char* ARROW_RIGHT_ART = "UI/Book/arrow_right";
constexpr const char* CLOSE_ART = "UI/Book/btn_close";
constexpr const char* TRASH_ART = "UI/Book/btn_trash";
constexpr const char* BACKDROP_ART = "UI/Book/backdrop";

// The book, centred on the view's centre line (the leaves turn about x = 0), a little below the middle.
constexpr float BOOK_SCALE = 0.85f;
constexpr Vector3 BOOK_PLACE{0, -0.25f, 0};
// In the book's units: a leaf is 5.6 x 6.4 from the centre line out; a half of the book 6 x 7.
constexpr float LEAF_HALF_WIDTH = 2.8f;
constexpr float SLOT_Y = 1.55f;
constexpr Vector2 HALF_BOOK{6.0f, 7.0f};
// Arrows rest just outside the book, hidden BookManager::BUTTON_TRAVEL further out.
constexpr float ARROW_X = 5.75f;
constexpr Vector3 CLOSE_PLACE{4.7f, 2.55f, 0};
constexpr Vector3 TRASH_PLACE{4.7f, -2.55f, 0};
constexpr Vector3 BACKDROP_SCALE{220, 130, 1};

// Orders on the layer "Default": the base under the leaves' groups (0..15), the arrows above them, then
// the large view.
constexpr int BASE_ORDER = -1;
constexpr int ARROW_ORDER = 20;
constexpr int BACKDROP_ORDER = 30;
constexpr int POPUP_BUTTON_ORDER = 32;
// Inside a leaf's group.
enum ELeafOrder : int { ART = 0, EMPTY_FRAME, PICTURE, FRAME };

// An empty object at a local position: a place the controllers read.
GameObject* Marker(const std::string& name, Transform* parent, Vector3 localPosition) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetLocalPosition(localPosition);
  return go;
}

// Slots of a face, top then bottom; x is the face's own (the back face is turned, so its x runs mirrored).
void AddSlots(PageController* page, Transform* face, float x) {
  for (float y : {SLOT_Y, -SLOT_Y}) {
    GameObject* slot = Marker("Slot", face, {x, y, 0});
    kit::WorldSprite("Empty", slot->GetTransform(), TemplateArtOrNull(EMPTY_FRAME_ART), "Default",
                     EMPTY_FRAME);
    page->objImages.emplace_back(
        kit::WorldSprite("Image", slot->GetTransform(), nullptr, "Default", PICTURE)->GetGameObject());
    page->objEdges.emplace_back(
        kit::WorldSprite("Edge", slot->GetTransform(), TemplateArtOrNull(FRAME_ART), "Default", FRAME)
            ->GetGameObject());
  }
}

PageController* Leaf(int index, Transform* book, BookManager* manager) {
  GameObject* leaf = GameObject::Create("Page" + std::to_string(index), book);
  // Leaves lying on the right: earlier ones on top.
  auto* group = leaf->AddComponent<engine::SortingGroup>();
  group->SetSortingLayerName("Default");
  group->SetSortingOrder(PageController::LEAF_COUNT - 1 - index);
  auto* page = leaf->AddComponent<PageController>();
  page->pageIndex = index;
  page->book = manager;

  // The front reads on the right; the back is turned once more, so that it reads on the left.
  GameObject* front = GameObject::Create("Front", leaf->GetTransform());
  kit::WorldSprite("Art", front->GetTransform(), TemplateArtOrNull(FRONT_ART), "Default", ART)
      ->GetTransform()
      ->SetLocalPosition({LEAF_HALF_WIDTH, 0, 0});
  GameObject* back = GameObject::Create("Back", leaf->GetTransform());
  back->GetTransform()->SetLocalEulerAngles({0, 180, 0});
  kit::WorldSprite("Art", back->GetTransform(), TemplateArtOrNull(BACK_ART), "Default", ART)
      ->GetTransform()
      ->SetLocalPosition({-LEAF_HALF_WIDTH, 0, 0});
  // Leaf 0 holds drawings on its back only, leaf 5 on its front only.
  if (index != 0) AddSlots(page, front->GetTransform(), LEAF_HALF_WIDTH);
  if (index != PageController::LEAF_COUNT - 1) AddSlots(page, back->GetTransform(), -LEAF_HALF_WIDTH);
  page->objFront = front;
  page->objBack = back;
  return page;
}

engine::BoxCollider2D* DragArea(const char* name, Transform* book, float x) {
  GameObject* area = Marker(name, book, {x, 0, 0});
  auto* box = area->AddComponent<engine::BoxCollider2D>();
  box->size = HALF_BOOK;
  return box;
}

// A world button that the book finds by its name; built hidden.
GameObject* TouchButton(const char* name, const char* art, Vector3 place, int order) {
  engine::SpriteRenderer* face = kit::WorldSprite(name, nullptr, TemplateArtOrNull(art), "Default", order);
  GameObject* go = face->GetGameObject();
  go->GetTransform()->SetPosition(place);
  go->AddComponent<engine::BoxCollider2D>()->FitToSprite();
  go->SetActive(false);
  return go;
}

}  // namespace

void BuildBookPageScene(engine::Scene& /*scene*/) {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  kit::Backdrop(BACKGROUND_ART);

  auto* manager = GameObject::Create("BookManager")->AddComponent<BookManager>();

  GameObject* book = GameObject::Create("Book");
  Transform* bookTransform = book->GetTransform();
  bookTransform->SetPosition(BOOK_PLACE);
  bookTransform->SetLocalScale({BOOK_SCALE, BOOK_SCALE, 1});
  kit::WorldSprite("BookBase", bookTransform, TemplateArtOrNull(BASE_ART), "Default", BASE_ORDER);
  manager->colliderPageDragAreas = {DragArea(PageController::BOOK_RIGHT, bookTransform, HALF_BOOK.x / 2),
                                    DragArea(PageController::BOOK_LEFT, bookTransform, -HALF_BOOK.x / 2)};
  for (int i = 0; i < PageController::LEAF_COUNT; ++i)
    manager->objPages[static_cast<size_t>(i)] = Leaf(i, bookTransform, manager)->GetGameObject();

  // The arrow on the left turns the right-lying leaf over, the one on the right turns the left-lying leaf
  // back: each points the way the leaf goes.
  const float arrowY = BOOK_PLACE.y;
  manager->objButtons[BookManager::BtnLeft] =
      TouchButton(BookManager::BUTTON_RIGHT, ARROW_LEFT_ART,
                  {-ARROW_X - BookManager::BUTTON_TRAVEL, arrowY, 0}, ARROW_ORDER);
  manager->objButtons[BookManager::BtnRight] =
      TouchButton(BookManager::BUTTON_LEFT, ARROW_RIGHT_ART,
                  {ARROW_X + BookManager::BUTTON_TRAVEL, arrowY, 0}, ARROW_ORDER);

  engine::SpriteRenderer* backdrop =
      kit::WorldSprite("PopUpBack", nullptr, TemplateArtOrNull(BACKDROP_ART), "Default", BACKDROP_ORDER);
  backdrop->GetTransform()->SetLocalScale(BACKDROP_SCALE);
  backdrop->GetGameObject()->SetActive(false);
  manager->objPopUpBack = backdrop->GetGameObject();
  engine::SpriteRenderer* copy =
      kit::WorldSprite("CopyImage", nullptr, nullptr, "Default", BookManager::COPY_ORDER);
  copy->GetGameObject()->SetActive(false);
  manager->objCopyImage = copy->GetGameObject();
  manager->objPopUpClose =
      TouchButton(BookManager::BTN_POPUP_CLOSE, CLOSE_ART, CLOSE_PLACE, POPUP_BUTTON_ORDER);
  manager->objPopUpTrash =
      TouchButton(BookManager::BTN_POPUP_TRASH, TRASH_ART, TRASH_PLACE, POPUP_BUTTON_ORDER);

  engine::RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});
  manager->btnBack = BuildBackButton(canvas);
}

void RegisterBookPageScene(engine::SceneManager& scenes) {
  scenes.Register(common::GameData::SceneName(common::GameData::EScene::BookPage), BuildBookPageScene);
}

}  // namespace tulvi::game::scenes
