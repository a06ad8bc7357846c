#pragma once
// Level analysis and the last steps every clip goes through: loudness normalisation, peak limiting,
// clean edges, seamless loop points.
#include <cstddef>

#include "content/tool/sound/pcm.h"

namespace tulvi::content {

// Largest absolute sample.
double PeakAbs(const Pcm& pcm);

// Loudness in dBFS: the RMS over the 50 ms windows that lie within 20 dB of the loudest window, so that
// silence and fading tails do not make a short sound read as quiet. -120 for silence.
double ActiveRmsDb(const Pcm& pcm);

struct MasterSpec {
  double targetDb = -16.0;  // loudness aimed at
  double ceiling = 0.84;    // peaks never exceed this (leaves room for the codec's overshoot)
  bool loop = false;        // limited as it plays round, so the seam stays seamless
};

// Scales to the target loudness while a look-ahead limiter holds the peaks under the ceiling; a loop is
// limited as if it had been playing before and went on after.
void Master(Pcm& pcm, const MasterSpec& spec);

// Removes the constant offset (DC) of each channel.
void RemoveDc(Pcm& pcm);

// Cuts the silence before the sound and the tail once it stays below thresholdDb (relative to the peak), then
// fades the first fadeInSeconds and the last fadeSeconds so the clip starts and ends at zero.
void TrimAndFade(Pcm& pcm, double thresholdDb, double fadeInSeconds, double fadeSeconds);

// A render of loopFrames + extra frames becomes a loop of loopFrames: the part past the end is added back
// onto the start, as if the loop had been playing before (ringing notes and reverb carry over the seam).
void FoldTail(Pcm& pcm, size_t loopFrames);

// A render of loopFrames + fadeFrames becomes a loop of loopFrames: its start is cross-faded (equal power)
// with the frames past the end, so the last frame flows into the first.
void CrossfadeLoop(Pcm& pcm, size_t loopFrames, size_t fadeFrames);

}  // namespace tulvi::content
