/*
 * Passes each layer change through SortingLayer's checks before storing it, and keeps only the id,
 * so the name is looked up afresh each time.
 */
#include "engine/render/sortable.h"

#include "engine/render/sorting_layer.h"

namespace tulvi::engine {

void Sortable::SetSortingLayerID(int id) {
  if (SortingLayer::CheckedID(id, Name())) _sortingLayerID = id;
}

const std::string& Sortable::sortingLayerName() const {
  return SortingLayer::IDToName(_sortingLayerID);
}

void Sortable::SetSortingLayerName(std::string_view name) {
  int id = SortingLayer::CheckedNameToID(name, Name());
  if (id >= 0) _sortingLayerID = id;
}

}  // namespace tulvi::engine
