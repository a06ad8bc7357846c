/*
 * Picks one language's list and then scans that list alone, so a key missing from the wanted
 * language's list gives an empty text even when the English list has it.
 */
#include "game/localize/default_text.h"

#include "game/localize/text_table.h"

namespace tulvi::game::localize {

const LocalData* DefaultText::ListFor(engine::ESystemLanguage language) const {
  const LocalData* english = nullptr;
  for (const LocalData& list : localDataList) {
    if (list.key == language) return &list;
    // Only noted: the wanted language may still come later in the list.
    if (!english && list.key == engine::ESystemLanguage::English) english = &list;
  }
  return english;
}

std::string DefaultText::Get(engine::ESystemLanguage language, std::string_view key) const {
  const LocalData* list = ListFor(language);
  if (!list) return {};
  for (const StringData& data : list->dataList) {
    if (data.key == key) return TextTable::ExpandLineBreaks(data.value);
  }
  return {};
}

}  // namespace tulvi::game::localize
