#include "content/tool/steps.h"

#include "content/tool/art/character_builder.h"
#include "content/tool/jigsaw/jigsaw_builder.h"
#include "content/tool/stages/stage_builder.h"

namespace tulvi::content {

const std::vector<BuildStep>& AllSteps() {
  static const std::vector<BuildStep> steps = {
      {"characters", &BuildCharacters},
      {"stages", &BuildStages},
      {"jigsaw", &BuildJigsaw},
  };
  return steps;
}

}  // namespace tulvi::content
