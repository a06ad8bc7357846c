// tulvi-content: builds the resource folder and the content bundle from content/.
//   tulvi-content --source <content dir> --build <build dir> [--only step,step] [--stamp <file>]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "content/tool/core/bundle.h"
#include "content/tool/core/files.h"
#include "content/tool/steps.h"

using namespace tulvi::content;
namespace fs = std::filesystem;

// Reads the options, runs the chosen steps in the order of AllSteps, then packs the bundle and
// writes the stamp. Returns 2 for bad usage, 1 for a failed build and 0 for success.
int main(int argc, char** argv) {
  fs::path source, build, stamp;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on so that the loop does not read the value as an option. A missing value becomes
    // empty, which for --source and --build ends in the usage message below.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--source")
      source = value();
    else if (arg == "--build")
      build = value();
    else if (arg == "--stamp")
      stamp = value();
    else if (arg == "--only") {
      std::stringstream ss(value());
      // Names gather in a set, so repeated --only options add up.
      for (std::string s; std::getline(ss, s, ',');) only.insert(s);
    } else {
      std::cerr
          << "tulvi-content: unknown argument " << arg << "\n"
          << "usage: tulvi-content --source <content dir> --build <build dir> [--only a,b] [--stamp file]\n";
      return 2;
    }
  }
  if (source.empty() || build.empty()) {
    std::cerr
        << "usage: tulvi-content --source <content dir> --build <build dir> [--only a,b] [--stamp file]\n";
    return 2;
  }
  BuildContext ctx;
  ctx.sourceDir = source;
  ctx.resourcesDir = build / "Resources";
  ctx.bundleStageDir = build / "content" / "bundle";
  ctx.workDir = build / "content";

  bool ok = true;
  for (const auto& step : AllSteps()) {
    if (!only.empty() && !only.count(step.name)) continue;
    const auto start = std::chrono::steady_clock::now();
    const bool stepOk = step.run(ctx);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "tulvi-content: %-12s %s (%.1f s)\n", step.name.c_str(), stepOk ? "ok" : "FAILED",
                 secs);
    // A failed step does not stop the later ones, so one run reports the failures of them all.
    ok = ok && stepOk;
  }
  // Packing happens only after every chosen step succeeded. With --only jigsaw the staged files
  // change but the bundle is not packed; --only jigsaw,bundle does both.
  if (ok && (only.empty() || only.count("bundle"))) {
    ok = WriteBundle(ctx.bundleStageDir, build / "StreamingAssets" / "common");
  }
  if (!ok) {
    std::cerr << "tulvi-content: content build failed (see the messages above)\n";
    return 1;
  }
  // The stamp comes last, so a failed build never writes it.
  if (!stamp.empty() && !WriteText(stamp, "ok\n")) return 1;
  return 0;
}
