#pragma once
// PNG files of Images. Writing is byte-for-byte repeatable: no time chunks, fixed compression.
#include <filesystem>
#include <optional>

#include "content/tool/core/image.h"

namespace tulvi::content {

// Writes an RGBA PNG (RGB when `dropAlpha`); logs the path and reason and returns false on failure.
bool WritePng(const std::filesystem::path& path, const Image& image, bool dropAlpha = false);
// Reads any PNG as RGBA; nullopt (logged) when the file is missing or broken.
std::optional<Image> ReadPng(const std::filesystem::path& path);

}  // namespace tulvi::content
