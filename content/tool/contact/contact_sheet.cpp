/*
 * Lays many small pictures out as full-width strips and stacks the strips into one tall PNG. Each
 * section appends its strips to a shared vector, so the order of the calls is the order on the
 * sheet, and the final height is the sum of the strip heights. Props are rendered here, while the
 * other pictures are read from PNG files on disk.
 */
#include "content/tool/contact/contact_sheet.h"

#include <algorithm>

#include "content/tool/art/character_builder.h"
#include "content/tool/art/prop_library.h"
#include "content/tool/core/files.h"
#include "content/tool/core/png_io.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

constexpr int SHEET_WIDTH = 2400;

// Packs pictures in rows, each scaled to the row height, wrapping at the sheet width.
void AddSection(std::vector<Image>& rows, const std::vector<Image>& pictures, int rowHeight) {
  Image row(SHEET_WIDTH, rowHeight + 12, {250, 244, 232, 255});
  int x = 8;
  for (const auto& pic : pictures) {
    // Keeps the aspect ratio: a 420 × 300 picture at row height 200 comes out 280 wide. The two
    // max calls rule out a zero divisor and a zero width.
    const int w = std::max(1, pic.Width() * rowHeight / std::max(1, pic.Height()));
    if (x + w > SHEET_WIDTH - 8) {
      rows.push_back(row);
      row = Image(SHEET_WIDTH, rowHeight + 12, {250, 244, 232, 255});
      x = 8;
    }
    row.Draw(pic.Resized(w, rowHeight), x, 6);
    x += w + 8;
  }
  // Pushed even when it holds no picture, so an empty section shows as a blank strip above its
  // dividing line.
  rows.push_back(row);
  rows.emplace_back(SHEET_WIDTH, 10, Rgba{74, 46, 31, 255});
}

std::vector<Image> ReadAll(const std::vector<fs::path>& files) {
  std::vector<Image> out;
  for (const auto& f : files) {
    if (auto img = ReadPng(f)) out.push_back(*img);
  }
  return out;
}

}  // namespace

bool BuildContactSheet(const BuildContext& ctx) {
  PropLibrary props;
  if (!props.Load(ctx)) return false;
  std::vector<Image> rows;
  for (const char* name : CHARACTER_NAMES)
    AddSection(rows, ReadAll(ListFiles(ctx.resourcesDir / "Character" / name, ".png")), 110);
  for (int c = 0; c < 6; ++c) {
    std::vector<Image> pics;
    for (const auto& p : props.Category(c)) {
      if (auto img = props.Render(p, 120)) pics.push_back(*img);
    }
    AddSection(rows, pics, 110);
  }
  std::vector<Image> meadow;
  for (const auto& p : props.Meadow()) {
    if (auto img = props.Render(p, 120)) meadow.push_back(*img);
  }
  AddSection(rows, meadow, 110);
  AddSection(rows, ReadAll(ListFiles(ctx.workDir / "contact" / "stages", ".png")), 260);
  AddSection(rows, ReadAll(ListFiles(ctx.workDir / "contact" / "sketch", ".png")), 136);
  // BuildJigsaw writes these files, so it has to run first for the sheet to show the current cuts.
  AddSection(rows, ReadAll(ListFiles(ctx.workDir / "contact" / "jigsaw", ".png")), 200);
  int height = 0;
  for (const auto& r : rows) height += r.Height();
  Image sheet(SHEET_WIDTH, height, {250, 244, 232, 255});
  int y = 0;
  for (const auto& r : rows) {
    sheet.Draw(r, 0, y);
    y += r.Height();
  }
  return WritePng(ctx.workDir / "contact-sheet.png", sheet);
}

}  // namespace tulvi::content
