// Reading a 500-entry text table from the content bundle, and 10,000 text look-ups.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/testing/test_harness.h"
#include "engine/testing/zip_builder.h"
#include "game/localize/localize_resource_manager.h"

namespace {

using namespace tulvi;

constexpr int ENTRIES = 500;
constexpr int LOOKUPS = 10000;

std::string Key(int i) {
  return "text_key_" + std::to_string(i);
}

// A streaming-assets folder holding "common" with one text table of ENTRIES texts, a few with line breaks.
const std::filesystem::path& StreamingAssets() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tulvi-bench-localize-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    for (int i = 0; i < ENTRIES; ++i) {
      xml += "  <" + Key(i) + ">Text number " + std::to_string(i) +
             (i % 5 == 0 ? " with a\\nline break" : " on one line") + " 놀이터</" + Key(i) + ">\n";
    }
    xml += "</data>\n";
    engine::testing::ZipBuilder().Add("Text/english_tulvi_text.xml", xml).Write(path / "common");
    return path;
  }();
  return folder;
}

class Fixture {
 public:
  Fixture() {
    engine::Log::SetConsole(false);
    engine::Settings facts;
    facts.SetString("data_dir", _harness.DataDirectory());
    facts.SetString("language", "English");
    facts.SetBool("headless", true);
    facts.SetString("streaming_assets_dir", StreamingAssets().string());
    engine::Application::Configure(facts);
  }
  ~Fixture() { engine::Log::SetConsole(true); }

  engine::TestHarness _harness;
};

// Opening the bundle and reading the table into a fresh manager (the document is logged, as at start-up).
void BM_ReadTextTableFromBundle(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    auto* go = engine::GameObject::Create("Texts");
    auto* manager = go->AddComponent<game::localize::LocalizeResourceManager>();
    manager->LoadTextDataFromBundle("english_tulvi_text");
    benchmark::DoNotOptimize(manager->StringData()->Size());
    if (manager->StringData()->Size() != ENTRIES) state.SkipWithError("the table was not read whole");
    manager->ResetAssetBundle();
    engine::Object::Destroy(go);
    fixture._harness.RunFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * ENTRIES);
}
BENCHMARK(BM_ReadTextTableFromBundle)->Unit(benchmark::kMillisecond);

// 10,000 GetStringByKey calls over every key of the table (one in five with a line break to turn).
void BM_GetStringByKey(benchmark::State& state) {
  Fixture fixture;
  auto* manager = game::localize::LocalizeResourceManager::Instance();
  manager->LoadTextDataFromBundle("english_tulvi_text");
  std::vector<std::string> keys;
  for (int i = 0; i < LOOKUPS; ++i) keys.push_back(Key(i % ENTRIES));
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& key : keys) total += manager->GetStringByKey(key).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * LOOKUPS);
}
BENCHMARK(BM_GetStringByKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(StreamingAssets(), ec);
  return 0;
}
