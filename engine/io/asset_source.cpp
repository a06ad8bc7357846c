/*
 * Turns the files of a source into textures, sprites, clips and texts, using only the virtual
 * HasFile and ReadFile to reach them. A loader checks the name, looks in the cache, reads the file
 * under the first extension that exists, builds the asset and remembers it. Sprites get their
 * picture through LoadTexture, so those cut from one sheet share a texture while it is alive. The
 * cache holds weak pointers and no failures, so a load that failed is tried afresh next time.
 */
#include "engine/io/asset_source.h"

#include "engine/core/log.h"
#include "engine/io/image_codec.h"
#include "engine/io/record_reader.h"

namespace tulvi::engine {
namespace {

// "<name>.sprite.json": how a whole picture becomes a sprite.
struct SpriteSettings {
  // These values stand when the picture has no sidecar: LoadSprite starts from a default object
  // and replaces it only after a successful read.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
  Vector4 border{0, 0, 0, 0};
  TULVI_FIELDS(pivot, pixelsPerUnit, border)
};

// "<name>.sheet.json": several sprites cut from one picture. Rectangles are in texels with their origin
// at the picture's top-left corner (y down), as image editors show them.
struct SheetSprite {
  // Compared with the part of the asset name after its last '/', so a name that itself holds '/'
  // can never match.
  std::string name;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border{0, 0, 0, 0};
  TULVI_FIELDS(name, rect, pivot, border)
};

// One scale serves the whole sheet, while pivot and border belong to each sprite.
struct SpriteSheet {
  float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT;
  std::vector<SheetSprite> sprites;
  TULVI_FIELDS(pixelsPerUnit, sprites)
};

// Returns a view into the argument, so callers copy it where it must last: "ui/icons/ok" gives
// "ok".
std::string_view LastPart(std::string_view name) {
  const size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// x and z share the width, y and w the height: x = 10 with z = 20 fits a width of 30 but not 29.
// Negative sides are refused, so one side cannot make room for the other.
bool BorderFits(Vector4 b, const Rect& r) {
  return b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0 && b.x + b.z <= r.width && b.y + b.w <= r.height;
}

// Callers test HasFile first, so getting no bytes here means that the file exists but could not be
// read. The parser works on a view of the bytes, which stay alive in this function until it
// returns.
template <class T>
std::optional<T> ReadSidecar(AssetSource& source, std::string_view name, std::string_view ext) {
  auto bytes = source.ReadFile(name, ext);
  if (!bytes) {
    Log::Error("{}: cannot read {}{}", source.Describe(), name, ext);
    return std::nullopt;
  }
  const std::string what = fmt::format("{}: {}{}", source.Describe(), name, ext);
  return RecordReader::Parse<T>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                what);
}

}  // namespace

// The lists are static so that references to them last and their addresses can be compared, as
// LogMiss does. Order is preference: with both a .png and a .jpg of one name, the .png is loaded.
const std::vector<std::string_view>& AssetSource::Extensions(EAssetKind kind) {
  static const std::vector<std::string_view> PICTURE = {".png", ".jpg"};
  static const std::vector<std::string_view> AUDIO = {".ogg", ".wav"};
  static const std::vector<std::string_view> TEXT = {".txt", ".xml", ".bytes"};
  static const std::vector<std::string_view> DATA = {".json"};
  switch (kind) {
    case EAssetKind::Texture:
    case EAssetKind::Sprite:
      return PICTURE;
    case EAssetKind::AudioClip:
      return AUDIO;
    case EAssetKind::Text:
      return TEXT;
    case EAssetKind::Data:
      return DATA;
  }
  return DATA;
}

const char* AssetSource::KindName(EAssetKind kind) {
  switch (kind) {
    case EAssetKind::Texture:
      return "texture";
    case EAssetKind::Sprite:
      return "sprite";
    case EAssetKind::AudioClip:
      return "audio clip";
    case EAssetKind::Text:
      return "text asset";
    case EAssetKind::Data:
      return "data asset";
  }
  return "asset";
}

bool AssetSource::CheckName(std::string_view name, EAssetKind kind) {
  bool valid =
      !name.empty() && name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
  // Tests the name part by part. "a//b" fails on its empty middle part, and "a/" on the empty part
  // left after its final slash.
  for (size_t start = 0; valid;) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    valid = !part.empty() && part != "." && part != "..";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (!valid) Log::Error("{}: refused {} name \"{}\"", Describe(), KindName(kind), name);
  return valid;
}

void AssetSource::LogMiss(std::string_view name, EAssetKind kind) {
  for (EAssetKind other : {EAssetKind::Texture, EAssetKind::AudioClip, EAssetKind::Text, EAssetKind::Data}) {
    // Kinds that share a list are skipped by address: a missing sprite is not looked for among
    // textures, since the same extensions have already failed.
    if (&Extensions(other) == &Extensions(kind)) continue;
    for (std::string_view ext : Extensions(other)) {
      if (HasFile(name, ext)) {
        Log::Error("{}: \"{}\" is not {} {} (it is a {} file)", Describe(), name,
                   kind == EAssetKind::AudioClip ? "an" : "a", KindName(kind), ext);
        return;
      }
    }
  }
  Log::Error("{}: no {} named \"{}\"", Describe(), KindName(kind), name);
}

// Sprite is not in the list because it shares the Texture extensions. Sidecars are not consulted,
// so a sprite that exists only inside a sheet gives false.
bool AssetSource::Contains(std::string_view name) {
  for (EAssetKind kind : {EAssetKind::Texture, EAssetKind::AudioClip, EAssetKind::Text, EAssetKind::Data}) {
    for (std::string_view ext : Extensions(kind)) {
      if (HasFile(name, ext)) return true;
    }
  }
  return false;
}

// The first extension that exists settles the choice: if reading that file fails, the later ones
// are not tried.
std::optional<std::vector<uint8_t>> AssetSource::ReadFirst(std::string_view name, EAssetKind kind) {
  for (std::string_view ext : Extensions(kind)) {
    if (HasFile(name, ext)) return ReadFile(name, ext);
  }
  return std::nullopt;
}

// An entry whose asset has died locks to null, which callers treat like no entry; it stays in the
// map until it is overwritten or pruned.
std::shared_ptr<void> AssetSource::Cached(std::type_index type, std::string_view name) {
  auto it = _cache.find(Key{type, std::string(name)});
  if (it == _cache.end()) return nullptr;
  return it->second.lock();
}

void AssetSource::Remember(std::type_index type, std::string_view name, std::shared_ptr<void> asset) {
  // Dead entries are swept only once the map has outgrown twice the last survivor count plus 64,
  // which keeps the average cost of a call low. The first sweep comes at 64 entries; if 100
  // survive one, the next comes at 264.
  if (_cache.size() >= 2 * _liveAfterPrune + 64) {
    std::erase_if(_cache, [](const auto& entry) { return entry.second.expired(); });
    _liveAfterPrune = _cache.size();
  }
  _cache[Key{type, std::string(name)}] = asset;
}

// The insertion reports whether the name was new. Only a caller that got true may call EndLoading,
// or the outer load of the same name loses its mark.
bool AssetSource::BeginLoading(std::string_view name) {
  return _loading.emplace(name).second;
}

void AssetSource::EndLoading(std::string_view name) {
  auto it = _loading.find(name);
  if (it != _loading.end()) _loading.erase(it);
}

Texture2DPtr AssetSource::LoadTexture(std::string_view name) {
  if (!CheckName(name, EAssetKind::Texture)) return nullptr;
  if (auto cached = CachedAs<Texture2D>(name)) return cached;
  auto bytes = ReadFirst(name, EAssetKind::Texture);
  if (!bytes) {
    LogMiss(name, EAssetKind::Texture);
    return nullptr;
  }
  auto texture = ImageCodec::DecodeOrNull(*bytes, fmt::format("{}: {}", Describe(), name));
  if (!texture) return nullptr;
  texture->name = std::string(LastPart(name));
  // The key is the full name although the texture carries only its last part, so "ui/ok" and
  // "menu/ok" stay separate assets.
  Remember(typeid(Texture2D), name, texture);
  return texture;
}

SpritePtr AssetSource::LoadSprite(std::string_view name) {
  if (!CheckName(name, EAssetKind::Sprite)) return nullptr;
  if (auto cached = CachedAs<Sprite>(name)) return cached;
  bool picture = false;
  // A picture of this exact name takes precedence; the sheet is tried only when none exists.
  for (std::string_view ext : Extensions(EAssetKind::Sprite)) picture = picture || HasFile(name, ext);
  if (!picture) return LoadSheetSprite(name);

  SpriteSettings settings;
  if (HasFile(name, SPRITE_SIDECAR)) {
    auto read = ReadSidecar<SpriteSettings>(*this, name, SPRITE_SIDECAR);
    // A sidecar that is present but cannot be read fails the load instead of quietly giving a
    // sprite with default settings.
    if (!read) return nullptr;
    settings = *read;
  }
  auto texture = LoadTexture(name);
  if (!texture) return nullptr;
  const Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  if (settings.pixelsPerUnit <= 0 || !BorderFits(settings.border, rect)) {
    Log::Error("{}: {}{}: pixelsPerUnit must be above 0 and the border inside the picture", Describe(), name,
               SPRITE_SIDECAR);
    return nullptr;
  }
  auto sprite = Sprite::Create(texture, rect, settings.pivot, settings.pixelsPerUnit);
  sprite->border = settings.border;
  sprite->name = std::string(LastPart(name));
  Remember(typeid(Sprite), name, sprite);
  return sprite;
}

// LoadSprite has checked the name already. It is split at the last '/': "ui/icons/ok" means sprite
// "ok" of the sheet "ui/icons", and a name without '/' has no sheet to look in.
SpritePtr AssetSource::LoadSheetSprite(std::string_view name) {
  const size_t slash = name.rfind('/');
  const std::string_view sheetName =
      slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
  const std::string_view spriteName = LastPart(name);
  if (sheetName.empty() || !HasFile(sheetName, SHEET_SIDECAR)) {
    LogMiss(name, EAssetKind::Sprite);
    return nullptr;
  }
  auto sheet = ReadSidecar<SpriteSheet>(*this, sheetName, SHEET_SIDECAR);
  if (!sheet) return nullptr;
  const SheetSprite* entry = nullptr;
  // The loop runs to the end, so the last of several entries with one name is used.
  for (const SheetSprite& s : sheet->sprites) {
    if (s.name == spriteName) entry = &s;
  }
  if (!entry) {
    Log::Error("{}: the sheet \"{}\" has no sprite \"{}\"", Describe(), sheetName, spriteName);
    return nullptr;
  }
  auto texture = LoadTexture(sheetName);
  if (!texture) return nullptr;
  const Rect& r = entry->rect;
  // Flips y from the sheet's top-left origin to the bottom-left one: in a picture 256 high, y = 10
  // with height 40 becomes 256 - 10 - 40 = 206.
  const Rect rect{r.x, texture->height() - r.y - r.height, r.width, r.height};
  if (r.width <= 0 || r.height <= 0 || rect.x < 0 || rect.y < 0 || rect.xMax() > texture->width() ||
      rect.yMax() > texture->height() || sheet->pixelsPerUnit <= 0 || !BorderFits(entry->border, rect)) {
    Log::Error("{}: sprite \"{}\" of the sheet \"{}\" does not fit its picture", Describe(), spriteName,
               sheetName);
    return nullptr;
  }
  auto sprite = Sprite::Create(texture, rect, entry->pivot, sheet->pixelsPerUnit);
  sprite->border = entry->border;
  sprite->name = std::string(spriteName);
  Remember(typeid(Sprite), name, sprite);
  return sprite;
}

AudioClipPtr AssetSource::LoadAudioClip(std::string_view name) {
  if (!CheckName(name, EAssetKind::AudioClip)) return nullptr;
  if (auto cached = CachedAs<AudioClip>(name)) return cached;
  auto bytes = ReadFirst(name, EAssetKind::AudioClip);
  if (!bytes) {
    LogMiss(name, EAssetKind::AudioClip);
    return nullptr;
  }
  auto clip = AudioClip::FromBytes(std::string(LastPart(name)), std::move(*bytes));
  if (!clip) return nullptr;
  Remember(typeid(AudioClip), name, clip);
  return clip;
}

TextAssetPtr AssetSource::LoadTextAsset(std::string_view name) {
  if (!CheckName(name, EAssetKind::Text)) return nullptr;
  if (auto cached = CachedAs<TextAsset>(name)) return cached;
  auto bytes = ReadFirst(name, EAssetKind::Text);
  // Tests for the presence of a result, not its length, so an empty file that was read still
  // becomes an asset.
  if (!bytes) {
    LogMiss(name, EAssetKind::Text);
    return nullptr;
  }
  auto text = std::make_shared<TextAsset>(std::string(LastPart(name)), std::move(*bytes));
  Remember(typeid(TextAsset), name, text);
  return text;
}

}  // namespace tulvi::engine
