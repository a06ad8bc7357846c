/*
 * Mounts a zip through VirtualFiles at a mount point of its own and answers requests by bare file
 * name, whatever folder the entry sits in. LoadFromFile checks the file, mounts it and records its
 * path in a set shared by the bundles, then Index builds an exact and a case-folded table. The
 * AssetSource loaders reach the data through HasFile and ReadFile, which look names up with Find.
 * Unload undoes the mount, the record and the tables, so the same file can be loaded again.
 */
#include "engine/io/asset_bundle.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/virtual_files.h"

namespace tulvi::engine {
namespace {

std::set<std::string>& LoadedFiles() {
  static std::set<std::string> files;
  return files;
}

// Changes A to Z only, so the bytes of UTF-8 names pass through and the locale plays no part.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The key under which a bundle counts as loaded: its absolute, normalised path.
std::string FileKey(const std::filesystem::path& file) {
  // Resolves links and ".." so that two spellings of one file give one key; if that fails, the
  // merely absolute path is used.
  std::error_code ec;
  auto canonical = std::filesystem::weakly_canonical(file, ec);
  return (ec ? std::filesystem::absolute(file) : canonical).string();
}

// A zip of no entries: its end-of-directory record alone (22 bytes, no comment).
bool IsEmptyZip(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) != 22 || ec) return false;
  auto bytes = Files::ReadBytes(file);
  return bytes && bytes->size() == 22 && (*bytes)[0] == 'P' && (*bytes)[1] == 'K' && (*bytes)[2] == 5 &&
         (*bytes)[3] == 6 && std::all_of(bytes->begin() + 4, bytes->end(), [](uint8_t b) { return b == 0; });
}

}  // namespace

AssetBundle::AssetBundle(Private, std::filesystem::path file, std::string mountPoint)
    : _file(std::move(file)), _name(_file.filename().string()), _mountPoint(std::move(mountPoint)) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  static int nextId = 0;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("AssetBundle: no bundle at {}", file.string());
    return nullptr;
  }
  const std::string key = FileKey(file);
  if (LoadedFiles().count(key)) {
    Log::Error("AssetBundle: {} is already loaded; unload it before loading it again", file.string());
    return nullptr;
  }
  // The bundle keeps the key as its path, so Unload erases the very string inserted below even if
  // the working directory has changed. A failed mount uses up its number too, so no mount point is
  // given out twice.
  auto bundle = std::make_shared<AssetBundle>(Private{}, std::filesystem::path(key),
                                              "/bundles/" + std::to_string(nextId++));
  // PhysicsFS refuses an archive without entries; such a bundle simply holds nothing.
  bundle->_empty = IsEmptyZip(file);
  if (!bundle->_empty && !VirtualFiles::Mount(bundle->_file, bundle->_mountPoint)) {
    Log::Error("AssetBundle: {} is not a readable bundle", file.string());
    return nullptr;
  }
  // Set only after the mount succeeded: a bundle dropped on the failure path above is destroyed
  // with this false, and its Unload does nothing. An empty bundle counts as mounted too.
  bundle->_mounted = true;
  LoadedFiles().insert(key);
  bundle->Index();
  return bundle;
}

AssetBundle::~AssetBundle() {
  Unload();
}

void AssetBundle::Index() {
  if (_empty) return;
  std::map<std::string, int, std::less<>> foldCount;
  VirtualFiles::ListFilesRecursive(_mountPoint, [&](const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    auto [it, fresh] = _entries.emplace(fileName, path);
    if (!fresh) {
      Log::Warning("{}: {} and {} share a name; the first is used", Describe(), it->second, path);
      return;
    }
    std::string folded = Lower(fileName);
    // The count outlives the erase, so a third variant cannot slip back in: Foo.png is added,
    // foo.png removes it, and FOO.png, at count 3, finds nothing to remove.
    if (++foldCount[folded] == 1) {
      _folded.emplace(std::move(folded), path);
    } else {
      _folded.erase(folded);
    }
  });
}

void AssetBundle::Unload() {
  if (!_mounted) return;
  if (!_empty) VirtualFiles::Unmount(_file);
  LoadedFiles().erase(_file.string());
  _mounted = false;
  _entries.clear();
  _folded.clear();
  ForgetCached();
}

bool AssetBundle::CheckLoaded(std::string_view assetName) {
  if (_mounted) return true;
  Log::Error("{} is unloaded; cannot load \"{}\"", Describe(), assetName);
  return false;
}

// The pointer leads into the tables and is valid until Unload clears them. An exact match wins
// over a folded one.
const std::string* AssetBundle::Find(std::string_view fileName) const {
  if (auto it = _entries.find(fileName); it != _entries.end()) return &it->second;
  if (auto it = _folded.find(Lower(fileName)); it != _folded.end()) return &it->second;
  return nullptr;
}

bool AssetBundle::HasFile(std::string_view assetName, std::string_view ext) {
  std::string fileName(assetName);
  fileName += ext;
  return Find(fileName) != nullptr;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadFile(std::string_view assetName, std::string_view ext) {
  std::string fileName(assetName);
  fileName += ext;
  const std::string* entry = Find(fileName);
  if (!entry) return std::nullopt;
  auto bytes = VirtualFiles::Read(_mountPoint + "/" + *entry, MAX_ASSET_BYTES);
  if (!bytes) Log::Error("{}: cannot read {}", Describe(), *entry);
  return bytes;
}

bool AssetBundle::Contains(std::string_view assetName) {
  return _mounted && AssetSource::Contains(assetName);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::set<std::string> names;
  for (const auto& [fileName, path] : _entries) {
    // "Foo.sprite.json" belongs to "Foo"; "0.Habit_Jigsaw.json" is "0.Habit_Jigsaw".
    std::string_view n = fileName;
    for (std::string_view suffix : {std::string_view(SPRITE_SIDECAR), std::string_view(SHEET_SIDECAR)}) {
      if (n.size() > suffix.size() && n.substr(n.size() - suffix.size()) == suffix) {
        n.remove_suffix(suffix.size());
        break;
      }
    }
    // No sidecar suffix was cut, so the last extension goes: "Foo.png" gives "Foo". A dot at index
    // 0 is kept, so ".cfg" stays whole.
    if (n.size() == fileName.size()) {
      const size_t dot = n.rfind('.');
      if (dot != std::string_view::npos && dot > 0) n = n.substr(0, dot);
    }
    names.emplace(n);
  }
  return {names.begin(), names.end()};
}

}  // namespace tulvi::engine
