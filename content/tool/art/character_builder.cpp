/*
 * Builds every character sprite from one SVG template per character, a shared library of SVG
 * definitions and a table of poses. BuildCharacters first gathers jobs in sequence, skipping
 * characters whose outputs are up to date, then renders the jobs in parallel. A normal job goes
 * through RenderFrame: pose values fill the template, the library is inlined, and the rasterized
 * result may become a portrait or be mirrored before it is written. Loading frames bring their own
 * values and skip those last two steps. FramesOf and CharacterAsset spell out the same resource
 * paths separately, so they must change together.
 */
#include "content/tool/art/character_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/tool/art/art_io.h"
#include "content/tool/art/svg_template.h"
#include "content/tool/core/files.h"
#include "content/tool/core/parallel.h"
#include "content/tool/core/svg_raster.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {

constexpr int FRAME_SIZE = 320;  // motion frames: 3.2 world units
constexpr int POPUP_SIZE = 400;  // popup and result frames
constexpr int FACE_SIZE = 200;   // round portraits
// The portrait's disc: the character's own pale tint, by character index.
constexpr const char* FACE_TINTS[4] = {"#FFE3C8", "#D6F5E7", "#EDE5FF", "#FFF1BA"};
// The outline is 6 wide, so the ring covers radii 89 to 95 and fits the 100 available in a
// 200-pixel image. FACE_ROOM leaves 5 pixels between the character and the ring's inner edge.
constexpr double FACE_DISC = 92, FACE_ROOM = 84;  // disc radius; the character stays inside FACE_ROOM

struct Frame {
  std::string pose;      // key in poses.json
  std::string resource;  // resource path without extension
  int size;
  bool mirrored;
  // Passes the render through Portrait, so the written image is FACE_SIZE square and `size` only
  // sets the resolution it is cut from.
  bool faceCrop;
};

// Template values are text: strings pass unchanged, integers keep all their digits, and other
// numbers get four significant digits, so 0.123456 becomes "0.1235".
std::string ValueText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v.get<double>());
  return buf;
}

std::optional<TemplateValues> PoseValues(const Json& poses, const std::string& pose,
                                         const std::string& origin) {
  // These checks come before any lookup because [] on a const Json must not meet a missing key.
  if (!poses.contains("base") || !poses.contains("frames") || !poses["frames"].contains(pose)) {
    Fail(origin, "no pose '" + pose + "'");
    return std::nullopt;
  }
  TemplateValues values;
  // The base goes in first so that the pose overwrites the keys it shares; a pose needs to list
  // only what differs.
  for (auto& [k, v] : poses["base"].items()) values[k] = ValueText(v);
  for (auto& [k, v] : poses["frames"][pose].items()) values[k] = ValueText(v);
  return values;
}

// Gives 22 frames: main, popup and face, eight for each side, and three spot frames. The face
// reuses the "main" pose at popup size.
std::vector<Frame> FramesOf(const std::string& name) {
  const std::string dir = "Character/" + name + "/" + name;
  std::vector<Frame> frames = {
      {"main", dir + "_main", FRAME_SIZE, false, false},
      {"popup", dir + "_popup", POPUP_SIZE, false, false},
      {"main", dir + "_face", POPUP_SIZE, false, true},
  };
  // The second entry is the frame count as text: "3" yields joy_0 to joy_2. These counts must
  // match the arrays in CharacterAsset.
  const char* motions[][2] = {{"idle", "2"}, {"joy", "3"}, {"sad", "2"}};
  // Both sides use the same poses; the right one is the left one flipped after rendering.
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? "_left_" : "_right_";
    for (auto& m : motions) {
      for (int i = 0; i < std::stoi(m[1]); ++i) {
        frames.push_back({std::string(m[0]) + "_" + std::to_string(i),
                          dir + s + m[0] + "_" + std::to_string(i), FRAME_SIZE, side == 1, false});
      }
    }
    frames.push_back({"mode", dir + s + "mode", FRAME_SIZE, side == 1, false});
  }
  for (int i = 0; i < 3; ++i)
    frames.push_back(
        {"spot_" + std::to_string(i), dir + "_spot_" + std::to_string(i), POPUP_SIZE, false, false});
  return frames;
}

// The paths carry no extension and must name sprites that FramesOf produces. The face sprite is
// not referenced here.
Json CharacterAsset(const std::string& name) {
  const std::string dir = "Character/" + name + "/" + name;
  auto motion = [&](const std::string& side) {
    Json m;
    m["idle"] = Json::array({dir + side + "idle_0", dir + side + "idle_1"});
    m["joy"] = Json::array({dir + side + "joy_0", dir + side + "joy_1", dir + side + "joy_2"});
    m["sad"] = Json::array({dir + side + "sad_0", dir + side + "sad_1"});
    m["mode"] = dir + side + "mode";
    return m;
  };
  Json j;
  j["sprMain"] = dir + "_main";
  j["sprPopup"] = dir + "_popup";
  j["left"] = motion("_left_");
  j["right"] = motion("_right_");
  j["spotPopup"] = Json::array({dir + "_spot_0", dir + "_spot_1", dir + "_spot_2"});
  return j;
}

// Looks for "/name_", which matches the file part of the path and not the folder:
// "Character/zeda/zeda_face" contains "/zeda_" and gets the second tint. Without a match the first
// tint is used.
const char* FaceTint(const std::string& resource) {
  for (int c = 0; c < 4; ++c) {
    if (resource.find(std::string("/") + CHARACTER_NAMES[c] + "_") != std::string::npos) return FACE_TINTS[c];
  }
  return FACE_TINTS[0];
}

// The whole character (wings, ears and tail too) inside a disc with an outline ring: every opaque pixel
// lies within FACE_ROOM of the disc's centre, so nothing is cut by a hard edge.
std::optional<Image> Portrait(const Image& frame, const std::string& tint, const std::string& origin) {
  int x, y, w, h;
  if (!frame.OpaqueBounds(x, y, w, h, 96)) return std::nullopt;
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  // Starting at 1 keeps the division below from ever seeing zero.
  double reach = 1;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      if (frame.At(px, py).a > 96) reach = std::max(reach, std::hypot(px + 0.5 - cx, py + 0.5 - cy));
    }
  }
  // With a reach of 168 the scale is 84 / 168 = 0.5, so a 400-pixel frame shrinks to 200. A reach
  // below 84 enlarges the frame instead.
  const double scale = FACE_ROOM / reach;
  const int size = static_cast<int>(std::lround(frame.Width() * scale));
  const std::string c = std::to_string(FACE_SIZE / 2), r = std::to_string(static_cast<int>(FACE_DISC));
  // The viewBox is written out as 200 by 200 to equal FACE_SIZE, so SVG units are pixels; change
  // both together.
  auto disc = RasterizeSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 200\"><circle cx=\"" + c +
                               "\" cy=\"" + c + "\" r=\"" + r + "\" fill=\"" + tint +
                               "\" stroke=\"#4A2E1F\" stroke-width=\"6\"/></svg>",
                           origin + " (portrait)", FACE_SIZE, FACE_SIZE);
  if (!disc) return std::nullopt;
  // Moves the centre of the character's bounds, not of the frame, onto the disc's centre: cx 180
  // at scale 0.5 gives an x offset of 100 - 90 = 10.
  disc->Draw(frame.Resized(size, size), static_cast<int>(std::lround(FACE_SIZE / 2.0 - cx * scale)),
             static_cast<int>(std::lround(FACE_SIZE / 2.0 - cy * scale)));
  return disc;
}

bool RenderFrame(const std::string& document, const std::string& library, const Json& poses, const Frame& f,
                 const BuildContext& ctx, const std::string& origin) {
  auto values = PoseValues(poses, f.pose, origin);
  if (!values) return false;
  // Has to happen before the template is filled, since the shadow is part of the drawing.
  if (f.faceCrop) (*values)["SHADOW"] = "0";  // a portrait floats in its disc
  auto filled = FillTemplate(document, *values, origin);
  if (!filled) return false;
  auto svg = InlineDefs(*filled, library, origin);
  if (!svg) return false;
  auto image = RasterizeSvg(*svg, origin, f.size, f.size);
  if (!image) return false;
  if (f.faceCrop) {
    image = Portrait(*image, FaceTint(f.resource), origin);
    if (!image) return false;
  }
  if (f.mirrored) image = FlipHorizontal(*image);
  return WriteResourceSprite(ctx, f.resource, *image);
}

// The loading animations: moxi hopping (opaque loading screen) and zeda bouncing (transparent one).
std::vector<std::pair<std::string, TemplateValues>> LoadingFrames(const Json& poses,
                                                                  const std::string& origin) {
  std::vector<std::pair<std::string, TemplateValues>> out;
  const double hop[] = {0, -15, -29, -34, -29, -15};
  // Height follows the squash and width goes the opposite way: frame 0 gets SY 0.92 * 0.88 =
  // "0.809" and SX 1.08 * 0.88 = "0.950". The shadow shrinks with height, from 84 on the ground to
  // 64 at the top.
  const double squash[] = {0.92, 1.0, 1.05, 1.06, 1.05, 1.0};
  // A little smaller than the motion frames, so the ears stay inside at the top of the hop.
  constexpr double SCALE = 0.88;
  for (int i = 0; i < 6; ++i) {
    auto v = PoseValues(poses, "joy_1", origin);
    // An empty list means no loading outputs and no loading jobs for the caller.
    if (!v) return {};
    (*v)["DY"] = std::to_string(static_cast<int>(hop[i]));
    (*v)["SY"] = std::to_string(squash[i] * SCALE).substr(0, 5);
    (*v)["SX"] = std::to_string((2.0 - squash[i]) * SCALE).substr(0, 5);
    (*v)["ARM_L"] = std::to_string(60 + i * 14);
    (*v)["ARM_R"] = std::to_string(-60 - i * 14);
    (*v)["SPARK"] = "off";
    (*v)["SHADOW"] = std::to_string(static_cast<int>(96 * SCALE + hop[i] * 0.6));
    out.emplace_back("UI/Loading/loading_" + std::to_string(i), *v);
  }
  return out;
}

}  // namespace

// A missing library or pose file ends the build at once, while a missing character SVG only makes
// the result false and the other characters are still built.
bool BuildCharacters(const BuildContext& ctx) {
  const fs::path facesRel = "art/characters/faces.svg", posesRel = "art/characters/poses.json";
  std::string library;
  if (!LoadSource(ctx, facesRel, library)) return false;
  auto poses = LoadJsonSource(ctx, posesRel);
  if (!poses) return false;

  // Holds its own copy of the document, because jobs run after the loop's locals are gone. When
  // `custom` is set it supplies the values and the frame's pose name is unused.
  struct Job {
    std::string document, origin;
    Frame frame;
    std::optional<TemplateValues> custom;
  };
  std::vector<Job> jobs;
  bool ok = true;
  for (int c = 0; c < 4; ++c) {
    const std::string name = CHARACTER_NAMES[c];
    const fs::path svgRel = "art/characters/" + name + ".svg";
    std::string document;
    if (!LoadSource(ctx, svgRel, document)) {
      ok = false;
      continue;
    }
    const std::string origin = (ctx.sourceDir / svgRel).string();
    // The shared files count as inputs of each character, so editing either one affects all four.
    const std::vector<fs::path> inputs = {ctx.sourceDir / svgRel, ctx.sourceDir / facesRel,
                                          ctx.sourceDir / posesRel};
    const fs::path assetPath = ResourceFile(ctx, "Data/Character/Character" + std::to_string(c), ".json");
    std::vector<fs::path> outputs = {assetPath};
    auto frames = FramesOf(name);
    for (auto& f : frames) outputs.push_back(ResourceFile(ctx, f.resource, ".png"));
    if (c == 0) {
      // Only character 0 owns the loading frames; here just their names matter, so that they take
      // part in the check below.
      for (auto& [res, v] : LoadingFrames(*poses, origin)) outputs.push_back(ResourceFile(ctx, res, ".png"));
    }
    if (IsUpToDate(outputs, inputs)) continue;
    for (auto& f : frames) jobs.push_back({document, origin, f, std::nullopt});
    if (c == 0) {
      for (auto& [res, v] : LoadingFrames(*poses, origin))
        jobs.push_back({document, origin, {"", res, 360, false, false}, v});
    }
    // The write stands left of && so that it still happens after an earlier failure; the parallel
    // run below does the same.
    ok = WriteJson(assetPath, CharacterAsset(name)) && ok;
  }
  ok = ParallelFor(jobs.size(),
                   [&](size_t i) {
                     // Workers share the jobs, library and poses and only read them.
                     const Job& job = jobs[i];
                     if (!job.custom)
                       return RenderFrame(job.document, library, *poses, job.frame, ctx, job.origin);
                     auto filled = FillTemplate(job.document, *job.custom, job.origin);
                     auto svg = filled ? InlineDefs(*filled, library, job.origin) : std::nullopt;
                     auto image =
                         svg ? RasterizeSvg(*svg, job.origin, job.frame.size, job.frame.size) : std::nullopt;
                     return image && WriteResourceSprite(ctx, job.frame.resource, *image);
                   }) &&
       ok;
  return ok;
}

}  // namespace tulvi::content
