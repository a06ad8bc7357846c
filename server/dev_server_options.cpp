/*
 * Turns the argument vector into a DevServerOptions value or a reason for refusal. ParseOrNull
 * walks the arguments once, splitting off inline values, checking numbers with ParseInteger and
 * overwriting the defaults, so a repeated option keeps its last value. The first bad argument ends
 * the parse; rules spanning several options are checked after the loop.
 */
#include "server/dev_server_options.h"

#include <charconv>
#include <string_view>

namespace tulvi::devserver {
namespace {

// Accepts only a complete decimal number inside low..high: "80x" leaves text over, and a value
// beyond int64_t sets ec. out may be written even on refusal, for instance by 70000 against a
// port's 65535.
bool ParseInteger(std::string_view text, int64_t low, int64_t high, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && !text.empty() && out >= low && out <= high;
}

}  // namespace

const char* DevServerOptions::Usage() {
  return "usage: tulvi-devserver --init FILE [--port P] [--db FILE] [--static DIR]\n"
         "                       [--max-requests N] [--max-seconds S] [--request-seconds S]\n"
         "       tulvi-devserver --dump-logs --db FILE\n"
         "  --init FILE         start-up record (JSON), read anew for every request;\n"
         "                      \"{base}\" in its strings becomes this server's address,\n"
         "                      a string \"{now}\" becomes the current Unix time in milliseconds\n"
         "  --port P            loopback port to listen on (default 0: a free port)\n"
         "  --db FILE           SQLite file that records every posted form (default: in memory)\n"
         "  --static DIR        folder served under /static/\n"
         "  --max-requests N    stop after answering N requests (default 0: no limit)\n"
         "  --max-seconds S     stop after S seconds (default 0: no limit)\n"
         "  --request-seconds S a client's time to send a request's headers and body; a slower\n"
         "                      one is cut off (default 5, 1..600)\n"
         "  --dump-logs         print the forms recorded in --db as JSON and exit\n";
}

std::optional<DevServerOptions> DevServerOptions::ParseOrNull(int argc, const char* const* argv,
                                                              std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<DevServerOptions> {
    if (error) *error = reason;
    return std::nullopt;
  };
  DevServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool hasInlineValue = false;
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      // Both "--port=8080" and "--port 8080" work. The split is at the first '=', so "--db=a=b"
      // gives the value "a=b". The value is cut before arg is shortened, because eq indexes the
      // full text.
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--dump-logs") {
      options.dumpLogs = true;
      continue;
    }
    bool known = arg == "--port" || arg == "--init" || arg == "--db" || arg == "--static" ||
                 arg == "--max-requests" || arg == "--max-seconds" || arg == "--request-seconds";
    // Refused before a value is fetched, so a misspelt last option is reported as unknown rather
    // than as lacking a value.
    if (!known) return fail("unknown option " + std::string(arg));
    if (!hasInlineValue) {
      if (i + 1 >= argc) return fail(std::string(arg) + " needs a value");
      value = argv[++i];
    }
    int64_t number = 0;
    if (arg == "--port") {
      if (!ParseInteger(value, 0, 65535, number))
        return fail("--port wants 0..65535, not " + std::string(value));
      options.port = static_cast<int>(number);
    } else if (arg == "--max-requests" || arg == "--max-seconds") {
      if (!ParseInteger(value, 0, INT64_MAX, number))
        return fail(std::string(arg) + " wants a whole number >= 0, not " + std::string(value));
      (arg == "--max-requests" ? options.maxRequests : options.maxSeconds) = number;
    } else if (arg == "--request-seconds") {
      if (!ParseInteger(value, 1, 600, number))
        return fail("--request-seconds wants 1..600, not " + std::string(value));
      options.requestSeconds = number;
    } else if (value.empty()) {
      return fail(std::string(arg) + " needs a value");
    } else if (arg == "--init") {
      options.initFile = std::string(value);
    } else if (arg == "--db") {
      options.dbFile = std::string(value);
    } else {
      // Being last, this branch takes whatever known option has no branch of its own, which is
      // --static. An option added to the list above needs its own branch, or it would overwrite
      // staticDir.
      options.staticDir = std::string(value);
    }
  }
  if (!options.help && !options.dumpLogs && options.initFile.empty()) return fail("--init FILE is required");
  // ":memory:" is also the default, so this catches a missing --db; a fresh in-memory store would
  // have no forms to print.
  if (options.dumpLogs && options.dbFile == ":memory:") return fail("--dump-logs needs --db FILE");
  return options;
}

}  // namespace tulvi::devserver
