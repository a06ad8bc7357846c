/*
 * Renders SVG text into an Image of the requested size using librsvg and cairo. The document is
 * parsed, drawn onto a cairo surface and then converted pixel by pixel, because cairo stores
 * premultiplied colour and Image holds straight alpha. Documents with text take a shared lock for
 * the whole call, while others can render in parallel. Failures are logged against the origin and
 * give nullopt.
 */
#include "content/tool/core/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <mutex>

#include "content/tool/core/files.h"

namespace tulvi::content {

namespace {
// Text layout goes through fontconfig and pango, which are not safe to enter from several threads.
std::mutex& TextMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

std::optional<Image> RasterizeSvg(std::string_view svg, const std::string& origin, int width, int height) {
  if (width <= 0 || height <= 0) {
    Fail(origin, "asked for an empty picture");
    return std::nullopt;
  }
  const bool hasText = svg.find("<text") != std::string_view::npos;
  // Created unlocked, so that the lock is taken only for text yet is released on every return
  // path.
  std::unique_lock<std::mutex> lock(TextMutex(), std::defer_lock);
  if (hasText) lock.lock();

  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    Fail(origin, std::string("broken SVG: ") + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    return std::nullopt;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The document is scaled to fit this rectangle, so its own size doesn't set the resolution.
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    Fail(origin, std::string("cannot render SVG: ") + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Pending drawing must be flushed before the pixel memory is read directly.
  cairo_surface_flush(surface);
  Image out(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are located by stride, as cairo may pad them beyond the width.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const uint8_t a = p >> 24;
      // The output pixel is already transparent, and skipping it avoids dividing by zero below.
      if (a == 0) continue;
      // Undoes the premultiplication, with a / 2 added for rounding: c = 64 at a = 128 gives
      // (16320 + 64) / 128 = 128.
      auto un = [a](uint32_t c) { return static_cast<uint8_t>((c * 255 + a / 2) / a); };
      out.At(x, y) = {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), a};
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace tulvi::content
