#pragma once
// Pictures of stage pairs for the contact sheets: the answer picture on the left, the wrong one on the
// right with its active differences outlined.
#include <map>
#include <set>
#include <string>

#include "content/tool/stages/stage_composer.h"

namespace tulvi::content {

Image StagePairPreview(const StageTemplate& t, const std::map<std::string, StageSprite>& sprites,
                       const std::set<int>& active);

}  // namespace tulvi::content
