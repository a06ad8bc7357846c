#pragma once
// LocalizeResourceManager: opens the content bundle "common" from the streaming-assets folder, reads the
// text table of the device language from it and serves texts by key and assets by name to every screen.
// The default texts (resource folder, "Data/Text/DefaultText") cover what is shown before or without the
// bundle. The bundle is opened once and stays open; the table is read once, so a language change needs a
// restart (LanguageDetector quits). Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/system_language.h"
#include "engine/core/component.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/text_asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/common/persistent_singleton.h"
#include "game/localize/bundle_request_error.h"
#include "game/localize/default_text.h"
#include "game/localize/text_table.h"

namespace tulvi::game::localize {

class AssetBundleDownloader;

class LocalizeResourceManager : public common::PersistentSingleton<LocalizeResourceManager> {
 public:
  // Preference key: the name of the content bundle loaded last.
  static constexpr const char* ASSET_BUNDLE_KEY = "asset_bundle_key";
  // The content bundle's name in the streaming-assets folder.
  static constexpr const char* BUNDLE_RESOURCE = "common";

  using ProgressCallback = std::function<void(float progress)>;
  using ResultCallback = std::function<void(bool success, const BundleRequestError& error)>;

  // The default texts; loaded from DefaultText::RESOURCE_PATH on first use unless set beforehand.
  std::shared_ptr<DefaultText> defaultText;

  // Opens "common" from the streaming-assets folder, remembers its name under ASSET_BUNDLE_KEY (staged,
  // not committed) and runs onResult at once with whether it opened. onProgress is never called.
  void LoadBundleProcess(ProgressCallback onProgress, ResultCallback onResult);
  // Reads the text table stringDataName from the bundle, once per process (opening the bundle first when
  // no scene before did). A missing text asset leaves every text empty.
  void LoadTextDataFromBundle(std::string_view stringDataName);

  // The text of key with backslash-n as line breaks; empty without such a key or without a table.
  std::string GetStringByKey(std::string_view key) const;
  // The default text of key in the system language (else English); empty when there is none.
  std::string GetDefaultStringByKey(std::string_view key);

  // Assets of the open bundle by name; nullptr without a bundle or such an asset.
  template <class T>
  std::shared_ptr<T> GetDataFromBundleByName(std::string_view name) {
    return _assetBundle ? _assetBundle->LoadAsset<T>(name) : nullptr;
  }
  engine::TextAssetPtr GetTextAssetByName(std::string_view name);
  engine::Texture2DPtr GetTextureByName(std::string_view name);
  engine::Texture2DPtr GetTextureFromAssetBundle(std::string_view name) { return GetTextureByName(name); }
  engine::AudioClipPtr GetAudioClipByName(std::string_view name);
  // The whole texture of that name as a sprite with a centred pivot; nullptr when it is missing.
  engine::SpritePtr GetSpriteByName(std::string_view name);

  bool HasAssetBundle() const { return _assetBundle != nullptr; }
  const engine::AssetBundlePtr& AssetBundle() const { return _assetBundle; }
  // Opens "common" from the streaming-assets folder as LoadBundleProcess does; true when it is open.
  bool LoadStreamingAssetDefault();
  // Unloads the bundle (assets already loaded stay valid) and forgets it.
  void ResetAssetBundle();
  void SaveBundleName(std::string_view name);
  std::string GetPrevBundleName() const;

  // The text table of a system language: Korean reads "korean_tulvi_text", every other language
  // "english_tulvi_text".
  static std::string TextTableName(engine::ESystemLanguage language);

  // The text table has been read (or its reading attempted).
  bool IsTextTableRead() const { return _init; }
  const std::optional<TextTable>& StringData() const { return _stringDataDict; }

  // The asset-pack loader on the same object, added on first use.
  AssetBundleDownloader& Downloader();

 private:
  engine::Ref<AssetBundleDownloader> _assetBundleDownloader;
  engine::AssetBundlePtr _assetBundle;
  std::optional<TextTable> _stringDataDict;
  bool _init = false;
};

}  // namespace tulvi::game::localize
