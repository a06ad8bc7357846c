#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// Spot-the-difference: the layered picture templates ("WrongPic_<Category>_NN", "WrongPic_Vs_NN"),
// their layer sprites and the stage data "SingleStage" and "VsStage", all in the bundle; previews of
// stage pairs for the contact sheet and the stage sheet (content/stage-sheet.png in the build tree).
bool BuildStages(const BuildContext& ctx);

inline constexpr int STAGES_PER_CATEGORY = 20;
inline constexpr int VS_TEMPLATES = 20;
// Unchanged props besides the nine slots. A single stage has at most seven differences, so with the
// two slots left alone there are at least two unchanged props per difference; versus plays all nine.
inline constexpr int SINGLE_SCENERY = 12;
inline constexpr int VS_SCENERY = 18;

}  // namespace tulvi::content
