#pragma once
// Data assets are JSON objects whose keys keep the order they were written in.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace tulvi::content {

using Json = nlohmann::ordered_json;

bool WriteJson(const std::filesystem::path& path, const Json& value);
// A sprite sidecar ("<name>.sprite.json"): nine-slice border in texels, left, bottom, right, top.
Json SpriteBorder(int left, int bottom, int right, int top);

}  // namespace tulvi::content
