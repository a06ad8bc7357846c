// The asset-pack loader over a scripted service and over the off-device stand-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/test_harness.h"
#include "game/localize/asset_bundle_downloader.h"

namespace tulvi::game::localize {
namespace {

using engine::LogCapture;

// A service whose requests the test moves on by hand.
class ScriptedService : public IAssetPackService {
 public:
  // Hands out one shared request on each call, so a test can set its status, progress and done
  // flag either before Load() or between frames, and the downloader sees the change when it next
  // looks at the request.
  std::shared_ptr<AssetPackBundleRequest> RetrieveAssetBundleAsync(std::string_view name) override {
    requested.emplace_back(name);
    return request;
  }
  // Counts the prompts as well as answering them, because a wait spread over several frames must
  // still ask the player just once.
  std::shared_ptr<AssetPackOperation<bool>> ShowCellularDataConfirmation() override {
    ++confirmations;
    return confirmation;
  }
  bool IsDownloaded(std::string_view) override { return true; }
  std::shared_ptr<AssetPackOperation<bool>> RemoveAssetPack(std::string_view) override { return removal; }
  std::shared_ptr<AssetPackOperation<int64_t>> GetDownloadSize(std::string_view) override { return size; }

  std::vector<std::string> requested;
  int confirmations = 0;
  std::shared_ptr<AssetPackBundleRequest> request = std::make_shared<AssetPackBundleRequest>();
  std::shared_ptr<AssetPackOperation<bool>> confirmation = std::make_shared<AssetPackOperation<bool>>();
  std::shared_ptr<AssetPackOperation<bool>> removal = std::make_shared<AssetPackOperation<bool>>();
  std::shared_ptr<AssetPackOperation<int64_t>> size = std::make_shared<AssetPackOperation<int64_t>>();
};

// The service pointer is shared between the fixture and the downloader: tests change the script
// through it while coroutines wait on the same objects. Time moves only through harness.RunFrames,
// so each expectation is tied to a known number of frames.
class AssetBundleDownloaderTest : public ::testing::Test {
 protected:
  // The harness member is already built when this runs, which gives GameObject::Create an engine
  // to work in.
  void SetUp() override {
    AssetBundleDownloader::SetService(service);
    downloader = engine::GameObject::Create("LocalizeResourceManager")->AddComponent<AssetBundleDownloader>();
  }
  void TearDown() override { AssetBundleDownloader::SetService(nullptr); }

  // Both callbacks write into the fixture through this, and the results are read after the frames
  // have run.
  void Load() {
    downloader->LoadAssetBundle(
        "common", [this](float p) { progress.push_back(p); },
        [this](engine::AssetBundlePtr bundle, const BundleRequestError& error) {
          done = true;
          gotBundle = bundle != nullptr;
          errorText = error.GetErrorStringOrEmpty();
        });
  }

  engine::TestHarness harness;
  std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
  AssetBundleDownloader* downloader = nullptr;
  std::vector<float> progress;
  bool done = false;
  // Starts at true, and errorText at "unset", so that a callback that never ran can't pass for one
  // that brought a null bundle and an empty error.
  bool gotBundle = true;
  std::string errorText = "unset";
};

TEST_F(AssetBundleDownloaderTest, ProgressIsReportedEachFrameUntilDone) {
  Load();
  // No frame has run yet: the request is made inside LoadAssetBundle itself.
  EXPECT_EQ(service->requested, std::vector<std::string>{"common"});
  service->request->status = EAssetPackStatus::Retrieving;
  service->request->downloadProgress = 0.25f;
  // Two frames at 0.25 and one at 0.5 give three entries. An unchanged value is reported again,
  // not filtered out.
  harness.RunFrames(2);
  service->request->downloadProgress = 0.5f;
  harness.RunFrames(1);
  EXPECT_THAT(progress, ::testing::ElementsAre(0.25f, 0.25f, 0.5f));  // one report per frame
  EXPECT_FALSE(done);
  // The progress list was checked before this point, so the test leaves open whether the finishing
  // frames add a report.
  service->request->isDone = true;
  service->request->status = EAssetPackStatus::Loaded;
  harness.RunFrames(2);
  EXPECT_TRUE(done);
  EXPECT_FALSE(gotBundle);  // the scripted request carries no bundle
  EXPECT_EQ(errorText, "");
}

// The request has failed before Load() starts, so the first look at it finds it done. The log is
// captured before loading, and the error's name must turn up both there and in the callback's
// message.
TEST_F(AssetBundleDownloaderTest, AFailedRequestIsLoggedAndReportedWithItsCode) {
  service->request->isDone = true;
  service->request->status = EAssetPackStatus::Failed;
  service->request->error = EAssetPackErrorCode::NetworkError;
  LogCapture log;
  Load();
  harness.RunFrames(3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(log.Contains("LoadAssetBundle Error : NetworkError"));
  EXPECT_EQ(errorText, "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details.");
}

TEST_F(AssetBundleDownloaderTest, WaitingForWifiAsksForCellularDataAndGoesOnWhenAccepted) {
  service->request->status = EAssetPackStatus::WaitingForWifi;
  Load();
  harness.RunFrames(2);
  // Two frames spent waiting have led to a single prompt.
  EXPECT_EQ(service->confirmations, 1);
  service->confirmation->isDone = true;
  service->confirmation->result = true;
  harness.RunFrames(2);
  // Accepting doesn't move the request on by itself. Progress starts when the status leaves
  // WaitingForWifi, which the test does by hand below.
  EXPECT_TRUE(progress.empty());  // still waiting for Wi-Fi
  service->request->status = EAssetPackStatus::Retrieving;
  service->request->downloadProgress = 0.75f;
  harness.RunFrames(2);
  EXPECT_FALSE(progress.empty());
  EXPECT_FALSE(harness.GetEngine().IsQuitRequested());
}

// The answer is ready before the prompt is shown. After a refusal the load callback stays silent
// through all four frames: the application is asked to quit and no error is passed on.
TEST_F(AssetBundleDownloaderTest, RefusingCellularDataQuitsTheApplication) {
  service->request->status = EAssetPackStatus::WaitingForWifi;
  service->confirmation->isDone = true;
  service->confirmation->result = false;
  Load();
  harness.RunFrames(4);
  EXPECT_TRUE(harness.GetEngine().IsQuitRequested());
  EXPECT_FALSE(done);
}

TEST_F(AssetBundleDownloaderTest, RemovalAndSizeForwardToTheService) {
  std::vector<bool> removed;
  downloader->RemoveAssetBundle("common", [&](bool ok) { removed.push_back(ok); });
  // The script sets no result here, just the done flag, and the callback still gets true.
  service->removal->isDone = true;
  harness.RunFrames(2);
  EXPECT_EQ(removed, std::vector<bool>{true});

  std::vector<int64_t> sizes;
  // CGetDownloadSize only returns a coroutine, so the caller has to start it; RemoveAssetBundle
  // above needs no such step.
  downloader->StartCoroutine(downloader->CGetDownloadSize("common", [&](int64_t s) { sizes.push_back(s); }));
  service->size->isDone = true;
  service->size->result = 1234;
  harness.RunFrames(2);
  // The operation is still done and still holds 1234, yet the second query gives -1: an error wins
  // over whatever result is stored.
  service->size->error = EAssetPackErrorCode::NetworkError;
  downloader->StartCoroutine(downloader->CGetDownloadSize("common", [&](int64_t s) { sizes.push_back(s); }));
  harness.RunFrames(2);
  EXPECT_EQ(sizes, (std::vector<int64_t>{1234, -1}));
  EXPECT_TRUE(downloader->IsDownloaded("common"));
}

// The downloader was created while the scripted service was set, and dropping the service still
// takes effect. Loading then fails with BundleUnavailable, removal gives false and the size is -1,
// the same value as for a network error.
TEST_F(AssetBundleDownloaderTest, OffTheDeviceEveryPackIsUnavailable) {
  AssetBundleDownloader::SetService(nullptr);
  LogCapture log;
  Load();
  harness.RunFrames(3);
  EXPECT_TRUE(done);
  EXPECT_FALSE(gotBundle);
  EXPECT_EQ(errorText, "Failed to Load Bundle (BundleUnavailable) : The requested asset pack is unavailable.");
  EXPECT_TRUE(log.Contains("LoadAssetBundle Error : BundleUnavailable"));
  EXPECT_FALSE(downloader->IsDownloaded("common"));
  std::vector<bool> removed;
  downloader->RemoveAssetBundle("common", [&](bool ok) { removed.push_back(ok); });
  std::vector<int64_t> sizes;
  downloader->StartCoroutine(downloader->CGetDownloadSize("common", [&](int64_t s) { sizes.push_back(s); }));
  harness.RunFrames(2);
  EXPECT_EQ(removed, std::vector<bool>{false});
  EXPECT_EQ(sizes, std::vector<int64_t>{-1});
}

}  // namespace
}  // namespace tulvi::game::localize
