#pragma once
// SortingGroup: the renderers below this object (and on it) sort together as one unit, at the group's
// sorting layer and order; inside the group they sort by their own layers and orders. Groups nest.
#include "engine/render/sortable.h"

namespace tulvi::engine {

class SortingGroup : public Sortable {};

}  // namespace tulvi::engine
