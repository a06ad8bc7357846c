/*
 * Turns a Pcm into a complete Ogg Vorbis stream in memory and back again. Encoding feeds the
 * samples to libvorbis in chunks, hands the packets that come out to an Ogg stream and appends its
 * pages to one byte vector. Decoding lets vorbisfile pull from such a vector through callbacks
 * that share a MemoryReader, whose position stays between zero and the size of the data.
 */
#include "content/tool/sound/ogg_codec.h"

#include <algorithm>
#include <cstring>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "engine/core/log.h"

namespace tulvi::content {
namespace {

using engine::Log;

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

struct MemoryReader {
  const std::vector<uint8_t>* data;
  size_t pos = 0;
};

// Follows fread: returns the number of whole items, and 0 at the end of the data. The subtraction
// cannot wrap because SeekCb refuses positions past the end.
size_t ReadCb(void* ptr, size_t size, size_t n, void* src) {
  auto* r = static_cast<MemoryReader*>(src);
  size_t take = std::min(size * n, r->data->size() - r->pos);
  std::memcpy(ptr, r->data->data() + r->pos, take);
  r->pos += take;
  return size ? take / size : 0;
}

int SeekCb(void* src, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(src);
  ogg_int64_t size = static_cast<ogg_int64_t>(r->data->size());
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos) : size;
  ogg_int64_t p = base + offset;
  if (p < 0 || p > size) return -1;
  r->pos = static_cast<size_t>(p);
  return 0;
}

long TellCb(void* src) {
  return static_cast<long>(static_cast<MemoryReader*>(src)->pos);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const Pcm& pcm, float quality, uint32_t serial,
                                     const std::string& title) {
  std::vector<uint8_t> out;
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.Frames() == 0) {
    Log::Error("{}: nothing to encode ({} channels, {} frames)", title, pcm.channels, pcm.Frames());
    return out;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.sampleRate, quality) != 0) {
    Log::Error("{}: the Vorbis encoder refused {} Hz, {} channels, quality {}", title, pcm.sampleRate,
               pcm.channels, quality);
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial));

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing forces the three header packets out at once, so that the audio starts on a fresh
  // page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(page, out);

  constexpr size_t CHUNK = 4096;
  size_t frames = pcm.Frames(), done = 0;
  bool eos = false;
  // 10000 frames go in as 4096, 4096 and 1808; a fourth pass with n == 0 then signals the end,
  // which makes libvorbis release what it still holds.
  while (!eos) {
    size_t n = std::min(CHUNK, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < pcm.channels; ++c) buffer[c][i] = pcm.samples[(done + i) * pcm.channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    // Ends the loop even when no page carried the end-of-stream mark, after writing out what the
    // stream still buffers.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &page) != 0) AppendPage(page, out);
      eos = true;
    }
  }
  // Released in reverse order of set-up: the block and the DSP state refer to vi, so vi goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::optional<Pcm> DecodeOggVorbis(const std::vector<uint8_t>& bytes) {
  MemoryReader reader{&bytes};
  OggVorbis_File vf;
  // No close callback: the reader only borrows the caller's bytes, so ov_clear has nothing to free
  // there.
  ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return std::nullopt;
  vorbis_info* vi = ov_info(&vf, -1);
  Pcm pcm;
  pcm.sampleRate = static_cast<int>(vi->rate);
  pcm.channels = vi->channels;
  int section = 0;
  for (;;) {
    float** data = nullptr;
    // n counts frames, not samples; 0 is the end, and a negative value, which also reports a gap
    // in the data, discards what was decoded so far.
    long n = ov_read_float(&vf, &data, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return std::nullopt;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(data[c][i]);
  }
  ov_clear(&vf);
  return pcm;
}

}  // namespace tulvi::content
