/*
 * Turns a JSON tune description into timed notes. ReadTrack checks the description and lays it out
 * as a Track of bars, four to a section; ComposeScore then walks the parts, and the generator for
 * each role reads the Track and appends to a ScorePart. Pitches are handled as scale degrees
 * counted from the key note and become semitones in DegreeSemitone. Random choices come from
 * generators seeded by the track seed plus a text, so the same input gives the same tune. Melody
 * and harmony parts share one melody, composed when the first of them is met.
 */
#include "content/tool/sound/composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "content/tool/sound/note_names.h"
#include "content/tool/sound/random.h"

namespace tulvi::content {
namespace {

using nlohmann::json;

// Thrown by the helpers below and caught in ComposeScore. It does not derive from std::exception,
// so it needs its own catch clause. The anonymous namespace keeps it apart from types of the same
// name in other sources.
struct BadSpec {
  std::string message;
};

// Semitones of the seven major-scale degrees above the key note. Degrees are zero-based here, so
// index 4 is the fifth, 7 semitones up.
constexpr int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};

// Rounds towards minus infinity, where plain C++ division rounds towards zero. FloorDiv(-1, 7) is
// -((1 + 6) / 7) = -1, not 0. The divisor must be positive.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// Stays in 0..b-1 for negative input too, which is what makes it usable as an index: Mod(-3, 7) is
// -3 + 7 = 4.
int Mod(int a, int b) {
  return a - b * FloorDiv(a, b);
}
// Accepts degrees outside 0..6 and moves them by whole octaves. Degree 9 gives 12 + 4 = 16, and
// degree -3 gives -12 + 7 = -5.
int DegreeSemitone(int degree) {
  return 12 * FloorDiv(degree, 7) + MAJOR[Mod(degree, 7)];
}

// Holds no major or minor flag: the quality follows from stacking scale degrees on the root, so
// every chord stays inside the key.
struct Chord {
  int root = 0;  // scale degree 0..6
  bool seventh = false;
};

// Letter case is folded away, so "V" and "v" mean the same chord. A trailing 7 is removed before
// the lookup: "V7" becomes "v" with seventh set and root 4. The remainder has to equal a numeral
// completely, so the order of the table does not matter.
Chord ParseChord(std::string_view text) {
  static constexpr std::string_view NUMERALS[] = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
  static constexpr int ROOTS[] = {6, 2, 5, 3, 1, 4, 0};
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Chord chord;
  if (!lower.empty() && lower.back() == '7') {
    chord.seventh = true;
    lower.pop_back();
  }
  for (size_t i = 0; i < std::size(NUMERALS); ++i) {
    if (lower == NUMERALS[i]) {
      chord.root = ROOTS[i];
      return chord;
    }
  }
  throw BadSpec{"unknown chord \"" + std::string(text) + "\""};
}

struct Bar {
  Chord first, second;  // second = the chord of the second half (the same when the bar has one)
  std::string name;
  // The halfway point belongs to the second chord. With four beats that is beat 2; with three
  // beats it is 1.5, so beat 1 still uses the first chord and beat 2 the second.
  const Chord& At(double beatInBar, int beats) const { return beatInBar < beats / 2.0 ? first : second; }
};

// Compares modulo 7, so the octave is irrelevant. On V (root 4) degree 8 counts: Mod(8 - 4, 7) =
// 4, the chord's fifth.
bool IsChordTone(int degree, const Chord& c) {
  int rel = Mod(degree - c.root, 7);
  return rel == 0 || rel == 2 || rel == 4 || (c.seventh && rel == 6);
}

int NearestChordTone(int from, const Chord& c, int lo, int hi) {
  for (int d = 0; d < 8; ++d) {
    for (int s : {from - d, from + d})
      if (s >= lo && s <= hi && IsChordTone(s, c)) return s;
  }
  return std::clamp(from, lo, hi);
}

// Rhythms in eighth notes; negative values are rests.
using Rhythm = std::vector<int>;
// Each row must fill its bar exactly, counting rests by their absolute value: 8 eighths for four
// beats, 6 for three. Rows are picked by a seeded index, so adding or reordering rows changes
// existing tunes. Every cadence row has at least one sounding note, which the section ending
// relies on.
const std::vector<Rhythm>& Rhythms(int beats, bool cadence) {
  static const std::vector<Rhythm> R4 = {{2, 2, 2, 2}, {2, 2, 4},       {1, 1, 2, 2, 2}, {3, 1, 2, 2},
                                         {2, 1, 1, 4}, {2, 2, 1, 1, 2}, {4, 2, 2},       {1, 1, 1, 1, 2, 2},
                                         {3, 1, 4},    {2, 2, 2, 1, 1}, {2, -2, 2, 2},   {1, 1, 2, 4}};
  static const std::vector<Rhythm> C4 = {{4, 4}, {2, 2, 4}, {6, -2}, {2, 6}};
  static const std::vector<Rhythm> R3 = {{2, 2, 2}, {4, 2}, {3, 1, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}, {2, 4}};
  static const std::vector<Rhythm> C3 = {{6}, {4, 2}, {2, 4}, {4, -2}};
  if (beats == 3) return cadence ? C3 : R3;
  return cadence ? C4 : R4;
}

// Keeps the scale degree beside the finished pitch so that a harmony part can later move by scale
// steps, and the section so that parts can leave some sections out.
struct MelodyNote {
  ScoreNote note;
  int degree;
  int section;
};

// The motifs, endings and variations vectors run in parallel, one entry per section, and bars
// holds exactly four entries for each of them. Section s therefore owns bars 4s to 4s + 3.
struct Track {
  int keyPc = 0;
  int beats = 4;
  double beat = 0.5;  // seconds
  double swing = 0;
  uint64_t seed = 0;
  std::vector<Bar> bars;
  std::vector<std::string> motifs;  // per section
  std::vector<std::string> endings;
  std::vector<int> variations;
  double BarSeconds() const { return beats * beat; }
  // Odd eighths, the off-beats, are delayed by swing times half a beat. With beat = 0.6 and swing
  // = 0.2, eighth 3 of bar 0 moves from 0.9 to 0.96 seconds.
  double EighthTime(int bar, int eighth) const {
    double t = bar * BarSeconds() + eighth * beat / 2;
    if (eighth % 2 == 1) t += swing * beat / 2;
    return t;
  }
};

// Gives each purpose its own random stream, so extra draws in one do not shift the results of
// another.
uint64_t Mix(uint64_t seed, std::string_view text) {
  return HashText(text, seed ^ 0x51ED27A1F00Dull);
}

// Builds the melody as a random walk over scale degrees, one section at a time. Rhythms and target
// heights come from the motif alone, so sections with the same motif sound related; the individual
// steps come from a finer key for each bar.
std::vector<MelodyNote> ComposeMelody(const Track& track, int tonicMidi, double legato) {
  std::vector<MelodyNote> melody;
  constexpr int LO = -3, HI = 9;
  int sections = static_cast<int>(track.motifs.size());
  for (int s = 0; s < sections; ++s) {
    const std::string& motif = track.motifs[s];
    // The seed depends on the motif name and not on the section number, which is what makes a
    // motif recognisable when it returns.
    SynthRandom motifRnd(Mix(track.seed, "motif:" + motif));
    const auto& plain = Rhythms(track.beats, false);
    const auto& cadences = Rhythms(track.beats, true);
    Rhythm rA = plain[motifRnd.Below(static_cast<int>(plain.size()))];
    Rhythm rB = plain[motifRnd.Below(static_cast<int>(plain.size()))];
    // Drawn even when the section has no variation. Skipping it would shift the draws that follow,
    // and a varied section would then lose its cadence rhythm and heights in common with the plain
    // one.
    Rhythm rA2 = plain[motifRnd.Below(static_cast<int>(plain.size()))];
    Rhythm rC = cadences[motifRnd.Below(static_cast<int>(cadences.size()))];
    int base = 2 + motifRnd.Below(3);
    // The height each bar leans towards: start, rise, return, settle. With base 3 the bars aim at
    // 3, then 4 or 5, then 3, then 2.
    int centers[4] = {base, base + 1 + motifRnd.Below(2), base, base - 1};
    const Rhythm* rhythms[4] = {&rA, &rB, track.variations[s] > 0 ? &rA2 : &rA, &rC};
    constexpr int NONE = -100;
    int prev = NONE;  // the melody's last degree, carried from bar to bar inside the section
    for (int b = 0; b < 4; ++b) {
      int barIndex = s * 4 + b;
      const Bar& bar = track.bars[barIndex];
      bool last = b == 3;
      // Everything that may alter this bar's steps goes into the key. Two sections with the same
      // motif, chords and variation thus share their first three bars even if their endings
      // differ, because the ending only enters the key of the fourth.
      std::string barKey =
          motif + ":" + std::to_string(b) + ":" + bar.name + ":" + (last ? track.endings[s] : "");
      if (b == 2 && track.variations[s] > 0) barKey += ":var" + std::to_string(track.variations[s]);
      SynthRandom rnd(Mix(track.seed, barKey));
      int eighth = 0;
      const Rhythm& rhythm = *rhythms[b];
      for (size_t k = 0; k < rhythm.size(); ++k) {
        int len = std::abs(rhythm[k]);
        if (rhythm[k] < 0) {
          // A rest still has to advance the position, or the notes after it would sound early.
          eighth += len;
          continue;
        }
        const Chord& chord = bar.At(eighth / 2.0, track.beats);
        // Strong positions are beats 0 and 2 in four-beat bars and only beat 0 in three-beat bars,
        // since a three-beat bar has just eighths 0 to 5.
        bool strong = eighth % (track.beats == 3 ? 6 : 4) == 0;
        bool held = len >= 3;  // long notes are heard against the chord, so they belong to it
        // Looks for later sounding notes rather than for the last row entry, so in {6, -2} the 6
        // is the closing note although a rest follows it.
        bool finalNote =
            last && std::none_of(rhythm.begin() + k + 1, rhythm.end(), [](int r) { return r > 0; });
        int from = prev == NONE ? centers[b] : prev;
        int degree;
        if (finalNote && track.endings[s] == "full") {
          // Ends on the key note, low or an octave up, whichever is nearer: from 3 it goes to 0
          // (distance 3 against 4), from 4 to 7.
          degree = std::abs(from - 0) <= std::abs(from - 7) ? 0 : 7;
        } else if (finalNote && (track.endings[s] == "half" || track.endings[s] == "open")) {
          // All four are tones of the V chord, which leaves the phrase unresolved. The comparison
          // is strict, so on a tie the earlier entry stays: from 5, both 4 and 6 are one step away
          // and 4 is kept.
          int options[] = {4, 1, -3, 6};
          degree = options[0];
          for (int o : options)
            if (std::abs(o - from) < std::abs(degree - from)) degree = o;
        } else if (prev == NONE) {
          degree = NearestChordTone(centers[b] + rnd.Below(3) - 1, chord, LO, HI);
        } else {
          // More than one degree away from the bar's centre the walk is pulled back towards it;
          // within that band the direction is a coin toss. With prev = 6 and a centre of 3 it must
          // go down, and r = 0.7 makes the step 2, giving 4.
          int dir = prev < centers[b] - 1 ? 1 : prev > centers[b] + 1 ? -1 : (rnd.Chance(0.5) ? 1 : -1);
          double r = rnd.Unit();
          int step = r < 0.6 ? 1 : r < 0.85 ? 2 : 0;
          degree = std::clamp(prev + dir * step, LO, HI);
          // Weak short notes may be passing tones; notes on strong positions and long ones are
          // moved onto the chord.
          if (strong || held) degree = NearestChordTone(degree, chord, LO, HI);
        }
        float vel = static_cast<float>((strong ? 0.85 : 0.7) + 0.08 * rnd.Signed());
        double t = track.EighthTime(barIndex, eighth);
        double length = len * track.beat / 2 * legato;
        melody.push_back({{t, double(tonicMidi + DegreeSemitone(degree)), length, vel}, degree, s});
        prev = degree;
        eighth += len;
      }
    }
  }
  return melody;
}

// Without a "sections" list the part plays throughout. The indices are zero-based, and one that
// matches no section simply has no effect.
std::vector<int> SectionsOf(const json& part, int sections) {
  std::vector<int> list;
  if (part.contains("sections")) {
    for (const json& s : part.at("sections")) list.push_back(s.get<int>());
  } else {
    for (int s = 0; s < sections; ++s) list.push_back(s);
  }
  return list;
}

bool Plays(const std::vector<int>& sections, int barIndex) {
  return std::find(sections.begin(), sections.end(), barIndex / 4) != sections.end();
}

// Chord tones as MIDI notes inside [lo, lo + 12).
std::vector<int> Voicing(const Track& track, const Chord& chord, int lo) {
  // Folding every tone into one octave keeps successive chords close together instead of jumping
  // with their roots. V in C with lo = 58 has pitch classes 7, 11 and 2, which land on 67, 59 and
  // 62 and sort to 59, 62, 67.
  std::vector<int> notes;
  int count = chord.seventh ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    int pc = Mod(track.keyPc + DegreeSemitone(chord.root + 2 * i), 12);
    int midi = lo + Mod(pc - lo, 12);
    notes.push_back(midi);
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Semitones from a chord's root to the scale degree `steps` above it (2: its third, 4: its fifth).
int Above(const Chord& chord, int steps) {
  // Subtracting two scale positions lets the interval follow the key: the third above V is 11 - 7
  // = 4 semitones, above ii it is 5 - 2 = 3. Negative steps work as well.
  return DegreeSemitone(chord.root + steps) - DegreeSemitone(chord.root);
}

int BassRoot(const Track& track, const Chord& chord) {
  // Keys from pitch class 6 upwards start an octave lower, which keeps the tonic between 30 and
  // 41: pitch class 5 gives 41, 6 gives 30.
  int tonic = 36 + track.keyPc - (track.keyPc >= 6 ? 12 : 0);
  return tonic + DegreeSemitone(chord.root);
}

void Bass(const Track& track, const json& part, ScorePart& out) {
  std::string pattern = part.value("pattern", std::string("root-fifth"));
  auto sections = SectionsOf(part, static_cast<int>(track.motifs.size()));
  double b = track.beat;
  for (size_t i = 0; i < track.bars.size(); ++i) {
    if (!Plays(sections, static_cast<int>(i))) continue;
    const Bar& bar = track.bars[i];
    double t0 = i * track.BarSeconds();
    // Root and fifth are looked up by beat, so in a bar with two chords the notes of the second
    // half follow the second chord.
    auto root = [&](double beat) { return BassRoot(track, bar.At(beat, track.beats)); };
    auto fifth = [&](double beat) { return root(beat) + Above(bar.At(beat, track.beats), 4); };
    auto add = [&](double beat, int midi, double beats, float vel) {
      out.notes.push_back({t0 + beat * b, double(midi), beats * b * 0.9, vel});
    };
    if (pattern == "whole") {
      add(0, root(0), track.beats, 0.8f);
    } else if (track.beats == 3) {
      // Three-beat bars have one shared figure, the root on the first beat; "bounce" adds the
      // fifth on the last.
      add(0, root(0), 1, 0.85f);
      if (pattern == "bounce") add(2, fifth(2), 1, 0.6f);
    } else if (pattern == "bounce") {
      add(0, root(0), 1, 0.85f);
      add(1.5, root(1.5) + 12, 0.5, 0.55f);
      add(2, fifth(2), 1, 0.7f);
      add(3.5, root(3.5) + 12, 0.5, 0.55f);
    } else if (pattern == "walk") {
      int r = root(0);
      // The last bar leads into bar 0 because the tune loops.
      const Chord& nextChord = i + 1 < track.bars.size() ? track.bars[i + 1].first : track.bars[0].first;
      int next = BassRoot(track, nextChord);
      add(0, r, 1, 0.85f);
      add(1, r + Above(bar.first, 2), 1, 0.65f);
      add(2, fifth(2), 1, 0.7f);
      // a scale step leading into the next bar's root
      add(3, next + (next > r ? Above(nextChord, -1) : Above(nextChord, 1)), 1, 0.6f);
    } else if (pattern == "root-fifth") {
      add(0, root(0), 1.5, 0.85f);
      add(2, fifth(2), 1.5, 0.7f);
    } else {
      throw BadSpec{"unknown bass pattern \"" + pattern + "\""};
    }
  }
}

void Chords(const Track& track, const json& part, ScorePart& out) {
  std::string pattern = part.value("pattern", std::string("whole"));
  int lo = part.value("low", 58);
  auto sections = SectionsOf(part, static_cast<int>(track.motifs.size()));
  double b = track.beat;
  for (size_t i = 0; i < track.bars.size(); ++i) {
    if (!Plays(sections, static_cast<int>(i))) continue;
    const Bar& bar = track.bars[i];
    double t0 = i * track.BarSeconds();
    auto stab = [&](double beat, double beats, float vel) {
      for (int m : Voicing(track, bar.At(beat, track.beats), lo))
        out.notes.push_back({t0 + beat * b + (std::fmod(beat, 1.0) > 0 ? track.swing * b / 2 : 0), double(m),
                             beats * b, vel});
    };
    if (pattern == "whole") {
      // Asks the written name and not the chords, so a bar spelled with a slash is struck twice
      // even if both halves are the same chord.
      if (bar.name.find('/') != std::string::npos) {
        stab(0, track.beats / 2.0, 0.6f);
        stab(track.beats / 2.0, track.beats / 2.0, 0.6f);
      } else {
        stab(0, track.beats, 0.6f);
      }
    } else if (pattern == "offbeat") {
      for (int k = 0; k < track.beats; ++k) stab(k + 0.5, 0.35, 0.5f);
    } else if (pattern == "waltz" || pattern == "beats") {
      // Leaves the first beat to the bass: beats 1 and 3 of four, or 1 and 2 of three.
      for (int k = 1; k < track.beats; k += (track.beats == 4 ? 2 : 1)) stab(k, 0.6, 0.5f);
    } else {
      throw BadSpec{"unknown chord pattern \"" + pattern + "\""};
    }
  }
}

void Arp(const Track& track, const json& part, ScorePart& out) {
  std::string pattern = part.value("pattern", std::string("up"));
  int lo = part.value("low", 64);
  int perBeat = part.value("perBeat", 2);
  auto sections = SectionsOf(part, static_cast<int>(track.motifs.size()));
  std::vector<int> order;
  if (pattern == "up")
    order = {0, 1, 2, 3};
  else if (pattern == "updown")
    order = {0, 1, 2, 3, 2, 1};
  else if (pattern == "broken")
    order = {0, 2, 1, 2, 3, 2, 1, 2};
  else
    throw BadSpec{"unknown arpeggio pattern \"" + pattern + "\""};
  double step = track.beat / perBeat;
  for (size_t i = 0; i < track.bars.size(); ++i) {
    if (!Plays(sections, static_cast<int>(i))) continue;
    const Bar& bar = track.bars[i];
    int count = track.beats * perBeat;
    for (int k = 0; k < count; ++k) {
      double beat = double(k) / perBeat;
      auto tones = Voicing(track, bar.At(beat, track.beats), lo);
      // Reduces the chord to its three lowest voiced notes and adds the lowest again an octave up,
      // so the order tables can always index 0 to 3. For a seventh chord the highest voiced note
      // drops out.
      tones.resize(3);
      tones.push_back(tones[0] + 12);
      int midi = tones[order[k % order.size()]];
      // Swing applies only at two notes per beat, where odd steps are the off-beat eighths. There
      // step is half a beat, so the delay equals the one in EighthTime and the parts stay
      // together.
      double t = i * track.BarSeconds() + k * step + (k % 2 == 1 && perBeat == 2 ? track.swing * step : 0);
      out.notes.push_back({t, double(midi), step * 0.9, k % perBeat == 0 ? 0.6f : 0.45f});
    }
  }
}

// First lays out one bar of hits on a sixteenth grid, then repeats it for every bar in which the
// part plays.
void Drums(const Track& track, const json& part, ScorePart& out) {
  std::string pattern = part.value("pattern", std::string("light"));
  auto sections = SectionsOf(part, static_cast<int>(track.motifs.size()));
  struct Hit {
    int sixteenth;
    EInstrument instrument;
    float vel;
    double pitch;
  };
  std::vector<Hit> hits;
  int steps = track.beats * 4;
  // Fills the bar at a fixed spacing; hits that fall on a beat take the accent velocity and the
  // others v.
  auto every = [&](int from, int by, EInstrument in, float v, float accent, double pitch = 0) {
    for (int s = from; s < steps; s += by) hits.push_back({s, in, s % 4 == 0 ? accent : v, pitch});
  };
  const double WOOD_HI = 76, WOOD_LO = 69;
  if (pattern == "light") {
    hits = {{0, EInstrument::Kick, 0.7f, 0}, {8, EInstrument::Kick, 0.5f, 0}};
    every(0, 2, EInstrument::Shaker, 0.22f, 0.35f);
    hits.push_back({4, EInstrument::Wood, 0.3f, WOOD_HI});
    hits.push_back({12, EInstrument::Wood, 0.3f, WOOD_LO});
  } else if (pattern == "march") {
    hits = {{0, EInstrument::Kick, 0.75f, 0},
            {8, EInstrument::Kick, 0.6f, 0},
            {4, EInstrument::Clap, 0.4f, 0},
            {12, EInstrument::Clap, 0.4f, 0}};
    every(0, 2, EInstrument::Shaker, 0.2f, 0.3f);
  } else if (pattern == "shuffle") {
    hits = {{0, EInstrument::Kick, 0.7f, 0},
            {10, EInstrument::Kick, 0.5f, 0},
            {4, EInstrument::Clap, 0.32f, 0},
            {12, EInstrument::Clap, 0.32f, 0}};
    for (int s : {0, 3, 4, 7, 8, 11, 12, 15})
      hits.push_back({s, EInstrument::Shaker, s % 4 == 0 ? 0.3f : 0.2f, 0});
  } else if (pattern == "drive") {
    hits = {{0, EInstrument::Kick, 0.75f, 0},
            {6, EInstrument::Kick, 0.45f, 0},
            {8, EInstrument::Kick, 0.65f, 0},
            {4, EInstrument::Clap, 0.38f, 0},
            {12, EInstrument::Clap, 0.38f, 0}};
    every(0, 1, EInstrument::Shaker, 0.13f, 0.26f);
  } else if (pattern == "stomp") {
    every(0, 4, EInstrument::Kick, 0.7f, 0.7f);
    hits.push_back({12, EInstrument::Clap, 0.35f, 0});
    every(2, 4, EInstrument::Shaker, 0.22f, 0.22f);
    hits.push_back({14, EInstrument::Wood, 0.25f, WOOD_LO});
  } else if (pattern == "soft") {
    hits = {{0, EInstrument::Kick, 0.5f, 0}};
    every(0, 2, EInstrument::Shaker, 0.14f, 0.22f);
  } else if (pattern == "waltz") {
    hits = {{0, EInstrument::Kick, 0.65f, 0}};
    for (int s = 4; s < steps; s += 4) hits.push_back({s, EInstrument::Wood, 0.25f, WOOD_HI});
    every(0, 2, EInstrument::Shaker, 0.16f, 0.26f);
  } else {
    throw BadSpec{"unknown drum pattern \"" + pattern + "\""};
  }
  SynthRandom rnd(Mix(track.seed, "drums"));
  double sixteenth = track.beat / 4;
  for (size_t i = 0; i < track.bars.size(); ++i) {
    if (!Plays(sections, static_cast<int>(i))) continue;
    for (const Hit& h : hits) {
      double t = i * track.BarSeconds() + h.sixteenth * sixteenth;
      // Position 2 of each beat is the off-beat eighth, delayed just as in the melody. Odd
      // sixteenths stay where they are.
      if (h.sixteenth % 4 == 2) t += track.swing * track.beat / 2;
      // The generator runs on across bars, so the repeated pattern varies by up to about a tenth
      // in loudness.
      float vel = static_cast<float>(std::clamp(h.vel * (1.0 + 0.1 * rnd.Signed()), 0.0, 1.0));
      out.notes.push_back({t, h.pitch, 0.1, vel});
      // Must be pushed together with the note above, since the two lists are matched by index.
      out.drumKit.push_back(h.instrument);
    }
  }
}

EInstrument PartInstrument(const json& part, const char* fallback) {
  std::string name = part.value("instrument", std::string(fallback));
  auto in = InstrumentByName(name);
  if (!in) throw BadSpec{"unknown instrument \"" + name + "\""};
  return *in;
}

Track ReadTrack(const json& spec, uint64_t seed) {
  Track track;
  track.seed = seed;
  auto key = ParsePitchClass(spec.value("key", std::string("C")));
  if (!key) throw BadSpec{"bad key \"" + spec.value("key", std::string()) + "\""};
  track.keyPc = *key;
  track.beats = spec.value("beats", 4);
  // Checked early because the rhythm tables exist for these two lengths only.
  if (track.beats != 3 && track.beats != 4) throw BadSpec{"\"beats\" must be 3 or 4"};
  double bpm = spec.value("bpm", 100.0);
  if (bpm < 40 || bpm > 220) throw BadSpec{"\"bpm\" must be between 40 and 220"};
  track.beat = 60.0 / bpm;
  track.swing = spec.value("swing", 0.0);
  if (!spec.contains("sections") || spec.at("sections").empty()) throw BadSpec{"a track needs \"sections\""};
  for (const json& section : spec.at("sections")) {
    const json& chords = section.at("chords");
    if (!chords.is_array() || chords.size() != 4) throw BadSpec{"each section has four bars of chords"};
    for (const json& c : chords) {
      std::string name = c.get<std::string>();
      Bar bar;
      bar.name = name;
      auto slash = name.find('/');
      bar.first = ParseChord(name.substr(0, slash));
      bar.second = slash == std::string::npos ? bar.first : ParseChord(name.substr(slash + 1));
      track.bars.push_back(bar);
    }
    track.motifs.push_back(section.value("motif", std::string("a")));
    track.endings.push_back(section.value("ending", std::string("open")));
    track.variations.push_back(section.value("variation", 0));
  }
  return track;
}

}  // namespace

// Returns either a complete score or nullopt with error filled in; notes gathered before a failure
// are discarded. Missing keys read with at() and values of the wrong type arrive as json
// exceptions and are reported the same way.
std::optional<Score> ComposeScore(const json& spec, uint64_t seed, std::string& error) {
  try {
    Track track = ReadTrack(spec, seed);
    Score score;
    score.keyPitchClass = track.keyPc;
    score.bars = static_cast<int>(track.bars.size());
    // Eight four-beat bars at 120 bpm give 8 × 4 × 0.5 = 16 seconds.
    score.loopSeconds = track.bars.size() * track.BarSeconds();
    if (spec.contains("reverb")) {
      score.roomSize = spec.at("reverb").value("room", 0.55);
      score.reverbWet = spec.at("reverb").value("wet", 1.0);
    }
    if (!spec.contains("parts") || !spec.at("parts").is_array()) throw BadSpec{"a track needs \"parts\""};
    std::vector<MelodyNote> melody;
    for (const json& p : spec.at("parts")) {
      ScorePart part;
      part.role = p.value("role", std::string());
      part.gain = p.value("gain", 1.0);
      part.pan = std::clamp(p.value("pan", 0.0), -1.0, 1.0);
      part.reverb = p.value("reverb", 0.2);
      if (part.role == "melody" || part.role == "harmony") {
        part.instrument = PartInstrument(p, "marimba");
        if (melody.empty()) {
          int octave = spec.value("octave", 5);
          // Octave and legato come from the track and not from the part, as the result is reused
          // by later parts. Octave 5 in C gives 12 × 6 + 0 = 72.
          melody = ComposeMelody(track, 12 * (octave + 1) + track.keyPc, spec.value("legato", 0.92));
        }
        auto sections = SectionsOf(p, static_cast<int>(track.motifs.size()));
        int shift = p.value("octaveShift", 0) * 12;
        for (const MelodyNote& m : melody) {
          if (std::find(sections.begin(), sections.end(), m.section) == sections.end()) continue;
          ScoreNote n = m.note;
          if (part.role == "harmony") {
            // Moves down two scale steps, a third inside the key, so the distance varies: degree 2
            // drops 4 semitones to 0, while degree 4 drops 3 to 2.
            n.midi += DegreeSemitone(m.degree - 2) - DegreeSemitone(m.degree);
            n.velocity *= 0.8f;
          }
          n.midi += shift;
          part.notes.push_back(n);
        }
      } else if (part.role == "bass") {
        part.instrument = PartInstrument(p, "bass");
        Bass(track, p, part);
      } else if (part.role == "chords") {
        part.instrument = PartInstrument(p, "pad");
        Chords(track, p, part);
      } else if (part.role == "arp") {
        part.instrument = PartInstrument(p, "musicbox");
        Arp(track, p, part);
      } else if (part.role == "drums") {
        // No instrument is read here because drum hits name their own.
        Drums(track, p, part);
      } else {
        throw BadSpec{"unknown part role \"" + part.role + "\""};
      }
      score.parts.push_back(std::move(part));
    }
    return score;
  } catch (const BadSpec& bad) {
    error = bad.message;
  } catch (const json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace tulvi::content
