// Any bytes as a data asset: JSON text read into records of every field kind, with asset references
// resolved through a small in-memory source (including references that lead back to themselves).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/io/image_codec.h"
#include "engine/io/record_reader.h"

namespace {

using namespace tulvi::engine;

enum class EKind { Zero, One };

// Only the two exact, case-sensitive names are taken; any other text returns false and leaves kind
// as it was.
bool EnumFromName(std::string_view name, EKind& kind) {
  if (name == "Zero")
    kind = EKind::Zero;
  else if (name == "One")
    kind = EKind::One;
  else
    return false;
  return true;
}

struct Leaf {
  int i = 0;
  uint8_t b = 0;
  int64_t l = 0;
  double d = 0;
  std::string s;
  TULVI_FIELDS(i, b, l, d, s)
};

// One field for each kind of value the reader has to handle, so a single document can reach all of
// them. Every field has a start value of its own or is empty by default.
struct Node : DataAsset {
  bool flag = false;
  float f = 0;
  EKind kind = EKind::Zero;
  Vector2 v2{0, 0};
  Vector4 v4{0, 0, 0, 0};
  Vector2Int cell{0, 0};
  Color colour;
  Color32 bytes;
  Rect rect;
  Leaf leaf;
  std::vector<Leaf> leaves;
  std::vector<std::vector<int>> grid;
  std::array<float, 2> pair{};
  std::optional<std::string> maybe;
  std::map<std::string, Leaf> table;
  nlohmann::json free;
  SpritePtr sprite;
  std::vector<Texture2DPtr> textures;
  TextAssetPtr text;
  AudioClipPtr clip;
  // Node is itself a data asset, so a document can name itself or another one here, which makes
  // reference loops possible.
  std::shared_ptr<Node> next;
  std::vector<std::shared_ptr<Leaf>> inlineLeaves;
  TULVI_FIELDS(flag, f, kind, v2, v4, cell, colour, bytes, rect, leaf, leaves, grid, pair, maybe, table, free,
               sprite, textures, text, clip, next, inlineLeaves)
};

// Serves the fuzzed document as "Doc" and a few fixed assets beside it.
class MemorySource : public AssetSource {
 public:
  // Keyed by name and extension joined together: "Pic" with ".sprite.json" is the entry
  // "Pic.sprite.json".
  std::map<std::string, std::vector<uint8_t>> files;
  std::string Describe() const override { return "fuzz source"; }
  bool HasFile(std::string_view name, std::string_view ext) override {
    return files.count(std::string(name) + std::string(ext)) > 0;
  }
  // Hands out a copy, so the stored file stays as it is for the next read. A missing file is
  // nullopt, which keeps it apart from a file that is empty.
  std::optional<std::vector<uint8_t>> ReadFile(std::string_view name, std::string_view ext) override {
    auto it = files.find(std::string(name) + std::string(ext));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

std::vector<uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The plain reader, as the server's answers use it.
  auto plain = RecordReader::Parse<Node>(text, "fuzz");
  if (plain && plain->leaves.size() > 1000000) __builtin_trap();

  // Static, so the picture is encoded on the first call only and reused by every later input.
  static const std::vector<uint8_t> png = ImageCodec::EncodePng(Texture2D(2, 2, {1, 2, 3, 4}));
  // Built anew for each input, so nothing of an earlier document can be loaded by a later one.
  MemorySource source;
  source.files["Doc.json"] = std::vector<uint8_t>(data, data + size);
  source.files["Pic.png"] = png;
  source.files["Pic.sprite.json"] = Bytes(R"({"pivot":[0,0],"border":[1,0,0,1]})");
  source.files["Sheet.png"] = png;
  source.files["Sheet.sheet.json"] = Bytes(R"({"sprites":[{"name":"a","rect":[0,0,1,1]}]})");
  source.files["Note.txt"] = Bytes("note");
  // Closes a longer loop: a fuzzed document holding {"next":"Other"} leads from Doc to Other and
  // back to Doc.
  source.files["Other.json"] = Bytes(R"({"next":"Doc","leaf":{"i":1}})");
  auto node = LoadDataAsset<Node>(source, "Doc");
  // A null result is an accepted outcome. An asset that does load must carry the name it was asked
  // for, whatever the bytes say.
  if (node && node->name != "Doc") __builtin_trap();
  return 0;
}
