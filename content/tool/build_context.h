#pragma once
// What every step of tulvi-content is given: where the sources are and where its outputs go.
#include <cstdint>
#include <filesystem>

namespace tulvi::content {

struct BuildContext {
  std::filesystem::path sourceDir;       // content/ in the source tree
  std::filesystem::path resourcesDir;    // build/Resources: the resource folder (files by resource path)
  std::filesystem::path bundleStageDir;  // build/content/bundle: files zipped into StreamingAssets/common
  std::filesystem::path workDir;         // build/content: intermediate files, caches, the contact sheet
  uint32_t seed = 20261223;              // every random choice derives from this, so output is deterministic
};

// Each step (art, stages, jigsaw, sketch pages, sounds, texts, ...) is a function
//   bool BuildSomething(const BuildContext&);
// that writes its outputs, skips outputs that are newer than their inputs, logs the file name and the reason
// of any failure to stderr, and returns false on failure (which fails the build).

}  // namespace tulvi::content
