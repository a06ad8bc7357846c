#pragma once
// LocalizeText: a label whose two texts are set in the editor: textKo on a Korean device, textOther on
// every other. Applied when the label is created.
#include <string>

#include "engine/core/component.h"

namespace tulvi::game::localize {

class LocalizeText : public engine::Component {
 public:
  std::string textKo;
  std::string textOther;

  // Shows the text of the current system language on the label of this object.
  void Apply();

 protected:
  void Awake() override { Apply(); }
};

}  // namespace tulvi::game::localize
