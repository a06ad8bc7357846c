/*
 * Keeps one asset bundle open and answers lookups from two text sources: a table parsed once from
 * the bundle, and default texts loaded from the resource folder on demand.
 * LoadStreamingAssetDefault does the opening for both LoadBundleProcess and the text loader.
 * GetStringByKey reads the parsed table and not the bundle, so texts survive ResetAssetBundle,
 * while the asset getters give null until the bundle is opened again.
 */
#include "game/localize/localize_resource_manager.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "game/common/bundle_path.h"
#include "game/localize/asset_bundle_downloader.h"

namespace tulvi::game::localize {

using engine::Log;

void LocalizeResourceManager::LoadBundleProcess(ProgressCallback, ResultCallback onResult) {
  const bool opened = LoadStreamingAssetDefault();
  if (onResult) onResult(opened, BundleRequestError());
}

bool LocalizeResourceManager::LoadStreamingAssetDefault() {
  Log::Info("Load AssetBundle StreamingAssets");
  // Opened once per process: a second open of the same archive is refused, and the one open already serves.
  if (!_assetBundle || !_assetBundle->IsLoaded()) {
    _assetBundle = engine::AssetBundle::LoadFromFile(engine::Application::StreamingAssetsPath() / BUNDLE_RESOURCE);
  }
  if (!_assetBundle) return false;
  // Reached only with a bundle in hand, so a failed open leaves the earlier name in the
  // preferences.
  SaveBundleName(BUNDLE_RESOURCE);
  return true;
}

void LocalizeResourceManager::LoadTextDataFromBundle(std::string_view stringDataName) {
  // Takes at most two passes: without a bundle the first opens it and the second parses the table.
  // A failed open returns with _init still false, so a later call tries again.
  while (!_init) {
    if (!_assetBundle) {
      const bool opened = LoadStreamingAssetDefault();
      Log::Info(
          "스플래시씬을 거치지않고 현재 씬이 실행됐거나, 언어별 리소스를 받아오는데 실패했습니다. 기본 로컬 "
          "리소스를 사용합니다. 로드 결과 : {}",
          opened ? "True" : "False");
      if (!opened) return;
      continue;
    }
    // Set before the asset is looked up, so a missing one is not searched for again: later calls
    // stop at the loop condition, whatever name they pass.
    _init = true;
    engine::TextAssetPtr asset = _assetBundle->LoadAsset<engine::TextAsset>(stringDataName);
    if (!asset) {
      Log::Error("Can not found TextAsset : {}", stringDataName);
      return;
    }
    _stringDataDict = TextTable::Read(asset->text(), stringDataName);
    Log::Info("text table {}: {} texts", stringDataName, _stringDataDict->Size());
  }
}

std::string LocalizeResourceManager::TextTableName(engine::ESystemLanguage language) {
  const engine::ESystemLanguage text =
      language == engine::ESystemLanguage::Korean ? engine::ESystemLanguage::Korean : engine::ESystemLanguage::English;
  return common::BundlePath::LanguageAssetName(engine::SystemLanguageName(text));
}

std::string LocalizeResourceManager::GetStringByKey(std::string_view key) const {
  return _stringDataDict ? _stringDataDict->Get(key) : std::string();
}

std::string LocalizeResourceManager::GetDefaultStringByKey(std::string_view key) {
  // A failed load leaves defaultText null, so the next call tries again.
  if (!defaultText) defaultText = engine::Resources::Load<DefaultText>(DefaultText::RESOURCE_PATH);
  if (!defaultText) return {};
  return defaultText->Get(engine::Application::SystemLanguage(), key);
}

engine::TextAssetPtr LocalizeResourceManager::GetTextAssetByName(std::string_view name) {
  return GetDataFromBundleByName<engine::TextAsset>(name);
}

engine::Texture2DPtr LocalizeResourceManager::GetTextureByName(std::string_view name) {
  return GetDataFromBundleByName<engine::Texture2D>(name);
}

engine::AudioClipPtr LocalizeResourceManager::GetAudioClipByName(std::string_view name) {
  return GetDataFromBundleByName<engine::AudioClip>(name);
}

engine::SpritePtr LocalizeResourceManager::GetSpriteByName(std::string_view name) {
  engine::Texture2DPtr texture = GetTextureByName(name);
  // Each call wraps the texture in a new sprite; none is kept here.
  return texture ? engine::Sprite::Create(std::move(texture)) : nullptr;
}

// Leaves _init and the parsed table as they are, so opening the bundle again does not cause a
// second read of the texts.
void LocalizeResourceManager::ResetAssetBundle() {
  if (_assetBundle) _assetBundle->Unload();
  _assetBundle.reset();
}

void LocalizeResourceManager::SaveBundleName(std::string_view name) {
  engine::PlayerPrefs::Shared().SetString(ASSET_BUNDLE_KEY, name);
}

std::string LocalizeResourceManager::GetPrevBundleName() const {
  return engine::PlayerPrefs::Shared().GetString(ASSET_BUNDLE_KEY, "");
}

AssetBundleDownloader& LocalizeResourceManager::Downloader() {
  // Tries the remembered Ref, then a component already on the object, and only then adds one, so
  // repeated calls share a single downloader. A Ref that has gone null starts the search afresh.
  if (AssetBundleDownloader* existing = _assetBundleDownloader.Get()) return *existing;
  AssetBundleDownloader* downloader = GetComponent<AssetBundleDownloader>();
  if (!downloader) downloader = GetGameObject()->AddComponent<AssetBundleDownloader>();
  _assetBundleDownloader = downloader;
  return *downloader;
}

}  // namespace tulvi::game::localize
