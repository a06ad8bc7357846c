#pragma once
#include "content/tool/build_context.h"

namespace tulvi::content {

// The four characters' poses (Character/<name>/...), their SpriteCharacter assets
// (Data/Character/Character0..3) and the loading animations drawn with them.
bool BuildCharacters(const BuildContext& ctx);

// Character names by character index.
inline constexpr const char* CHARACTER_NAMES[4] = {"moxi", "zeda", "vilo", "tobtob"};

}  // namespace tulvi::content
