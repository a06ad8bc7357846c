#pragma once
// The place of a sorting layer id in the drawing order (0 at the back).
namespace tulvi::engine {

int SortingLayerValue(int sortingLayerId);

}  // namespace tulvi::engine
