#pragma once
// Opening web addresses in the desktop's browser. Only http and https addresses are opened, and the address
// goes to the opener as one program argument, never through a shell, so no text of an address can become a
// command. The launcher is injectable so that tests never open a browser.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::game::native {

class IBrowserLauncher {
 public:
  virtual ~IBrowserLauncher() = default;
  // Starts the browser on a checked address; false (logged) when it could not be started.
  virtual bool Open(const std::string& url) = 0;
};

// Runs `xdg-open <url>` with posix_spawn (searched on PATH) and reaps it in the background.
class XdgOpenLauncher final : public IBrowserLauncher {
 public:
  explicit XdgOpenLauncher(std::string program = "xdg-open") : _program(std::move(program)) {}
  bool Open(const std::string& url) override;
  // As Open, but waits for the opener and gives its exit status (nullopt when it could not be started).
  std::optional<int> OpenAndWait(const std::string& url);

 private:
  // The opener's process id, or -1 (logged) when it could not be started.
  int Spawn(const std::string& url);

  std::string _program;
};

// Remembers the addresses instead of opening them (tests, headless runs).
class RecordingBrowserLauncher final : public IBrowserLauncher {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class WebAddress {
 public:
  // True for an address with the scheme http or https (any case), something after "://" and no spaces or
  // control characters.
  static bool IsBrowsable(std::string_view url);
};

}  // namespace tulvi::game::native
