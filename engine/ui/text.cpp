/*
 * Lays out a string, draws it into a texture and places that texture as one quad. PopulateMesh
 * asks ShownLayout for the layout, which applies best fit and wrapping through LayoutFor, and
 * calls Render only when the remembered key, colour or line count differs. Layouts and textures
 * are in pixels and rectangles in canvas units, so PixelScale converts between them. Link hit
 * tests use the same layout and block position as drawing.
 */
#include "engine/ui/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {

Text::Text() : _font(Font::Default()) {}

// Marks only the parsed text as stale. The layout and texture notice the change because their keys
// hold the text.
void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _richDirty = true;
}

void Text::SetFont(FontPtr font) {
  _font = std::move(font);
}

void Text::SetFontSize(int size) {
  _fontSize = std::max(1, size);
}

const RichText& Text::Parsed() const {
  // supportRichText is a public field with no setter to mark the parse stale, so the value last
  // used is remembered and compared.
  if (_richDirty || _richParsedWith != supportRichText) {
    _rich = RichText::Parse(_text, supportRichText);
    _richDirty = false;
    _richParsedWith = supportRichText;
  }
  return _rich;
}

float Text::PixelScale() const {
  const Canvas* c = GetGameObject()->GetComponentInParent<Canvas>();
  const float s = c ? const_cast<Canvas*>(c)->RootCanvas()->ScaleFactor() : 1.0f;
  // Callers divide by the scale, so zero or less becomes 1.
  return s > 0 ? s : 1.0f;
}

// Wrapped and unwrapped layouts have a cache slot each, so measuring the preferred width does not
// evict a wrapped layout on show. The returned reference and key are overwritten by the next call
// with the same wrap flag and other settings.
const TextLayout& Text::LayoutFor(int size, bool wrap, float wrapWidthUnits, const Laid** keyOut) const {
  const float scale = PixelScale();
  Laid key;
  key.text = _text;
  // Size 14 at scale 1.5 is laid out at 21 pixels.
  key.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  key.lineSpacing = lineSpacing;
  key.rich = supportRichText;
  key.wrap = wrap;
  // Zero without wrapping, so that a change of width does not discard a layout it cannot affect.
  key.wrapWidth = wrap ? wrapWidthUnits * scale : 0;
  key.bold = fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
  key.italic = fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
  key.font = _font.get();
  Laid& cachedKey = wrap ? _laidKey : _measureKey;
  TextLayout& cached = wrap ? _laid : _measured;
  if (keyOut) *keyOut = &cachedKey;
  if (cachedKey == key && key.font) return cached;
  cachedKey = key;
  cached = TextLayout{};
  if (!_font || _text.empty()) return cached;
  // Works on a copy, because the label's own bold and italic are merged into the runs and the
  // cached parse must stay without them.
  RichText rich = Parsed();
  for (TextRun& r : rich.runs) {
    r.bold |= key.bold;
    r.italic |= key.italic;
  }
  TextLayoutSettings settings{key.pixelSize, lineSpacing, wrap, key.wrapWidth};
  cached = TextLayout::Build(*_font, rich, settings);
  return cached;
}

// Binary search for the largest size that fits, assuming that sizes below a fitting one fit too.
// With bounds 10 to 40 and 27 the largest that fits, it tries 25, 33, 29, 27 and 28 and returns
// 27. If nothing fits, the lower bound is returned.
int Text::CachedFontSize() const {
  if (!resizeTextForBestFit) return _fontSize;
  const RectTransform* rt = GetRectTransform();
  if (!rt) return _fontSize;
  const Vector2 size = rt->Size();
  const float scale = PixelScale();
  const bool wrap = horizontalOverflow == EHorizontalOverflow::Wrap;
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const TextLayout& l = LayoutFor(mid, wrap, size.x);
    // Wrapped text is tested by height alone. The 0.01 absorbs rounding in the conversion from
    // pixels.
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

// The best fit search leaves its last trial in the cache slot, so the layout is requested again at
// the chosen size.
const TextLayout& Text::ShownLayout(const Laid** key) const {
  const RectTransform* rt = GetRectTransform();
  const bool wrap = horizontalOverflow == EHorizontalOverflow::Wrap;
  return LayoutFor(CachedFontSize(), wrap, rt ? rt->Size().x : 0, key);
}

// Measured at the set font size, even when best fit draws at another.
float Text::PreferredWidth() const {
  return LayoutFor(_fontSize, false, 0).width / PixelScale();
}

float Text::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  const bool wrap = horizontalOverflow == EHorizontalOverflow::Wrap;
  return LayoutFor(_fontSize, wrap, rt ? rt->Size().x : 0).height / PixelScale();
}

int Text::LineCount() const {
  return ShownLayout().LineCount();
}

// Truncation drops whole lines: 50 pixels at a line height of 20 show 2. A line height of zero is
// caught before the division.
int Text::LinesShown(const TextLayout& l) const {
  if (verticalOverflow == EVerticalOverflow::Overflow || l.lineHeight <= 0) return l.LineCount();
  const RectTransform* rt = GetRectTransform();
  const float available = (rt ? rt->Size().y : 0) * PixelScale();
  // A line shows when it fits, with a little slack for rounding of the rectangle's size.
  const int fit = static_cast<int>(std::floor(available / l.lineHeight + 0.02f));
  return std::clamp(fit, 0, l.LineCount());
}

// Spreads the free space by the alignment: a block 60 wide in a rectangle of 100 starts 20 in at a
// fraction of 0.5. The height counts only the lines shown, and y grows upwards, so the block hangs
// from top.
Rect Text::BlockRect(const TextLayout& l) const {
  const RectTransform* rt = GetRectTransform();
  const Rect r = rt ? rt->GetRect() : Rect{};
  const float scale = PixelScale();
  const float w = l.width / scale, h = l.lineHeight * static_cast<float>(LinesShown(l)) / scale;
  const float x = r.x + (r.width - w) * HorizontalFraction(alignment);
  const float top = r.yMax() - (r.height - h) * VerticalFraction(alignment);
  return Rect{x, top - h, w, h};
}

void Text::Render(const TextLayout& l, const Laid& key, Color32 rgb) {
  const int lines = LinesShown(l);
  // One spare pixel on each side; the drawing starts at x = 1 and the quad shifts by the same
  // pixel.
  const int w = static_cast<int>(std::ceil(l.width)) + 2;
  const int h = std::max(1, static_cast<int>(std::ceil(l.lineHeight * static_cast<float>(lines))));
  if (!_texture) {
    _texture = std::make_shared<Texture2D>(w, h);
    _texture->name = "Text";
  } else {
    _texture->Reinitialize(w, h);
  }
  const RichText& rich = Parsed();
  const bool styleBold = fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
  const bool styleItalic = fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
  const int pixelSize = key.pixelSize;
  for (const LaidOutRun& run : l.runs) {
    if (run.line >= lines || run.text.find_first_not_of(' ') == std::string::npos) continue;
    const TextRun& src = rich.runs[static_cast<size_t>(run.source)];
    TTF_Font* face = _font->Face(pixelSize, src.bold || styleBold, src.italic || styleItalic);
    if (!face) continue;
    // Glyphs are drawn white because only their alpha is used; the colour comes from the run or
    // the label.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) continue;
    // Converted so that byte 3 of each pixel is the alpha, which the loop below reads. Both
    // surfaces belong to this method and are freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) continue;
    const Color32 c = src.color ? Color32::From(*src.color) : rgb;
    const float lineOffset =
        (l.width - l.lineWidths[static_cast<size_t>(run.line)]) * HorizontalFraction(alignment);
    const int ox = 1 + static_cast<int>(std::lround(lineOffset + run.x));
    const int oy = static_cast<int>(std::lround(l.lineHeight * static_cast<float>(run.line)));
    for (int y = 0; y < rgba->h; ++y) {
      const int ty = h - 1 - (oy + y);
      if (ty < 0 || ty >= h) continue;
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        const int tx = ox + x;
        if (tx < 0 || tx >= w) continue;
        const uint8_t a = static_cast<uint8_t>(row[x * 4 + 3] * c.a / 255);
        if (a == 0) continue;
        Color32& dst = _texture->row(ty)[tx];
        // Where glyphs overlap, the stronger pixel stays, so a faint edge does not erase its
        // neighbour.
        if (a > dst.a) dst = Color32{c.r, c.g, c.b, a};
      }
    }
    SDL_FreeSurface(rgba);
  }
  _texture->Apply();
  _textureKey = key;
  _textureColor = rgb;
  _textureLines = lines;
}

void Text::PopulateMesh(UIMesh& mesh) {
  if (!_font || _text.empty()) return;
  const Laid* key = nullptr;
  const TextLayout& l = ShownLayout(&key);
  if (l.runs.empty() || LinesShown(l) == 0) return;
  Color32 rgb = Color32::From(GetColor());
  // The alpha is left out of the texture colour and put on the vertices, so a fade does not render
  // the glyphs again.
  rgb.a = 255;
  // The line count is compared separately, because it depends on the rectangle's height, which the
  // key lacks.
  if (!_texture || !(_textureKey == *key) || _textureColor != rgb || _textureLines != LinesShown(l))
    Render(l, *key, rgb);
  const float scale = PixelScale();
  const Rect block = BlockRect(l);
  const Vector2 min(block.x - 1.0f / scale, block.yMax() - static_cast<float>(_texture->height()) / scale);
  const Vector2 max(min.x + static_cast<float>(_texture->width()) / scale, block.yMax());
  // The label's colour is already in the texture, so the vertices carry only the tint and the
  // alpha.
  Color vertex = Tint();
  vertex.a = DrawColor().a;
  mesh.AddQuad(min, max, {0, 0}, {1, 1}, Color32::From(vertex));
}

std::optional<std::string> Text::LinkAt(const Vector3& world) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || !_font || _text.empty()) return std::nullopt;
  const TextLayout& l = ShownLayout();
  const RichText& rich = Parsed();
  if (rich.links.empty() || l.lineHeight <= 0) return std::nullopt;
  const float scale = PixelScale();
  const Rect block = BlockRect(l);
  const Vector3 local = rt->InverseTransformPoint(world);
  // Pixels from the block's top left corner, with y downwards as in the layout.
  const float px = (local.x - block.x) * scale, py = (block.yMax() - local.y) * scale;
  if (py < 0) return std::nullopt;
  const int line = static_cast<int>(py / l.lineHeight);
  if (line >= LinesShown(l)) return std::nullopt;
  // The same shift as in Render, so the hit areas match the drawn glyphs.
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
