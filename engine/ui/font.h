#pragma once
// Font: a TrueType family (a regular and, when there is one, a bold file) opened through SDL_ttf at the
// pixel sizes asked for. The Nanum fonts cover Korean and Latin. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace tulvi::engine {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens the family; null (logged) when the regular file cannot be opened. Without a bold file bold
  // text is emboldened by SDL_ttf.
  static std::shared_ptr<Font> LoadOrNull(const std::filesystem::path& regular,
                                          const std::filesystem::path& bold = {});
  // The game's font: "Fonts/NanumSquareRoundR.ttf" (bold "NanumSquareRoundB.ttf") of the resource
  // folder, else the system's copy, else Nanum Gothic; null when there is none. Loaded once.
  static std::shared_ptr<Font> Default();

  const std::string& Name() const { return _name; }
  // The face at a pixel size (1..512), opened on first use; null when SDL_ttf fails.
  _TTF_Font* Face(int pixelSize, bool bold, bool italic = false);
  // Distance between baselines, and height above the baseline, at a pixel size.
  int LineSkip(int pixelSize);
  int Ascent(int pixelSize);
  // Width in pixels of UTF-8 text on one line.
  int MeasureWidth(std::string_view utf8, int pixelSize, bool bold, bool italic = false);

 private:
  Font() = default;
  struct Key {
    int size;
    bool bold;
    bool operator<(const Key& o) const { return size != o.size ? size < o.size : bold < o.bold; }
  };

  std::string _name;
  std::filesystem::path _regular, _bold;
  std::map<Key, _TTF_Font*> _faces;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace tulvi::engine
