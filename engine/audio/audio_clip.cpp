/*
 * Checks that a block of bytes is a sound and measures its length without decoding the samples.
 * FromBytes tries Ogg Vorbis through vorbisfile, which reads the bytes by way of the memory
 * callbacks, and then walks the chunks of a WAV file. Both probes report "not mine" as a negative
 * length.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include <vorbis/vorbisfile.h>

#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

struct MemoryReader {
  const std::vector<uint8_t>* data;
  size_t pos = 0;
};

// Works like fread: copies what is left at most and returns the number of whole items, so 0 marks
// the end. The test on size avoids a division by zero.
size_t ReadCb(void* ptr, size_t size, size_t n, void* src) {
  auto* r = static_cast<MemoryReader*>(src);
  size_t want = size * n;
  size_t left = r->data->size() - r->pos;
  size_t take = std::min(want, left);
  std::memcpy(ptr, r->data->data() + r->pos, take);
  r->pos += take;
  return size ? take / size : 0;
}

// Refuses a target outside the data and leaves pos as it was, which keeps the subtraction in
// ReadCb from going below zero. The end itself is allowed.
int SeekCb(void* src, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                                 : static_cast<ogg_int64_t>(r->data->size());
  ogg_int64_t p = base + offset;
  if (p < 0 || p > static_cast<ogg_int64_t>(r->data->size())) return -1;
  r->pos = static_cast<size_t>(p);
  return 0;
}

long TellCb(void* src) { return static_cast<long>(static_cast<MemoryReader*>(src)->pos); }

// Length of an Ogg Vorbis stream in seconds, or a negative value when it is not one.
double OggLength(const std::vector<uint8_t>& bytes) {
  MemoryReader reader{&bytes};
  OggVorbis_File vf;
  // There is no close callback, because the bytes belong to the caller.
  ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return -1;
  double seconds = ov_time_total(&vf, -1);
  ov_clear(&vf);
  return seconds;
}

// The top byte is widened before the shift, as a value of 128 or more would not fit a signed int
// after moving up 24 bits.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Length of a RIFF WAVE file in seconds, or a negative value when it is not one.
double WavLength(const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
  uint32_t byteRate = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    uint32_t size = Le32(&b[pos + 4]);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && pos + 8 + 16 <= b.size()) {
      byteRate = Le32(&b[pos + 8 + 8]);
      if (Le16(&b[pos + 8]) == 0) return -1;
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // The byte rate comes from the fmt chunk, so that chunk has to precede the data.
      if (byteRate == 0) return -1;
      // A cut-off file counts with the bytes it really has: 176400 announced but 88200 present at
      // 176400 bytes per second gives 0.5 seconds.
      size_t avail = std::min<size_t>(size, b.size() - pos - 8);
      return static_cast<double>(avail) / byteRate;
    }
    pos += 8 + size + (size & 1);
  }
  return -1;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  double seconds = OggLength(bytes);
  if (seconds < 0) seconds = WavLength(bytes);
  if (seconds < 0) {
    Log::Error("not a sound (Ogg Vorbis or WAV expected): {}", name);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->_bytes = std::move(bytes);
  clip->_length = static_cast<float>(seconds);
  return clip;
}

}  // namespace tulvi::engine
