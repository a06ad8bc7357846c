/*
 * Chooses between two stored texts by the system language, without the text table; an object
 * without a label is left alone.
 */
#include "game/localize/localize_text.h"

#include "engine/core/application.h"
#include "engine/ui/text.h"

namespace tulvi::game::localize {

void LocalizeText::Apply() {
  if (engine::Text* label = GetComponent<engine::Text>()) {
    label->SetText(engine::Application::SystemLanguage() == engine::ESystemLanguage::Korean ? textKo : textOther);
  }
}

}  // namespace tulvi::game::localize
