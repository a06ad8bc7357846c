#pragma once
// The list of build steps that tulvi-content runs, in order.
#include <string>
#include <vector>

#include "content/tool/build_context.h"

namespace tulvi::content {

struct BuildStep {
  std::string name;
  bool (*run)(const BuildContext&);
};

const std::vector<BuildStep>& AllSteps();

}  // namespace tulvi::content
