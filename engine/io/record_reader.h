#pragma once
// JSON onto records by field name (record.h declares the fields). A key that is missing or null keeps the
// record's default; unknown keys are ignored; a value of the wrong type (or out of range) fails the whole
// read, which is logged with the path of the offending value and yields nothing.
//
// Field types: bool, integers (range-checked), float/double, std::string, enums (their number, or a name
// when an ADL function `bool EnumFromName(std::string_view, E&)` exists), Vector2/3/4 and Vector2Int
// ([x, y, ...] or {"x":..}), Color ([r, g, b(, a)] 0..1 or {"r":..}), Color32 (0..255), Rect
// ([x, y, w, h] or {"x","y","width","height"}), nested records (objects), std::vector, std::array,
// std::optional, string-keyed maps, nlohmann::json (kept as it is), and asset references: shared pointers
// to Texture2D, Sprite, AudioClip, TextAsset or a record type, written as the asset's name and resolved
// through the source the document came from (a record may also be written inline as an object). An empty
// name is no asset; a name that does not resolve is logged and leaves the field empty.
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/io/asset_source.h"
#include "engine/io/record.h"

namespace tulvi::engine {

template <Record T>
std::shared_ptr<T> LoadDataAsset(AssetSource& source, std::string_view name);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
concept AssetType = std::is_same_v<T, Texture2D> || std::is_same_v<T, Sprite> ||
    std::is_same_v<T, AudioClip> || std::is_same_v<T, TextAsset>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view s, E& e) {
  { EnumFromName(s, e) } -> std::same_as<bool>;
};

template <class>
inline constexpr bool ALWAYS_FALSE = false;

}  // namespace detail

class RecordReader {
 public:
  // what: names the document in log lines. source: resolves asset references (null: none can be).
  explicit RecordReader(std::string_view what, AssetSource* source = nullptr)
      : _what(what), _source(source) {}

  // Reads the JSON object into record (whose current values are the defaults). False on a wrong type;
  // Error() then says where. Nothing is logged here.
  template <Record T>
  bool ReadInto(const nlohmann::json& object, T& record) {
    return VisitObject(object, record);
  }
  const std::string& Error() const { return _error; }

  // Parses text into a fresh record; nothing (logged) on invalid JSON, a non-object or a wrong type.
  template <Record T>
  static std::optional<T> Parse(std::string_view text, std::string_view what, AssetSource* source = nullptr) {
    T record{};
    if (!ParseInto(text, what, source, record)) return std::nullopt;
    return record;
  }
  template <Record T>
  static std::shared_ptr<T> ParseShared(std::string_view text, std::string_view what,
                                        AssetSource* source = nullptr) {
    auto record = std::make_shared<T>();
    if (!ParseInto(text, what, source, *record)) return nullptr;
    return record;
  }
  // Deeper JSON documents are refused.
  static constexpr int MAX_DEPTH = JsonText::MAX_DEPTH;
  // Parses JSON text; nothing (logged with what) when it is not valid JSON or nested too deeply.
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what);

  // The field visitor (called by the records' Fields).
  template <class F>
  void operator()(std::string_view name, F& field) {
    if (_failed) return;
    auto it = _object->find(name);
    if (it == _object->end() || it->is_null()) return;
    const size_t mark = _path.size();
    if (!_path.empty()) _path += '.';
    _path += name;
    if (Value(*it, field)) _path.resize(mark);
  }

 private:
  template <Record T>
  static bool ParseInto(std::string_view text, std::string_view what, AssetSource* source, T& record) {
    auto json = ParseJson(text, what);
    if (!json) return false;
    RecordReader reader(what, source);
    if (!reader.ReadInto(*json, record)) {
      Log::Error("{}: cannot read: {}", what, reader.Error());
      return false;
    }
    return true;
  }

  template <class R>
  bool VisitObject(const nlohmann::json& j, R& record) {
    if (!j.is_object()) return Fail("an object", j);
    const nlohmann::json* outer = _object;
    _object = &j;
    record.Fields(*this);
    _object = outer;
    return !_failed;
  }

  template <class I>
  bool Integer(const nlohmann::json& j, I& out) {
    if (!j.is_number_integer()) return Fail("an integer", j);
    bool inRange;
    if (j.is_number_unsigned()) {
      inRange = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max());
    } else {
      const int64_t v = j.get<int64_t>();
      inRange = std::is_signed_v<I> ? v >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                                          (v < 0 || static_cast<uint64_t>(v) <=
                                                        static_cast<uint64_t>(std::numeric_limits<I>::max()))
                                    : v >= 0 && static_cast<uint64_t>(v) <=
                                                    static_cast<uint64_t>(std::numeric_limits<I>::max());
    }
    if (!inRange)
      return Fail(fmt::format("an integer from {} to {}", +std::numeric_limits<I>::min(),
                              +std::numeric_limits<I>::max()),
                  j);
    out = j.is_number_unsigned() ? static_cast<I>(j.get<uint64_t>()) : static_cast<I>(j.get<int64_t>());
    return true;
  }

  // n components from an array of minCount..n numbers or an object with the given keys.
  bool Components(const nlohmann::json& j, double* out, size_t n, size_t minCount, const char* const* keys);

  template <class F>
  bool Value(const nlohmann::json& j, F& out) {
    using T = std::remove_cv_t<F>;
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail("true or false", j);
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return Integer(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return Fail("a number", j);
      const T v = static_cast<T>(j.get<double>());
      if (!std::isfinite(v)) return Fail("a number in range", j);
      out = v;
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Fail("a string", j);
      out = j.get_ref<const std::string&>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (detail::NamedEnum<T>) {
        if (j.is_string())
          return EnumFromName(j.get_ref<const std::string&>(), out) || Fail("a known name", j);
      }
      std::underlying_type_t<T> v{};
      if (!Integer(j, v)) return false;
      out = static_cast<T>(v);
      return true;
    } else if constexpr (detail::IsGlmVec<T>::value) {
      static const char* const KEYS[] = {"x", "y", "z", "w"};
      constexpr size_t N = static_cast<size_t>(T::length());
      double v[N];
      for (size_t i = 0; i < N; ++i) v[i] = out[static_cast<glm::length_t>(i)];
      if (!Components(j, v, N, N, KEYS)) return false;
      for (size_t i = 0; i < N; ++i) {
        if constexpr (std::is_integral_v<typename T::value_type>) {
          if (v[i] != std::floor(v[i]) || std::abs(v[i]) > 1e9) return Fail("whole numbers", j);
        }
        out[static_cast<glm::length_t>(i)] = static_cast<typename T::value_type>(v[i]);
      }
      return true;
    } else if constexpr (std::is_same_v<T, Color>) {
      static const char* const KEYS[] = {"r", "g", "b", "a"};
      double v[4] = {out.r, out.g, out.b, 1.0};
      if (j.is_object()) v[3] = out.a;
      if (!Components(j, v, 4, 3, KEYS)) return false;
      out = Color(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                  static_cast<float>(v[3]));
      return true;
    } else if constexpr (std::is_same_v<T, Color32>) {
      static const char* const KEYS[] = {"r", "g", "b", "a"};
      double v[4] = {double(out.r), double(out.g), double(out.b), 255.0};
      if (j.is_object()) v[3] = out.a;
      if (!Components(j, v, 4, 3, KEYS)) return false;
      for (double c : v) {
        if (c < 0 || c > 255 || c != std::floor(c)) return Fail("colour bytes from 0 to 255", j);
      }
      out = Color32{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
      return true;
    } else if constexpr (std::is_same_v<T, Rect>) {
      static const char* const KEYS[] = {"x", "y", "width", "height"};
      double v[4] = {out.x, out.y, out.width, out.height};
      if (!Components(j, v, 4, 4, KEYS)) return false;
      out = Rect{float(v[0]), float(v[1]), float(v[2]), float(v[3])};
      return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
      out = j;
      return true;
    } else if constexpr (detail::IsVector<T>::value) {
      if (!j.is_array()) return Fail("an array", j);
      T items;
      items.reserve(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type item{};
        if (!Element(j[i], i, item)) return false;
        items.push_back(std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (detail::IsStdArray<T>::value) {
      if (!j.is_array() || j.size() != out.size()) return Fail(fmt::format("an array of {}", out.size()), j);
      for (size_t i = 0; i < out.size(); ++i) {
        if (!Element(j[i], i, out[i])) return false;
      }
      return true;
    } else if constexpr (detail::IsOptional<T>::value) {
      typename T::value_type value{};
      if (!Value(j, value)) return false;
      out = std::move(value);
      return true;
    } else if constexpr (detail::IsStringMap<T>::value) {
      if (!j.is_object()) return Fail("an object", j);
      T items;
      for (auto it = j.begin(); it != j.end(); ++it) {
        const size_t mark = _path.size();
        _path += fmt::format("[\"{}\"]", it.key());
        typename T::mapped_type item{};
        if (!Value(it.value(), item)) return false;
        _path.resize(mark);
        items.emplace(it.key(), std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (detail::IsSharedPtr<T>::value) {
      using A = typename T::element_type;
      if constexpr (Record<A>) {
        if (j.is_object()) {
          auto inline_ = std::make_shared<A>();
          if (!VisitObject(j, *inline_)) return false;
          out = std::move(inline_);
          return true;
        }
      } else {
        static_assert(detail::AssetType<A>,
                      "asset references point at Texture2D, Sprite, AudioClip, TextAsset or a record");
      }
      if (!j.is_string()) return Fail("an asset name", j);
      out = Resolve<A>(j.get_ref<const std::string&>());
      return true;
    } else if constexpr (Record<T>) {
      return VisitObject(j, out);
    } else {
      static_assert(detail::ALWAYS_FALSE<T>, "this field type cannot be read from JSON");
    }
  }

  template <class E>
  bool Element(const nlohmann::json& j, size_t index, E& out) {
    const size_t mark = _path.size();
    _path += fmt::format("[{}]", index);
    if (!Value(j, out)) return false;
    _path.resize(mark);
    return true;
  }

  template <class A>
  std::shared_ptr<A> Resolve(const std::string& name) {
    if (name.empty()) return nullptr;
    if (!_source) {
      Log::Warning("{}: {}: asset \"{}\" cannot be resolved here", _what, _path, name);
      return nullptr;
    }
    std::shared_ptr<A> asset;
    if constexpr (std::is_same_v<A, Texture2D>)
      asset = _source->LoadTexture(name);
    else if constexpr (std::is_same_v<A, Sprite>)
      asset = _source->LoadSprite(name);
    else if constexpr (std::is_same_v<A, AudioClip>)
      asset = _source->LoadAudioClip(name);
    else if constexpr (std::is_same_v<A, TextAsset>)
      asset = _source->LoadTextAsset(name);
    else
      asset = LoadDataAsset<A>(*_source, name);
    if (!asset) Log::Error("{}: {} names an asset that cannot be loaded: \"{}\"", _what, _path, name);
    return asset;
  }

  // Records the first failure: where, what was expected, what was found.
  bool Fail(std::string_view expected, const nlohmann::json& found);

  std::string _what;
  AssetSource* _source;
  const nlohmann::json* _object = nullptr;
  std::string _path;
  bool _failed = false;
  std::string _error;
};

// A data asset (".json") of the source as a record of type T, shared while held; nullptr (logged) when it
// is missing or does not read as T.
template <Record T>
std::shared_ptr<T> LoadDataAsset(AssetSource& source, std::string_view name) {
  if (!source.CheckName(name, EAssetKind::Data)) return nullptr;
  if (auto cached = source.Cached(typeid(T), name)) return std::static_pointer_cast<T>(cached);
  auto bytes = source.ReadFile(name, ".json");
  if (!bytes) {
    source.LogMiss(name, EAssetKind::Data);
    return nullptr;
  }
  if (!source.BeginLoading(name)) {
    Log::Error("{}: data asset \"{}\" leads back to itself", source.Describe(), name);
    return nullptr;
  }
  const std::string what = fmt::format("{}: {}", source.Describe(), name);
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto record = RecordReader::ParseShared<T>(text, what, &source);
  source.EndLoading(name);
  if (!record) return nullptr;
  if constexpr (std::is_base_of_v<DataAsset, T>) record->name = std::string(name.substr(name.rfind('/') + 1));
  source.Remember(typeid(T), name, record);
  return record;
}

// Any asset type by name: textures, sprites, clips, text assets and data assets (records).
template <class T>
std::shared_ptr<T> LoadAsset(AssetSource& source, std::string_view name) {
  if constexpr (std::is_same_v<T, Texture2D>)
    return source.LoadTexture(name);
  else if constexpr (std::is_same_v<T, Sprite>)
    return source.LoadSprite(name);
  else if constexpr (std::is_same_v<T, AudioClip>)
    return source.LoadAudioClip(name);
  else if constexpr (std::is_same_v<T, TextAsset>)
    return source.LoadTextAsset(name);
  else if constexpr (Record<T>)
    return LoadDataAsset<T>(source, name);
  else
    static_assert(detail::ALWAYS_FALSE<T>, "not a loadable asset type");
}

}  // namespace tulvi::engine
