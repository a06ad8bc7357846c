/*
 * Turns a brush's JSON into a Brush whose filters point at each other. LoadOrNull finds and parses
 * the asset and hands it to BuildOrNull, which works in two passes: it creates the filters in list
 * order, then resolves their link fields from indexes to pointers, since a link may name a filter
 * further down the list. A depth-first walk from the start filter then refuses chains that loop. A
 * failure at one of these steps returns null, so a caller gets a whole brush or none.
 */
#include "game/sketchbook/brush/brush_assets.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/sketchbook/brush/filter_registry.h"
#include "game/sketchbook/brush/render/brush_shaders.h"

namespace tulvi::game::sketchbook {
namespace {

using nlohmann::json;

// A link field: -1 or a missing field is none; anything else must name a filter of the brush.
bool ReadLink(const json& entry, const char* field, const std::vector<std::unique_ptr<Filter>>& filters,
              Filter*& out, const std::string& where) {
  out = nullptr;
  if (!entry.contains(field) || entry[field].is_null()) return true;
  const json& v = entry[field];
  // The range is checked in 64 bits before the value is narrowed to int below. With three filters,
  // -1 to 2 pass and 3 is refused; 1.0 is refused too, because JSON holds it as a float.
  if (!v.is_number_integer() || v.get<int64_t>() < -1 || v.get<int64_t>() >= static_cast<int64_t>(filters.size())) {
    engine::Log::Error("{0}: \"{1}\" {2} is no filter of the brush", where, field, v.dump());
    return false;
  }
  if (v.get<int>() >= 0) out = filters[static_cast<size_t>(v.get<int>())].get();
  return true;
}

// Whether a chain from start leads back into itself (depth first; colours: 1 on the path, 2 done).
bool HasCycle(Filter* start) {
  struct Walk {
    std::map<Filter*, int> colour;
    bool cycle = false;
    void Visit(Filter* f) {
      if (!f || cycle) return;
      // Only a filter still on the current path (1) closes a loop. If two branches both lead to D,
      // the second visit finds D at 2 and returns without reporting a cycle.
      int& c = colour[f];
      if (c == 1) cycle = true;
      if (c != 0) return;
      c = 1;
      f->ForEachLink([](void* self, Filter* next) { static_cast<Walk*>(self)->Visit(next); }, this);
      colour[f] = 2;
    }
  } walk;
  walk.Visit(start);
  return walk.cycle;
}

}  // namespace

BrushPtr BrushAssets::BuildOrNull(const json& asset, std::string_view whereView) {
  const std::string where(whereView);
  if (!asset.is_object() || !asset.contains("filters") || !asset["filters"].is_array()) {
    engine::Log::Error("{0}: a brush needs a list of filters", where);
    return nullptr;
  }
  BrushShaders::Register();
  auto brush = std::make_shared<Brush>();
  FilterFields head(asset, where);
  brush->name = asset.contains("name") && asset["name"].is_string() ? asset["name"].get<std::string>() : where;
  brush->uiPosition = head.Int("uiPosition", -1);
  brush->baseSize = head.Vector2("baseSize", brush->baseSize);
  brush->minSize = head.Vector2("minSize", brush->minSize);
  // The three reads above share this one check, as head remembers a bad field.
  if (!head.ok()) return nullptr;

  const json& entries = asset["filters"];
  for (size_t i = 0; i < entries.size(); ++i) {
    const json& entry = entries[i];
    const std::string at = where + " filter " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      engine::Log::Error("{0}: a filter needs a type", at);
      return nullptr;
    }
    const std::string type = entry["type"].get<std::string>();
    const FilterFactory* factory = FilterRegistry::Find(type);
    if (!factory) {
      engine::Log::Error("{0}: unknown filter type \"{1}\"", at, type);
      return nullptr;
    }
    FilterFields fields(entry, at + " (" + type + ")");
    std::unique_ptr<Filter> filter = (*factory)(fields);
    if (!filter || !fields.ok()) return nullptr;
    // Each entry adds exactly one filter or ends the build, so filters[i] stays the filter of
    // entries[i]; the link indexes rely on that.
    brush->filters.push_back(std::move(filter));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string at = where + " filter " + std::to_string(i);
    Filter* filter = brush->filters[i].get();
    // Links are read just for these two kinds of filter. A new class with link fields of its own
    // needs a branch here, or they are never filled from the asset.
    if (auto* chained = dynamic_cast<FilterWithNextNode*>(filter)) {
      if (!ReadLink(entries[i], "nextFilter", brush->filters, chained->nextFilter, at)) return nullptr;
    } else if (auto* branch = dynamic_cast<IsDefaultColorOpaque*>(filter)) {
      if (!ReadLink(entries[i], "yes", brush->filters, branch->yes, at) ||
          !ReadLink(entries[i], "no", brush->filters, branch->no, at))
        return nullptr;
    }
  }
  if (!ReadLink(asset, "startFilter", brush->filters, brush->startFilter, where)) return nullptr;
  // ReadLink accepts a missing or -1 link as none, so the start filter needs this extra test.
  if (!brush->startFilter) {
    engine::Log::Error("{0}: a brush needs a startFilter", where);
    return nullptr;
  }
  if (HasCycle(brush->startFilter)) {
    engine::Log::Error("{0}: its chain of filters leads back into itself", where);
    return nullptr;
  }
  return brush;
}

BrushPtr BrushAssets::LoadOrNull(std::string_view name) {
  // Weak pointers let the cache share a brush without keeping it alive: once its last holder lets
  // go, lock() gives null and the asset is read again.
  static std::map<std::string, std::weak_ptr<Brush>, std::less<>> loaded;
  const std::string path = "Data/Brush/" + std::string(name);
  if (auto it = loaded.find(path); it != loaded.end())
    if (BrushPtr brush = it->second.lock()) return brush;
  engine::ResourceFolder* folder = engine::Resources::Folder();
  auto bytes = folder ? folder->ReadFile(path, ".json") : std::nullopt;
  if (!bytes) {
    engine::Log::Error("Brush \"{0}\" not found ({1})", name, path);
    return nullptr;
  }
  // The last argument turns off exceptions, so malformed text comes back as a discarded value.
  const json asset = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (asset.is_discarded()) {
    engine::Log::Error("Brush \"{0}\": {1} is no JSON", name, path);
    return nullptr;
  }
  BrushPtr brush = BuildOrNull(asset, path);
  // Failures are not remembered, so the next call for that name tries the file again.
  if (brush) loaded[path] = brush;
  return brush;
}

}  // namespace tulvi::game::sketchbook
