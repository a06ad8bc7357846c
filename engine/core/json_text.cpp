/*
 * The depth check runs in nlohmann's parser callback and aborts by throwing; Parse turns that, and
 * each library error, into an empty result with a reason.
 */
#include "engine/core/json_text.h"

#include <exception>

#include <fmt/format.h>

namespace tulvi::engine {
namespace {

struct TooDeep : std::exception {
  const char* what() const noexcept override { return "nested too deeply"; }
};

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error, int maxDepth) {
  auto limitDepth = [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // The root counts as depth 0, so with maxDepth 1 the number in [[1]], at depth 2, is refused.
    if (depth > maxDepth) throw TooDeep();
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
  } catch (const TooDeep&) {
    if (error) *error = fmt::format("nested deeper than {} levels", maxDepth);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace tulvi::engine
