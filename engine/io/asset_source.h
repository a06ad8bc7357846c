#pragma once
// Where assets come from: the resource folder or an asset bundle. A source finds the file of an asset by
// its name and an extension; this base turns files into typed assets the same way for every source
// (docs/asset-formats.md has the conventions) and keeps loaded assets shared while anyone holds them, so
// asking twice gives the same object. Every miss is logged and yields nullptr. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/io/text_asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

enum class EAssetKind { Texture, Sprite, AudioClip, Text, Data };

class AssetSource {
 public:
  static constexpr const char* SPRITE_SIDECAR = ".sprite.json";
  static constexpr const char* SHEET_SIDECAR = ".sheet.json";
  // Larger files are refused (a damaged archive can announce anything).
  static constexpr size_t MAX_ASSET_BYTES = 256u * 1024 * 1024;

  virtual ~AssetSource() = default;

  // "the resource folder", "bundle common": used in log lines.
  virtual std::string Describe() const = 0;
  // True when the source holds the file of asset `name` with extension `ext` (".png").
  virtual bool HasFile(std::string_view name, std::string_view ext) = 0;
  // The bytes of that file; nothing when it is absent or unreadable (the latter logged).
  virtual std::optional<std::vector<uint8_t>> ReadFile(std::string_view name, std::string_view ext) = 0;

  Texture2DPtr LoadTexture(std::string_view name);
  // A whole picture (with its ".sprite.json" settings) or, for "<sheet>/<sprite>", a sprite of a sheet.
  SpritePtr LoadSprite(std::string_view name);
  AudioClipPtr LoadAudioClip(std::string_view name);
  TextAssetPtr LoadTextAsset(std::string_view name);
  // Data assets: LoadDataAsset<T>(source, name) in record_reader.h.

  // True when some file of the asset exists, whatever its type.
  bool Contains(std::string_view name);

  // The file extensions that carry each kind, in the order they are tried.
  static const std::vector<std::string_view>& Extensions(EAssetKind kind);
  static const char* KindName(EAssetKind kind);

  // The shared-asset memory: an asset is remembered while someone holds it.
  std::shared_ptr<void> Cached(std::type_index type, std::string_view name);
  void Remember(std::type_index type, std::string_view name, std::shared_ptr<void> asset);

  // Names may not be empty, start or end with '/', hold empty parts, "." or "..", or backslashes.
  bool CheckName(std::string_view name, EAssetKind kind);
  // Logs that nothing of `kind` is named `name` here, saying which type it has when it has another.
  void LogMiss(std::string_view name, EAssetKind kind);

  // Guards against data assets that lead back to themselves: false when name is being loaded already.
  bool BeginLoading(std::string_view name);
  void EndLoading(std::string_view name);

 protected:
  // Forgets every remembered asset (the source's files have changed or gone).
  void ForgetCached() { _cache.clear(); }

 private:
  template <class T>
  std::shared_ptr<T> CachedAs(std::string_view name) {
    return std::static_pointer_cast<T>(Cached(typeid(T), name));
  }
  // The file of `name` with the first extension of `kind` that exists.
  std::optional<std::vector<uint8_t>> ReadFirst(std::string_view name, EAssetKind kind);
  SpritePtr LoadSheetSprite(std::string_view name);

  struct Key {
    std::type_index type;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return k.type.hash_code() ^ std::hash<std::string>()(k.name); }
  };
  std::unordered_map<Key, std::weak_ptr<void>, KeyHash> _cache;
  size_t _liveAfterPrune = 0;
  std::set<std::string, std::less<>> _loading;
};

}  // namespace tulvi::engine
