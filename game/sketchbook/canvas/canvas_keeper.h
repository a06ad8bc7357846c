#pragma once
// CanvasKeeper: keeps the drawing in progress, so that nothing a child draws is lost when the phone kills
// the app in the background. One file per page under "<data>/sketchbook_kept/": "<page>.keep", a line of
// JSON (the page, the stickers by texture name and position) followed by the paint as an RGBA PNG.
//
// Keep() copies the pixels on the caller's thread (a memory copy, well under a millisecond) and hands
// them to a writer thread that encodes and writes the file atomically; a newer Keep of the same page
// still waiting replaces the older one. Remove() runs on the same thread after what came before it, so
// a removal is never undone by an earlier write. The writer finishes its work before the keeper goes.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace tulvi::game::sketchbook {

class CanvasKeeper {
 public:
  static constexpr const char* FOLDER_NAME = "sketchbook_kept";
  static constexpr const char* SUFFIX = ".keep";

  struct Sticker {
    std::string texture;  // the stamp texture's name
    engine::Vector2 position{0.0f};
  };
  struct Drawing {
    engine::Texture2DPtr paint;
    std::vector<Sticker> stickers;
  };

  // The keeper of "<folder>".
  explicit CanvasKeeper(std::filesystem::path folder);
  // The keeper under the application's persistent data folder.
  static std::filesystem::path DefaultFolder();
  ~CanvasKeeper();
  CanvasKeeper(const CanvasKeeper&) = delete;
  CanvasKeeper& operator=(const CanvasKeeper&) = delete;

  std::filesystem::path FileFor(const std::string& page) const;
  // Hands a copy of the paint and the stickers to the writer.
  void Keep(const std::string& page, const engine::Texture& paint, std::vector<Sticker> stickers);
  // Deletes the kept drawing of page once what was handed over before is done.
  void Remove(const std::string& page);
  // The kept drawing of page; nothing when there is none or it cannot be read (logged).
  std::optional<Drawing> Restore(const std::string& page) const;
  // Waits until everything handed over is written (going to the background; tests).
  void Flush();
  // Files written so far.
  int64_t WriteCount() const;

 private:
  struct Job {
    std::string page;
    bool remove = false;
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;
    std::vector<Sticker> stickers;
  };

  void Post(Job job);
  void Run();
  void Write(const Job& job) const;

  std::filesystem::path _folder;
  mutable std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<Job> _jobs;
  bool _busy = false;
  bool _stop = false;
  int64_t _written = 0;
  std::thread _writer;
};

}  // namespace tulvi::game::sketchbook
