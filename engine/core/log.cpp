/*
 * Sends each message to the live captures, the console and the open log files. All of them hang
 * off one shared LogState, whose mutex guards the lists and switches and is held for the whole
 * delivery, so lines from different threads reach every target in the same order. Write is the
 * single way in, and it alone decides by level what gets through.
 */
#include "engine/core/log.h"

#include "engine/core/build_info.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace tulvi::engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::vector<std::shared_ptr<spdlog::logger>> files;
  std::vector<LogCapture*> captures;
  ELogLevel level = ELogLevel::Debug;
  bool consoleEnabled = true;
  bool development = build_info::DEVELOPMENT_BUILD_DEFAULT;

  LogState() {
    // This also registers the name "tulvi" with spdlog, which throws on a second logger of that
    // name, so LogState must be built only once.
    console = spdlog::stderr_color_mt("tulvi");
    console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // spdlog loggers start at info level; without this, Debug messages that passed the check in
    // Write would be lost here.
    console->set_level(spdlog::level::trace);
  }
};

LogState& State() {
  // Built on first use, which C++ makes thread-safe, so logging needs no setup call.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(ELogLevel level) {
  switch (level) {
    case ELogLevel::Debug:
      return spdlog::level::debug;
    case ELogLevel::Info:
      return spdlog::level::info;
    case ELogLevel::Warning:
      return spdlog::level::warn;
    case ELogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

std::string Log::Shortened(std::string_view text, size_t limit) {
  const std::string_view head = Utf8::Prefix(text, limit);
  if (head.size() == text.size()) return std::string(text);
  return fmt::format("{}{} ({} bytes)", head, Utf8::ELLIPSIS, text.size());
}

void Log::Write(ELogLevel level, std::string_view whole) {
  // The size in bytes is a cheap first test: text has at least as many bytes as characters, so
  // 4000 bytes or fewer never need a cut.
  const std::string shortened =
      whole.size() > MAX_MESSAGE_LENGTH ? Shortened(whole, MAX_MESSAGE_LENGTH) : std::string();
  const std::string_view message = shortened.empty() ? whole : std::string_view(shortened);
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Captures come before the level check, so they also record messages the console and files drop.
  for (LogCapture* c : s.captures) c->_entries.push_back({level, std::string(message)});
  if (level < s.level) return;
  if (s.consoleEnabled) s.console->log(ToSpd(level), message);
  for (auto& f : s.files) f->log(ToSpd(level), message);
}

bool Log::OpenFile(const std::filesystem::path& file) {
  try {
    std::error_code ec;
    // An error here is ignored; if the folder is really missing, opening the file below throws and
    // is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    constexpr size_t MAX_FILE_BYTES = 5 * 1024 * 1024;
    auto logger = std::make_shared<spdlog::logger>(
        "file", std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), MAX_FILE_BYTES, 3));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    logger->set_level(spdlog::level::trace);
    // Flushes after each message, so the last lines before a crash are in the file.
    logger->flush_on(spdlog::level::trace);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.files.push_back(std::move(logger));
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    // Error takes the log mutex in Write, so it must not be called while the lock above is held.
    Error("cannot open log file {}: {}", file.string(), e.what());
    return false;
  }
}

void Log::CloseFiles() {
  std::lock_guard lock(State().mutex);
  for (auto& f : State().files) f->flush();
  State().files.clear();
}

bool Log::IsDevelopmentBuild() {
  std::lock_guard lock(State().mutex);
  return State().development;
}

void Log::SetDevelopmentBuild(bool development) {
  std::lock_guard lock(State().mutex);
  State().development = development;
  // Overwrites a level chosen earlier with SetLevel.
  State().level = development ? ELogLevel::Debug : ELogLevel::Info;
}

void Log::SetLevel(ELogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

void Log::SetConsole(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  // Removes only this capture's own pointer, so captures may end in any order.
  std::erase(State().captures, this);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.message == text; }));
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

}  // namespace tulvi::engine
