#include "content/tool/steps.h"

#include "content/tool/art/character_builder.h"

namespace tulvi::content {

const std::vector<BuildStep>& AllSteps() {
  static const std::vector<BuildStep> steps = {
      {"characters", &BuildCharacters},
  };
  return steps;
}

}  // namespace tulvi::content
