#pragma once
// SortingLayer: the project's ordered list of sorting layers. Renderers name a layer; the layer's place
// in the list (its value) decides drawing order before the order in layer does. Ids stay the same when
// layers are added; "Default" has id 0.
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class SortingLayer {
 public:
  static constexpr int DEFAULT_ID = 0;

  // The project's layers, back to front: "Background", "Default", "Foreground", "Effect", "UI", "Popup".
  static const std::vector<std::string>& Names();
  // Replaces the list (tests, projects with their own). Names that existed keep their ids; "Default" is
  // kept (appended when missing).
  static void SetLayers(const std::vector<std::string>& backToFront);
  // Appends a layer in front of every other and returns its id (the existing id when already there).
  static int Add(std::string_view name);

  // The id of a named layer, or -1 (logged by the callers that need one).
  static int NameToID(std::string_view name);
  // The name of an id, or "" for an unknown id.
  static const std::string& IDToName(int id);
  // Place in the list (0 at the back); unknown ids sort as "Default".
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
  static bool IsValid(int id);

  // For setters on owner: the id of name, or -1 with "owner: no sorting layer named ..." logged.
  static int CheckedNameToID(std::string_view name, std::string_view owner);
  // For setters on owner: whether id names a layer, logging "owner: no sorting layer with id ..." if not.
  static bool CheckedID(int id, std::string_view owner);
};

}  // namespace tulvi::engine
