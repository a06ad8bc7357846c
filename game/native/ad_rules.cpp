/*
 * Holds one source function for the whole program and asks it afresh on each read.
 */
#include "game/native/ad_rules.h"

#include <utility>

namespace tulvi::game::native {

std::optional<AdRulesConfig> AdRules::Current() {
  return _source ? _source() : std::nullopt;
}

void AdRules::SetSource(Source source) {
  _source = std::move(source);
}

}  // namespace tulvi::game::native
