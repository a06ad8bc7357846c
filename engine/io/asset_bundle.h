#pragma once
// An asset bundle: a zip archive (the content bundle "common" in the streaming-assets folder) whose
// entries are "<asset name>.<ext>", asked for by asset name alone ("SingleStage", "korean_tulvi_text").
// Names are matched exactly, or else ignoring ASCII case when that is unambiguous. Main thread.
//
//   auto bundle = AssetBundle::LoadFromFile(streamingAssets / "common");
//   if (bundle) auto text = bundle->LoadAsset<TextAsset>("korean_tulvi_text");
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_source.h"
#include "engine/io/record_reader.h"

namespace tulvi::engine {

class AssetBundle : public AssetSource {
 public:
  // Opens the archive; nullptr (logged) when it is missing, not a zip, or already loaded (unload it first).
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
  ~AssetBundle() override;
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The archive's file name ("common").
  const std::string& name() const { return _name; }
  const std::filesystem::path& file() const { return _file; }
  bool IsLoaded() const { return _mounted; }

  // The asset of type T named name (Texture2D, Sprite, AudioClip, TextAsset or a record type); nullptr
  // (logged) when it is missing, of another type, unreadable, or the bundle is unloaded.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) {
    if (!CheckLoaded(assetName)) return nullptr;
    return engine::LoadAsset<T>(*this, assetName);
  }
  // True when the bundle holds an asset of that name (of any type).
  bool Contains(std::string_view assetName);
  // Every asset name, sorted, each once.
  std::vector<std::string> GetAllAssetNames() const;

  // Closes the archive. Assets loaded from it stay valid; later loads yield nothing. Idempotent.
  void Unload();

  std::string Describe() const override { return "bundle " + _name; }
  bool HasFile(std::string_view assetName, std::string_view ext) override;
  std::optional<std::vector<uint8_t>> ReadFile(std::string_view assetName, std::string_view ext) override;

 private:
  struct Private {};

 public:
  AssetBundle(Private, std::filesystem::path file, std::string mountPoint);

 private:
  void Index();
  bool CheckLoaded(std::string_view assetName);
  // The entry path of "<name><ext>", or null.
  const std::string* Find(std::string_view fileName) const;

  std::filesystem::path _file;
  std::string _name;
  std::string _mountPoint;
  bool _mounted = false;
  bool _empty = false;                                       // no entries: nothing is mounted
  std::map<std::string, std::string, std::less<>> _entries;  // file name -> path inside the archive
  std::map<std::string, std::string, std::less<>> _folded;   // lower-case file name -> path, when unique
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

}  // namespace tulvi::engine
