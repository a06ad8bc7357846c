#pragma once
// The filter types a brush asset may name ("type" of each entry of "filters"), each with the function
// that builds one from its fields. The filters of this folder are registered from the start; other
// folders add theirs (the camera's CameraControlFilter) with Register.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/sketchbook/brush/brush_property.h"
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

// One filter entry's fields, read with defaults for missing ones. A field of the wrong type is logged
// and makes the entry bad (the brush is then refused).
class FilterFields {
 public:
  FilterFields(const nlohmann::json& entry, std::string where) : _entry(entry), _where(std::move(where)) {}

  float Float(const char* name, float fallback);
  int Int(const char* name, int fallback);
  bool Bool(const char* name, bool fallback);
  engine::Vector2 Vector2(const char* name, engine::Vector2 fallback);
  SpacingProperty Spacing(const char* name);
  // {"shader": "<registered name>", "properties": {"_MainTex": "<resource path>", "_X": 1.0, ...}}; none
  // when missing or null.
  engine::MaterialPtr Material(const char* name);
  // A nested object, for records such as {"scale": 1, "velocity": 500}.
  FilterFields Object(const char* name);
  template <class E>
  E Enum(const char* name, E fallback) {
    return static_cast<E>(Int(name, static_cast<int>(fallback)));
  }

  bool ok() const { return _ok; }
  // A bad nested object makes this entry bad too.
  void Absorb(const FilterFields& nested) { _ok = _ok && nested._ok; }
  bool Has(const char* name) const { return _entry.is_object() && _entry.contains(name) && !_entry[name].is_null(); }

 private:
  const nlohmann::json* Field(const char* name, bool (nlohmann::json::*is)() const noexcept, const char* kind);
  void Bad(const char* name, const char* why);

  const nlohmann::json& _entry;
  std::string _where;
  bool _ok = true;
  nlohmann::json _empty = nlohmann::json::object();
};

using FilterFactory = std::function<std::unique_ptr<Filter>(FilterFields& fields)>;

class FilterRegistry {
 public:
  // Adds or replaces the builder of a filter type.
  static void Register(std::string type, FilterFactory factory);
  // The builder of type, or null.
  static const FilterFactory* Find(std::string_view type);
};

}  // namespace tulvi::game::sketchbook
