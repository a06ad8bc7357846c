/*
 * Turns PNG and JPEG bytes into RGBA textures, and textures into PNG bytes. DecodeOrNull picks the
 * decoder from the leading bytes, not from a file name, and LoadFileOrNull passes a file's content
 * to it. Both decoders check the announced size with SizeAllowed before they allocate the texture.
 * Decoding and encoding both flip the rows, since pictures start with the top row and textures
 * with the bottom one.
 */
#include "engine/io/image_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace tulvi::engine {
namespace {

static_assert(sizeof(Color32) == 4, "texels are packed RGBA8");

// Both limits count: 8192 x 4096 is exactly MAX_PIXELS and passes, while 8192 x 8192 has legal
// sides but twice the pixels and fails. The 64-bit parameters keep the product from overflowing.
bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= ImageCodec::MAX_SIDE && height <= ImageCodec::MAX_SIDE &&
         width * height <= ImageCodec::MAX_PIXELS;
}

Texture2DPtr DecodePng(std::span<const uint8_t> bytes, std::string_view what) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads the header only, so the size is known before any pixel is decoded.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Error("{}: not a readable PNG ({})", what, image.message);
    return nullptr;
  }
  if (!SizeAllowed(image.width, image.height)) {
    Log::Error("{}: picture of {} x {} is too large", what, image.width, image.height);
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  auto texture = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
  // A negative stride puts the bottom row first, which is texture row 0.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, texture->pixels().data(), stride, nullptr)) {
    Log::Error("{}: damaged PNG ({})", what, image.message);
    png_image_free(&image);
    return nullptr;
  }
  return texture;
}

// mgr must stay the first member: OnJpegError gets a pointer to it and casts that back to the
// whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns, so this saves the text and jumps back to the
// setjmp in DecodeJpegInto.
void OnJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings about slightly damaged files stay quiet

// Decodes into texture (allocated here once the size is known). No C++ objects live across the jumps.
bool DecodeJpegInto(std::span<const uint8_t> bytes, Texture2DPtr& texture, char* reason, size_t reasonSize) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  // jpeg_std_error fills the whole table, so the overrides must follow it.
  err.mgr.error_exit = OnJpegError;
  err.mgr.emit_message = OnJpegMessage;
  err.message[0] = 0;
  // The direct call gives 0; an error in a libjpeg call further down comes back here with 1.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(reason, reasonSize, "%s", err.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!SizeAllowed(info.image_width, info.image_height)) {
    std::snprintf(reason, reasonSize, "picture of %u x %u is too large", info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // libjpeg converts grey and YCbCr pictures, so each pixel below has three samples.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width), height = static_cast<int>(info.output_height);
  texture = std::make_shared<Texture2D>(width, height);
  // The row buffer belongs to libjpeg, so a jump out of it leaks nothing.
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(width) * 3, 1);
  while (info.output_scanline < info.output_height) {
    // Reading a line advances output_scanline first, so for a height of 4 the texture rows are
    // filled in the order 3, 2, 1, 0.
    jpeg_read_scanlines(&info, rows, 1);
    const JSAMPLE* row = rows[0];
    // Scanlines arrive top first; texture row 0 is the bottom.
    Color32* out = texture->row(height - static_cast<int>(info.output_scanline));
    for (int x = 0; x < width; ++x) out[x] = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255};
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// An error late in the picture leaves a half-filled texture, which is dropped here rather than
// returned.
Texture2DPtr DecodeJpeg(std::span<const uint8_t> bytes, std::string_view what) {
  Texture2DPtr texture;
  char reason[JMSG_LENGTH_MAX + 64] = {};
  if (!DecodeJpegInto(bytes, texture, reason, sizeof reason)) {
    Log::Error("{}: not a readable JPEG ({})", what, reason);
    return nullptr;
  }
  return texture;
}

}  // namespace

bool ImageCodec::LooksLikePng(std::span<const uint8_t> b) {
  static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size test comes first so that memcmp never reads past a short input.
  return b.size() >= 8 && std::memcmp(b.data(), SIGNATURE, 8) == 0;
}

bool ImageCodec::LooksLikeJpeg(std::span<const uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

Texture2DPtr ImageCodec::DecodeOrNull(std::span<const uint8_t> bytes, std::string_view what) {
  if (LooksLikePng(bytes)) return DecodePng(bytes, what);
  if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes, what);
  Log::Error("{}: not a picture (PNG or JPEG expected)", what);
  return nullptr;
}

Texture2DPtr ImageCodec::LoadFileOrNull(const std::filesystem::path& file) {
  auto bytes = Files::ReadBytes(file);
  // ReadBytes has already logged the reason.
  if (!bytes) return nullptr;
  return DecodeOrNull(*bytes, file.string());
}

std::vector<uint8_t> ImageCodec::EncodePng(const Texture& texture, EPngFormat format) {
  const int width = texture.width(), height = texture.height();
  if (width <= 0 || height <= 0) {
    Log::Error("cannot encode an empty texture as PNG");
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  const void* buffer = texture.pixels().data();
  std::vector<uint8_t> rgb;
  if (format == EPngFormat::RGBA) {
    image.format = PNG_FORMAT_RGBA;
  } else {
    image.format = PNG_FORMAT_RGB;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    size_t i = 0;
    // Drops alpha but keeps the row order, so a negative stride suits both formats.
    for (const Color32& c : texture.pixels()) {
      rgb[i++] = c.r;
      rgb[i++] = c.g;
      rgb[i++] = c.b;
    }
    buffer = rgb.data();
  }
  // Depends on image.format, so it must come after the format is set: a width of 10 gives -40 for
  // RGBA and -30 for RGB.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));  // row 0 is the bottom
  png_alloc_size_t size = 0;
  // Without a buffer this call only finds the size needed; the second one writes the bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, stride, nullptr)) {
    Log::Error("PNG encoding failed: {}", image.message);
    return {};
  }
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, stride, nullptr)) {
    Log::Error("PNG encoding failed: {}", image.message);
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace tulvi::engine
