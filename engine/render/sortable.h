#pragma once
// Sortable: a component with a place in the drawing order, a sorting layer (SortingLayer) and an order
// in that layer. Renderers and sorting groups are sortables.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace tulvi::engine {

class Sortable : public Component {
 public:
  int sortingLayerID() const { return _sortingLayerID; }
  // An unknown id or name is logged and leaves the layer as it was.
  void SetSortingLayerID(int id);
  const std::string& sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

 private:
  int _sortingLayerID = 0;
  int _sortingOrder = 0;
};

}  // namespace tulvi::engine
