#pragma once
// Runs the real tulvi-devserver binary for a test: port 0, the address read from its first line, and
// limits on requests and time so that it ends by itself even if the test does not.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tulvi::devserver::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }
  // Writes `text` to the file `name` (folders created); yields its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path _path;
};

struct ProcessResult {
  int exitCode = -1;  // 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

class DevServerProcess {
 public:
  static constexpr int MAX_REQUESTS = 500;
  static constexpr int MAX_SECONDS = 120;

  // Starts the server with `args` (the test's limits are added unless `args` sets them). Nothing, with the
  // reason and the server's stderr in *error, when it does not print its address.
  static std::unique_ptr<DevServerProcess> StartOrNull(std::vector<std::string> args, std::string* error);
  // Runs the binary to its end (for options that do not serve), with a time limit.
  static ProcessResult Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout);
  static std::filesystem::path Binary();

  ~DevServerProcess();
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  const std::string& FirstLine() const { return _firstLine; }
  int Port() const { return _port; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string Stderr() const;

  // Sends the signal and returns at once (SIGSTOP holds every answer back until SIGCONT).
  void Signal(int signal);
  // Sends the signal and waits for the exit code.
  std::optional<int> Stop(int signal, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits for the process to end by itself; nothing when it is still running after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  DevServerProcess() = default;

  pid_t _pid = -1;
  int _out = -1;  // read end of its stdout
  std::filesystem::path _errFile;
  std::string _firstLine;
  int _port = 0;
  std::optional<int> _exitCode;
};

}  // namespace tulvi::devserver::testing
