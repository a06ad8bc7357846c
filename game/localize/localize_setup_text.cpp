/*
 * Copies the table's text for the key into the label on the same object, and does nothing without
 * a label or manager.
 */
#include "game/localize/localize_setup_text.h"

#include "engine/ui/text.h"
#include "game/localize/localize_resource_manager.h"

namespace tulvi::game::localize {

void LocalizeSetupText::Apply() {
  engine::Text* label = GetComponent<engine::Text>();
  LocalizeResourceManager* texts = LocalizeResourceManager::Instance();
  if (label && texts) label->SetText(texts->GetStringByKey(key));
}

}  // namespace tulvi::game::localize
