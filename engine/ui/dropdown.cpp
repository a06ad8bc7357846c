/*
 * Keeps a chosen index in step with a caption and builds the open list anew on each Show. Show
 * creates two objects, a blocker under the root canvas and a scrolling list under the dropdown,
 * and Hide destroys both. A click on a row goes through Set, which clamps the index, refreshes the
 * caption and then notifies. The dropdown counts as expanded for as long as its list object is
 * alive.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace tulvi::engine {
namespace {

constexpr int LIST_SORTING_ORDER = 30000;

RectTransform* MakeRect(const std::string& name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

// A canvas of its own so that the object draws and is hit above everything of its root canvas.
void LiftAbove(GameObject* go, int order) {
  Canvas* c = go->AddComponent<Canvas>();
  c->overrideSorting = true;
  c->SetSortingOrder(order);
  go->AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::SetCaptionText(Text* t) {
  _caption = t;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back(OptionData{t, nullptr});
  RefreshShownValue();
}

// Writes the value directly instead of through Set, so onValueChanged does not fire even when the
// index changes.
void Dropdown::ClearOptions() {
  options.clear();
  _value = 0;
  RefreshShownValue();
}

// An index outside the options, as after the list was emptied, blanks the caption instead of
// reading past the end.
void Dropdown::RefreshShownValue() {
  if (Text* t = _caption.Get())
    t->SetText(_value >= 0 && _value < static_cast<int>(options.size())
                   ? options[static_cast<size_t>(_value)].text
                   : std::string());
}

void Dropdown::Set(int v, bool notify) {
  // With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp
  // requires an upper bound not below the lower one, and here it would be -1.
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == _value) return;
  _value = v;
  RefreshShownValue();
  // Comes last, so listeners already see the new value and caption.
  if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  // The blocker lives under the root canvas, not under this object, so it would stay and cover the
  // UI if it were not removed here.
  Hide();
  Selectable::OnDisable();
}

// Does nothing when already open or without options. The last step sets the scroll, where 1 is the
// top: with 10 options, 6 shown and option 3 chosen it is 1 - 3/4 = 0.25, which puts row 3 first.
void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  auto* self = dynamic_cast<RectTransform*>(GetTransform());
  Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
  if (!self || !canvas) return;
  Canvas* root = canvas->RootCanvas();

  // Behind the list, over everything else: a click there closes the list.
  RectTransform* blocker = MakeRect("Blocker", root->GetTransform());
  blocker->Stretch();
  // One order below the list, so the rows stay in front of the blocker and get their own clicks.
  LiftAbove(blocker->GetGameObject(), LIST_SORTING_ORDER - 1);
  Image* blockerImage = blocker->GetGameObject()->AddComponent<Image>();
  blockerImage->SetColor({0, 0, 0, 0.001f});
  // The listeners hold a Ref, not a raw pointer, so a click that arrives after the dropdown is
  // gone finds null.
  Ref<Dropdown> me(this);
  blocker->GetGameObject()->AddComponent<Button>()->onClick.AddListener([me] {
    if (Dropdown* d = me.Get()) d->Hide();
  });
  _blocker = blocker->GetGameObject();

  const Vector2 size = self->Size();
  const float rowHeight = itemHeight > 0 ? itemHeight : size.y;
  // At least one row shows even if maxVisibleItems is 0 or less; 10 options with a maximum of 6
  // give 6 rows.
  const int shown = std::min(static_cast<int>(options.size()), std::max(1, maxVisibleItems));
  RectTransform* list = MakeRect("Dropdown List", GetTransform());
  list->SetAnchors({0, 0}, {1, 0});
  // The top edge of the list hangs from the bottom edge of the dropdown, at the dropdown's full
  // width.
  list->SetPivot({0.5f, 1});
  list->SetSizeDelta({0, rowHeight * static_cast<float>(shown)});
  list->SetAnchoredPosition({0, 0});
  LiftAbove(list->GetGameObject(), LIST_SORTING_ORDER);
  list->GetGameObject()->AddComponent<Image>()->SetColor(listColor);
  list->GetGameObject()->AddComponent<RectMask2D>();
  ScrollRect* scroll = list->GetGameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::EMovementType::Clamped;
  RectTransform* content = MakeRect("Content", list);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, rowHeight * static_cast<float>(options.size())});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  const Text* caption = _caption.Get();
  for (size_t i = 0; i < options.size(); ++i) {
    RectTransform* item = MakeRect("Item " + std::to_string(i) + ": " + options[i].text, content);
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1});
    item->SetSizeDelta({0, rowHeight});
    // Rows stack downwards from the top of the content: at height 30, row 2 sits at -60.
    item->SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
    Image* bg = item->GetGameObject()->AddComponent<Image>();
    bg->SetColor(static_cast<int>(i) == _value ? itemHighlightColor : listColor);
    const int index = static_cast<int>(i);
    item->GetGameObject()->AddComponent<Button>()->onClick.AddListener([me, index] {
      if (Dropdown* d = me.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    });
    RectTransform* label = MakeRect("Item Label", item);
    label->Stretch(12, 0, 12, 0);
    Text* t = label->GetGameObject()->AddComponent<Text>();
    t->raycastTarget = false;
    t->SetText(options[i].text);
    // Option texts are plain data, so any markup in them is shown as typed.
    t->supportRichText = false;
    t->alignment = ETextAnchor::MiddleLeft;
    t->SetColor(itemTextColor);
    if (caption) {
      t->SetFont(caption->GetFont());
      t->SetFontSize(caption->FontSize());
    }
  }
  // Scrolled so that the chosen option shows.
  if (static_cast<int>(options.size()) > shown)
    scroll->SetVerticalNormalizedPosition(
        1.0f - static_cast<float>(std::min(_value, static_cast<int>(options.size()) - shown)) /
                   static_cast<float>(options.size() - static_cast<size_t>(shown)));
  _list = list->GetGameObject();
}

void Dropdown::Hide() {
  if (GameObject* l = _list.Get()) Object::Destroy(l);
  if (GameObject* b = _blocker.Get()) Object::Destroy(b);
  // Clearing the refs at once makes IsExpanded false whenever the destruction itself takes place,
  // and a repeated Hide does nothing.
  _list.Reset();
  _blocker.Reset();
}

}  // namespace tulvi::engine
