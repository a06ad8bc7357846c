#pragma once
// RenderQueue: the renderers of the loaded scenes in drawing order (renderer.h gives the rules), gathered
// once per frame by walking the object tree. Sorting groups are nodes whose members are sorted among
// themselves and then placed as one unit.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/render/renderer.h"

namespace tulvi::engine {

class Component;
class SceneManager;
class GameObject;

class RenderQueue {
 public:
  // Walks every loaded scene (persistent first) and sorts what it found. Destroyed, inactive and
  // disabled renderers are left out.
  void Collect(SceneManager& scenes);
  // Same, for given roots only (tests, captures of a subtree).
  void Collect(const std::vector<GameObject*>& roots);

  // World-space renderers, back to front.
  const std::vector<Renderer*>& World() const { return _world; }
  // Screen overlay renderers, back to front.
  const std::vector<Renderer*>& Overlay() const { return _overlay; }

 private:
  struct Key {
    int layerValue = 0;
    int order = 0;
    float depth = 0;
    uint32_t sequence = 0;
    bool operator<(const Key& o) const;
  };
  struct Node {
    Key key;
    Renderer* renderer = nullptr;  // null for a sorting group
    std::vector<uint32_t> children;
  };

  // Where a component of one concrete type holds a Renderer and a SortingGroup (byte offsets from the
  // component, NONE for neither), found by dynamic_cast once per type rather than twice per component
  // every frame.
  static constexpr ptrdiff_t NONE = PTRDIFF_MIN;
  struct Kind {
    const std::type_info* type = nullptr;
    ptrdiff_t renderer = NONE, group = NONE;
  };
  Kind KindOf(Component* c);

  void Begin();
  void Walk(GameObject* object, uint32_t parentNode);
  void Finish();
  void Emit(uint32_t node);

  std::vector<Node> _nodes;  // node 0: the root
  std::vector<Kind> _kinds;
  std::vector<Renderer*> _world;
  std::vector<Renderer*> _overlay;
  uint32_t _sequence = 0;
};

}  // namespace tulvi::engine
