/*
 * Turns each keep or removal into a job on one queue, which a single writer thread empties in
 * order. The mutex guards the queue and the flags around it, and is released while a job touches
 * the disk, so callers don't wait for encoding. Restore goes past the queue and reads the file on
 * the caller's thread, so a caller that needs the latest keep calls Flush first.
 */
#include "game/sketchbook/canvas/canvas_keeper.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "game/sketchbook/canvas/texture_util.h"

namespace tulvi::game::sketchbook {

namespace fs = std::filesystem;
using engine::Log;

CanvasKeeper::CanvasKeeper(fs::path folder) : _folder(std::move(folder)) {}

fs::path CanvasKeeper::DefaultFolder() {
  return engine::Application::PersistentDataPath() / FOLDER_NAME;
}

// The flag is set under the lock so the writer can't miss it between testing its condition and
// going to sleep. No thread exists to join if nothing was ever posted.
CanvasKeeper::~CanvasKeeper() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_writer.joinable()) _writer.join();
}

fs::path CanvasKeeper::FileFor(const std::string& page) const {
  return _folder / (page + SUFFIX);
}

// Without pixels, or with a name that doesn't make a plain file name, nothing is queued and an
// earlier file stays.
void CanvasKeeper::Keep(const std::string& page, const engine::Texture& paint,
                        std::vector<Sticker> stickers) {
  if (page.empty() || !engine::Files::IsPlainFileName(page + SUFFIX) || !paint.HasPixels()) return;
  Job job{.page = page,
          .width = paint.width(),
          .height = paint.height(),
          .pixels = paint.pixels(),
          .stickers = std::move(stickers)};
  Post(std::move(job));
}

void CanvasKeeper::Remove(const std::string& page) {
  if (page.empty()) return;
  Post(Job{.page = page, .remove = true});
}

// Only the last job in the queue can be replaced, which keeps the order around removals: keep A,
// remove A, keep A stays three jobs, while keep A, keep A becomes one. The writer thread starts
// with the first job.
void CanvasKeeper::Post(Job job) {
  {
    std::lock_guard lock(_mutex);
    // A newer picture of the page replaces one still waiting: only the latest matters.
    if (!job.remove && !_jobs.empty() && !_jobs.back().remove && _jobs.back().page == job.page)
      _jobs.back() = std::move(job);
    else
      _jobs.push_back(std::move(job));
    if (!_writer.joinable()) _writer = std::thread([this] { Run(); });
  }
  _wake.notify_one();
}

// An empty queue isn't enough: the job being written has already left it, and _busy stands for
// that one.
void CanvasKeeper::Flush() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

int64_t CanvasKeeper::WriteCount() const {
  std::lock_guard lock(_mutex);
  return _written;
}

void CanvasKeeper::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
    // The queue is tested rather than _stop, so jobs still waiting at shutdown are written before
    // the thread ends.
    if (_jobs.empty()) return;  // stopping, nothing left
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _busy = true;
    lock.unlock();
    Write(job);
    lock.lock();
    _busy = false;
    if (!job.remove) ++_written;
    if (_jobs.empty()) _idle.notify_all();
  }
}

void CanvasKeeper::Write(const Job& job) const {
  const fs::path file = FileFor(job.page);
  if (job.remove) {
    if (engine::Files::Exists(file)) engine::Files::Delete(file);
    return;
  }
  engine::Texture2D paint(job.width, job.height);
  paint.pixels() = job.pixels;
  std::vector<uint8_t> png = engine::ImageCodec::EncodePng(paint, engine::EPngFormat::RGBA);
  // A failed encoding leaves the page's earlier file as it was.
  if (png.empty()) return;
  nlohmann::json header = {{"page", job.page}, {"width", job.width}, {"height", job.height}};
  nlohmann::json& stickers = header["stickers"] = nlohmann::json::array();
  for (const Sticker& s : job.stickers)
    stickers.push_back({{"texture", s.texture}, {"x", s.position.x}, {"y", s.position.y}});
  // dump() without indentation gives a single line and escapes line breaks inside strings, so the
  // first newline byte in the file ends the header.
  const std::string line = header.dump() + "\n";
  std::vector<uint8_t> bytes(line.begin(), line.end());
  bytes.insert(bytes.end(), png.begin(), png.end());
  if (!PathUtil::CreateDirectoryIfNoExistsForFileName(file)) {
    Log::Error("the drawing in progress cannot be kept: no folder {}", _folder.string());
    return;
  }
  if (!engine::Files::WriteBytes(file, bytes))
    Log::Error("the drawing in progress of {} was not kept", job.page);
}

std::optional<CanvasKeeper::Drawing> CanvasKeeper::Restore(const std::string& page) const {
  const fs::path file = FileFor(page);
  if (page.empty() || !engine::Files::Exists(file)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(file);
  if (!bytes) return std::nullopt;
  const auto newline = std::find(bytes->begin(), bytes->end(), uint8_t{'\n'});
  if (newline == bytes->end()) {
    Log::Error("the kept drawing {} is damaged: no header", file.string());
    return std::nullopt;
  }
  // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object
  // test below.
  const nlohmann::json header = nlohmann::json::parse(bytes->begin(), newline, nullptr, false);
  const bool ours = header.is_object() && header.contains("page") && header["page"].is_string() &&
                    header["page"].get<std::string>() == page;
  if (!ours) {
    Log::Error("the kept drawing {} is damaged: bad header", file.string());
    return std::nullopt;
  }
  // A newline at index 60 means the PNG starts at byte 61.
  const size_t start = static_cast<size_t>(newline - bytes->begin()) + 1;
  const std::span<const uint8_t> png(bytes->data() + start, bytes->size() - start);
  Drawing drawing;
  drawing.paint = engine::ImageCodec::DecodeOrNull(png, file.string());
  if (!drawing.paint) return std::nullopt;
  if (const auto it = header.find("stickers"); it != header.end() && it->is_array()) {
    for (const nlohmann::json& s : *it) {
      const bool whole = s.is_object() && s.contains("texture") && s["texture"].is_string() &&
                         s.contains("x") && s["x"].is_number() && s.contains("y") && s["y"].is_number();
      // An incomplete sticker entry is left out; the paint and the other stickers still come back.
      if (!whole) continue;
      drawing.stickers.push_back(
          {s["texture"].get<std::string>(), {s["x"].get<float>(), s["y"].get<float>()}});
    }
  }
  return drawing;
}

}  // namespace tulvi::game::sketchbook
