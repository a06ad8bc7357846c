/*
 * Turns one line of text into filtered mono samples with the help of a separate program. Speak
 * passes the voice settings as arguments, then reads status, sample rate, sample count and 16-bit
 * samples from a pipe, in that order. A good reply is resampled through Cubic and filtered; a
 * failed one becomes an error text and nullopt.
 */
#include "content/tool/sound/speech.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/tool/sound/filters.h"

extern char** environ;

namespace tulvi::content {
namespace {

constexpr int OUTPUT_RATE = 44100;

// The helper's reply begins with one of these as four bytes, so the numbers must match on both
// sides. Speak uses -1 for a broken reply.
enum ESpeakStatus : int32_t { SPOKEN = 0, NO_ENGINE = 1, NO_VOICE = 2, NOT_SPOKEN = 3 };

// A pipe may deliver less than asked, so this loops until size bytes are in. End of file and read
// errors both give false.
bool ReadAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Catmull-Rom interpolation at fractional position x.
float Cubic(const std::vector<float>& s, double x) {
  auto i = static_cast<long>(std::floor(x));
  double f = x - i;
  auto at = [&](long k) { return k < 0 || k >= static_cast<long>(s.size()) ? 0.0 : double(s[k]); };
  double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  return static_cast<float>(
      p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0))));
}

}  // namespace

std::optional<Pcm> Speak(const std::string& text, const VoiceSpec& voice, std::string& error) {
  // espeak-ng carries state (wave phase, pitch flutter, noise) from one line to the next and cannot be
  // restarted, so each line is spoken by a fresh engine in the small helper program tulvi-speak: a clip is
  // then the same whichever lines were spoken before it.
  std::string name = voice.variant.empty() ? voice.language : voice.language + "+" + voice.variant;
  double shift = std::clamp(voice.shift, 1.0, 2.0);
  // Resampling by shift speeds the speech up again, so a slower rate is requested: 160 at shift
  // 1.25 gives 128. Where the clamp applies, the heard speed changes: 100 at shift 2 requests 80,
  // not 50.
  int rate = std::clamp(static_cast<int>(std::lround(voice.rate / shift)), 80, 450);
  std::vector<short> raw;
  int32_t status = -1, inputRate = 0;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = "cannot start " + std::string(TULVI_SPEAK_HELPER) + " (no pipe)";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string words = std::to_string(rate), pitch = std::to_string(std::clamp(voice.pitch, 0, 100)),
              range = std::to_string(std::clamp(voice.range, 0, 100));
  std::string helper = TULVI_SPEAK_HELPER, line = text;
  char* args[] = {helper.data(), name.data(), words.data(), pitch.data(), range.data(), line.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this write end left open, ReadAll would never see end of file if the helper died early.
  close(fds[1]);
  int64_t count = 0;
  bool got = spawned == 0 && ReadAll(fds[0], &status, sizeof status) &&
             ReadAll(fds[0], &inputRate, sizeof inputRate) && ReadAll(fds[0], &count, sizeof count) &&
             count >= 0 && count < (int64_t(1) << 28);
  if (got) {
    raw.resize(static_cast<size_t>(count));
    got = ReadAll(fds[0], raw.data(), raw.size() * sizeof(short));
  }
  // Closed before waiting, so a helper that is still writing gets a broken pipe instead of
  // blocking forever.
  close(fds[0]);
  if (spawned == 0) waitpid(pid, nullptr, 0);
  if (spawned != 0) {
    error = "cannot start " + helper;
    return std::nullopt;
  }
  // The status may already say SPOKEN when the samples break off, so it is overwritten.
  if (!got) status = -1;
  switch (status) {
    case SPOKEN:
      break;
    case NO_ENGINE:
      error = "espeak-ng could not start (is espeak-ng-data installed?)";
      return std::nullopt;
    case NO_VOICE:
      error = "espeak-ng has no voice \"" + name + "\"";
      return std::nullopt;
    case NOT_SPOKEN:
      error = "espeak-ng could not speak \"" + text + "\"";
      return std::nullopt;
    default:
      error = "the espeak-ng process failed";
      return std::nullopt;
  }
  if (raw.empty()) {
    error = "espeak-ng produced no sound for \"" + text + "\"";
    return std::nullopt;
  }
  std::vector<float> in(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) in[i] = raw[i] / 32768.0f;
  // Input samples per output sample: shift 1.25 and inputRate 22050 give 0.625, so 22050 samples
  // become 35280 frames, 0.8 s instead of 1 s.
  double step = shift * inputRate / OUTPUT_RATE;
  auto frames = static_cast<size_t>(in.size() / step);
  Pcm pcm;
  pcm.sampleRate = OUTPUT_RATE;
  pcm.channels = 1;
  pcm.samples.resize(frames);
  // keep the voice warm: no rumble, no hiss above what a child's voice carries
  Biquad lowCut, highCut;
  lowCut.Set(EFilter::HighPass, 90.0, 0.707, OUTPUT_RATE);
  highCut.Set(EFilter::LowPass, 9000.0, 0.707, OUTPUT_RATE);
  for (size_t i = 0; i < frames; ++i) pcm.samples[i] = highCut.Process(lowCut.Process(Cubic(in, i * step)));
  return pcm;
}

}  // namespace tulvi::content
