// Page configurations: the capabilities a page offers, pictures loaded on first use and dropped by
// Dispose, the size rule, the pages of the content bundle, and the texture and folder helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/test_harness.h"
#include "game/localize/localize_resource_manager.h"
#include "game/sketchbook/canvas/lazy.h"
#include "game/sketchbook/canvas/page_config.h"
#include "game/sketchbook/canvas/texture_util.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::game::sketchbook {
namespace {

engine::Texture2DPtr Picture(int w, int h) {
  return std::make_shared<engine::Texture2D>(w, h);
}

TEST(Lazy, CreatesOnceOnFirstUseEvenFromSeveralThreads) {
  int made = 0;
  // Each run of the factory would give a new value: 10 first, then 20. A second creation therefore
  // shows twice, as a wrong value in one of the threads and in the count read after the joins.
  Lazy<int> value([&made] { return ++made * 10; });
  EXPECT_FALSE(value.IsValueCreated());
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&value] { EXPECT_EQ(value.Value(), 10); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(made, 1);
  value.ReplaceValue(7);
  EXPECT_EQ(value.Value(), 7);
}

TEST(PageConfig, LoadsEachPictureOnFirstUseAndAgainAfterDispose) {
  std::vector<std::string> loaded;
  PagePath path;
  path.PageIndex = 3;
  path.textureOutLine = "outline";
  path.textureRegion = "region";
  path.textureOrigin = "origin";
  // The loader records every call, so the list shows what was loaded and in which order. The
  // outline is 10 wide and the others 20, so a size of 20 cannot have come from the outline.
  path.loader = [&loaded](const std::string& name) {
    loaded.push_back(name);
    return Picture(name == "outline" ? 10 : 20, 5);
  };
  EXPECT_EQ(path.FullLocalPath(), (std::filesystem::path("sketchbook_") / "3").string());
  PageConfig page{PageConfigPathInfo(path)};
  // Building the page must not call the loader; only a use of a picture does.
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(page.Size(), (engine::Vector2Int{20, 5})) << "the region's size first";
  engine::TexturePtr outline;
  EXPECT_TRUE(PageExtensions::HasOutlineTexture(&page, outline));
  page.OutlineTexture();
  // Size loaded the region and was satisfied with it, HasOutlineTexture loaded the outline, and
  // the OutlineTexture call after that added nothing. The origin was not asked for, so it is
  // missing from the list.
  EXPECT_EQ(loaded, (std::vector<std::string>{"region", "outline"}));
  // Dispose forgets the region loaded above, so the next use calls the loader again and makes the
  // third entry.
  page.Dispose();
  page.RegionTexture();
  EXPECT_EQ(loaded.size(), 3u);
  engine::TexturePtr start;
  EXPECT_FALSE(PageExtensions::HasStartTexture(&page, start)) << "no page of this program has one";
  EXPECT_EQ(start, nullptr);
}

TEST(PageConfig, APageWithoutPicturesIsOneByOneAndOffersNothing) {
  PagePath path;
  path.loader = [](const std::string&) { return engine::Texture2DPtr(); };
  PageConfig page{PageConfigPathInfo(path)};
  // The capture has to exist before Size is called, because the message is logged during that
  // call.
  engine::LogCapture log;
  EXPECT_EQ(page.Size(), (engine::Vector2Int{1, 1}));
  EXPECT_TRUE(log.Contains("all textures are null, do you want to use BlankPageConfig with proper size? "));
  engine::Texture2DPtr region, origin;
  EXPECT_FALSE(PageExtensions::HasRegionTexture(&page, region));
  EXPECT_FALSE(PageExtensions::HasOriginTexture(&page, origin));
  // A null page is accepted and answers like a page without the picture.
  EXPECT_FALSE(PageExtensions::HasRegionTexture(nullptr, region));
}

TEST(PageConfig, EveryPageOfTheBundleHasItsThreePicturesAtTheCanvasSize) {
  engine::TestHarness h;
  auto* bundle = localize::LocalizeResourceManager::Instance();
  ASSERT_TRUE(bundle->LoadStreamingAssetDefault());
  for (const char* category : {"Habit", "Job", "Dinosaur", "Car", "Animal", "Season"}) {
    for (int k = 0; k < 6; ++k) {
      // Six categories of six pages give 36 names, from 0_Sketch_Habit to 5_Sketch_Season.
      const std::string name = std::to_string(k) + "_Sketch_" + category;
      auto page = bundle->GetDataFromBundleByName<PageConfigSO>(name);
      // A missing page ends the whole test here, since the lines below dereference it.
      ASSERT_TRUE(page) << name;
      EXPECT_EQ(page->pageIndex, k);
      EXPECT_EQ(page->Size(), (engine::Vector2Int{996, 544})) << name;
      engine::TexturePtr outline;
      engine::Texture2DPtr region, origin;
      EXPECT_TRUE(PageExtensions::HasOutlineTexture(page.get(), outline) &&
                  PageExtensions::HasRegionTexture(page.get(), region) &&
                  PageExtensions::HasOriginTexture(page.get(), origin))
          << name;
      // Dropping the pictures before the next page keeps the loop from holding those of all 36
      // pages at once.
      page->Dispose();
    }
  }
}

TEST(TextureUtil, RenderTexturesOfRoundedUpSizesReusedWhenTheSizeFits) {
  // The width 497.2 tells rounding up from rounding to nearest: the first gives 498, the second
  // 497.
  engine::RenderTexturePtr t = TextureUtil::CreateRenderTexture(497.2f, 271.5f, "capture");
  ASSERT_TRUE(t);
  EXPECT_EQ(TextureUtil::GetSize(*t), (engine::Vector2Int{498, 272}));
  EXPECT_EQ(t->filterMode, engine::FilterMode::Point);
  EXPECT_EQ(TextureUtil::UpdateRenderTextureSize(t, 498, 272, "capture"), t);
  // A size that does not fit gives a new texture and releases the old one. The test still holds
  // the old pointer, which is how it can ask for its state below.
  engine::RenderTexturePtr bigger = TextureUtil::UpdateRenderTextureSize(t, 996, 544, "capture");
  EXPECT_NE(bigger, t);
  EXPECT_FALSE(t->IsCreated()) << "the old one is released";
  EXPECT_EQ(TextureUtil::GetSizeFromFirstNotNullTexture({nullptr, bigger}), (engine::Vector2Int{996, 544}));
  engine::LogCapture log;
  EXPECT_EQ(TextureUtil::CreateRenderTexture(0, 10, "none"), nullptr);
}

TEST(PathUtil, MakesTheFolderOfAFileAndAFolder) {
  devserver::testing::TempDir dir;
  // The last part of the path counts as a file name, so only a and the nested b are made as
  // folders.
  EXPECT_TRUE(PathUtil::CreateDirectoryIfNoExistsForFileName(dir / "a/b/file.keep"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
  EXPECT_TRUE(PathUtil::CreateDirectoryIfNoExists(dir / "c"));
  // The second call finds the folder in place and still returns true: the result says that the
  // folder exists, not that it was just made.
  EXPECT_TRUE(PathUtil::CreateDirectoryIfNoExists(dir / "c"));
}

}  // namespace
}  // namespace tulvi::game::sketchbook
