/*
 * Holds the table that pairs each build step's name with the function that runs it, built once on
 * first use and shared by reference.
 */
#include "content/tool/steps.h"

#include "content/tool/art/character_builder.h"
#include "content/tool/contact/contact_sheet.h"
#include "content/tool/jigsaw/jigsaw_builder.h"
#include "content/tool/sketch/sketch_builder.h"
#include "content/tool/sound/sound_builder.h"
#include "content/tool/stages/stage_builder.h"
#include "content/tool/text/text_builder.h"
#include "content/tool/ui/ui_builder.h"

namespace tulvi::content {

const std::vector<BuildStep>& AllSteps() {
  // BuildTexts is overloaded; the type of BuildStep::run picks the version that takes only the
  // context.
  static const std::vector<BuildStep> steps = {
      {"characters", &BuildCharacters}, {"ui", &BuildUi},
      {"stages", &BuildStages},         {"jigsaw", &BuildJigsaw},
      {"sketchbook", &BuildSketchbook}, {"sounds", &BuildSounds},
      {"texts", &BuildTexts},           {"contact", &BuildContactSheet},
  };
  return steps;
}

}  // namespace tulvi::content
