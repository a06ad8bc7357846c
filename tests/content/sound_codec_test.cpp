/*
 * Checks the Ogg Vorbis encoder and decoder against each other on generated sine tones. A tone is
 * encoded and decoded again, then compared by frame count, channels and loudness, since a lossy
 * codec does not return the same samples. Further tests cover repeatable bytes and refused input.
 */
#include "content/tool/sound/ogg_codec.h"

#include <cmath>

#include <gtest/gtest.h>

#include "content/tool/sound/mastering.h"

namespace tulvi::content {
namespace {

Pcm Sine(double hz, double seconds, int channels) {
  Pcm pcm;
  pcm.channels = channels;
  auto frames = static_cast<size_t>(seconds * pcm.sampleRate);
  // Channels are interleaved and carry the same value.
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.samples.push_back(static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / 44100)));
  return pcm;
}

TEST(OggCodecTest, RoundTripKeepsLengthChannelsAndLevel) {
  for (int channels : {1, 2}) {
    Pcm in = Sine(440, 1.3, channels);
    auto bytes = EncodeOggVorbis(in, 0.2f, 1234, "test");
    ASSERT_FALSE(bytes.empty());
    auto out = DecodeOggVorbis(bytes);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->channels, channels);
    EXPECT_EQ(out->sampleRate, 44100);
    EXPECT_EQ(out->Frames(), in.Frames());  // sample-exact end, so loops repeat on time
    EXPECT_NEAR(ActiveRmsDb(*out), ActiveRmsDb(in), 0.5);
  }
}

TEST(OggCodecTest, SameInputAndSerialGiveTheSameBytes) {
  Pcm in = Sine(660, 0.5, 1);
  EXPECT_EQ(EncodeOggVorbis(in, 0.1f, 77, "a"), EncodeOggVorbis(in, 0.1f, 77, "a"));
  // Only the serial differs here, so it must reach the output bytes.
  EXPECT_NE(EncodeOggVorbis(in, 0.1f, 77, "a"), EncodeOggVorbis(in, 0.1f, 78, "a"));
}

TEST(OggCodecTest, RejectsWhatIsNotAStream) {
  EXPECT_FALSE(DecodeOggVorbis({1, 2, 3, 4}));
  EXPECT_TRUE(EncodeOggVorbis(Pcm{}, 0.1f, 1, "empty").empty());
}

}  // namespace
}  // namespace tulvi::content
