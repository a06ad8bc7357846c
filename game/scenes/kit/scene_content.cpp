/*
 * Loads shared content on demand, checking each part first so that repeated calls skip what is
 * there; the bundle goes first because the text table is read from it.
 */
#include "game/scenes/kit/scene_content.h"

#include "engine/core/application.h"
#include "game/common/game_data.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"

namespace tulvi::game::scenes {

void EnsureGameContent() {
  auto* bundle = localize::LocalizeResourceManager::Instance();
  if (!bundle->HasAssetBundle()) bundle->LoadStreamingAssetDefault();
  if (!bundle->IsTextTableRead()) {
    bundle->LoadTextDataFromBundle(
        localize::LocalizeResourceManager::TextTableName(engine::Application::SystemLanguage()));
  }
  // The first entry stands for the whole set.
  if (!common::GameData::SpriteCharacterData[0]) common::Util::Instance()->SetCharacterData();
}

}  // namespace tulvi::game::scenes
