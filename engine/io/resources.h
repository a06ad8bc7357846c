#pragma once
// The resource folder: assets found by resource path without extension ("Sound/eff/eff_button_08",
// "PopupResources/Icon/wifi", "Data/Character/Character0"); the type asked for picks the file
// (docs/asset-formats.md). One folder at a time: Application::ResourcesPath() unless SetFolder chose
// another. Object templates ("Prefabs/Fade") are instantiated by path too. Main thread.
//
//   auto clip = Resources::Load<AudioClip>("Sound/eff/eff_button_08");
//   auto character = Resources::Load<SpriteCharacter>("Data/Character/Character0");  // a record type
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/io/asset_source.h"
#include "engine/io/record_reader.h"

namespace tulvi::engine {

// The resource folder as an asset source (mounted into the virtual file tree while it lives).
class ResourceFolder : public AssetSource {
 public:
  static constexpr const char* MOUNT_POINT = "/resources";

  // Nothing (logged) when the folder does not exist or cannot be read.
  static std::unique_ptr<ResourceFolder> OpenOrNull(const std::filesystem::path& folder);
  ~ResourceFolder() override;
  ResourceFolder(const ResourceFolder&) = delete;
  ResourceFolder& operator=(const ResourceFolder&) = delete;

  const std::filesystem::path& folder() const { return _folder; }
  std::string Describe() const override { return "the resource folder"; }
  bool HasFile(std::string_view name, std::string_view ext) override;
  std::optional<std::vector<uint8_t>> ReadFile(std::string_view name, std::string_view ext) override;

 private:
  explicit ResourceFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
  std::filesystem::path _folder;
};

class GameObject;
class Transform;

class Resources {
 public:
  // Uses folder as the resource folder from now on (assets already loaded stay valid). False (logged, and
  // no folder set) when it cannot be opened.
  static bool SetFolder(const std::filesystem::path& folder);
  // Closes the folder; the next load opens Application::ResourcesPath() again.
  static void ClearFolder();
  // The current folder's source (opening Application::ResourcesPath() when none is open), or null
  // (logged once per path) when it cannot be opened.
  static ResourceFolder* Folder();

  // A new object from the template registered under path (Templates); null (logged) when there is none.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

  // The asset of type T at path (Texture2D, Sprite, AudioClip, TextAsset or a record type); the same
  // object while someone holds it; nullptr (logged) when it is missing, of another type or unreadable.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    ResourceFolder* folder = Folder();
    if (!folder) {
      Log::Error("Resources: no resource folder; cannot load \"{}\"", path);
      return nullptr;
    }
    return LoadAsset<T>(*folder, path);
  }
  // True when some asset (of any type) sits at path.
  static bool Exists(std::string_view path);
};

}  // namespace tulvi::engine
