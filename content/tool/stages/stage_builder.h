#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// Spot-the-difference: the layered picture templates ("WrongPic_<Category>_NN", "WrongPic_Vs_NN"),
// their layer sprites and the stage data "SingleStage" and "VsStage", all in the bundle.
bool BuildStages(const BuildContext& ctx);

inline constexpr int STAGE_PICTURE_WIDTH = 620;
inline constexpr int STAGE_PICTURE_HEIGHT = 520;
inline constexpr int STAGES_PER_CATEGORY = 20;
inline constexpr int VS_TEMPLATES = 20;

}  // namespace tulvi::content
