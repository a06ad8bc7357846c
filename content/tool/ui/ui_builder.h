#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// Interface art: popup icons, panels and buttons (nine-slice), header and back buttons, splash titles,
// scene backgrounds, loading screens, fade, medals, category icons, balloons, stars, hint markers,
// marks, tutorial hands, curtain, easel and book parts; the menu data assets (Data/Menu/...) and the
// balloon looks and medals of the bundle.
bool BuildUi(const BuildContext& ctx);

}  // namespace tulvi::content
