#pragma once
// Helpers for the content tests: scratch build folders and the real content sources.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/tool/build_context.h"

namespace tulvi::content::testing {

inline std::filesystem::path SourceDir() {
  return std::filesystem::current_path() / "content";
}

inline std::filesystem::path BuildDir() {
  const char* env = std::getenv("TULVI_BUILD_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::current_path() / "build";
}

// A fresh, empty build folder under the system temp folder, removed when the object goes away.
class ScratchBuild {
 public:
  explicit ScratchBuild(const std::string& name) {
    _root = std::filesystem::temp_directory_path() /
            ("tulvi-content-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
  }
  ~ScratchBuild() { std::filesystem::remove_all(_root); }
  const std::filesystem::path& Root() const { return _root; }
  BuildContext Context() const {
    BuildContext ctx;
    ctx.sourceDir = SourceDir();
    ctx.resourcesDir = _root / "Resources";
    ctx.bundleStageDir = _root / "content" / "bundle";
    ctx.workDir = _root / "content";
    return ctx;
  }

 private:
  std::filesystem::path _root;
};

}  // namespace tulvi::content::testing
