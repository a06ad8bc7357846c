/*
 * Writes JSON indented by one space with a final newline, through WriteText's temporary file, and
 * builds the sprite border object.
 */
#include "content/tool/core/json_out.h"

#include "content/tool/core/files.h"

namespace tulvi::content {

bool WriteJson(const std::filesystem::path& path, const Json& value) {
  return WriteText(path, value.dump(1) + "\n");
}

Json SpriteBorder(int left, int bottom, int right, int top) {
  Json j;
  j["pixelsPerUnit"] = 100;
  j["border"] = Json::array({left, bottom, right, top});
  return j;
}

}  // namespace tulvi::content
