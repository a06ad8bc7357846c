#pragma once
// The engine log (spdlog): levels, an optional log file, and a capture for tests that check exact texts.
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace tulvi::engine {

enum class ELogLevel { Debug, Info, Warning, Error };

namespace detail {

// A text argument of a log line (formatted cut when long).
struct LoggedText {
  std::string_view text;
};

template <class T>
decltype(auto) LoggedValue(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    if constexpr (std::is_pointer_v<T>) {
      if (!value) return LoggedText{"(null)"};
    }
    return LoggedText{std::string_view(value)};
  } else {
    return (value);
  }
}

}  // namespace detail

struct LogEntry {
  ELogLevel level;
  std::string message;
};

class Log {
 public:
  // Text values (addresses, server texts, documents) are cut to this many characters in a log line, and a
  // whole line to MAX_MESSAGE_LENGTH, so one huge value can neither flood the log nor its files.
  static constexpr size_t MAX_VALUE_LENGTH = 300;
  static constexpr size_t MAX_MESSAGE_LENGTH = 4000;

  // Writes one message (cut to MAX_MESSAGE_LENGTH). Safe from any thread.
  static void Write(ELogLevel level, std::string_view message);

  template <class... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Debug, Format(f, a...));
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Info, Format(f, a...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Warning, Format(f, a...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(ELogLevel::Error, Format(f, a...));
  }
  // The text as a log line shows it: when longer than limit characters, cut there with an ellipsis and
  // its full size in bytes.
  static std::string Shortened(std::string_view text, size_t limit);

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

 private:
  // The message with text values longer than MAX_VALUE_LENGTH characters shortened (the format string was
  // checked at the call).
  template <class... A>
  static std::string Format(fmt::string_view f, const A&... a) {
    return [f](const auto&... v) {
      return fmt::vformat(f, fmt::make_format_args(v...));
    }(detail::LoggedValue(a)...);
  }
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

template <>
struct fmt::formatter<tulvi::engine::detail::LoggedText> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(const tulvi::engine::detail::LoggedText& value, Context& ctx) const {
    using tulvi::engine::Log;
    if (value.text.size() <= Log::MAX_VALUE_LENGTH)
      return fmt::formatter<std::string_view>::format(value.text, ctx);
    return fmt::formatter<std::string_view>::format(Log::Shortened(value.text, Log::MAX_VALUE_LENGTH), ctx);
  }
};
