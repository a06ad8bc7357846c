// Opening a content bundle and loading 200 small assets from it.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/image_codec.h"
#include "engine/testing/zip_builder.h"

namespace {

using namespace tulvi::engine;

// The names listed in TULVI_FIELDS match the JSON keys that BundleFile writes for a layer, so
// renaming a field means changing that text too.
struct Layer {
  std::string name;
  std::string sprite;
  Vector2 position{0, 0};
  TULVI_FIELDS(name, sprite, position)
};

// The root object of each template file; its layers array holds the Layer records.
struct PictureTemplate : DataAsset {
  int width = 0, height = 0;
  std::vector<Layer> layers;
  TULVI_FIELDS(width, height, layers)
};

// BundleFile and LoadAll both build entry names from these counts, which keeps every requested
// asset present in the bundle.
constexpr int PICTURES = 100, RECORDS = 50, TEXTS = 50;  // 200 assets

// A bundle like the content bundle, only smaller: 64 x 64 pictures, layered templates, text tables.
const std::filesystem::path& BundleFile() {
  // Built on the first call and reused for the rest of the process. The benchmarks call this
  // before their timed loops, so building is not measured. The process id in the name keeps
  // simultaneous runs from writing to the same file.
  static const std::filesystem::path file = [] {
    auto path = std::filesystem::temp_directory_path() / ("tulvi-bench-io-" + std::to_string(::getpid()));
    Texture2D picture(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        picture.SetPixel(x, y, {uint8_t(x * 4), uint8_t(y * 4), uint8_t(x ^ y), 255});
    // Encoded once; the same bytes are stored under all 100 sprite names.
    const auto png = ImageCodec::EncodePng(picture);
    testing::ZipBuilder zip;
    for (int i = 0; i < PICTURES; ++i) zip.Add("sprites/Sprite_" + std::to_string(i) + ".png", png, false);
    for (int i = 0; i < RECORDS; ++i) {
      std::string layers;
      // Twelve layers share nine target names, so target_0 to target_2 occur twice, in layers 0 to
      // 2 and again in 9 to 11. The sprite names do not repeat within a template.
      for (int l = 0; l < 12; ++l) {
        layers += (l ? "," : "") + std::string(R"({"name":"target_)") + std::to_string(l % 9) +
                  R"(","sprite":"Sprite_)" + std::to_string(l) + R"(","position":[1.5,-2.25]})";
      }
      zip.Add("templates/Template_" + std::to_string(i) + ".json",
              R"({"width":640,"height":720,"layers":[)" + layers + "]}");
    }
    std::string table = "<data>";
    for (int k = 0; k < 40; ++k)
      table +=
          "<key_" + std::to_string(k) + ">value " + std::to_string(k) + "</key_" + std::to_string(k) + ">";
    table += "</data>";
    for (int i = 0; i < TEXTS; ++i) zip.Add("text/Text_" + std::to_string(i) + ".xml", table);
    zip.Write(path);
    return path;
  }();
  return file;
}

// Each result is dropped at the end of its statement, so this function keeps no asset alive.
// DoNotOptimize stops the compiler from discarding the loads as unused.
void LoadAll(AssetBundle& bundle, benchmark::State& state) {
  for (int i = 0; i < PICTURES; ++i)
    benchmark::DoNotOptimize(bundle.LoadAsset<Sprite>("Sprite_" + std::to_string(i)));
  for (int i = 0; i < RECORDS; ++i) {
    benchmark::DoNotOptimize(bundle.LoadAsset<PictureTemplate>("Template_" + std::to_string(i)));
  }
  for (int i = 0; i < TEXTS; ++i)
    benchmark::DoNotOptimize(bundle.LoadAsset<TextAsset>("Text_" + std::to_string(i)));
  // Assigned, not added, so the report shows 200 however many rounds ran.
  state.counters["assets"] = PICTURES + RECORDS + TEXTS;
}

// The bundle is destroyed at the end of each round, so the time includes closing it.
void BM_OpenBundle(benchmark::State& state) {
  const auto& file = BundleFile();
  for (auto _ : state) {
    auto bundle = AssetBundle::LoadFromFile(file);
    benchmark::DoNotOptimize(bundle);
  }
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMicrosecond);

void BM_OpenBundleAndLoad200Assets(benchmark::State& state) {
  const auto& file = BundleFile();
  for (auto _ : state) {
    auto bundle = AssetBundle::LoadFromFile(file);
    LoadAll(*bundle, state);
  }
}
BENCHMARK(BM_OpenBundleAndLoad200Assets)->Unit(benchmark::kMillisecond);

// The bundle is opened before the loop, so only the loads are timed, in contrast to the benchmark
// above.
void BM_Load200AssetsFromAnOpenBundle(benchmark::State& state) {
  auto bundle = AssetBundle::LoadFromFile(BundleFile());
  for (auto _ : state) LoadAll(*bundle, state);  // nothing is held between rounds: every load decodes anew
}
BENCHMARK(BM_Load200AssetsFromAnOpenBundle)->Unit(benchmark::kMillisecond);

// The vector keeps all 100 sprites alive during the timing, so each timed load asks for a sprite
// that already exists. Two hundred loads over 100 names request each one twice per round.
void BM_Load200AssetsHeld(benchmark::State& state) {
  auto bundle = AssetBundle::LoadFromFile(BundleFile());
  std::vector<SpritePtr> held;
  for (int i = 0; i < 200; ++i)
    held.push_back(bundle->LoadAsset<Sprite>("Sprite_" + std::to_string(i % PICTURES)));
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i)
      benchmark::DoNotOptimize(bundle->LoadAsset<Sprite>("Sprite_" + std::to_string(i % PICTURES)));
  }
}
BENCHMARK(BM_Load200AssetsHeld)->Unit(benchmark::kMicrosecond);

// Encoding happens outside the loop, so a round covers one decode and the release of its result.
void BM_DecodePng64(benchmark::State& state) {
  Texture2D picture(64, 64, {10, 20, 30, 255});
  const auto png = ImageCodec::EncodePng(picture);
  for (auto _ : state) benchmark::DoNotOptimize(ImageCodec::DecodeOrNull(png));
}
BENCHMARK(BM_DecodePng64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Keeps the engine's log lines out of the benchmark report on the console.
  Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  // The error_code form does not throw on a failed removal, and the code is ignored, so cleaning
  // up cannot change the exit status.
  std::filesystem::remove(BundleFile(), ec);
  return 0;
}
