// The picture cache: file names, disk and memory copies, downloads from tulvi-devserver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/server/server_manager.h"
#include "game/server/web_texture_cache.h"
#include "tests/game/server/server_test_support.h"

namespace tulvi::game::server {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;

// Checks the naming rule alone, without a harness or a server. An empty name means that the
// picture cannot be kept on disk.
TEST(WebTextureCacheNameTest, FileNameRunsFromTheSlashBeforePngToTheEnd) {
  struct Case {
    const char* url;
    const char* name;
  };
  const Case cases[] = {
      {"http://h/b/c.png", "c.png"},
      {"http://h/b/c.png?x=1", "c.png?x=1"},
      {"http://h/b/c.jpg", ""},
      {"c.png", ""},
      {"", ""},
      {"http://h/apps/a.png.png", "a.png.png"},
      {"http://h/b/..png", "..png"},
      {"http://h/a%2F..%2Fb.png", "a%2F..%2Fb.png"},
      // Names that would lead out of the cache folder are no names: the picture stays in memory.
      {"http://h/a.png/../../x", ""},
      {"http://h/static/a.png/evil", ""},
      {"http://h/x\\..\\..\\evil.png", ""},
      {"http://h/b/c.png\\..", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebTextureCache::GetImageName(c.url), c.name) << c.url;
  }
  EXPECT_EQ(WebTextureCache::GetImageName(std::string("http://h/c.png\0/x", 17)), "");
  EXPECT_EQ(WebTextureCache::GetImageName(std::string("http://h/c.png\0x", 16)), "");
}

class WebTextureCacheTest : public testing::ServerTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it builds the harness that StartServer and the tests rely
    // on.
    testing::ServerTest::SetUp();
    _files.Write("static/apps/pic.png", std::string());
    // The picture is in the static folder before the server starts. Its odd shape, 8 by 4, would
    // reveal swapped sides.
    engine::Files::WriteBytes(_files / "static/apps/pic.png", testing::PngBytes(8, 4));
    StartServer(SampleRecord("plain-init.json"));
  }

  // What the callback reported; `done` is kept apart because a null texture is a valid answer.
  struct Fetch {
    bool done = false;
    bool usedCache = false;
    engine::Texture2DPtr texture;
  };

  // Fetches one picture and waits for it. The callback may run inside GetTexture itself, and no
  // frame is needed then. `fetch` is captured by reference, so the wait has to finish before the
  // return.
  Fetch Get(const std::string& url) {
    Fetch fetch;
    WebTextureCache::Instance()->GetTexture(url, [&](bool usedCache, engine::Texture2DPtr texture) {
      fetch = {true, usedCache, std::move(texture)};
    });
    EXPECT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return fetch.done; }));
    return fetch;
  }

  std::string PicUrl() const { return Base() + "/static/apps/pic.png"; }
  fs::path DataPath(const std::string& name) const { return engine::Application::PersistentDataPath() / name; }
  // Lists the entries below the data folder, in subfolders too, so a file stored in an unexpected
  // place is found as well.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(engine::Application::PersistentDataPath()))
      names.push_back(fs::relative(entry.path(), engine::Application::PersistentDataPath()).string());
    return names;
  }
};

TEST_F(WebTextureCacheTest, TheFirstFetchDownloadsAndKeepsTheBytesTheSecondReadsTheDisk) {
  Fetch first = Get(PicUrl());
  EXPECT_FALSE(first.usedCache);
  ASSERT_TRUE(first.texture);
  EXPECT_EQ(first.texture->width(), 8);
  EXPECT_EQ(first.texture->height(), 4);
  EXPECT_EQ(WebTextureCache::Instance()->CachedTexture(PicUrl()), first.texture);
  ASSERT_TRUE(engine::Files::Exists(DataPath("pic.png")));
  // The file holds the bytes as served, not a picture encoded again.
  EXPECT_EQ(*engine::Files::ReadBytes(DataPath("pic.png")), testing::PngBytes(8, 4));

  Fetch second = Get(PicUrl());
  EXPECT_TRUE(second.usedCache);
  ASSERT_TRUE(second.texture);
  // The pixels are compared, not the pointers, because a copy read from disk may be a different
  // texture object.
  EXPECT_EQ(second.texture->GetPixels32(), first.texture->GetPixels32());
}

TEST_F(WebTextureCacheTest, TheDiskCopyServesALaterRunWithoutTheServer) {
  engine::TestHarness::Options options;
  // A fixed folder that both harnesses of this test share; it stands for the data that stays on a
  // device between two runs.
  options.dataDirectory = (_files / "data").string();
  _harness.reset();
  _harness = std::make_unique<engine::TestHarness>(options);
  ASSERT_TRUE(Get(PicUrl()).texture);
  // Copied while the server is alive; without it PicUrl() would lose its host.
  const std::string url = PicUrl();
  _server.reset();
  // A fresh process: nothing in memory, the same data folder.
  _harness.reset();
  _harness = std::make_unique<engine::TestHarness>(options);
  // Memory is empty and the server has stopped, so the disk copy is the one source left.
  EXPECT_EQ(WebTextureCache::Instance()->CachedTexture(url), nullptr);
  Fetch later = Get(url);
  EXPECT_TRUE(later.usedCache);
  ASSERT_TRUE(later.texture);
  EXPECT_EQ(later.texture->width(), 8);
}

TEST_F(WebTextureCacheTest, AnotherAddressWithTheSameFileNameSharesTheDiskCopy) {
  ASSERT_TRUE(Get(PicUrl()).texture);
  // Nothing was ever put at this address, so a texture can come just from the file pic.png that
  // the first fetch left. The folder part of an address plays no role on disk.
  Fetch other = Get(Base() + "/static/elsewhere/pic.png");
  EXPECT_TRUE(other.usedCache);
  EXPECT_TRUE(other.texture);
}

TEST_F(WebTextureCacheTest, AnAddressWithoutAFileNameLivesInMemoryOnly) {
  // The server normalises the dot segments and serves the picture; the cache must not follow them on disk.
  const std::string url = Base() + "/static/apps/pic.png/../pic.png";
  LogCapture log;
  Fetch first = Get(url);
  EXPECT_FALSE(first.usedCache);
  ASSERT_TRUE(first.texture);
  // The reason is logged, but the picture is still handed to the caller.
  EXPECT_TRUE(log.ContainsFragment(url + " : cannot be kept on disk"));
  for (const std::string& name : DataFiles()) EXPECT_THAT(name, ::testing::Not(::testing::HasSubstr("pic")));
  // Following ".." from the data folder would have put the file here.
  EXPECT_FALSE(engine::Files::Exists(engine::Application::PersistentDataPath().parent_path() / "pic.png"));

  Fetch second = Get(url);
  EXPECT_TRUE(second.usedCache);
  // The same object as before, which shows that it came from memory.
  EXPECT_EQ(second.texture, first.texture);
}

TEST_F(WebTextureCacheTest, TwoFetchesAtOnceShareOneDownload) {
  std::vector<engine::Texture2DPtr> got;
  std::vector<bool> cached;
  WebTextureCache* cache = WebTextureCache::Instance();
  // Both requests are made before any frame runs, so the second finds the first still under way.
  for (int i = 0; i < 2; ++i) {
    cache->GetTexture(PicUrl(), [&](bool usedCache, engine::Texture2DPtr texture) {
      cached.push_back(usedCache);
      got.push_back(std::move(texture));
    });
  }
  EXPECT_TRUE(cache->IsDownloading(PicUrl()));
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return got.size() == 2; }));
  EXPECT_FALSE(cache->IsDownloading(PicUrl()));
  ASSERT_TRUE(got[0]);
  // One texture object for both callers, as a single download produces it.
  EXPECT_EQ(got[0], got[1]);
  // The second caller waited for the network as well, so neither is told that the cache was used.
  EXPECT_EQ(cached, (std::vector<bool>{false, false}));
}

TEST_F(WebTextureCacheTest, ADownloadErrorIsLoggedAndGivesNoTexture) {
  const std::string url = Base() + "/static/apps/missing.png";
  LogCapture log;
  Fetch fetch = Get(url);
  EXPECT_FALSE(fetch.usedCache);
  EXPECT_FALSE(fetch.texture);
  EXPECT_TRUE(log.ContainsFragment(url + " : "));
  // A failed answer must leave no file behind, or the next fetch would take it for a picture.
  EXPECT_FALSE(engine::Files::Exists(DataPath("missing.png")));
}

TEST_F(WebTextureCacheTest, AnEmptyAddressAnswersAtOnceWithoutATexture) {
  Fetch fetch = Get("");
  EXPECT_TRUE(fetch.done);
  // No download took place, so the answer counts as cached although there is no texture.
  EXPECT_TRUE(fetch.usedCache);
  EXPECT_FALSE(fetch.texture);
}

TEST_F(WebTextureCacheTest, ADamagedDiskCopyIsDownloadedAgain) {
  // Placed there before the first fetch, so the cache finds a file with the right name that does
  // not decode.
  engine::Files::WriteText(DataPath("pic.png"), "not a picture");
  Fetch fetch = Get(PicUrl());
  EXPECT_FALSE(fetch.usedCache);
  ASSERT_TRUE(fetch.texture);
  // The download has replaced the damaged file, so the next run can use it.
  EXPECT_EQ(*engine::Files::ReadBytes(DataPath("pic.png")), testing::PngBytes(8, 4));
}

TEST_F(WebTextureCacheTest, GetSpriteMakesACentredSpriteOfTheWholePicture) {
  engine::SpritePtr sprite;
  bool done = false;
  WebTextureCache::Instance()->GetSprite(PicUrl(), [&](engine::SpritePtr s) {
    sprite = std::move(s);
    done = true;
  });
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return done; }));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 8);
  EXPECT_EQ(sprite->rect().height, 4);
  // The pivot is given as a share of the size: 0.5 of 8 by 4 is the point (4, 2).
  EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
}

TEST_F(WebTextureCacheTest, ServerDownloadsLogCacheOrDownloadWhenShowLogIsOn) {
  ServerManager* manager = ServerManager::Instance();
  manager->SetShowLog(true);
  LogCapture log;
  std::vector<engine::Texture2DPtr> got;
  manager->DownloadTexture(PicUrl(), [&](engine::Texture2DPtr t) { got.push_back(std::move(t)); });
  // The second request waits for the first to finish; made at once, it would join the same
  // download instead of finding a cached picture.
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return got.size() == 1; }));
  manager->DownloadTexture(PicUrl(), [&](engine::Texture2DPtr t) { got.push_back(std::move(t)); });
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return got.size() == 2; }));
  ASSERT_TRUE(got[0] && got[1]);
  // Each request logs its start, so there are two of these lines, followed by one Download for the
  // first and one Cache for the second.
  EXPECT_EQ(log.Count("<color=blue>GetTexture :</color> " + PicUrl()), 2);
  EXPECT_TRUE(log.Contains("<color=green>Download :</color> " + PicUrl()));
  EXPECT_TRUE(log.Contains("<color=green>Cache :</color> " + PicUrl()));
}

TEST_F(WebTextureCacheTest, ServerDownloadOfAnEmptyAddressAnswersAtOnce) {
  bool called = false;
  ServerManager::Instance()->DownloadTexture("", [&](engine::Texture2DPtr t) {
    called = true;
    EXPECT_FALSE(t);
  });
  // No frame has run since the call, so the callback must have been called inside it. `called` is
  // then reset so that the sprite request has to prove the same for itself.
  EXPECT_TRUE(called);
  called = false;
  ServerManager::Instance()->DownloadSprite("", [&](engine::SpritePtr s) {
    called = true;
    EXPECT_FALSE(s);
  });
  EXPECT_TRUE(called);
}

TEST_F(WebTextureCacheTest, ServerDownloadSpriteGivesTheCachedPicture) {
  engine::SpritePtr sprite;
  bool done = false;
  ServerManager::Instance()->DownloadSprite(PicUrl(), [&](engine::SpritePtr s) {
    sprite = std::move(s);
    done = true;
  });
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return done; }));
  ASSERT_TRUE(sprite);
  // The sprite made through the server manager must hold the picture served and have the same
  // centred pivot as one from the cache.
  EXPECT_EQ(sprite->texture()->width(), 8);
  EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
}

}  // namespace
}  // namespace tulvi::game::server
