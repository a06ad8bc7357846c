#pragma once
// Text: a label drawn with a font (the game's Nanum font unless set), in the rectangle: alignment,
// wrapping at the rectangle's width, line spacing, overflow, best fit, and simple rich text (rich_text.h)
// with link hit testing. Its preferred width is the text's width on unwrapped lines and its preferred
// height the height of the lines wrapped at the current width, so a ContentSizeFitter makes panels grow
// around texts.
//
// The glyphs are rendered into a texture at the canvas's pixel scale, again only when the text, the
// size, the font, the wrapping width or the colour change (fades only change the vertex alpha). Whatever
// the text, the work stays bounded by what a screen can show: at most MAX_LENGTH characters are laid out,
// and the texture never exceeds MAX_TEXTURE_SIDE on a side nor MAX_TEXTURE_PIXELS in all (a larger block
// keeps the part over its rectangle).
#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace tulvi::engine {

class Text : public Graphic, public ILayoutElement {
 public:
  enum class EFontStyle { Normal, Bold, Italic, BoldAndItalic };
  // Wrap: lines break at the rectangle's width. Overflow: lines run past it. Ellipsis: lines stop at it,
  // cut with an ellipsis.
  enum class EHorizontalOverflow { Wrap, Overflow, Ellipsis };
  enum class EVerticalOverflow { Truncate, Overflow };

  // Longer texts are drawn cut here (logged once per text).
  static constexpr size_t MAX_LENGTH = 10000;
  static constexpr int MAX_TEXTURE_SIDE = 4096;
  static constexpr int MAX_TEXTURE_PIXELS = 4096 * 1024;

  Text();

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  const FontPtr& GetFont() const { return _font; }
  void SetFont(FontPtr font);
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);

  EFontStyle fontStyle = EFontStyle::Normal;
  ETextAnchor alignment = ETextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  EHorizontalOverflow horizontalOverflow = EHorizontalOverflow::Wrap;
  EVerticalOverflow verticalOverflow = EVerticalOverflow::Truncate;
  // Shrinks (or grows) the size within these bounds until the text fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // Canvas units.
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  float MinWidth() const override { return 0; }
  float MinHeight() const override { return 0; }
  // Size used for drawing after best fit.
  int CachedFontSize() const;
  int LineCount() const;

  // The address of the link under a world point or a screen point, or nullopt.
  std::optional<std::string> LinkAt(const Vector3& world) const;
  std::optional<std::string> LinkAtScreenPoint(Vector2 screen) const;

  void PopulateMesh(UIMesh& mesh) override;
  std::shared_ptr<const Texture> MainTexture() const override { return _texture; }

 private:
  struct Laid {
    std::string text;
    int pixelSize = 0;
    float lineSpacing = 0;
    bool rich = false, wrap = false, bold = false, italic = false;
    float wrapWidth = 0, ellipsisWidth = 0;
    const Font* font = nullptr;
    bool operator==(const Laid&) const = default;
  };
  // The part of the laid-out block the texture holds: from (x, y) pixels right of its left edge and below
  // its top edge, w x h pixels.
  struct Window {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Window&) const = default;
  };
  // Pixels per canvas unit of the root canvas.
  float PixelScale() const;
  // The layout at a font size (cached; *key tells which settings it was made with). widthUnits >= 0: lines
  // as the rectangle of that width shows them (wrapped or cut by the overflow mode); < 0: unbounded lines.
  const TextLayout& LayoutFor(int size, float widthUnits, const Laid** key = nullptr) const;
  // The layout shown in the rectangle (best fit and wrapping applied).
  const TextLayout& ShownLayout(const Laid** key = nullptr) const;
  int LinesShown(const TextLayout& l) const;
  // Bottom-left of the block in local units, and its size.
  Rect BlockRect(const TextLayout& l) const;
  Window TextureWindow(const TextLayout& l) const;
  void Render(const TextLayout& l, const Laid& key, Color32 rgb, const Window& window);
  // Draws one laid-out run into the texture (only its characters inside the window).
  void RenderRun(const TextLayout& l, const LaidOutRun& run, int pixelSize, Color32 rgb,
                 const Window& window);

  std::string _text;
  std::string _shown;  // _text, cut to MAX_LENGTH characters
  FontPtr _font;
  int _fontSize = 14;
  const RichText& Parsed() const;
  mutable RichText _rich;
  mutable bool _richDirty = true;
  mutable bool _richParsedWith = true;

  mutable Laid _laidKey;
  mutable TextLayout _laid;
  mutable Laid _measureKey;
  mutable TextLayout _measured;

  Texture2DPtr _texture;
  Laid _textureKey;
  Color32 _textureColor{0, 0, 0, 0};
  int _textureLines = -1;
  Window _textureWindow;
};

}  // namespace tulvi::engine
