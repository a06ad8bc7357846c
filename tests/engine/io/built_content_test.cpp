// The build's own resource folder and content bundle go through the loaders without a single error.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/resources.h"

namespace tulvi::engine {
namespace {

// The environment variable wins over the folder compiled in. With neither, the empty path makes
// the tests look relative to the working directory, and they skip when nothing is found there.
std::filesystem::path BuildDir() {
  if (const char* dir = std::getenv("TULVI_BUILD_DIR")) return dir;
#ifdef TULVI_BINARY_DIR
  return TULVI_BINARY_DIR;
#else
  return "";
#endif
}

// The comparison counts as 0 or 1. Entries of other levels are left out, so a warning does not
// fail the tests.
size_t Errors(const LogCapture& log) {
  size_t n = 0;
  for (const LogEntry& e : log.Entries()) n += e.level == ELogLevel::Error;
  return n;
}

// A nested record, not an asset: it is part of the character's own JSON.
struct SprMotion {
  std::vector<SpritePtr> idle, joy, sad;
  SpritePtr mode;
  TULVI_FIELDS(idle, joy, sad, mode)
};

struct SpriteCharacter : DataAsset {
  SpritePtr sprMain, sprPopup;
  SprMotion left, right;
  std::vector<SpritePtr> spotPopup;
  TULVI_FIELDS(sprMain, sprPopup, left, right, spotPopup)
};

// Any JSON object: checks that a data asset is a record at all.
struct AnyRecord {
  // Accepts a value of any shape and stays null when the key is absent, so it puts no demand on
  // the record.
  nlohmann::json unused;
  TULVI_FIELDS(unused)
};

TEST(BuiltContent, CharactersLoadFromTheResourceFolder) {
  const auto folder = BuildDir() / "Resources";
  // Only the first character decides about skipping. Once it exists, a missing one among the other
  // three is a failure.
  if (!std::filesystem::exists(folder / "Data/Character/Character0.json")) GTEST_SKIP() << "no built content";
  ASSERT_TRUE(Resources::SetFolder(folder));
  LogCapture log;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Resource names include the folder path, without extension, unlike the bare names used in
    // bundles.
    auto c = Resources::Load<SpriteCharacter>("Data/Character/Character" + std::to_string(i));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->sprMain && c->sprPopup && c->left.mode && c->right.mode);
    for (const auto* motion : {&c->left, &c->right}) {
      for (const auto* frames : {&motion->idle, &motion->joy, &motion->sad}) {
        // An empty list would pass the loop below without checking anything.
        EXPECT_FALSE(frames->empty());
        for (const auto& f : *frames) EXPECT_TRUE(f);
      }
    }
  }
  EXPECT_EQ(Errors(log), 0u);
  // The folder is static state of Resources and would otherwise stay set for later tests.
  Resources::ClearFolder();
}

TEST(BuiltContent, EveryBundleAssetLoadsAsItsKind) {
  const auto file = BuildDir() / "StreamingAssets/common";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no built bundle";
  auto bundle = AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(bundle);
  LogCapture log;
  const auto names = bundle->GetAllAssetNames();
  // Guards the loop, which would pass on a bundle without names.
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    bool some = false;
    // The checks are separate ifs, not a chain, because one name can own files of several kinds,
    // such as a picture and a record. Loading as a sprite also decodes the picture beneath it.
    if (bundle->HasFile(name, ".png") || bundle->HasFile(name, ".jpg")) {
      EXPECT_TRUE(bundle->LoadAsset<Sprite>(name));
      some = true;
    }
    if (bundle->HasFile(name, ".json")) {
      EXPECT_TRUE(bundle->LoadAsset<AnyRecord>(name));
      some = true;
    }
    if (bundle->HasFile(name, ".ogg") || bundle->HasFile(name, ".wav")) {
      EXPECT_TRUE(bundle->LoadAsset<AudioClip>(name));
      some = true;
    }
    for (const char* ext : {".txt", ".xml", ".bytes"}) {
      if (bundle->HasFile(name, ext)) {
        EXPECT_TRUE(bundle->LoadAsset<TextAsset>(name));
        some = true;
      }
    }
    // Catches names whose extension none of the checks above knows.
    EXPECT_TRUE(some) << "an entry of no known kind";
  }
  EXPECT_EQ(Errors(log), 0u);
}

}  // namespace
}  // namespace tulvi::engine
