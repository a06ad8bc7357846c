/*
 * Spawns the game with its stdout and stderr on one pipe, collects that output until end of file
 * or the deadline, then reaps the child for its exit code and peak memory. Failing to create the
 * pipe or spawn returns the default GameRun, exitCode -1.
 */
#include "tests/e2e/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tulvi::e2e {

using Clock = std::chrono::steady_clock;

std::filesystem::path GameProcess::Binary() {
  return TULVI_GAME_BIN;
}

GameRun GameProcess::Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
  GameRun run;
  int fds[2];
  // Close-on-exec keeps the raw pipe ends out of the child; the dup2 copies made below lose that
  // flag and survive.
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  std::string binary = Binary().string();
  // argv needs writable char pointers, so these copies must outlive the spawn call.
  std::vector<std::string> copies = args;
  std::vector<char*> argv{binary.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, read would never report end of file.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return run;
  }
  // The pipe reaches its end exactly when the program (and anything holding its output) is gone.
  const Clock::time_point deadline = Clock::now() + timeout;
  char buffer[8192];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // An expired wait goes back to the deadline check, which does the killing.
    if (ready == 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // Also runs after a kill, so no zombie remains; a SIGKILL gives exitCode 128 + 9 = 137.
  wait4(pid, &status, 0, &usage);
  run.peakMemoryKb = usage.ru_maxrss;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
  return run;
}

}  // namespace tulvi::e2e
