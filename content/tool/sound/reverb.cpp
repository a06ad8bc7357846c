/*
 * Sends a mono signal through parallel feedback combs, whose sum then passes through all-passes in
 * series, separately for left and right. Both sides get the same input and differ only in the
 * slightly longer delays on the right. Buffers and positions persist between calls, so samples
 * must be fed in order.
 */
#include "content/tool/sound/reverb.h"

namespace tulvi::content {
namespace {

// Tunings of the classic network at 44.1 kHz; the right channel is spread by a few samples.
constexpr int COMB_TUNING[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;

// At 48000 Hz a delay of 1116 becomes 1214 + 1; the added sample keeps a buffer from being empty
// at very low rates.
size_t Scaled(int samples, int sampleRate) {
  return static_cast<size_t>(static_cast<long>(samples) * sampleRate / 44100) + 1;
}

}  // namespace

// Feedback runs from 0.7 to 0.98 for roomSize 0 to 1; it has to stay below 1 or the combs would
// not die away.
Reverb::Reverb(int sampleRate, float roomSize, float damping)
    : _feedback(0.7f + 0.28f * roomSize), _damp(0.4f * damping) {
  for (int t : COMB_TUNING) {
    _combsL.push_back({std::vector<float>(Scaled(t, sampleRate), 0.0f)});
    _combsR.push_back({std::vector<float>(Scaled(t + STEREO_SPREAD, sampleRate), 0.0f)});
  }
  for (int t : ALLPASS_TUNING) {
    _passL.push_back({std::vector<float>(Scaled(t, sampleRate), 0.0f)});
    _passR.push_back({std::vector<float>(Scaled(t + STEREO_SPREAD, sampleRate), 0.0f)});
  }
}

float Reverb::ProcessChannel(std::vector<Comb>& combs, std::vector<AllPass>& passes, float in) {
  float out = 0;
  for (Comb& c : combs) {
    float y = c.buffer[c.pos];
    // A one-pole low-pass inside the loop: highs lose more on each round trip than lows.
    c.store = y * (1 - _damp) + c.store * _damp;
    c.buffer[c.pos] = in + c.store * _feedback;
    if (++c.pos == c.buffer.size()) c.pos = 0;
    out += y;
  }
  for (AllPass& a : passes) {
    float b = a.buffer[a.pos];
    a.buffer[a.pos] = out + b * 0.5f;
    out = b - out;
    if (++a.pos == a.buffer.size()) a.pos = 0;
  }
  return out;
}

void Reverb::Process(float in, float& left, float& right) {
  float x = in * 0.015f;  // the network's fixed input gain
  left += ProcessChannel(_combsL, _passL, x);
  right += ProcessChannel(_combsR, _passR, x);
}

}  // namespace tulvi::content
