/*
 * Uses the sorting layer id itself as its drawing order.
 */
#include "engine/ui/sorting.h"

namespace tulvi::engine {

int SortingLayerValue(int sortingLayerId) {
  return sortingLayerId;
}

}  // namespace tulvi::engine
