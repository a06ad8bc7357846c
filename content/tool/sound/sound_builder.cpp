/*
 * Turns the clip descriptions of the sound catalogue into encoded files, redoing just those whose
 * key has changed or whose file is gone. BuildSounds reads the jobs and the manifest of earlier
 * keys, then lets a few threads take jobs by index; MakeClipBytes carries one job through
 * RenderClip and EncodeChecked. The threads share the manifest, guarded by a mutex, and three
 * atomic counters. Once they are joined, files of dropped clips are deleted and the manifest is
 * saved for the next run.
 */
#include "content/tool/sound/sound_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "content/tool/sound/composer.h"
#include "content/tool/sound/effect_synth.h"
#include "content/tool/sound/mastering.h"
#include "content/tool/sound/music_renderer.h"
#include "content/tool/sound/ogg_codec.h"
#include "content/tool/sound/random.h"
#include "content/tool/sound/sound_code_hash.h"
#include "content/tool/sound/speech.h"
#include "engine/core/log.h"

namespace tulvi::content {
namespace {

using engine::Log;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int SAMPLE_RATE = 44100;

float Quality(const ClipJob& job) {
  switch (job.kind) {
    case EClipKind::Music:
      return 0.0f;
    case EClipKind::Effect:
      return 0.2f;
    case EClipKind::Speech:
      return 0.1f;
  }
  return 0.1f;
}

// For effects and speech the mere presence of "loop" in the description counts, not its value.
bool IsLoop(const ClipJob& job) {
  return job.kind == EClipKind::Music || job.spec.contains("loop");
}

// What decides a clip's bytes: the synthesizer's code, the seed and the clip's description.
std::string ClipKey(const ClipJob& job, uint32_t seed) {
  // dump() writes object keys in sorted order, so reordering keys in the source file keeps the
  // hash, while a changed value gives a new one and forces a rebuild.
  std::string text = fmt::format("{}|{}|{}|{}", TULVI_SOUND_CODE_HASH, seed, job.path, job.spec.dump());
  return fmt::format("{:016x}", HashText(text));
}

// Writes beside the target and renames at the end, so a write that fails leaves the previous file
// in place. A folder that cannot be created is not reported here but shows up when the stream
// cannot write.
bool WriteFileAtomically(const fs::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// A missing or malformed manifest counts as empty: all clips are then rebuilt, but no stale ones
// can be found.
json ReadManifest(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return json::object();
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  return doc.is_object() ? doc : json::object();
}

// Encodes; when the codec's ringing would push a decoded peak to the limit, lowers the level and tries again.
std::vector<uint8_t> EncodeChecked(Pcm pcm, const ClipJob& job, std::string& error) {
  // The same ceiling RenderClip has mastered to, so the first attempt encodes the clip as it came.
  // For an effect it is 0.30 * 0.9 = 0.27.
  double ceiling = Ceiling(job) * CODEC_ROOM;
  for (int attempt = 0; attempt < 6; ++attempt) {
    auto bytes = EncodeOggVorbis(pcm, Quality(job), ClipSerial(job.path), job.path);
    if (bytes.empty()) {
      error = "the encoder failed";
      return bytes;
    }
    auto decoded = DecodeOggVorbis(bytes);
    if (!decoded) {
      error = "the encoded stream does not decode";
      return {};
    }
    const double limit = Ceiling(job), peak = PeakAbs(*decoded);
    if (peak <= limit) return bytes;
    // The codec overshot: limit again that much lower at the same loudness, or at last turn it down.
    const double gain = limit * 0.96 / peak;
    // With a limit of 0.30 and a decoded peak of 0.32, gain is 0.288 / 0.32 = 0.9, and a ceiling
    // of 0.27 drops to 0.243. Since peak is above limit here, gain is below 0.96 and each retry
    // aims lower.
    if (attempt < 3) {
      ceiling *= gain;
      Master(pcm, {LoudnessTarget(job), ceiling, IsLoop(job)});
    } else {
      for (float& s : pcm.samples) s *= static_cast<float>(gain);
    }
  }
  error = "the encoded clip keeps clipping";
  return {};
}

std::optional<Pcm> RenderSpeech(const ClipJob& job, std::string& error) {
  VoiceSpec voice;
  const json& s = job.spec;
  voice.language = s.value("language", voice.language);
  voice.variant = s.value("variant", voice.variant);
  voice.pitch = s.value("pitch", voice.pitch);
  voice.range = s.value("range", voice.range);
  voice.rate = s.value("rate", voice.rate);
  voice.shift = s.value("shift", voice.shift);
  return Speak(s.value("text", std::string()), voice, error);
}

}  // namespace

uint32_t ClipSerial(const std::string& path) {
  uint64_t h = HashText(path);
  // Folds the upper half of the hash into the lower and clears the top bit, so the serial is
  // non-negative even when read as a signed 32-bit number.
  return static_cast<uint32_t>(h ^ (h >> 32)) & 0x7FFFFFFF;
}

double LoudnessTarget(const ClipJob& job) {
  // A numeric "target" in the description wins over the kind's default; a value of another type is
  // ignored.
  if (job.spec.is_object() && job.spec.contains("target") && job.spec.at("target").is_number())
    return job.spec.at("target").get<double>();
  switch (job.kind) {
    case EClipKind::Music:
      return -24.0;
    case EClipKind::Speech:
      return -21.0;
    case EClipKind::Effect:
      return IsLoop(job) ? -26.0 : -20.0;
  }
  return -18.0;
}

std::optional<Pcm> RenderClip(const ClipJob& job, uint32_t seed, std::string& error) {
  // Mixing the path with the seed gives a clip random numbers that do not depend on its place in
  // the catalogue or on the thread that renders it.
  uint64_t clipSeed = HashText(job.path, 0xCBF29CE484222325ull ^ seed);
  std::optional<Pcm> pcm;
  bool loop = IsLoop(job);
  if (job.kind == EClipKind::Music) {
    auto score = ComposeScore(job.spec, clipSeed, error);
    if (!score) return std::nullopt;
    pcm = RenderScore(*score, SAMPLE_RATE, clipSeed);
  } else if (job.kind == EClipKind::Effect) {
    auto effect = RenderEffect(job.spec, clipSeed, SAMPLE_RATE, error);
    if (!effect) return std::nullopt;
    pcm = std::move(effect->pcm);
  } else {
    pcm = RenderSpeech(job, error);
    if (!pcm) return std::nullopt;
  }
  // NaN compares false with everything, so it has to be caught before the level checks below.
  for (float sample : pcm->samples) {
    if (!std::isfinite(sample)) {
      error = "the synthesizer produced a non-finite sample";
      return std::nullopt;
    }
  }
  if (pcm->Frames() == 0 || ActiveRmsDb(*pcm) < -90.0) {
    error = "the clip came out silent";
    return std::nullopt;
  }
  // Trimming or fading would change a loop's length and break its seam. For the rest, the offset
  // goes first: removed after the fades, it would shift the faded ends away from zero.
  if (!loop) {
    RemoveDc(*pcm);
    TrimAndFade(*pcm, -50.0, 0.003, 0.012);
  }
  MasterSpec master;
  master.targetDb = LoudnessTarget(job);
  master.ceiling = Ceiling(job) * CODEC_ROOM;
  master.loop = loop;
  Master(*pcm, master);
  return pcm;
}

std::vector<uint8_t> MakeClipBytes(const ClipJob& job, uint32_t seed, std::string& error) {
  auto pcm = RenderClip(job, seed, error);
  if (!pcm) return {};
  return EncodeChecked(std::move(*pcm), job, error);
}

bool BuildSounds(const BuildContext& ctx) {
  std::string error;
  auto jobs = ReadSoundCatalogue(ctx.sourceDir / "sound", error);
  if (!jobs) {
    Log::Error("sound: {}", error);
    return false;
  }
  fs::path manifestFile = ctx.workDir / "sound" / "manifest.json";
  json manifest = ReadManifest(manifestFile);
  std::mutex manifestMutex;
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0}, built{0};

  auto work = [&] {
    // next++ hands each index to one thread only. It is also the loop's step, so the continue
    // statements below move on to a new job.
    for (size_t i = next++; i < jobs->size(); i = next++) {
      const ClipJob& job = (*jobs)[i];
      fs::path out = ctx.resourcesDir / (job.path + ".ogg");
      std::string key = ClipKey(job, ctx.seed);
      {
        // The lock covers only the lookup, because other threads may be inserting keys; it is
        // released before the slow rendering starts.
        std::lock_guard lock(manifestMutex);
        std::error_code ec;
        if (manifest.value(job.path, std::string()) == key && fs::exists(out, ec)) continue;
      }
      std::string why;
      std::vector<uint8_t> bytes = MakeClipBytes(job, ctx.seed, why);
      if (bytes.empty() || !WriteFileAtomically(out, bytes, why)) {
        Log::Error("{}: {} (described in {})", job.path, why, job.source.string());
        // The manifest keeps the old key on failure, so the clip is tried again on the next run.
        ++failures;
        continue;
      }
      ++built;
      std::lock_guard lock(manifestMutex);
      manifest[job.path] = key;
    }
  };
  // hardware_concurrency() may return 0 when the number is unknown, hence the lower bound of 1.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();

  // clips no longer described are removed, so nothing stale ships
  std::vector<std::string> stale;
  // Paths are collected first because erasing from the manifest while iterating would invalidate
  // the iterator. Clips that failed are still in jobs, so their earlier files stay.
  for (const auto& item : manifest.items()) {
    const std::string& path = item.key();
    if (std::none_of(jobs->begin(), jobs->end(), [&](const ClipJob& j) { return j.path == path; }))
      stale.push_back(path);
  }
  for (const std::string& path : stale) {
    std::error_code ec;
    fs::remove(ctx.resourcesDir / (path + ".ogg"), ec);
    manifest.erase(path);
    Log::Info("sound: removed {}, which is no longer described", path);
  }

  std::string text = manifest.dump(1);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  std::string why;
  // Saved even when some clips failed, so the finished ones are skipped next time. Losing the
  // manifest costs only a rebuild, hence a warning.
  if (!WriteFileAtomically(manifestFile, bytes, why)) Log::Warning("sound: {}", why);
  Log::Info("sound: {} clips, {} built, {} up to date, {} failed", jobs->size(), built.load(),
            jobs->size() - built.load() - failures.load(), failures.load());
  return failures == 0;
}

}  // namespace tulvi::content
