/*
 * Lays out, rasterises and hit-tests a block of styled text. Setters only store state; layouts and
 * parsed runs are built on demand inside const getters and kept in mutable caches. PopulateMesh
 * drives drawing: it takes the layout for the rectangle, picks the window of the block that the
 * texture will hold, redraws the texture if its recorded inputs differ, and adds one quad. LinkAt
 * uses the same layout and block rectangle, so hits line up with what is drawn. Layout and texture
 * work is in pixels with y down, rectangles are in canvas units with y up, and PixelScale converts
 * between them.
 */
#include "engine/ui/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

Text::Text() : _font(Font::Default()) {}

void Text::SetText(std::string text) {
  // Returning on equal text keeps the parsed runs and stops the length warning from repeating when
  // the same long text is set again.
  if (text == _text) return;
  _text = std::move(text);
  _shown = std::string(Utf8::Prefix(_text, MAX_LENGTH));
  // Sizes are in bytes, but a shorter prefix can only mean that characters were cut.
  if (_shown.size() < _text.size())
    Log::Warning("Text {}: {} characters; only the first {} are drawn", GetGameObject()->Name(),
                 Utf8::CodePoints(_text), MAX_LENGTH);
  _richDirty = true;
}

// A null font is accepted: layouts then come out empty and PopulateMesh adds no quad.
void Text::SetFont(FontPtr font) {
  _font = std::move(font);
}

void Text::SetFontSize(int size) {
  _fontSize = std::max(1, size);
}

// Parses lazily. supportRichText is a public field with no setter to mark the runs dirty, so its
// value is compared with the one used for the last parse.
const RichText& Text::Parsed() const {
  if (_richDirty || _richParsedWith != supportRichText) {
    _rich = RichText::Parse(_shown, supportRichText);
    _richDirty = false;
    _richParsedWith = supportRichText;
  }
  return _rich;
}

float Text::PixelScale() const {
  const Canvas* c = GetGameObject()->GetComponentInParent<Canvas>();
  const float s = c ? const_cast<Canvas*>(c)->RootCanvas()->ScaleFactor() : 1.0f;
  // Callers divide by this scale, so zero or negative factors fall back to 1.
  return s > 0 ? s : 1.0f;
}

// Two one-entry caches serve this: _laid for bounded widths and _measured for unbounded ones, so
// measuring the preferred width doesn't evict the layout on screen. The returned reference and
// *keyOut point into the cache, and a later call of the same kind with other settings overwrites
// what they refer to.
const TextLayout& Text::LayoutFor(int size, float widthUnits, const Laid** keyOut) const {
  const float scale = PixelScale();
  const bool bounded = widthUnits >= 0;
  Laid key;
  key.text = _shown;
  // Rounded to whole pixels and at least 1: size 14 at scale 1.5 gives 21.
  key.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  key.lineSpacing = lineSpacing;
  key.rich = supportRichText;
  key.wrap = bounded && horizontalOverflow == EHorizontalOverflow::Wrap;
  key.wrapWidth = key.wrap ? widthUnits * scale : 0;
  // A rectangle of no width still shows an ellipsis.
  key.ellipsisWidth = bounded && horizontalOverflow == EHorizontalOverflow::Ellipsis
                          ? std::max(widthUnits * scale, 1e-3f)
                          : 0;
  key.bold = fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
  key.italic = fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
  key.font = _font.get();
  // The key is stored before the early return below, so an empty text also leaves its key and
  // layout matching.
  Laid& cachedKey = bounded ? _laidKey : _measureKey;
  TextLayout& cached = bounded ? _laid : _measured;
  if (keyOut) *keyOut = &cachedKey;
  if (cachedKey == key && key.font) return cached;
  cachedKey = key;
  cached = TextLayout{};
  if (!_font || _shown.empty()) return cached;
  // A copy, because the component's own bold and italic are merged into the runs and must not
  // stick in the cached parse after fontStyle changes. Run order is unchanged, so a laid-out run's
  // source also indexes Parsed().runs.
  RichText rich = Parsed();
  for (TextRun& r : rich.runs) {
    r.bold |= key.bold;
    r.italic |= key.italic;
  }
  TextLayoutSettings settings{key.pixelSize, lineSpacing, key.wrap, key.wrapWidth, key.ellipsisWidth};
  cached = TextLayout::Build(*_font, rich, settings);
  return cached;
}

// Binary search for the largest size that fits, relying on larger sizes taking more room. With
// bounds 10 to 40 and 23 the largest that fits, it tries 25, 17, 21, 23 and 24 and returns 23. If
// nothing fits, the lower bound is returned.
int Text::CachedFontSize() const {
  if (!resizeTextForBestFit) return _fontSize;
  const RectTransform* rt = GetRectTransform();
  if (!rt) return _fontSize;
  const Vector2 size = rt->Size();
  const float scale = PixelScale();
  const bool wrap = horizontalOverflow == EHorizontalOverflow::Wrap;
  // A minimum below 1 becomes 1, and a maximum below the minimum is raised to it, so the search
  // always tests at least one size.
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const TextLayout& l = LayoutFor(mid, wrap ? size.x : -1);
    // When wrapping, the width was already imposed on the layout, so only the height is tested;
    // otherwise the lines are measured unbounded and both count.
    const bool fits = l.height / scale <= size.y + 0.01f && (wrap || l.width / scale <= size.x + 0.01f);
    if (fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

const TextLayout& Text::ShownLayout(const Laid** key) const {
  const RectTransform* rt = GetRectTransform();
  return LayoutFor(CachedFontSize(), rt ? rt->Size().x : 0, key);
}

float Text::PreferredWidth() const {
  return LayoutFor(_fontSize, -1).width / PixelScale();
}

// Uses the set font size, not the best-fit one, and the same cache slot as ShownLayout, so don't
// hold a shown layout across this call.
float Text::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  return LayoutFor(_fontSize, rt ? rt->Size().x : 0).height / PixelScale();
}

int Text::LineCount() const {
  return ShownLayout().LineCount();
}

int Text::LinesShown(const TextLayout& l) const {
  if (verticalOverflow == EVerticalOverflow::Overflow || l.lineHeight <= 0) return l.LineCount();
  const RectTransform* rt = GetRectTransform();
  const float available = (rt ? rt->Size().y : 0) * PixelScale();
  // A line shows when it fits, with a little slack for rounding of the rectangle's size.
  const int fit = static_cast<int>(std::floor(available / l.lineHeight + 0.02f));
  return std::clamp(fit, 0, l.LineCount());
}

// Free space is shared out by the alignment fractions. A block 40 high in a rectangle 100 high,
// aligned to the middle, has its top 30 below the rectangle's top. When the block is larger the
// free space is negative and it sticks out, on both sides if centred.
Rect Text::BlockRect(const TextLayout& l) const {
  const RectTransform* rt = GetRectTransform();
  const Rect r = rt ? rt->GetRect() : Rect{};
  const float scale = PixelScale();
  const float w = l.width / scale, h = l.lineHeight * static_cast<float>(LinesShown(l)) / scale;
  const float x = r.x + (r.width - w) * HorizontalFraction(alignment);
  const float top = r.yMax() - (r.height - h) * VerticalFraction(alignment);
  return Rect{x, top - h, w, h};
}

Text::Window Text::TextureWindow(const TextLayout& l) const {
  // The two extra pixels are a margin of one on each side; RenderRun starts at x = 1 and
  // PopulateMesh shifts the quad left by one pixel to match.
  const int fullW = static_cast<int>(std::ceil(l.width)) + 2;
  const int fullH =
      std::max(1, static_cast<int>(std::ceil(l.lineHeight * static_cast<float>(LinesShown(l)))));
  Window window{0, 0, std::min(fullW, MAX_TEXTURE_SIDE), 0};
  // The height limit depends on the width chosen just before: 2000 pixels wide allows 4194304 /
  // 2000 = 2097 rows.
  window.h = std::min({fullH, MAX_TEXTURE_SIDE, std::max(1, MAX_TEXTURE_PIXELS / window.w)});
  if (window.w == fullW && window.h == fullH) return window;
  // Too large a block keeps the part over its rectangle.
  const RectTransform* rt = GetRectTransform();
  const Rect r = rt ? rt->GetRect() : Rect{};
  const Rect block = BlockRect(l);
  const float scale = PixelScale();
  // Clamping keeps the window inside the block, so it starts at 0 if the block begins inside the
  // rectangle.
  window.x = std::clamp(static_cast<int>(std::lround((r.x - block.x) * scale)), 0, fullW - window.w);
  window.y =
      std::clamp(static_cast<int>(std::lround((block.yMax() - r.yMax()) * scale)), 0, fullH - window.h);
  return window;
}

void Text::Render(const TextLayout& l, const Laid& key, Color32 rgb, const Window& window) {
  const int lines = LinesShown(l);
  if (!_texture) {
    _texture = std::make_shared<Texture2D>(window.w, window.h);
    _texture->name = "Text";
  } else {
    _texture->Reinitialize(window.w, window.h);
  }
  for (const LaidOutRun& run : l.runs) {
    if (run.line >= lines || run.text.find_first_not_of(' ') == std::string::npos) continue;
    RenderRun(l, run, key.pixelSize, rgb, window);
  }
  _texture->Apply();
  // Everything PopulateMesh compares is recorded here, so a new input to the drawing needs both a
  // field and a comparison there.
  _textureKey = key;
  _textureColor = rgb;
  _textureLines = lines;
  _textureWindow = window;
}

void Text::RenderRun(const TextLayout& l, const LaidOutRun& run, int pixelSize, Color32 rgb,
                     const Window& window) {
  // The cached parse lacks the component's own style, so it is merged again here, just as
  // LayoutFor did; otherwise the face would not match the measured widths.
  const TextRun& src = Parsed().runs[static_cast<size_t>(run.source)];
  const bool bold = src.bold || fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
  const bool italic = src.italic || fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
  TTF_Font* face = _font->Face(pixelSize, bold, italic);
  if (!face) return;
  // Block pixels: the run's top-left corner (one pixel of margin on the left).
  const float lineOffset =
      (l.width - l.lineWidths[static_cast<size_t>(run.line)]) * HorizontalFraction(alignment);
  float x = 1 + lineOffset + run.x;
  const int y = static_cast<int>(std::lround(l.lineHeight * static_cast<float>(run.line)));
  // Runs wholly above, below or beside the window are dropped before any glyph is rendered.
  if (y >= window.y + window.h || y + TTF_FontHeight(face) <= window.y) return;
  if (x >= static_cast<float>(window.x + window.w) || x + run.width <= static_cast<float>(window.x)) return;
  std::string_view text = run.text;
  if (x < static_cast<float>(window.x) || x + run.width > static_cast<float>(window.x + window.w)) {
    // Only the characters inside the window are rendered: a glyph surface of the whole run could be huge.
    const auto widthOf = [&](size_t bytes) {
      return static_cast<float>(_font->MeasureWidth(text.substr(0, bytes), pixelSize, bold, italic));
    };
    std::vector<size_t> starts;  // byte offset of each character, then the end
    for (size_t i = 0; i < text.size(); i += Utf8::LengthAt(text, i)) starts.push_back(i);
    starts.push_back(text.size());
    // The last character starting at or before the window's left edge, the first starting past its right.
    const auto firstAfter = [&](float edge) {
      size_t lo = 0, hi = starts.size() - 1;
      while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (x + widthOf(starts[mid]) > edge) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      return lo;
    };
    // Steps back one to include the character crossing the left edge, and one further on the right
    // as slack. With 10-pixel characters from x = 1 and a window from 25 to 55, characters 2 to 6
    // are kept, starting at 21 to 61.
    const size_t first = std::max<size_t>(firstAfter(static_cast<float>(window.x)), 1) - 1;
    const size_t end = std::min(firstAfter(static_cast<float>(window.x + window.w)) + 1, starts.size() - 1);
    const float skipped = widthOf(starts[first]);
    text = text.substr(starts[first], starts[end] - starts[first]);
    x += skipped;
  }
  // SDL_ttf needs a terminated string, which a view into the run doesn't provide.
  const std::string piece(text);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, piece.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return;
  // RGBA32 means byte order R, G, B, A on any platform, so the coverage read below is byte 3 of
  // each pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return;
  const Color32 c = src.color ? Color32::From(*src.color) : rgb;
  const int ox = static_cast<int>(std::lround(x)) - window.x;
  const int oy = y - window.y;
  const int w = _texture->width(), h = _texture->height();
  for (int sy = 0; sy < rgba->h; ++sy) {
    // Surface rows run downwards and texture rows upwards: in a texture 20 high, block row 0 lands
    // in row 19.
    const int ty = h - 1 - (oy + sy);
    if (ty < 0 || ty >= h) continue;
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(sy) * rgba->pitch;
    for (int sx = 0; sx < rgba->w; ++sx) {
      const int tx = ox + sx;
      if (tx < 0 || tx >= w) continue;
      const uint8_t a = static_cast<uint8_t>(row[sx * 4 + 3] * c.a / 255);
      if (a == 0) continue;
      Color32& dst = _texture->row(ty)[tx];
      // The stronger alpha wins instead of blending, so the faint edge of one glyph box can't
      // erase a neighbouring run or line it overlaps.
      if (a > dst.a) dst = Color32{c.r, c.g, c.b, a};
    }
  }
  SDL_FreeSurface(rgba);
}

void Text::PopulateMesh(UIMesh& mesh) {
  if (!_font || _shown.empty()) return;
  const Laid* key = nullptr;
  const TextLayout& l = ShownLayout(&key);
  if (l.runs.empty() || LinesShown(l) == 0) return;
  Color32 rgb = Color32::From(GetColor());
  // The texture is drawn opaque and the alpha goes into the vertices below, so a fade changes
  // neither the key nor the pixels.
  rgb.a = 255;
  const Window window = TextureWindow(l);
  if (!_texture || !(_textureKey == *key) || _textureColor != rgb || _textureLines != LinesShown(l) ||
      !(_textureWindow == window))
    Render(l, *key, rgb, window);
  const float scale = PixelScale();
  const Rect block = BlockRect(l);
  const float left = block.x + static_cast<float>(window.x - 1) / scale;
  const float top = block.yMax() - static_cast<float>(window.y) / scale;
  const Vector2 min(left, top - static_cast<float>(_texture->height()) / scale);
  const Vector2 max(left + static_cast<float>(_texture->width()) / scale, top);
  Color vertex = Tint();
  vertex.a = DrawColor().a;
  mesh.AddQuad(min, max, {0, 0}, {1, 1}, Color32::From(vertex));
}

std::optional<std::string> Text::LinkAt(const Vector3& world) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || !_font || _shown.empty()) return std::nullopt;
  const TextLayout& l = ShownLayout();
  const RichText& rich = Parsed();
  if (rich.links.empty() || l.lineHeight <= 0) return std::nullopt;
  const float scale = PixelScale();
  const Rect block = BlockRect(l);
  const Vector3 local = rt->InverseTransformPoint(world);
  const float px = (local.x - block.x) * scale, py = (block.yMax() - local.y) * scale;
  if (py < 0) return std::nullopt;
  const int line = static_cast<int>(py / l.lineHeight);
  if (line >= LinesShown(l)) return std::nullopt;
  // The same line offset as in RenderRun, without the margin pixel, since px is measured from the
  // block's edge and not the texture's.
  const float lineOffset =
      (l.width - l.lineWidths[static_cast<size_t>(line)]) * HorizontalFraction(alignment);
  for (const LaidOutRun& run : l.runs) {
    const TextRun& src = rich.runs[static_cast<size_t>(run.source)];
    if (run.line != line || src.link < 0) continue;
    const float x0 = lineOffset + run.x;
    if (px >= x0 && px <= x0 + run.width) return rich.links[static_cast<size_t>(src.link)];
  }
  return std::nullopt;
}

std::optional<std::string> Text::LinkAtScreenPoint(Vector2 screen) const {
  const Canvas* c = GetGameObject()->GetComponentInParent<Canvas>();
  Vector3 world;
  if (!c || !c->ScreenToWorld(screen, world)) return std::nullopt;
  return LinkAt(world);
}

}  // namespace tulvi::engine
