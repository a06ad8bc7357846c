/*
 * Checks that textures survive encoding to PNG and decoding again, that JPEG decodes to nearly the
 * right colours, and that unusable input yields nothing but a logged reason. Most pictures are
 * made in memory by the shared helpers, so the expected pixels can be computed; the last test
 * reads seed files from the source tree instead. Where logging matters, a `LogCapture` is created
 * just before the calls it is to observe, and its position decides which entries count.
 */
#include "engine/io/image_codec.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/log.h"
#include "tests/engine/io/io_test_support.h"

namespace tulvi::engine {
namespace {

using testing::JpegBytes;
using testing::PatternTexture;

// The colour type byte of a PNG's header chunk: 2 = RGB, 6 = RGBA.
int PngColourType(const std::vector<uint8_t>& png) {
  // The offset is 8 signature bytes, 8 for the chunk's length and type, 4 each for width and
  // height, and 1 for the bit depth: 25. Shorter input gives -1, which matches neither colour
  // type.
  return png.size() > 25 ? png[25] : -1;
}

TEST(ImageCodec, PngRoundTripKeepsEveryTexelAndTheRowOrder) {
  // Width and height differ, so swapped axes would show.
  const Texture2D original = PatternTexture(7, 5);
  const auto png = ImageCodec::EncodePng(original, EPngFormat::RGBA);
  ASSERT_TRUE(ImageCodec::LooksLikePng(png));
  EXPECT_EQ(PngColourType(png), 6);
  auto decoded = ImageCodec::DecodeOrNull(png);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), 7);
  ASSERT_EQ(decoded->height(), 5);
  EXPECT_EQ(decoded->pixels(), original.pixels());  // fully transparent texels keep their colour too
}

TEST(ImageCodec, RgbPngDropsAlpha) {
  const Texture2D original = PatternTexture(4, 3);
  const auto png = ImageCodec::EncodePng(original, EPngFormat::RGB);
  EXPECT_EQ(PngColourType(png), 2);
  auto decoded = ImageCodec::DecodeOrNull(png);
  ASSERT_TRUE(decoded);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Color32 a = original.GetPixel(x, y), b = decoded->GetPixel(x, y);
      // The expected alpha is 255 everywhere, although the pattern varies it: texel (0, 0) starts
      // with 0 and (1, 0) with 69.
      EXPECT_EQ(b, (Color32{a.r, a.g, a.b, 255})) << x << "," << y;
    }
  }
}

TEST(ImageCodec, TopRowOfTheFileIsTheLastTextureRow) {
  // A PNG file stores its top row first; the texture's row 0 is the bottom.
  Texture2D t(1, 2);
  // The two rows get different colours, so a flip made in only one of the two directions would
  // swap them.
  t.SetPixel(0, 0, {0, 0, 255, 255});  // bottom
  t.SetPixel(0, 1, {255, 0, 0, 255});  // top
  auto decoded = ImageCodec::DecodeOrNull(ImageCodec::EncodePng(t, EPngFormat::RGB));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(decoded->GetPixel(0, 0), (Color32{0, 0, 255, 255}));
}

TEST(ImageCodec, DecodesJpeg) {
  const auto jpeg = JpegBytes(16, 8, {200, 40, 90, 255});
  ASSERT_TRUE(ImageCodec::LooksLikeJpeg(jpeg));
  auto decoded = ImageCodec::DecodeOrNull(jpeg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 16);
  EXPECT_EQ(decoded->height(), 8);
  // JPEG is lossy, so each colour may be off by 3. The picture is one flat colour, so the texel
  // chosen does not matter, and alpha is 255 because JPEG stores none.
  const Color32 c = decoded->GetPixel(5, 3);
  EXPECT_NEAR(c.r, 200, 3);
  EXPECT_NEAR(c.g, 40, 3);
  EXPECT_NEAR(c.b, 90, 3);
  EXPECT_EQ(c.a, 255);
}

TEST(ImageCodec, RejectsWhatIsNotADecodablePicture) {
  auto png = ImageCodec::EncodePng(PatternTexture(8, 8));
  auto jpeg = JpegBytes(8, 8, {1, 2, 3, 255});
  std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  // Twenty bytes cover only the start marker (2) and the JFIF segment libjpeg writes by default
  // (18), so no picture data is left.
  std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + 20);
  std::vector<uint8_t> damagedPng = png;
  // The header chunk, which ends at byte 32, and the last 12 bytes, the IEND chunk, stay intact,
  // so the damage lies in what is between them.
  for (size_t i = 40; i < damagedPng.size() - 12; ++i) damagedPng[i] ^= 0x5A;
  // A valid header that announces 100000 x 100000 pixels.
  std::vector<uint8_t> hugePng = png;
  // Bytes 16 to 19 hold the width and 20 to 23 the height, highest byte first. 0x000186A0 is 65536
  // + 134 * 256 + 160 = 100000.
  for (int i = 16; i < 24; ++i) hugePng[i] = 0;
  hugePng[17] = hugePng[21] = 0x01;
  hugePng[18] = hugePng[22] = 0x86;
  hugePng[19] = hugePng[23] = 0xA0;
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"text", testing::Bytes("hello, not a picture")},
      {"gif", testing::Bytes("GIF89a\x01\x00\x01\x00")},
      {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"truncated png", truncatedPng},
      {"damaged png", damagedPng},
      {"huge png", hugePng},
      {"truncated jpeg", truncatedJpeg},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    // A new capture for each case keeps an earlier case's entry from satisfying the check below.
    // The name "case" passed to the decoder is expected back as the prefix of the message.
    LogCapture log;
    EXPECT_FALSE(ImageCodec::DecodeOrNull(bytes, "case"));
    EXPECT_TRUE(log.ContainsFragment("case: ")) << "the reason is logged";
  }
}

TEST(ImageCodec, LoadFileOrNull) {
  testing::TempFolder dir;
  const auto png = dir.Write("a.png", ImageCodec::EncodePng(PatternTexture(3, 2)));
  const auto text = dir.Write("b.png", "not a picture");
  EXPECT_TRUE(ImageCodec::LoadFileOrNull(png));
  // Capturing starts after the good file has loaded, so the two entries are one for the text file
  // and one for the missing file.
  LogCapture log;
  EXPECT_FALSE(ImageCodec::LoadFileOrNull(text));
  EXPECT_FALSE(ImageCodec::LoadFileOrNull(dir / "missing.png"));
  EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(ImageCodec, EmptyTextureDoesNotEncode) {
  LogCapture log;
  // A default-made texture gives an empty byte vector, so callers can tell failure by `empty()`.
  EXPECT_TRUE(ImageCodec::EncodePng(Texture2D()).empty());
  EXPECT_TRUE(log.ContainsFragment("empty texture"));
}

}  // namespace
}  // namespace tulvi::engine

namespace tulvi::engine {
namespace {

#ifdef TULVI_SOURCE_DIR
TEST(ImageCodec, DecodesTheKindsOfFileOthersWrite) {
  // Written by ImageMagick: palette, 16-bit interlaced, progressive JPEG (the image fuzzer's seeds).
  const std::filesystem::path seeds =
      std::filesystem::path(TULVI_SOURCE_DIR) / "tests/fuzz/seeds/image_codec";
  // Each entry is a file name with its expected width and height.
  const std::tuple<const char*, int, int> files[] = {{"seed.png", 5, 3},
                                                     {"palette.png", 3, 3},
                                                     {"interlaced16.png", 4, 4},
                                                     {"seed.jpg", 6, 4},
                                                     {"progressive.jpg", 8, 8}};
  for (const auto& [name, width, height] : files) {
    SCOPED_TRACE(name);
    auto texture = ImageCodec::LoadFileOrNull(seeds / name);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), width);
    EXPECT_EQ(texture->height(), height);
  }
  auto translucent = ImageCodec::LoadFileOrNull(seeds / "seed.png");
  ASSERT_TRUE(translucent);
  // Red and green must match exactly, while alpha may be 127 to 129.
  const Color32 c = translucent->GetPixel(0, 0);
  EXPECT_EQ(c.r, 200);
  EXPECT_EQ(c.g, 40);
  EXPECT_NEAR(c.a, 128, 1);
  auto palette = ImageCodec::LoadFileOrNull(seeds / "palette.png");
  // In a 3 x 3 picture (1, 1) is the centre, so row order has no effect here. The texel must hold
  // the colour looked up in the palette, not its index.
  EXPECT_EQ(palette->GetPixel(1, 1), (Color32{255, 0, 0, 255}));
}
#endif

}  // namespace
}  // namespace tulvi::engine
