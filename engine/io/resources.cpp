/*
 * Keeps the process's one resource folder and reads its files through a shared virtual mount
 * point. Folder() picks the folder, opening the application's default on first need, and Exists()
 * asks through it. A ResourceFolder is created only after its mount succeeds and unmounts when
 * destroyed, so replacing the pointer in State also changes what is mounted.
 */
#include "engine/io/resources.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/virtual_files.h"

namespace tulvi::engine {
namespace {

struct State {
  std::unique_ptr<ResourceFolder> folder;
  bool chosen = false;                  // SetFolder decided (even if it failed): no default then
  std::filesystem::path failedDefault;  // the default folder that could not be opened (logged once)
};

State& Current() {
  static State state;
  return state;
}

// `ext` brings its own dot: "ui/logo" with ".json" gives the mount point followed by
// "/ui/logo.json".
std::string VirtualPath(std::string_view name, std::string_view ext) {
  std::string path = ResourceFolder::MOUNT_POINT;
  path += '/';
  path += name;
  path += ext;
  return path;
}

}  // namespace

std::unique_ptr<ResourceFolder> ResourceFolder::OpenOrNull(const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error_code overload, a path that cannot be queried counts as missing instead of
  // throwing.
  if (!std::filesystem::is_directory(folder, ec)) {
    Log::Error("the resource folder {} does not exist", folder.string());
    return nullptr;
  }
  if (!VirtualFiles::Mount(folder, MOUNT_POINT)) return nullptr;
  return std::unique_ptr<ResourceFolder>(new ResourceFolder(folder));
}

ResourceFolder::~ResourceFolder() {
  VirtualFiles::Unmount(_folder);
}

bool ResourceFolder::HasFile(std::string_view name, std::string_view ext) {
  return VirtualFiles::IsFile(VirtualPath(name, ext));
}

std::optional<std::vector<uint8_t>> ResourceFolder::ReadFile(std::string_view name, std::string_view ext) {
  const std::string path = VirtualPath(name, ext);
  if (!VirtualFiles::IsFile(path)) return std::nullopt;
  return VirtualFiles::Read(path, MAX_ASSET_BYTES);
}

bool Resources::SetFolder(const std::filesystem::path& folder) {
  State& s = Current();
  s.folder.reset();  // unmount the old one first: both would sit at the same mount point
  s.chosen = true;
  s.folder = ResourceFolder::OpenOrNull(folder);
  return s.folder != nullptr;
}

// Resets the failure record too, so the next Folder() call tries the default again even if it
// failed before.
void Resources::ClearFolder() {
  State& s = Current();
  s.folder.reset();
  s.chosen = false;
  s.failedDefault.clear();
}

ResourceFolder* Resources::Folder() {
  State& s = Current();
  if (s.folder || s.chosen) return s.folder.get();
  const std::filesystem::path& folder = Application::ResourcesPath();
  // Compares paths rather than a flag: a failed default is not retried, but a changed
  // ResourcesPath() is. An empty path matches the initial value and yields null without a log
  // line.
  if (folder == s.failedDefault) return nullptr;
  s.folder = ResourceFolder::OpenOrNull(folder);
  if (!s.folder) s.failedDefault = folder;
  return s.folder.get();
}

bool Resources::Exists(std::string_view path) {
  ResourceFolder* folder = Folder();
  return folder && folder->Contains(path);
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  return Templates::Instantiate(path, parent);
}

}  // namespace tulvi::engine
