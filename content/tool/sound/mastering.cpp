/*
 * Brings a rendered clip to a target loudness below a peak ceiling and tidies its ends or its loop
 * seam. The functions change the interleaved samples in place. Master repeats a cycle of
 * measuring, scaling and limiting, with a separate limiter path for loops. The others are
 * independent steps: removing an offset, trimming and fading, and two ways to use the sound that
 * runs on past a loop's end.
 */
#include "content/tool/sound/mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace tulvi::content {
namespace {

// Mean square per window over all channels together. A shorter last window is divided by its own
// length, so it isn't underrated. The window must not be 0, or the loop would never advance.
std::vector<double> WindowPowers(const Pcm& pcm, size_t window) {
  std::vector<double> powers;
  size_t frames = pcm.Frames();
  for (size_t start = 0; start < frames; start += window) {
    size_t end = std::min(frames, start + window);
    double sum = 0;
    for (size_t i = start * pcm.channels; i < end * pcm.channels; ++i)
      sum += double(pcm.samples[i]) * pcm.samples[i];
    powers.push_back(sum / double((end - start) * pcm.channels));
  }
  return powers;
}

void Scale(Pcm& pcm, double gain) {
  for (float& s : pcm.samples) s = static_cast<float>(s * gain);
}

// Gain per frame that keeps |x| under ceiling: the minimum over a look-ahead window, released smoothly.
void Limit(Pcm& pcm, double ceiling) {
  size_t frames = pcm.Frames();
  // Three milliseconds of look-ahead, and at least one frame: 133 frames at 44100 Hz.
  size_t look = static_cast<size_t>(0.003 * pcm.sampleRate) + 1;
  std::vector<double> need(frames, 1.0);
  for (size_t f = 0; f < frames; ++f) {
    double peak = 0;
    // The loudest channel sets one gain for the whole frame, so the balance between channels
    // stays. A peak of 1.2 under a ceiling of 0.9 needs 0.75.
    for (int c = 0; c < pcm.channels; ++c)
      peak = std::max(peak, double(std::fabs(pcm.samples[f * pcm.channels + c])));
    if (peak > ceiling) need[f] = ceiling / peak;
  }
  // sliding minimum over [f, f + look]
  std::vector<double> target(frames, 1.0);
  // Holds frame indices with the smallest need in front. Walking backwards, a new frame pushes out
  // those that need no less gain than it does, and the front leaves once it is beyond the
  // look-ahead. Each index enters and leaves at most once, so the cost grows linearly.
  std::deque<size_t> window;
  for (size_t i = frames; i-- > 0;) {
    while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
    window.push_back(i);
    while (window.front() > i + look) window.pop_front();
    target[i] = need[window.front()];
  }
  // a moving average over the look-ahead keeps every peak under the ceiling with smooth ramps;
  // the gain then recovers over 60 ms
  double release = 1.0 - std::exp(-1.0 / (0.06 * pcm.sampleRate));
  double sum = 0, g = 1.0;
  for (size_t f = 0; f < frames; ++f) {
    // The average covers the last look targets, and the window of each of them includes frame f.
    // None exceeds need[f], so the average doesn't either. Near the start it divides by the f + 1
    // values it has.
    sum += target[f];
    if (f >= look) sum -= target[f - look];
    double avg = sum / double(std::min(f + 1, look));
    // Falls at once but rises gradually, so g stays at or below the average.
    g = avg < g ? avg : g + (avg - g) * release;
    for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= static_cast<float>(g);
  }
}

// The loop three times over, limited, and its middle kept: the gain at the seam carries on from the end
// into the start, and a peak at the start is seen coming at the end.
void LimitLoop(Pcm& pcm, double ceiling) {
  // The limiter works on a copy, since pcm is the source of all three rounds and is overwritten
  // only at the end.
  Pcm round = pcm;
  round.samples.reserve(pcm.samples.size() * 3);
  for (int k = 0; k < 2; ++k) round.samples.insert(round.samples.end(), pcm.samples.begin(), pcm.samples.end());
  Limit(round, ceiling);
  const auto middle = round.samples.begin() + static_cast<std::ptrdiff_t>(pcm.samples.size());
  std::copy(middle, middle + static_cast<std::ptrdiff_t>(pcm.samples.size()), pcm.samples.begin());
}

}  // namespace

double PeakAbs(const Pcm& pcm) {
  double peak = 0;
  for (float s : pcm.samples) peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

// Loudness over 50 ms windows, leaving out the quiet ones so that pauses don't pull it down.
// Powers 0.01, 0.01 and 0.00001 give -20 dB, because the third is under the limit of 0.0001.
// Silent or empty input gives -120, which Master recognises.
double ActiveRmsDb(const Pcm& pcm) {
  auto powers = WindowPowers(pcm, std::max<size_t>(1, static_cast<size_t>(0.05 * pcm.sampleRate)));
  double loudest = 0;
  for (double p : powers) loudest = std::max(loudest, p);
  if (loudest <= 1e-12) return -120.0;
  double sum = 0;
  int count = 0;
  for (double p : powers) {
    if (p >= loudest * 0.01) {  // within 20 dB
      sum += p;
      ++count;
    }
  }
  return 10.0 * std::log10(sum / count);
}

void Master(Pcm& pcm, const MasterSpec& spec) {
  // Limiting lowers the measured loudness a little, so one-shots are measured and brought up again.
  for (int pass = 0; pass < 8; ++pass) {
    double now = ActiveRmsDb(pcm);
    if (now <= -119.0) return;
    // Skipped in the first pass, so a clip already at its target still has its peak checked
    // against the ceiling.
    if (pass > 0 && std::fabs(now - spec.targetDb) < 0.05) return;
    double gain = std::pow(10.0, (spec.targetDb - now) / 20.0);
    // The peak is worked out before scaling; if it fits, the limiter is left out and the next pass
    // measures again. After the eighth pass the ceiling has priority, even if the loudness is
    // still short of the target.
    double peak = PeakAbs(pcm) * gain;
    Scale(pcm, gain);
    if (peak <= spec.ceiling) continue;
    if (spec.loop)
      LimitLoop(pcm, spec.ceiling);
    else
      Limit(pcm, spec.ceiling);
  }
}

// Subtracts each channel's own mean.
void RemoveDc(Pcm& pcm) {
  size_t frames = pcm.Frames();
  if (frames == 0) return;
  for (int c = 0; c < pcm.channels; ++c) {
    double mean = 0;
    for (size_t f = 0; f < frames; ++f) mean += pcm.samples[f * pcm.channels + c];
    mean /= frames;
    for (size_t f = 0; f < frames; ++f) pcm.samples[f * pcm.channels + c] -= static_cast<float>(mean);
  }
}

void TrimAndFade(Pcm& pcm, double thresholdDb, double fadeInSeconds, double fadeSeconds) {
  // The threshold is relative to the clip's peak: -60 dB with a peak of 0.5 means 0.0005. The tiny
  // floor keeps it above zero for silence.
  double threshold = std::pow(10.0, thresholdDb / 20.0) * std::max(PeakAbs(pcm), 1e-9);
  size_t frames = pcm.Frames();
  size_t first = frames, last = 0;
  for (size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < pcm.channels; ++c) {
      if (std::fabs(pcm.samples[f * pcm.channels + c]) > threshold) {
        first = std::min(first, f);
        last = f;
      }
    }
  }
  // leading silence goes too (a spoken name starts when the child taps), keeping a few milliseconds
  auto lead = static_cast<size_t>(0.005 * pcm.sampleRate);
  // With sound first at frame 1000 and 44100 Hz, 220 frames are kept and 780 go. If nothing passed
  // the threshold, first is still frames and the start is left alone.
  size_t from = first == frames ? 0 : first - std::min(first, lead);
  if (from > 0) {
    pcm.samples.erase(pcm.samples.begin(),
                      pcm.samples.begin() + static_cast<std::ptrdiff_t>(from * pcm.channels));
    frames -= from;
    last -= from;
  }
  auto fadeOut = static_cast<size_t>(fadeSeconds * pcm.sampleRate);
  // Keeps a fade's length after the last loud frame, so the fade falls on the quiet tail. It
  // reaches into the sound only when the clip ends sooner.
  size_t keep = std::min(frames, last + fadeOut + 1);
  pcm.samples.resize(keep * pcm.channels);
  fadeOut = std::min(fadeOut, keep);
  for (size_t i = 0; i < fadeOut; ++i) {
    double g = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(fadeOut));  // 0 at the last frame
    size_t f = keep - 1 - i;
    for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= static_cast<float>(g);
  }
  auto fadeIn = std::min(keep, static_cast<size_t>(fadeInSeconds * pcm.sampleRate));
  for (size_t f = 0; f < fadeIn; ++f) {
    double g = double(f) / double(fadeIn);
    for (int c = 0; c < pcm.channels; ++c) pcm.samples[f * pcm.channels + c] *= static_cast<float>(g);
  }
}

// Adds what rings on past the loop to its beginning. The modulo wraps long tails repeatedly: with
// a loop of 1000, frame 2300 lands on 300. A shorter clip isn't padded, and loopFrames must not be
// 0 when there are frames.
void FoldTail(Pcm& pcm, size_t loopFrames) {
  size_t frames = pcm.Frames();
  size_t ch = pcm.channels;
  for (size_t f = loopFrames; f < frames; ++f)
    for (size_t c = 0; c < ch; ++c)
      pcm.samples[((f - loopFrames) % loopFrames) * ch + c] += pcm.samples[f * ch + c];
  pcm.samples.resize(std::min(frames, loopFrames) * ch);
}

void CrossfadeLoop(Pcm& pcm, size_t loopFrames, size_t fadeFrames) {
  size_t ch = pcm.channels;
  // The fade can't exceed the loop or the frames available after it; the inner min keeps the
  // unsigned subtraction from wrapping.
  fadeFrames = std::min({fadeFrames, loopFrames, pcm.Frames() - std::min(pcm.Frames(), loopFrames)});
  for (size_t f = 0; f < fadeFrames; ++f) {
    double x = (f + 0.5) / fadeFrames;
    // The squares of both gains add up to 1, which holds the power steady for unrelated signals.
    // The head opens almost wholly as the frame that follows the loop's end, so the seam runs on.
    double in = std::sin(0.5 * std::numbers::pi * x), out = std::cos(0.5 * std::numbers::pi * x);
    for (size_t c = 0; c < ch; ++c) {
      float& head = pcm.samples[f * ch + c];
      head = static_cast<float>(head * in + pcm.samples[(loopFrames + f) * ch + c] * out);
    }
  }
  pcm.samples.resize(std::min(pcm.Frames(), loopFrames) * ch);
}

}  // namespace tulvi::content
