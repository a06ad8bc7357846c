/*
 * Mixes a score into one stereo buffer that is longer than the loop, then folds the surplus back
 * onto the start. Each part is first rendered into a mono voice, which feeds the left and right
 * channels and one reverb send shared by the parts. Reverb and low cut then run once over the
 * finished mix.
 */
#include "content/tool/sound/music_renderer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/tool/sound/filters.h"
#include "content/tool/sound/mastering.h"
#include "content/tool/sound/random.h"
#include "content/tool/sound/reverb.h"

namespace tulvi::content {
namespace {

constexpr double TAIL_SECONDS = 4.0;  // longer than any ringing note or the room's decay

}  // namespace

Pcm RenderScore(const Score& score, int sampleRate, uint64_t seed) {
  auto loopFrames = static_cast<size_t>(std::llround(score.loopSeconds * sampleRate));
  size_t total = loopFrames + static_cast<size_t>(TAIL_SECONDS * sampleRate);
  std::vector<float> left(total, 0.0f), right(total, 0.0f), send(total, 0.0f);
  SynthRandom rnd(seed);
  for (const ScorePart& part : score.parts) {
    std::vector<float> voice;
    for (size_t i = 0; i < part.notes.size(); ++i) {
      const ScoreNote& n = part.notes[i];
      // A non-empty drumKit is indexed like the notes, so it needs an entry for each of them.
      EInstrument instrument = part.drumKit.empty() ? part.instrument : part.drumKit[i];
      double freq = MidiToHz(n.midi > 0 ? n.midi : 60.0);
      RenderNote(instrument, freq, n.length, n.velocity, sampleRate, rnd, voice,
                 static_cast<size_t>(std::llround(n.time * sampleRate)));
    }
    // Pan 0 gives an angle of pi/4, where cosine and sine are both 0.707; the factor sqrt(2)
    // brings that back to 1, so a centred part plays at its plain gain. Pan -1 gives 1.414 on the
    // left and 0 on the right.
    double angle = (part.pan + 1.0) * std::numbers::pi / 4.0;  // equal-power pan
    double gl = std::cos(angle) * part.gain * std::sqrt(2.0);
    double gr = std::sin(angle) * part.gain * std::sqrt(2.0);
    size_t n = std::min(voice.size(), total);
    for (size_t i = 0; i < n; ++i) {
      left[i] += static_cast<float>(voice[i] * gl);
      right[i] += static_cast<float>(voice[i] * gr);
      send[i] += static_cast<float>(voice[i] * part.gain * part.reverb);
    }
  }
  Reverb room(sampleRate, static_cast<float>(score.roomSize), 0.5f);
  Biquad lowCutL, lowCutR;
  lowCutL.Set(EFilter::HighPass, 30.0, 0.707, sampleRate);
  lowCutR.Set(EFilter::HighPass, 30.0, 0.707, sampleRate);
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  pcm.channels = 2;
  pcm.samples.resize(total * 2);
  for (size_t i = 0; i < total; ++i) {
    float l = 0, r = 0;
    room.Process(send[i], l, r);
    pcm.samples[2 * i] = lowCutL.Process(static_cast<float>(left[i] + score.reverbWet * l));
    pcm.samples[2 * i + 1] = lowCutR.Process(static_cast<float>(right[i] + score.reverbWet * r));
  }
  // Folding comes last so that the tails of the reverb and the filters are carried over too.
  FoldTail(pcm, loopFrames);
  return pcm;
}

}  // namespace tulvi::content
