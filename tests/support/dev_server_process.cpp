/*
 * Runs the server binary as a child process for the tests, either as a long-lived server or as a
 * single command run to its end. Spawn puts the child's stdout on a pipe and its stderr into a
 * temporary file. StartOrNull reads the pipe up to the address line and takes the port from it,
 * while Run collects the output until the child closes it. End of file on that pipe is also how
 * WaitForExit notices the end, after which waitpid collects the status. The exit code is then
 * remembered, and later calls answer from it instead of touching the process id again.
 */
#include "tests/support/dev_server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

extern char** environ;

namespace tulvi::devserver::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Follows the shell's convention for a process ended by a signal: SIGKILL, number 9, gives 137.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

enum class ERead { Data, End, TimedOut };

// Reads what is available within the time left.
ERead ReadSome(int fd, std::string& into, Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // poll takes a negative timeout as no limit at all, so a deadline already passed must never
  // reach it.
  if (left <= 0) return ERead::TimedOut;
  pollfd p{fd, POLLIN, 0};
  int ready = poll(&p, 1, static_cast<int>(left));
  // An interrupted call counts as data although nothing was appended. The callers loop on Data, so
  // they simply try again with the time that is left.
  if (ready < 0 && errno == EINTR) return ERead::Data;
  if (ready <= 0) return ERead::TimedOut;
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof(buffer));
  if (n < 0 && errno == EINTR) return ERead::Data;
  if (n <= 0) return ERead::End;
  into.append(buffer, static_cast<size_t>(n));
  return ERead::Data;
}

// Accepts "--port" and "--port=0" but not a longer name such as "--port-file", because the equals
// sign belongs to the prefix.
bool HasOption(const std::vector<std::string>& args, const std::string& name) {
  return std::any_of(args.begin(), args.end(),
                     [&](const std::string& a) { return a == name || a.starts_with(name + "="); });
}

// Spawns the binary with stdout on a pipe and stderr into a file.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& errFile, int& outRead) {
  int pipeFds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the spawned program. The dup2 action
  // below gives the child a stdout without that flag.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  std::string binary = DevServerProcess::Binary().string();
  std::vector<char*> argv;
  argv.push_back(binary.data());
  // The argument array needs writable characters, hence the copies. Pointers are taken only once
  // the vector is complete, and it must live until posix_spawn has returned.
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  // A file never fills up and blocks the child as an unread pipe would, and it can be read while
  // the server runs or after it has ended.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end, or the pipe would never reach end of file and waiting
  // for the exit would run into its deadline.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return -1;
  }
  // From here on the caller owns the read end and has to close it.
  outRead = pipeFds[0];
  return pid;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tulvi-devserver-test-XXXXXX").string();
  // mkdtemp replaces the X's in place. If it fails, the path stays empty and the destructor
  // removes nothing.
  if (mkdtemp(pattern.data())) _path = pattern;
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed deletion without throwing out of the
  // destructor.
  std::error_code ec;
  if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& text) const {
  std::filesystem::path file = _path / name;
  // The name may contain folders of its own, which are made here.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file;
}

std::filesystem::path DevServerProcess::Binary() {
  // The environment variable takes precedence over the path compiled in.
  if (const char* build = std::getenv("TULVI_BUILD_DIR"))
    return std::filesystem::path(build) / "bin/tulvi-devserver";
  return TULVI_DEVSERVER_BIN;
}

std::unique_ptr<DevServerProcess> DevServerProcess::StartOrNull(std::vector<std::string> args,
                                                                std::string* error) {
  // Port 0 lets the system pick a free one, so servers started side by side do not collide.
  if (!HasOption(args, "--port")) args.insert(args.begin(), {"--port", "0"});
  // The two limits make a server end by itself even if the test process dies without stopping it.
  if (!HasOption(args, "--max-requests"))
    args.insert(args.end(), {"--max-requests", std::to_string(MAX_REQUESTS)});
  if (!HasOption(args, "--max-seconds"))
    args.insert(args.end(), {"--max-seconds", std::to_string(MAX_SECONDS)});
  // The object owns the child from the moment it is spawned, so the early returns below also stop
  // it and delete its stderr file.
  std::unique_ptr<DevServerProcess> process(new DevServerProcess());
  char errPattern[] = "/tmp/tulvi-devserver-stderr-XXXXXX";
  int errFd = mkstemp(errPattern);
  // Only the unique name is needed; Spawn opens the file again for the child.
  if (errFd >= 0) close(errFd);
  process->_errFile = errPattern;
  process->_pid = Spawn(args, process->_errFile, process->_out);
  if (process->_pid < 0) {
    if (error) *error = "cannot start " + Binary().string() + ": " + std::strerror(errno);
    return nullptr;
  }
  std::string out;
  auto deadline = Clock::now() + std::chrono::seconds(20);
  // The line may arrive in pieces, so reading goes on until a newline is there. A child that exits
  // early gives End and is reported without waiting out the 20 seconds.
  while (out.find('\n') == std::string::npos && ReadSome(process->_out, out, deadline) == ERead::Data) {
  }
  size_t newline = out.find('\n');
  std::smatch match;
  std::string line = out.substr(0, newline);
  static const std::regex LISTENING(R"(listening on http://127\.0\.0\.1:(\d+))");
  if (newline == std::string::npos || !std::regex_match(line, match, LISTENING)) {
    if (error) *error = "no address line (got \"" + out + "\"); stderr: " + process->Stderr();
    return nullptr;
  }
  process->_firstLine = line;
  process->_port = std::stoi(match[1].str());
  return process;
}

ProcessResult DevServerProcess::Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
  ProcessResult result;
  char errPattern[] = "/tmp/tulvi-devserver-stderr-XXXXXX";
  int errFd = mkstemp(errPattern);
  if (errFd >= 0) close(errFd);
  int out = -1;
  pid_t pid = Spawn(args, errPattern, out);
  if (pid < 0) return result;
  auto deadline = Clock::now() + timeout;
  ERead read;
  // The output is drained before waitpid, as a child with more to say than the pipe holds would
  // otherwise never get to exit.
  while ((read = ReadSome(out, result.out, deadline)) == ERead::Data) {
  }
  close(out);
  int status = 0;
  // After a timeout the child has to be killed, or the waitpid below could block without limit.
  // Its exit code is then normally 137.
  if (read == ERead::TimedOut) kill(pid, SIGKILL);
  if (waitpid(pid, &status, 0) == pid) result.exitCode = ExitCodeOf(status);
  result.err = ReadFile(errPattern);
  std::filesystem::remove(errPattern);
  return result;
}

DevServerProcess::~DevServerProcess() {
  // Stop yields an optional, so any exit code counts as stopped, even a nonzero one. Only when no
  // exit was seen in time does SIGKILL follow, with a waitpid so that no zombie remains.
  if (!_exitCode && _pid > 0 && !Stop(SIGTERM)) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  if (_out >= 0) close(_out);
  std::error_code ec;
  std::filesystem::remove(_errFile, ec);
}

std::string DevServerProcess::Stderr() const {
  return ReadFile(_errFile);
}

void DevServerProcess::Signal(int signal) {
  // Once the child has been collected, the system may give its id to another process, which must
  // not receive the signal.
  if (!_exitCode) kill(_pid, signal);
}

std::optional<int> DevServerProcess::Stop(int signal, std::chrono::milliseconds timeout) {
  if (_exitCode) return _exitCode;
  kill(_pid, signal);
  return WaitForExit(timeout);
}

std::optional<int> DevServerProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (_exitCode) return _exitCode;
  // Its stdout reaches end of file exactly when it exits; waiting on that needs no polling loop of sleeps.
  auto deadline = Clock::now() + timeout;
  // The rest of stdout is read and dropped, so a child still writing cannot block on a full pipe.
  std::string ignored;
  ERead read;
  while ((read = ReadSome(_out, ignored, deadline)) == ERead::Data) {
  }
  // The child has not been collected at this point, so the caller may wait again or send a
  // stronger signal.
  if (read == ERead::TimedOut) return std::nullopt;
  int status = 0;
  if (waitpid(_pid, &status, 0) != _pid) return std::nullopt;
  _exitCode = ExitCodeOf(status);
  return _exitCode;
}

}  // namespace tulvi::devserver::testing
