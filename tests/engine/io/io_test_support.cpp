/*
 * Makes the files, pictures and sounds that the IO tests feed to the code under test, so that few
 * fixtures need storing. A folder object owns a randomly named directory for its lifetime, and its
 * writers return full paths. The builders return plain byte vectors with predictable content,
 * which tests can decode, damage or write to such a folder.
 */
#include "tests/engine/io/io_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

#include <jpeglib.h>

#include "engine/io/image_codec.h"

namespace tulvi::engine::testing {

TempFolder::TempFolder() {
  // Seeding with the process id gives test processes running side by side different names. The
  // generator is static, so further folders in one process continue the sequence.
  static std::mt19937_64 random(static_cast<uint64_t>(::getpid()) * 7919u + 17u);
  for (;;) {
    _path = std::filesystem::temp_directory_path() / ("tulvi-io-" + std::to_string(random()));
    // `create_directory` returns false when the name is already taken, and the loop then draws
    // another. Other failures throw, so they do not loop forever.
    if (std::filesystem::create_directory(_path)) break;
  }
}

TempFolder::~TempFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

std::filesystem::path TempFolder::Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path file = _path / std::string(name);
  // The name may contain folders, as in "apps/app.png", and opening the stream would fail without
  // them.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view text) const {
  return Write(name, Bytes(text));
}

Texture2D PatternTexture(int width, int height) {
  Texture2D t(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256: x = 7 gives a red of 270, stored as 14. Alpha is 0 wherever x + y
      // is divisible by 3, yet those texels still have colour.
      t.SetPixel(
          x, y,
          {static_cast<uint8_t>(x * 37 + 11), static_cast<uint8_t>(y * 53 + 7),
           static_cast<uint8_t>((x ^ y) * 29), static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 60 + x * 9)});
    }
  }
  return t;
}

std::vector<uint8_t> PngBytes(int width, int height) {
  return ImageCodec::EncodePng(PatternTexture(width, height));
}

std::vector<uint8_t> JpegBytes(int width, int height, Color32 colour) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // The default libjpeg error handler ends the process on a fatal error, so no failure path
  // follows.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // With a null buffer `jpeg_mem_dest` allocates one itself, and it belongs to the caller, hence
  // the `free` below.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; they also reset the
  // quality, so that is set afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // The colour is flat, so one row serves for every scanline.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[x * 3] = colour.r;
    row[x * 3 + 1] = colour.g;
    row[x * 3 + 2] = colour.b;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final only after `jpeg_finish_compress`.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> WavBytes(double seconds) {
  // Half a second gives 4000 samples and 8000 data bytes, so a file of 8044 bytes with its header.
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), dataSize = samples * 2;
  std::vector<uint8_t> b;
  // Shifting writes the low byte first, as WAV requires, whatever the host's byte order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header make 36.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataSize);
  // Zero samples are silence.
  b.resize(b.size() + dataSize, 0);
  return b;
}

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace tulvi::engine::testing
