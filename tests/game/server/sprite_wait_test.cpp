// Server pictures awaited inside timed sequences: a download from tulvi-devserver, a kept picture without
// a frame's wait, a missing one, and a sequence whose owner goes away before the picture arrives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "game/server/sprite_wait.h"
#include "game/server/web_texture_cache.h"
#include "tests/game/server/server_test_support.h"

namespace tulvi::game::server {
namespace {

// What a fetching sequence saw, kept outside its owner (which a test may destroy).
struct Seen {
  bool done = false;
  engine::SpritePtr sprite;
  // The sequence's frame and its locals exist.
  bool frameAlive = false;
};

struct FrameLife {
  explicit FrameLife(bool* alive) : _alive(alive) { *_alive = true; }
  ~FrameLife() { *_alive = false; }
  bool* _alive;
};

class PictureFetcher : public engine::Component {
 public:
  engine::Task CFetch(std::string url, Seen* seen) {
    FrameLife life(&seen->frameAlive);
    SpriteWait picture;
    picture.Start(url);
    co_await engine::WaitUntil(picture.Condition());
    seen->sprite = picture.Sprite();
    seen->done = true;
  }
};

class SpriteWaitTest : public testing::ServerTest {
 protected:
  void SetUp() override {
    testing::ServerTest::SetUp();
    _files.Write("static/apps/pic.png", std::string());
    engine::Files::WriteBytes(_files / "static/apps/pic.png", testing::PngBytes(8, 4));
    StartServer(SampleRecord("plain-init.json"));
  }
  PictureFetcher* Fetcher() { return engine::GameObject::Create("Fetcher")->AddComponent<PictureFetcher>(); }
  std::string PicUrl() const { return Base() + "/static/apps/pic.png"; }
};

TEST_F(SpriteWaitTest, ASequenceWaitsForThePictureToArrive) {
  Seen seen;
  PictureFetcher* fetcher = Fetcher();
  fetcher->StartCoroutine(fetcher->CFetch(PicUrl(), &seen));
  EXPECT_FALSE(seen.done);
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return seen.done; }));
  ASSERT_TRUE(seen.sprite);
  EXPECT_EQ(seen.sprite->texture()->width(), 8);
  EXPECT_EQ(seen.sprite->texture()->height(), 4);
  EXPECT_FALSE(seen.frameAlive);
}

TEST_F(SpriteWaitTest, AKeptPictureIsThereWithoutWaitingAFrame) {
  Seen first;
  PictureFetcher* fetcher = Fetcher();
  fetcher->StartCoroutine(fetcher->CFetch(PicUrl(), &first));
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return first.done; }));

  Seen again;
  fetcher->StartCoroutine(fetcher->CFetch(PicUrl(), &again));
  EXPECT_TRUE(again.done);
  ASSERT_TRUE(again.sprite);
  EXPECT_EQ(again.sprite->texture()->width(), 8);
}

TEST_F(SpriteWaitTest, APictureThatCannotBeHadGivesNull) {
  Seen seen;
  PictureFetcher* fetcher = Fetcher();
  fetcher->StartCoroutine(fetcher->CFetch(Base() + "/static/apps/missing.png", &seen));
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return seen.done; }));
  EXPECT_FALSE(seen.sprite);
}

TEST_F(SpriteWaitTest, AnOwnerDestroyedBeforeThePictureArrivesEndsTheSequenceForGood) {
  Seen seen;
  PictureFetcher* fetcher = Fetcher();
  fetcher->StartCoroutine(fetcher->CFetch(PicUrl(), &seen));
  EXPECT_TRUE(seen.frameAlive);
  engine::Object::Destroy(fetcher->GetGameObject());
  _harness->RunFrames(1);
  EXPECT_FALSE(seen.frameAlive);

  // The download goes on into the cache; its answer reaches no sequence.
  ASSERT_TRUE(testing::PumpFramesUntil(
      *_harness, [&] { return WebTextureCache::Instance()->CachedTexture(PicUrl()) != nullptr; }));
  _harness->RunFrames(2);
  EXPECT_FALSE(seen.done);
  EXPECT_FALSE(seen.sprite);
}

}  // namespace
}  // namespace tulvi::game::server
