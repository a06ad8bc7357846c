#pragma once
// The engine log (spdlog): levels, an optional log file, and a capture for tests that check exact texts.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace tulvi::engine {

enum class ELogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  ELogLevel level;
  std::string message;
};

class Log {
 public:
  // Writes one message. Safe from any thread.
  static void Write(ELogLevel level, std::string_view message);

  template <class... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Adds a log file (created with its folder, appended to, rotated at 5 MB keeping three old files);
  // returns false and logs when it cannot be opened.
  static bool OpenFile(const std::filesystem::path& file);
  // Closes every log file.
  static void CloseFiles();
  // The development-build flag: development builds log at Debug level and carry extra diagnostics
  // (Application::IsDevelopmentBuild reads the same flag). Setting it also sets the level.
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);
  // Messages below this level are dropped (Debug by default).
  static void SetLevel(ELogLevel level);
  // Silences the console (tests keep their output readable); files and captures still receive messages.
  static void SetConsole(bool enabled);
};

// Records every message written while it lives (nesting allowed). Main-thread use in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return _entries; }
  // True when a message equal to text was written (at any level).
  bool Contains(std::string_view text) const;
  // Number of messages equal to text.
  int Count(std::string_view text) const;
  // True when some message contains the fragment.
  bool ContainsFragment(std::string_view fragment) const;
  void Clear() { _entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
};

}  // namespace tulvi::engine
