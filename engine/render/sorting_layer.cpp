/*
 * Keeps one table of sorting layers for the whole program, built on first use by State. An id is
 * an index into a list of names that only grows, while drawing order is held separately as a list
 * of ids. SetLayers and Add edit these two and then call Rebuild, which derives the data that
 * lookups and validity checks read.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tulvi::engine {

namespace {

struct Layers {
  std::vector<std::string> idNames;  // index: id (every name ever known keeps its id)
  std::vector<int> order;            // ids back to front
  std::vector<std::string> names;    // names back to front
  std::vector<int> valueOfId;        // id -> place in order, -1 when not in the list
};

int IdOf(const Layers& l, std::string_view name) {
  for (size_t i = 0; i < l.idNames.size(); ++i)
    if (l.idNames[i] == name) return static_cast<int>(i);
  return -1;
}

// Must follow every change to idNames or order, as IsValid tests against valueOfId and its size.
// The initial order {1, 0, ...} puts id 1 at place 0 and id 0 at place 1.
void Rebuild(Layers& l) {
  l.names.clear();
  l.valueOfId.assign(l.idNames.size(), -1);
  for (size_t v = 0; v < l.order.size(); ++v) {
    l.names.push_back(l.idNames[static_cast<size_t>(l.order[v])]);
    l.valueOfId[static_cast<size_t>(l.order[v])] = static_cast<int>(v);
  }
}

Layers& State() {
  static Layers layers = [] {
    Layers l;
    l.idNames = {"Default", "Background", "Foreground", "Effect", "UI", "Popup"};
    l.order = {1, 0, 2, 3, 4, 5};
    Rebuild(l);
    return l;
  }();
  return layers;
}

// The id returned may have no place in order yet; callers add it there.
int Intern(Layers& l, std::string_view name) {
  int id = IdOf(l, name);
  if (id >= 0) return id;
  l.idNames.emplace_back(name);
  return static_cast<int>(l.idNames.size()) - 1;
}

}  // namespace

const std::vector<std::string>& SortingLayer::Names() {
  return State().names;
}

void SortingLayer::SetLayers(const std::vector<std::string>& backToFront) {
  Layers& l = State();
  l.order.clear();
  for (const std::string& name : backToFront) {
    int id = Intern(l, name);
    // A repeated name keeps its first, rearmost place.
    if (std::find(l.order.begin(), l.order.end(), id) == l.order.end()) l.order.push_back(id);
  }
  // GetLayerValueFromID falls back to this id, so it must always have a place.
  if (std::find(l.order.begin(), l.order.end(), DEFAULT_ID) == l.order.end()) l.order.push_back(DEFAULT_ID);
  Rebuild(l);
}

int SortingLayer::Add(std::string_view name) {
  Layers& l = State();
  int id = Intern(l, name);
  if (std::find(l.order.begin(), l.order.end(), id) == l.order.end()) l.order.push_back(id);
  Rebuild(l);
  return id;
}

int SortingLayer::NameToID(std::string_view name) {
  const Layers& l = State();
  int id = IdOf(l, name);
  // A name dropped by SetLayers still has an id but no place, and counts as unknown.
  return id >= 0 && l.valueOfId[static_cast<size_t>(id)] >= 0 ? id : -1;
}

const std::string& SortingLayer::IDToName(int id) {
  // Static, so that the reference returned for an unknown id stays valid.
  static const std::string empty;
  return IsValid(id) ? State().idNames[static_cast<size_t>(id)] : empty;
}

int SortingLayer::GetLayerValueFromID(int id) {
  const Layers& l = State();
  if (!IsValid(id)) id = DEFAULT_ID;
  return l.valueOfId[static_cast<size_t>(id)];
}

bool SortingLayer::IsValid(int id) {
  const Layers& l = State();
  return id >= 0 && static_cast<size_t>(id) < l.valueOfId.size() && l.valueOfId[static_cast<size_t>(id)] >= 0;
}

int SortingLayer::CheckedNameToID(std::string_view name, std::string_view owner) {
  int id = NameToID(name);
  if (id < 0) Log::Warning("{}: no sorting layer named \"{}\"", owner, name);
  return id;
}

bool SortingLayer::CheckedID(int id, std::string_view owner) {
  if (IsValid(id)) return true;
  Log::Warning("{}: no sorting layer with id {}", owner, id);
  return false;
}

}  // namespace tulvi::engine
