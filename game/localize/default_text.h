#pragma once
// DefaultText: the few texts shown before or without the content bundle (connection and start-up errors,
// the consent notice), one list per language, in the resource folder as "Data/Text/DefaultText".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system_language.h"
#include "engine/io/record.h"

namespace tulvi::game::localize {

struct StringData {
  std::string key;
  std::string value;
  TULVI_FIELDS(key, value)
};

struct LocalData {
  engine::ESystemLanguage key = engine::ESystemLanguage::English;
  std::vector<StringData> dataList;
  TULVI_FIELDS(key, dataList)
};

struct DefaultText : engine::DataAsset {
  static constexpr const char* RESOURCE_PATH = "Data/Text/DefaultText";

  std::vector<LocalData> localDataList;
  TULVI_FIELDS(localDataList)

  // The list of language, else the English one; null when neither exists.
  const LocalData* ListFor(engine::ESystemLanguage language) const;
  // The first value of key in the list of language (else English), with backslash-n turned into line
  // breaks; empty when there is none.
  std::string Get(engine::ESystemLanguage language, std::string_view key) const;
};

}  // namespace tulvi::game::localize
