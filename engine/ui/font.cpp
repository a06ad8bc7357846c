/*
 * Opens TrueType faces through SDL_ttf on demand and keeps each handle in a map until the font is
 * destroyed. LoadOrNull and Default build a font, and the measuring methods all get their handle
 * from Face, which starts the library if needed. Because one handle serves several styles, Face
 * sets the style again on each call, and a returned handle keeps it only until the next request
 * for the same size and file.
 */
#include "engine/ui/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error("text: SDL_ttf could not start: {}", TTF_GetError());
    return false;
  }
  return true;
}

}  // namespace

Font::~Font() {
  // Once SDL_ttf has shut down, closing a face is no longer valid. The font held by Default()
  // lives until program exit and can outlast the library.
  if (!TTF_WasInit()) return;
  for (auto& [key, face] : _faces)
    if (face) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::LoadOrNull(const std::filesystem::path& regular,
                                       const std::filesystem::path& bold) {
  if (!EnsureTtf()) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(regular, ec)) {
    Log::Error("text: no font file '{}'", regular.string());
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->_name = regular.stem().string();
  font->_regular = regular;
  if (!bold.empty() && std::filesystem::is_regular_file(bold, ec)) font->_bold = bold;
  // Opening one size now proves that SDL_ttf can read the regular file, and that face stays
  // cached. The bold file is only checked for existence, so a bad one shows up at its first use.
  if (!font->Face(16, false)) return nullptr;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // The lambda runs on the first call only. A null result is kept as well, so later calls don't
  // search again.
  static std::shared_ptr<Font> font = [] {
    // The game's face first (the resource folder's copy, then the system's), then any Nanum face.
    const std::filesystem::path folders[] = {Application::ResourcesPath() / "Fonts",
                                             "/usr/share/fonts/truetype/nanum"};
    const std::pair<const char*, const char*> families[] = {
        {"NanumSquareRoundR.ttf", "NanumSquareRoundB.ttf"}, {"NanumGothic.ttf", "NanumGothicBold.ttf"}};
    std::error_code ec;
    // Family comes before folder: a system copy of the first family wins over a resource copy of
    // the second.
    for (const auto& [regular, bold] : families)
      for (const auto& folder : folders)
        if (std::filesystem::is_regular_file(folder / regular, ec))
          return LoadOrNull(folder / regular, folder / bold);
    Log::Error("text: no Nanum font in the resource folder or the system");
    return std::shared_ptr<Font>();
  }();
  return font;
}

_TTF_Font* Font::Face(int pixelSize, bool bold, bool italic) {
  if (!EnsureTtf()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  const bool synthetic = bold && _bold.empty();
  // Without a bold file, bold text shares the regular handle: bold at 20 px is stored under {20,
  // false} and gets its weight from the style below.
  const Key key{pixelSize, bold && !synthetic};
  auto it = _faces.find(key);
  TTF_Font* face = nullptr;
  if (it != _faces.end()) {
    face = it->second;
  } else {
    const auto& file = key.bold ? _bold : _regular;
    face = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!face) Log::Error("text: cannot open '{}' at {} px: {}", file.string(), pixelSize, TTF_GetError());
    // A failed open is stored as null too, so each size and file is tried and logged once.
    _faces[key] = face;
  }
  if (face) {
    const int style = (synthetic ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    // Setting a style can make SDL_ttf drop its cached glyphs, so it is set only when it differs.
    if (TTF_GetFontStyle(face) != style) TTF_SetFontStyle(face, style);
  }
  return face;
}

int Font::LineSkip(int pixelSize) {
  TTF_Font* f = Face(pixelSize, false);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

int Font::Ascent(int pixelSize) {
  TTF_Font* f = Face(pixelSize, false);
  return f ? TTF_FontAscent(f) : pixelSize;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize, bool bold, bool italic) {
  if (utf8.empty()) return 0;
  TTF_Font* f = Face(pixelSize, bold, italic);
  if (!f) return 0;
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string s(utf8);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace tulvi::engine
