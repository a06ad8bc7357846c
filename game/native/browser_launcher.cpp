/*
 * Starts an external opener program with the address as its single argument and collects its exit
 * status, either on a detached thread or while the caller waits. The address test is separate and
 * is not applied by the launcher, so callers run it first.
 */
#include "game/native/browser_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace tulvi::game::native {

namespace {
int WaitFor(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait, which is then simply retried. Other errors, and a child that
  // did not exit normally, give -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

int XdgOpenLauncher::Spawn(const std::string& url) {
  std::string program = _program;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted.
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Error("cannot start {} for {}: {}", program, url, std::strerror(error));
    return -1;
  }
  return pid;
}

bool XdgOpenLauncher::Open(const std::string& url) {
  pid_t pid = Spawn(url);
  if (pid < 0) return false;
  // The opener returns quickly; it is reaped off the main thread so that it leaves no zombie behind.
  std::thread([pid] { WaitFor(pid); }).detach();
  return true;
}

std::optional<int> XdgOpenLauncher::OpenAndWait(const std::string& url) {
  pid_t pid = Spawn(url);
  if (pid < 0) return std::nullopt;
  return WaitFor(pid);
}

bool WebAddress::IsBrowsable(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  size_t rest = 0;
  if (startsWithNoCase("https://")) {
    rest = 8;
  } else if (startsWithNoCase("http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest) return false;
  for (char c : url) {
    // Without the cast, bytes from 0x80 up could be negative and be refused as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace tulvi::game::native
