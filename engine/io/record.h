#pragma once
// Records: plain structs that declare their fields once, by name, for the JSON reader and writer.
//
//   struct StageInfo {
//     int stageStep = 0;
//     int successCount = 0;
//     TULVI_FIELDS(stageStep, successCount)
//   };
//
// The JSON key of each field is its C++ name. A record whose keys differ from its member names (or that
// adds a base record's fields) writes the visitor by hand:
//
//   template <class V> void Fields(V& v) { ResponseBase::Fields(v); v("package", packageName); }
//
// Visitors only read or only write the fields they are given; the writer calls Fields through a const_cast.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tulvi::engine {

// Optional base of data assets: loading sets `name` to the asset's name, the last part of its path
// (not a JSON field).
struct DataAsset {
  std::string name;
};

// A visitor that accepts every field; used to recognise record types.
struct RecordProbe {
  template <class F>
  void operator()(std::string_view, F&) {}
};

template <class T>
concept Record = requires(T& t, RecordProbe& probe) {
  t.Fields(probe);
};

namespace detail {

// Splits "a, b,c" (the stringized field list) into its names; names never hold commas.
template <size_t N>
constexpr std::array<std::string_view, N> SplitFieldNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  size_t index = 0;
  size_t start = 0;
  for (size_t i = 0; i <= list.size() && index < N; ++i) {
    if (i == list.size() || list[i] == ',') {
      std::string_view name = list.substr(start, i - start);
      while (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.front() == '\n'))
        name.remove_prefix(1);
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n'))
        name.remove_suffix(1);
      names[index++] = name;
      start = i + 1;
    }
  }
  return names;
}

template <class V, class... F>
void VisitNamed(V& visitor, std::string_view list, F&... fields) {
  const auto names = SplitFieldNames<sizeof...(F)>(list);
  size_t i = 0;
  (visitor(names[i++], fields), ...);
}

}  // namespace detail
}  // namespace tulvi::engine

#define TULVI_FIELDS(...)                                                    \
  template <class TulviVisitor>                                              \
  void Fields(TulviVisitor& visitor) {                                       \
    ::tulvi::engine::detail::VisitNamed(visitor, #__VA_ARGS__, __VA_ARGS__); \
  }

// The fields of Base first, then these.
#define TULVI_FIELDS_WITH_BASE(Base, ...)                                    \
  template <class TulviVisitor>                                              \
  void Fields(TulviVisitor& visitor) {                                       \
    Base::Fields(visitor);                                                   \
    ::tulvi::engine::detail::VisitNamed(visitor, #__VA_ARGS__, __VA_ARGS__); \
  }
