/*
 * Turns object trees into two flat drawing lists by way of a temporary tree of nodes. Begin resets
 * that tree, Walk hangs renderers and groups beneath their nearest enclosing group, and Finish
 * sorts siblings before Emit reads the tree depth first. Nodes refer to one another by index
 * because _nodes may reallocate while the walk appends to it. _kinds is kept from one Collect to
 * the next, so a component type is examined once.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layer.h"

namespace tulvi::engine {

// Sequence is unique within a Collect, so full ties fall back to walk order and the unstable
// std::sort still gives a repeatable result.
bool RenderQueue::Key::operator<(const Key& o) const {
  if (layerValue != o.layerValue) return layerValue < o.layerValue;
  if (order != o.order) return order < o.order;
  if (depth != o.depth) return depth > o.depth;  // farther first
  return sequence < o.sequence;
}

void RenderQueue::Begin() {
  _nodes.clear();
  // The root must exist before Walk, which files ungrouped renderers under index 0.
  _nodes.emplace_back();
  _world.clear();
  _overlay.clear();
  _sequence = 0;
}

void RenderQueue::Collect(SceneManager& scenes) {
  Begin();
  for (Scene* scene : scenes.LoadedScenes())
    for (int i = 0; i < scene->RootCount(); ++i) Walk(scene->GetRoot(i), 0);
  Finish();
}

void RenderQueue::Collect(const std::vector<GameObject*>& roots) {
  Begin();
  for (GameObject* root : roots)
    if (root) Walk(root, 0);
  Finish();
}

// A null component yields NONE twice, so Walk passes over it.
RenderQueue::Kind RenderQueue::KindOf(Component* c) {
  if (!c) return {};
  const std::type_info* type = &typeid(*c);
  for (const Kind& k : _kinds)
    if (k.type == type) return k;
  auto offset = [c](const void* p) {
    return p ? static_cast<const char*>(p) - reinterpret_cast<const char*>(c) : NONE;
  };
  _kinds.push_back({type, offset(dynamic_cast<Renderer*>(c)), offset(dynamic_cast<SortingGroup*>(c))});
  return _kinds.back();
}

namespace {
template <class T>
T* At(Component* c, ptrdiff_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
}  // namespace

void RenderQueue::Walk(GameObject* object, uint32_t parentNode) {
  // Returning here drops the whole subtree, not just this object.
  if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
  uint32_t node = parentNode;
  float z = object->GetTransform()->Position().z;
  int count = object->ComponentCount();
  // Most objects hold two or three components: their kinds, looked up once.
  constexpr int KEPT = 8;
  Kind kinds[KEPT];
  for (int i = 0; i < count && i < KEPT; ++i) kinds[i] = KindOf(object->GetComponentAt(i));
  auto kind = [&](int i) { return i < KEPT ? kinds[i] : KindOf(object->GetComponentAt(i)); };
  // A group on an object holds that object's own renderers too, whatever the component order.
  for (int i = 0; i < count; ++i) {
    const ptrdiff_t at = kind(i).group;
    if (at == NONE) continue;
    auto* group = At<SortingGroup>(object->GetComponentAt(i), at);
    if (group->IsDestroyed() || !group->Enabled()) continue;
    Node n;
    n.key = {SortingLayer::GetLayerValueFromID(group->sortingLayerID()), group->sortingOrder(), z,
             _sequence++};
    _nodes.push_back(std::move(n));
    node = static_cast<uint32_t>(_nodes.size() - 1);
    _nodes[parentNode].children.push_back(node);
    // The first enabled group wins; further ones on the same object are ignored.
    break;
  }
  for (int i = 0; i < count; ++i) {
    const ptrdiff_t at = kind(i).renderer;
    if (at == NONE) continue;
    auto* r = At<Renderer>(object->GetComponentAt(i), at);
    if (r->IsDestroyed() || !r->Enabled()) continue;
    Node n;
    n.key = {SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), r->SortDepth(),
             _sequence++};
    n.renderer = r;
    _nodes.push_back(std::move(n));
    _nodes[node].children.push_back(static_cast<uint32_t>(_nodes.size() - 1));
  }
  Transform* t = object->GetTransform();
  int children = t->ChildCount();
  // Passing node rather than parentNode puts descendants inside this object's group, and a nested
  // group becomes one member of it.
  for (int i = 0; i < children; ++i) Walk(t->GetChild(i)->GetGameObject(), node);
}

void RenderQueue::Finish() {
  for (Node& n : _nodes) {
    // Keys compete only among siblings: within one layer, a renderer of order 9 in a group of
    // order 1 still draws before an ungrouped renderer of order 5.
    std::sort(n.children.begin(), n.children.end(),
              [this](uint32_t a, uint32_t b) { return _nodes[a].key < _nodes[b].key; });
  }
  Emit(0);
}

void RenderQueue::Emit(uint32_t node) {
  // Splitting after the sort keeps the relative order within both lists, even when one group mixes
  // the two spaces.
  if (Renderer* r = _nodes[node].renderer) {
    (r->RenderSpace() == ERenderSpace::ScreenOverlay ? _overlay : _world).push_back(r);
    return;
  }
  for (uint32_t child : _nodes[node].children) Emit(child);
}

}  // namespace tulvi::engine
