// The integer rows' kernels, written once over the width of a group: N pixels at a time, four (SSE2,
// NEON, plain code) or eight (AVX2). No include guard: included once per width inside its namespace
// (lanes::four, lanes::eight), after N, FromBlocks (a register of N lanes from its blocks of four),
// LeaveRows (what an entry does before it returns), CLAMPS_EVERY_GROUP (whether rows that stay inside the
// texture clamp their coordinates all the same) and TULVI_ROWS_TARGET (the target attribute of that
// width's code; lambdas that handle registers of the width carry it too, those on scalars and 128-bit
// blocks need none). A group's texels lie in Packed; its pixels' 8.8 channels in two Channels registers, lo
// and hi, as WidenLow and WidenHigh lay them out: in each block of four, pixels 0 and 1 in lo, 2 and 3 in
// hi. Every decision a group takes on its lanes together (passing transparent texels over, storing opaque
// ones as they are) gives the pixels lane by lane arithmetic would, so no grouping changes a pixel.

using Packed = uint32_t __attribute__((vector_size(4 * N)));
using Coords = int32_t __attribute__((vector_size(4 * N)));
using Channels = uint16_t __attribute__((vector_size(4 * N)));
using Words = uint64_t __attribute__((vector_size(4 * N)));

using simd::AddSat;
using simd::AlphaOf;
using simd::MulHi;

#define TULVI_ROWS TULVI_ROWS_TARGET inline
// Helpers that gcc would otherwise leave out of line in the alpha-cell rows (passing vectors through
// memory).
#define TULVI_ROWS_INLINE TULVI_ROWS_TARGET __attribute__((always_inline)) inline

// The same bits as another vector type (simd::As, compiled for this width).
template <class To, class From>
TULVI_ROWS To As(From v) {
  static_assert(sizeof(To) == sizeof(From));
  return reinterpret_cast<To>(v);
}

TULVI_ROWS Channels AlphaLanesLike(Channels) {
  return As<Channels>(Words{} + uint64_t{0xFFFF000000000000ull});
}
TULVI_ROWS Channels OnesLike(Channels) {
  return Channels{} + uint16_t{0xFFFF};
}

#define TULVI_LANES_TARGET TULVI_ROWS_TARGET
#include "engine/render/raster/fixed_blend-inl.h"

template <class T>
TULVI_ROWS T LoadAs(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}
template <class T>
TULVI_ROWS void StoreTo(void* p, T v) {
  std::memcpy(p, &v, sizeof(v));
}
// Four 16-bit values (a pixel's channels, r first) in the lanes of every pixel.
TULVI_ROWS Channels PixelsOf(const uint16_t c[4]) {
  return As<Channels>(Words{} +
                      (uint64_t{c[0]} | uint64_t{c[1]} << 16 | uint64_t{c[2]} << 32 | uint64_t{c[3]} << 48));
}
template <size_t... K>
TULVI_ROWS Coords LaneIndices(std::index_sequence<K...>) {
  return Coords{static_cast<int32_t>(K)...};
}
// Lanes 0 .. n - 1 set.
TULVI_ROWS Coords FirstLanes(int n) {
  return (Coords{} + n) > LaneIndices(std::make_index_sequence<N>());
}
// N lanes, lane k being f(k) (a scalar).
template <class F, size_t... K>
TULVI_ROWS Packed EachLane(F f, std::index_sequence<K...>) {
  return Packed{f(K)...};
}
template <class F>
TULVI_ROWS Packed EachLane(F f) {
  return EachLane(f, std::make_index_sequence<N>());
}
// The texel-space coordinates of a row's first N pixels, stepped as unsigned lanes: those past a row's end
// may wrap, and are clamped before use.
TULVI_ROWS Packed StartOf(int32_t start, int32_t step) {
  return (Packed{} + static_cast<uint32_t>(start)) +
         As<Packed>(LaneIndices(std::make_index_sequence<N>())) * static_cast<uint32_t>(step);
}
TULVI_ROWS Coords Clamped(Packed c, int32_t limit) {
  return simd::Clamp(As<Coords>(c), Coords{}, Coords{} + limit);
}
// Each pixel's fraction (the low 16 bits of its coordinate) in both halves of its lane.
TULVI_ROWS Packed Fractions(Packed c) {
  const Packed f = c & 0xFFFFu;
  return f | f << 16;
}
// Those fractions over the channels of the pixels of lo (HIGH: hi).
template <bool HIGH>
TULVI_ROWS Channels Spread(Packed f) {
  return As<Channels>(HIGH ? simd::Shuffle<2, 2, 3, 3>(f) : simd::Shuffle<0, 0, 1, 1>(f));
}
TULVI_ROWS Packed TexelIndices(Coords u, Coords v, int width) {
  return As<Packed>(simd::TexelIndices(u, v, width));
}

// Room for K pixels, left as it is (Color32's defaults would cost a store each); read and written only
// whole registers at a time.
template <int K>
struct Scratch {
  uint32_t bits[K];
  TULVI_ROWS Color32* pixels() { return reinterpret_cast<Color32*>(bits); }
};

// The first n of N pixels of copy stored at dst, the rest as they were (old).
TULVI_ROWS void KeepFirst(Color32* dst, const Color32* copy, Packed old, int n) {
  StoreTo(dst, FirstLanes(n) ? LoadAs<Packed>(copy) : old);
}
// A row's last n pixels, fewer than a group, are drawn whole into a copy: where the target row goes on for
// the rest of the group (room), the copy starts as the target's pixels (returned) and those past the row
// are written back as they were; else only the row's pixels go in and out.
TULVI_ROWS Packed CopyLast(Color32* copy, const Color32* dst, int n, int room) {
  if (n + room >= N) {
    const Packed old = LoadAs<Packed>(dst);
    StoreTo(copy, old);
    return old;
  }
  StoreTo(copy, Packed{});
  std::memcpy(copy, dst, sizeof(Color32) * static_cast<size_t>(n));
  return Packed{};
}
TULVI_ROWS void KeepLast(Color32* dst, const Color32* copy, Packed old, int n, int room) {
  if (n + room >= N)
    KeepFirst(dst, copy, old, n);
  else
    std::memcpy(static_cast<void*>(dst), copy, sizeof(Color32) * static_cast<size_t>(n));
}
// The row's last n pixels from dst drawn by draw(copy) into such a copy.
template <class F>
TULVI_ROWS void DrawLast(Color32* dst, int n, int room, F draw) {
  Scratch<N> tail;
  const Packed old = CopyLast(tail.pixels(), dst, n, room);
  draw(tail.pixels());
  KeepLast(dst, tail.pixels(), old, n, room);
}

// Shaded pixels (8.8 lanes) blended over dst and stored.
template <EBlendMode B>
TULVI_ROWS void StoreBlended(Color32* dst, Channels lo, Channels hi) {
  if constexpr (B == EBlendMode::Replace) {
    StoreTo(dst, simd::NarrowPair(lo, hi));
  } else {
    const Packed d = LoadAs<Packed>(dst);
    StoreTo(dst, simd::NarrowPair(BlendChannels<B>(lo, simd::WidenLow(d)),
                                  BlendChannels<B>(hi, simd::WidenHigh(d))));
  }
}

// Filtered pixels tinted, then blended (where they show).
template <EBlendMode B>
TULVI_ROWS void Shade(const Source& src, Channels mod, Color32* dst, Channels lo, Channels hi) {
  if (!src.white) lo = MulHi(lo, mod), hi = MulHi(hi, mod);
  if (SkipsTransparent(B) && simd::NoneOf(lo | hi, AlphaLanesLike(lo))) return;
  StoreBlended<B>(dst, lo, hi);
}

// Single texels, still packed: groups of transparent texels are passed over and untinted opaque ones (any,
// for Replace) stored as they are before anything is widened. A tint always leaves some transparency
// (x * 65535 >> 16 < x), so tinted groups always blend.
template <EBlendMode B>
TULVI_ROWS void PackedGroup(const Source& src, Channels mod, Color32* dst, Packed packed) {
  const Packed alphaBytes = Packed{} + 0xFF000000u;
  if (SkipsTransparent(B) && simd::NoneOf(packed, alphaBytes)) return;
  constexpr bool OPAQUE_STORES = B == EBlendMode::Alpha || B == EBlendMode::Premultiplied;
  if (src.white &&
      (B == EBlendMode::Replace || (OPAQUE_STORES && simd::AllEqual(packed & alphaBytes, alphaBytes)))) {
    StoreTo(dst, packed);
    return;
  }
  Channels lo = simd::WidenLow(packed), hi = simd::WidenHigh(packed);
  if (!src.white) lo = MulHi(lo, mod), hi = MulHi(hi, mod);
  StoreBlended<B>(dst, lo, hi);
}

template <EBlendMode B, bool CLAMP>
TULVI_ROWS void PointGroup(const Source& src, Channels mod, Color32* dst, Packed u, Packed v) {
  const Coords cu = CLAMP ? Clamped(u, (src.w << 16) - 1) : As<Coords>(u);
  const Coords cv = CLAMP ? Clamped(v, (src.h << 16) - 1) : As<Coords>(v);
  int32_t idx[N];
  StoreTo(idx, TexelIndices(cu, cv, src.w));
  PackedGroup<B>(src, mod, dst, EachLane([&](size_t k) { return simd::Bits(src.texels[idx[k]]); }));
}

// For the pixels of lo (HIGH: hi), each one's texel and its right neighbour, so that WidenLow gives the
// left texels and WidenHigh the right ones.
template <bool HIGH>
TULVI_ROWS Packed TexelPairs(const Color32* texels, const int32_t* idx) {
  constexpr int P = HIGH ? 2 : 0;
  return FromBlocks([&](int b) {
    return simd::InterleaveLow(simd::Load2(texels + idx[4 * b + P]),
                               simd::Load2(texels + idx[4 * b + P + 1]));
  });
}
TULVI_ROWS Channels Filter(Packed row0, Packed row1, Channels wu, Channels wv) {
  return Lerp(Lerp(simd::WidenLow(row0), simd::WidenLow(row1), wv),
              Lerp(simd::WidenHigh(row0), simd::WidenHigh(row1), wv), wu);
}

// Filtered pixels; clamped lanes past the row's end take part in the group's decisions as any lane does.
template <EBlendMode B, bool CLAMP>
TULVI_ROWS void BilinearGroup(const Source& src, Channels mod, Color32* dst, Packed u, Packed v) {
  const Coords cu = CLAMP ? Clamped(u, ((src.w - 1) << 16) - 1) : As<Coords>(u);
  const Coords cv = CLAMP ? Clamped(v, ((src.h - 1) << 16) - 1) : As<Coords>(v);
  int32_t idx[N];
  StoreTo(idx, TexelIndices(cu, cv, src.w));
  const Packed fu = Fractions(As<Packed>(cu)), fv = Fractions(As<Packed>(cv));
  const Color32* below = src.texels + src.w;
  const Channels lo = Filter(TexelPairs<false>(src.texels, idx), TexelPairs<false>(below, idx),
                             Spread<false>(fu), Spread<false>(fv));
  const Channels hi = Filter(TexelPairs<true>(src.texels, idx), TexelPairs<true>(below, idx),
                             Spread<true>(fu), Spread<true>(fv));
  Shade<B>(src, mod, dst, lo, hi);
}

// Pixels P and P + 1 of each block of a level row: each load holds a blended texel and its right
// neighbour, both weighted by the pixel's fraction, the left one taking its share off (as Lerp).
template <int P>
TULVI_ROWS Channels LevelPairs(const Levels& levels, const int32_t* idx, Packed f) {
  const auto at = [&](int pixel) {
    simd::UIntV pair;
    std::memcpy(&pair, levels.texels + 4 * static_cast<size_t>(idx[pixel]), sizeof(pair));
    return pair;
  };
  const Channels ta = As<Channels>(FromBlocks([&](int b) { return at(4 * b + P); }));
  const Channels tb = As<Channels>(FromBlocks([&](int b) { return at(4 * b + P + 1); }));
  const Channels ma = MulHi(ta, As<Channels>(simd::Shuffle<P, P, P, P>(f)));
  const Channels mb = MulHi(tb, As<Channels>(simd::Shuffle<P + 1, P + 1, P + 1, P + 1>(f)));
  return simd::LowHalves(ta, tb) - simd::LowHalves(ma, mb) + simd::HighHalves(ma, mb);
}

template <EBlendMode B, bool CLAMP>
TULVI_ROWS void LevelGroup(const Source& src, const Levels& levels, Channels mod, Color32* dst, Packed u) {
  const Coords cu = CLAMP ? Clamped(u, ((src.w - 1) << 16) - 1) : As<Coords>(u);
  int32_t idx[N];
  StoreTo(idx, (cu - (levels.first << 16)) >> 16);
  const Packed f = Fractions(As<Packed>(cu));
  Shade<B>(src, mod, dst, LevelPairs<0>(levels, idx, f), LevelPairs<2>(levels, idx, f));
}

// One source colour of a constant weight blended over pixels: what BlendChannels<Alpha> makes of them
// when s and its weight are the same for every pixel. sWeighted is s x weight + 128 per channel (the sum
// stays below 0xFF80, so adding the rounding first changes nothing).
struct ConstantBlend {
  Channels sWeighted, keep;
};
TULVI_ROWS Packed BlendConstant(const ConstantBlend& k, Packed d) {
  return simd::PackHighBytes(k.sWeighted + MulHi(simd::WidenLow(d), k.keep),
                             k.sWeighted + MulHi(simd::WidenHigh(d), k.keep));
}
// How a one-colour texture's opaque texels blend under the draw's tint (only used where tinted).
TULVI_ROWS ConstantBlend OpaqueTexelBlend(const OneColor& one) {
  return {As<Channels>(Words{} + one.opaqueWeighted), Channels{} + one.opaqueKeep};
}

// Pixels of one colour s (8.8 lanes, both halves) over d, as a group of them gives them.
template <EBlendMode B>
TULVI_ROWS Packed SolidOver(Channels s, const ConstantBlend& k, Packed d) {
  if constexpr (B == EBlendMode::Alpha)
    return BlendConstant(k, d);
  else
    return simd::NarrowPair(BlendChannels<B>(s, simd::WidenLow(d)), BlendChannels<B>(s, simd::WidenHigh(d)));
}

// One colour (untextured draws, textures of one texel value): nothing where it leaves the pixels as they
// are, a fill where the result does not depend on them.
template <EBlendMode B>
TULVI_ROWS_INLINE void SolidRow(const Source& src, Row row) {
  if (SkipsTransparent(B) && src.solid[3] == 0) return;
  const Channels s = PixelsOf(src.solid);
  Color32* const dst = row.dst;
  const int n = row.count % N, last = row.count - n;
  if (B == EBlendMode::Replace || (B == EBlendMode::Alpha && src.solid[3] == 0xFF00)) {
    const Packed fill = simd::NarrowPair(s, s);
    for (int i = 0; i < last; i += N) StoreTo(dst + i, fill);
    if (n > 0)
      DrawLast(dst + last, n, row.room, [&](Color32* copy) TULVI_ROWS_TARGET { StoreTo(copy, fill); });
    return;
  }
  ConstantBlend k{};
  if constexpr (B == EBlendMode::Alpha) {
    const uint32_t weight = Weight(uint32_t{src.solid[3]});
    uint64_t weighted = 0;
    for (int c = 0; c < 4; ++c)
      weighted |= uint64_t{lanes::MulHi(src.solid[c], c == 3 ? 65535 : weight) + 128} << (16 * c);
    k = {As<Channels>(Words{} + weighted), Channels{} + static_cast<uint16_t>(65535 - weight)};
  }
  for (int i = 0; i < last; i += N) StoreTo(dst + i, SolidOver<B>(s, k, LoadAs<Packed>(dst + i)));
  if (n > 0)
    DrawLast(dst + last, n, row.room, [&](Color32* copy) TULVI_ROWS_TARGET {
      StoreTo(copy, SolidOver<B>(s, k, LoadAs<Packed>(copy)));
    });
}

// One channel of pixels: s weighted by sWeight over d weighted by keep, rounded to 8 bits in the low byte
// of each lane.
TULVI_ROWS Channels BlendPlane(Channels s, Channels sWeight, Channels d, Channels keep) {
  return AddSat(MulHi(s, sWeight) + MulHi(d, keep), Channels{} + uint16_t{128}) >> 8;
}

// 2N pixels of 8.8 channel planes tinted and alpha-blended over dst, as Shade does lane by lane: the
// destination is split into planes the same way, so each weight is worked out once per pixel instead of
// once per channel. In each block of a plane lie a block of the first N pixels, then its block of the
// second N (as ByChannel and InterleaveLow / High lay them out). The planes come tinted.
TULVI_ROWS_INLINE void BlendTintedPlanes(Color32* dst, Channels r, Channels g, Channels b, Channels alpha) {
  if (simd::AllZero(alpha)) return;
  const Channels ones = OnesLike(alpha);
  const Packed c0 = simd::ByChannel(LoadAs<Packed>(dst)), c1 = simd::ByChannel(LoadAs<Packed>(dst + N));
  const Packed rg = simd::InterleaveLow(c0, c1), ba = simd::InterleaveHigh(c0, c1);
  const Channels weight = Weight(alpha), keep = weight ^ ones;
  const Channels outR = BlendPlane(r, weight, simd::WidenLow(rg), keep);
  const Channels outG = BlendPlane(g, weight, simd::WidenHigh(rg), keep);
  const Channels outB = BlendPlane(b, weight, simd::WidenLow(ba), keep);
  const Channels outA = BlendPlane(alpha, ones, simd::WidenHigh(ba), keep);
  const Channels outRG = outR | outG << 8, outBA = outB | outA << 8;
  StoreTo(dst, simd::InterleaveLow(outRG, outBA));
  StoreTo(dst + N, simd::InterleaveHigh(outRG, outBA));
}
TULVI_ROWS void BlendAlphaPlanes(const Source& src, Color32* dst, Channels r, Channels g, Channels b,
                                 Channels alpha) {
  if (!src.white) {
    r = MulHi(r, Channels{} + src.mod[0]);
    g = MulHi(g, Channels{} + src.mod[1]);
    b = MulHi(b, Channels{} + src.mod[2]);
    alpha = MulHi(alpha, Channels{} + src.mod[3]);
  }
  BlendTintedPlanes(dst, r, g, b, alpha);
}

// 2N pixels of a run over a one-colour texture, alpha-blended: PackedGroup's pixels, the channels worked
// out as planes. 2N opaque texels under a tint share one weight.
TULVI_ROWS void RunAlphaPlanes(const Source& src, const OneColor& one, const ConstantBlend& opaque,
                               Color32* dst, const Color32* texel) {
  const Packed alphaBytes = Packed{} + 0xFF000000u;
  const Packed p0 = LoadAs<Packed>(texel), p1 = LoadAs<Packed>(texel + N);
  if (simd::NoneOf(p0 | p1, alphaBytes)) return;
  if (simd::AllEqual(p0 & p1 & alphaBytes, alphaBytes)) {
    if (src.white) {
      StoreTo(dst, p0);
      StoreTo(dst + N, p1);
    } else {
      StoreTo(dst, BlendConstant(opaque, LoadAs<Packed>(dst)));
      StoreTo(dst + N, BlendConstant(opaque, LoadAs<Packed>(dst + N)));
    }
    return;
  }
  const Packed ba = simd::InterleaveHigh(simd::ByChannel(p0), simd::ByChannel(p1));
  BlendAlphaPlanes(src, dst, Channels{} + one.color[0], Channels{} + one.color[1], Channels{} + one.color[2],
                   simd::WidenHigh(ba));
}

template <EBlendMode B>
TULVI_ROWS_INLINE void RunRow(const Source& src, const OneColor* one, Row row) {
  const Channels mod = PixelsOf(src.mod);
  const Color32* texel = src.texels + static_cast<size_t>(row.v >> 16) * src.w + (row.u >> 16);
  int i = 0;
  if constexpr (B == EBlendMode::Alpha)
    if (one && row.count >= 2 * N) {
      const ConstantBlend opaque = OpaqueTexelBlend(*one);
      for (; i + 2 * N <= row.count; i += 2 * N) RunAlphaPlanes(src, *one, opaque, row.dst + i, texel + i);
    }
  for (; i + N <= row.count; i += N) PackedGroup<B>(src, mod, row.dst + i, LoadAs<Packed>(texel + i));
  if (i == row.count) return;
  // A short last group reads the texels after the run while the texture has them (the grouping of a run
  // does not change its pixels); else single texels, clamped, since its lanes past the row may leave the
  // texture.
  const Color32* texelsEnd = src.texels + static_cast<size_t>(src.w) * static_cast<size_t>(src.h);
  DrawLast(row.dst + i, row.count - i, row.room, [&](Color32* copy) TULVI_ROWS_TARGET {
    if (texel + i + N <= texelsEnd)
      PackedGroup<B>(src, mod, copy, LoadAs<Packed>(texel + i));
    else
      PointGroup<B, true>(src, mod, copy, StartOf(row.u + i * row.du, row.du),
                          StartOf(row.v + i * row.dv, row.dv));
  });
}

// A row N pixels a group from pixel i on, the group at u, v drawn by group(clamp, dst, u, v), the last
// few through a copy, clamped (their lanes past the row may leave the texture).
template <bool CLAMP, class F>
TULVI_ROWS_INLINE void SteppedRow(const Row& row, int i, Packed u, Packed v, F group) {
  Color32* const dst = row.dst;
  const int count = row.count;
  const uint32_t du = N * static_cast<uint32_t>(row.du), dv = N * static_cast<uint32_t>(row.dv);
  for (; i + N <= count; i += N, u += du, v += dv) group(std::bool_constant<CLAMP>{}, dst + i, u, v);
  if (i == count) return;
  DrawLast(dst + i, count - i, row.room,
           [&](Color32* copy) TULVI_ROWS_TARGET { group(std::true_type{}, copy, u, v); });
}

template <EBlendMode B, bool CLAMP>
TULVI_ROWS_INLINE void PointRow(const Source& src, const Row& row) {
  const Channels mod = PixelsOf(src.mod);
  SteppedRow<CLAMP>(row, 0, StartOf(row.u, row.du), StartOf(row.v, row.dv),
                    [&](auto clamp, Color32* dst, Packed u, Packed v)
                        TULVI_ROWS_TARGET { PointGroup<B, decltype(clamp)::value>(src, mod, dst, u, v); });
}

// Filtered pixels from pixel i on.
template <EBlendMode B, bool CLAMP>
TULVI_ROWS_INLINE void BilinearFrom(const Source& src, Channels mod, const Row& row, int i, Packed u,
                                    Packed v) {
  SteppedRow<CLAMP>(row, i, u, v, [&](auto clamp, Color32* dst, Packed gu, Packed gv) TULVI_ROWS_TARGET {
    BilinearGroup<B, decltype(clamp)::value>(src, mod, dst, gu, gv);
  });
}

template <EBlendMode B, bool CLAMP>
TULVI_ROWS_INLINE void LevelRow(const Source& src, const Levels& levels, const Row& row) {
  const Channels mod = PixelsOf(src.mod);
  // v stays put: a level row's texel rows are blended already.
  SteppedRow<CLAMP>(row, 0, StartOf(row.u, row.du), Packed{},
                    [&](auto clamp, Color32* dst, Packed u, Packed) TULVI_ROWS_TARGET {
                      LevelGroup<B, decltype(clamp)::value>(src, levels, mod, dst, u);
                    });
}

// Filtered rows over a one-colour texture, 2N pixels a group, the same as two BilinearGroup: a channel
// that is the same in all four texels filters to a value that depends on the fractions alone, so only
// alpha reads texels, one 32-bit cell per pixel. The filtering runs on 2N pixels a register, one channel
// at a time.

// N cells by index; on Zen 2 plain loads beat vpgatherdd.
TULVI_ROWS_INLINE Packed Gather(const uint32_t* cells, Packed index) {
  int32_t idx[N];
  StoreTo(idx, index);
  return EachLane([&](size_t k) { return cells[idx[k]]; });
}

// What an alpha-cell row keeps for its groups: the tint, the colour as planes (tinted for alpha
// blending), and what a group of opaque cells comes to.
struct CellRow {
  Channels mod, r, g, b;
  ConstantBlend opaque;
  Packed opaqueTexels;  // the pixels of opaque cells, untinted: the colour, alpha 255
};

template <EBlendMode B>
TULVI_ROWS CellRow CellRowOf(const Source& src, const OneColor& one) {
  const uint16_t* c = B == EBlendMode::Alpha ? one.tinted : one.color;
  return {PixelsOf(src.mod), Channels{} + c[0],     Channels{} + c[1],
          Channels{} + c[2], OpaqueTexelBlend(one), Packed{} + one.opaqueTexel};
}

// Pixels back from two channel planes of 8.8 lanes (r and g, b and alpha interleaved), as WidenLow
// (HIGH: WidenHigh) lays them out.
template <bool HIGH>
TULVI_ROWS Channels PixelsOfPlanes(Channels rg, Channels ba) {
  return As<Channels>(HIGH ? simd::InterleaveHigh(As<Packed>(rg), As<Packed>(ba))
                           : simd::InterleaveLow(As<Packed>(rg), As<Packed>(ba)));
}

// 2N pixels: all four alphas of every cell zero pass over (where that leaves the pixel as it is), all of
// them 255 under alpha blending come to one colour (stored as it is when untinted: the blend of an opaque
// source does not read the destination).
// HALF: the first N pixels alone matter (the other N repeat them, read nothing and land in a copy).
template <EBlendMode B, bool CLAMP, bool HALF = false>
TULVI_ROWS_INLINE void AlphaCellGroup(const Source& src, const OneColor& one, const CellRow& k, Color32* dst,
                                      Packed u0, Packed v0, Packed u1, Packed v1) {
  if constexpr (HALF) u1 = u0, v1 = v0;
  const int32_t limitU = ((src.w - 1) << 16) - 1, limitV = ((src.h - 1) << 16) - 1;
  const Coords cu0 = CLAMP ? Clamped(u0, limitU) : As<Coords>(u0);
  const Coords cv0 = CLAMP ? Clamped(v0, limitV) : As<Coords>(v0);
  const Coords cu1 = CLAMP ? Clamped(u1, limitU) : As<Coords>(u1);
  const Coords cv1 = CLAMP ? Clamped(v1, limitV) : As<Coords>(v1);
  const Packed g0 = Gather(one.alphaCells, TexelIndices(cu0, cv0, src.w - 1));
  const Packed g1 = HALF ? g0 : Gather(one.alphaCells, TexelIndices(cu1, cv1, src.w - 1));
  if constexpr (SkipsTransparent(B)) {
    if (simd::AllZero(g0 | g1)) return;
  }
  if constexpr (B == EBlendMode::Alpha) {
    if (simd::AllEqual(g0 & g1, Packed{} + 0xFFFFFFFFu)) {
      if (src.white) {
        StoreTo(dst, k.opaqueTexels);
        StoreTo(dst + N, k.opaqueTexels);
      } else {
        StoreTo(dst, BlendConstant(k.opaque, LoadAs<Packed>(dst)));
        StoreTo(dst + N, BlendConstant(k.opaque, LoadAs<Packed>(dst + N)));
      }
      return;
    }
  }
  // Each pixel's four alphas gathered by corner, then widened to 8.8.
  const Packed c0 = simd::ByChannel(g0), c1 = simd::ByChannel(g1);
  const Packed top = simd::InterleaveLow(c0, c1), bottom = simd::InterleaveHigh(c0, c1);
  const Channels a00 = simd::WidenLow(top), a10 = simd::WidenHigh(top);
  const Channels a01 = simd::WidenLow(bottom), a11 = simd::WidenHigh(bottom);
  const Channels fu = simd::PackLow16(As<Packed>(cu0), As<Packed>(cu1));
  const Channels fv = simd::PackLow16(As<Packed>(cv0), As<Packed>(cv1));
  Channels alpha = Lerp(Lerp(a00, a01, fv), Lerp(a10, a11, fv), fu);
  // The colour filters to itself.
  if constexpr (B == EBlendMode::Alpha) {
    if (!src.white) alpha = MulHi(alpha, Channels{} + src.mod[3]);
    BlendTintedPlanes(dst, k.r, k.g, k.b, alpha);
  } else {
    // Back to four channels per pixel, as the unpacked halves of the two groups.
    const Channels rgLow = simd::InterleaveLow(k.r, k.g), rgHigh = simd::InterleaveHigh(k.r, k.g);
    const Channels baLow = simd::InterleaveLow(k.b, alpha), baHigh = simd::InterleaveHigh(k.b, alpha);
    Shade<B>(src, k.mod, dst, PixelsOfPlanes<false>(rgLow, baLow), PixelsOfPlanes<true>(rgLow, baLow));
    Shade<B>(src, k.mod, dst + N, PixelsOfPlanes<false>(rgHigh, baHigh),
             PixelsOfPlanes<true>(rgHigh, baHigh));
  }
}

template <EBlendMode B, bool CLAMP>
TULVI_ROWS_INLINE void AlphaCellRow(const Source& src, const OneColor& one, Row row) {
  const CellRow k = CellRowOf<B>(src, one);
  Packed u0 = StartOf(row.u, row.du), v0 = StartOf(row.v, row.dv);
  const uint32_t du = N * static_cast<uint32_t>(row.du), dv = N * static_cast<uint32_t>(row.dv);
  Packed u1 = u0 + du, v1 = v0 + dv;
  int i = 0;
  for (; i + 2 * N <= row.count; i += 2 * N) {
    AlphaCellGroup<B, CLAMP>(src, one, k, row.dst + i, u0, v0, u1, v1);
    u0 += 2 * du, v0 += 2 * dv;
    u1 += 2 * du, v1 += 2 * dv;
  }
  // The last few: where the target row has room, 2N drawn into a copy and only the row's kept (the lanes
  // past the row clamp as any lane does), N of them read where no more are left; else N at a time through
  // the general kernel, which gives the same pixels.
  const int n = row.count - i;
  if (n > 0 && n <= N && n + row.room >= N) {
    Scratch<2 * N> scratch;
    Color32* copy = scratch.pixels();
    const Packed old = LoadAs<Packed>(row.dst + i);
    StoreTo(copy, old);
    StoreTo(copy + N, old);  // whole stores, so the group's loads of them are forwarded
    AlphaCellGroup<B, true, true>(src, one, k, copy, u0, v0, u1, v1);
    KeepFirst(row.dst + i, copy, old, n);
    return;
  }
  if (n > 0 && n + row.room >= 2 * N) {
    Scratch<2 * N> scratch;
    Color32* copy = scratch.pixels();
    const Packed old0 = LoadAs<Packed>(row.dst + i), old1 = LoadAs<Packed>(row.dst + i + N);
    StoreTo(copy, old0);
    StoreTo(copy + N, old1);
    AlphaCellGroup<B, true>(src, one, k, copy, u0, v0, u1, v1);
    KeepFirst(row.dst + i, copy, old0, n);
    if (n > N) KeepFirst(row.dst + i + N, copy + N, old1, n - N);
    return;
  }
  BilinearFrom<B, CLAMP>(src, k.mod, row, i, u0, v0);
}

template <EBlendMode B, ESample S, bool CLAMP>
TULVI_ROWS_INLINE void RowOf(const Source& src, const OneColor* one, const Levels* levels, Row row) {
  if constexpr (S == ESample::Solid) {
    SolidRow<B>(src, row);
  } else if constexpr (S == ESample::Run) {
    RunRow<B>(src, one, row);
  } else if constexpr (S == ESample::Point) {
    PointRow<B, CLAMP>(src, row);
  } else if constexpr (S == ESample::Level) {
    LevelRow<B, CLAMP>(src, *levels, row);
  } else if (one && one->alphaCells) {
    AlphaCellRow<B, CLAMP>(src, *one, row);
  } else {
    BilinearFrom<B, CLAMP>(src, PixelsOf(src.mod), row, 0, StartOf(row.u, row.du), StartOf(row.v, row.dv));
  }
}

// The entries: a row of each kind, clamping its coordinates where it leaves the texture (or always),
// leaving the processor's state as LeaveRows says. The kernels take their row as a copy, which stays in
// registers (the pixels they store might alias a Row in memory).
template <EBlendMode B, ESample S>
TULVI_ROWS_TARGET void DrawRow(const Source& src, const OneColor* one, const Levels* levels, const Row& row) {
  constexpr bool STEPPED = S != ESample::Solid && S != ESample::Run;
  if constexpr (STEPPED && !CLAMPS_EVERY_GROUP) {
    if (!LeavesTexture<S>(src, row)) {
      RowOf<B, S, false>(src, one, levels, row);
      return LeaveRows();
    }
  }
  RowOf<B, S, STEPPED>(src, one, levels, row);
  LeaveRows();
}

#define TULVI_LANE_ROWS(MODE)                                                                               \
  template void DrawRow<EBlendMode::MODE, ESample::Solid>(const Source&, const OneColor*, const Levels*,    \
                                                          const Row&);                                      \
  template void DrawRow<EBlendMode::MODE, ESample::Run>(const Source&, const OneColor*, const Levels*,      \
                                                        const Row&);                                        \
  template void DrawRow<EBlendMode::MODE, ESample::Point>(const Source&, const OneColor*, const Levels*,    \
                                                          const Row&);                                      \
  template void DrawRow<EBlendMode::MODE, ESample::Bilinear>(const Source&, const OneColor*, const Levels*, \
                                                             const Row&);                                   \
  template void DrawRow<EBlendMode::MODE, ESample::Level>(const Source&, const OneColor*, const Levels*,    \
                                                          const Row&);
TULVI_LANE_ROWS(Alpha)
TULVI_LANE_ROWS(Premultiplied)
TULVI_LANE_ROWS(Additive)
TULVI_LANE_ROWS(Multiply)
TULVI_LANE_ROWS(Erase)
TULVI_LANE_ROWS(Replace)
#undef TULVI_LANE_ROWS
#undef TULVI_ROWS
#undef TULVI_ROWS_INLINE
