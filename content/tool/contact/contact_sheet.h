#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// build/content/contact-sheet.png: every character pose, every category's props, sample stage
// pictures with their differences outlined, every colouring page with its region map, the jigsaw cuts.
bool BuildContactSheet(const BuildContext& ctx);

}  // namespace tulvi::content
