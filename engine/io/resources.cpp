#include "engine/io/resources.h"

#include "engine/core/log.h"
#include "engine/io/virtual_files.h"

namespace tulvi::engine {
namespace {

std::unique_ptr<ResourceFolder>& Current() {
  static std::unique_ptr<ResourceFolder> folder;
  return folder;
}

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
  Current().reset();  // unmount the old one first: both would sit at the same mount point
  Current() = ResourceFolder::OpenOrNull(folder);
  return Current() != nullptr;
}

void Resources::ClearFolder() {
  Current().reset();
}

ResourceFolder* Resources::Folder() {
  return Current().get();
}

ResourceFolder* Resources::FolderOrLog(std::string_view path) {
  if (!Current()) Log::Error("Resources: no resource folder is set; cannot load \"{}\"", path);
  return Current().get();
}

bool Resources::Exists(std::string_view path) {
  ResourceFolder* folder = Current().get();
  return folder && folder->Contains(path);
}

}  // namespace tulvi::engine
