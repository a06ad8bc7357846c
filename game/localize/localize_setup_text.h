#pragma once
// LocalizeSetupText: a label showing the text table's text for a key set in the editor. Applied when the
// label is created (the table is read at start-up, so a scene started without it shows an empty text).
#include <string>

#include "engine/core/component.h"

namespace tulvi::game::localize {

class LocalizeSetupText : public engine::Component {
 public:
  std::string key;

  // Shows GetStringByKey(key) on the label of this object.
  void Apply();

 protected:
  void Awake() override { Apply(); }
};

}  // namespace tulvi::game::localize
