/*
 * Converts between Image and PNG files with libpng. Writing uses the row-by-row interface, which
 * reports errors by jumping back to a saved point, and goes through a temporary file that is
 * renamed at the end. Reading uses the simplified interface, which reports errors through return
 * values and converts the pixels to RGBA itself.
 */
#include "content/tool/core/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "content/tool/core/files.h"

namespace tulvi::content {

namespace {
// Lets the early returns in WritePng close the file without extra code.
struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
}  // namespace

bool WritePng(const std::filesystem::path& path, const Image& image, bool dropAlpha) {
  if (!EnsureParentDir(path)) return false;
  const auto tmp = path.string() + ".tmp";
  std::unique_ptr<FILE, FileCloser> file(std::fopen(tmp.c_str(), "wb"));
  if (!file) return Fail(path, "cannot open for writing");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return Fail(path, "libpng could not start");
  }
  // Libpng jumps back here on an error in the calls below, so this must come before the first of
  // them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Fail(path, "libpng failed while writing");
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, image.Width(), image.Height(), 8,
               dropAlpha ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Sized for four bytes per pixel; without alpha only the first three quarters are filled and
  // read.
  std::vector<uint8_t> row(static_cast<size_t>(image.Width()) * 4);
  for (int y = 0; y < image.Height(); ++y) {
    size_t o = 0;
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba& p = image.At(x, y);
      row[o++] = p.r;
      row[o++] = p.g;
      row[o++] = p.b;
      if (!dropAlpha) row[o++] = p.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The file must be closed before the rename so that buffered bytes reach it first.
  file.reset();
  return CommitTemp(tmp, path);
}

std::optional<Image> ReadPng(const std::filesystem::path& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.string().c_str())) {
    Fail(path, img.message[0] ? img.message : "not a PNG file");
    return std::nullopt;
  }
  // The first call fills in the size; the format must be chosen before the second call decodes the
  // pixels.
  img.format = PNG_FORMAT_RGBA;
  Image out(static_cast<int>(img.width), static_cast<int>(img.height));
  // A stride of 0 means tightly packed rows, matching Image, whose pixels are four bytes in r, g,
  // b, a order.
  if (!png_image_finish_read(&img, nullptr, out.Pixels().data(), 0, nullptr)) {
    Fail(path, img.message);
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

}  // namespace tulvi::content
