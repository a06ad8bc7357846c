// The blend equations of EBlendMode on 8.8 fixed-point channels (0.16 weights), written once for every
// width of row: one pixel (Pixel16), two pixels a register (simd::U16x8), four (the AVX2 rows). No include
// guard: included once per width's processor target, inside the namespace of that width's kernels, after
// its MulHi, AddSat, AlphaOf, AlphaLanesLike and OnesLike. TULVI_LANES_TARGET is the target attribute of
// those kernels, or nothing.

// 8.8 alpha to a 0.16 weight (65280 -> 65535).
template <class V>
TULVI_LANES_TARGET inline V Weight(V a) {
  return a + (a >> 8);
}

// s blended over d, both 8.8 channels (r, g, b, a from the low lane up, per pixel).
template <EBlendMode B, class V>
TULVI_LANES_TARGET inline V BlendChannels(V s, V d) {
  const V alphaLanes = AlphaLanesLike(s), ones = OnesLike(s);
  const V a = Weight(AlphaOf(s)), ia = a ^ ones;
  if constexpr (B == EBlendMode::Alpha) {
    return MulHi(s, a | alphaLanes) + MulHi(d, ia);
  } else if constexpr (B == EBlendMode::Premultiplied) {
    return AddSat(s, MulHi(d, ia));
  } else if constexpr (B == EBlendMode::Additive) {
    return AddSat(d, MulHi(s, a | alphaLanes));
  } else if constexpr (B == EBlendMode::Multiply) {
    return MulHi(d, Weight(s) | alphaLanes);
  } else if constexpr (B == EBlendMode::Erase) {
    return MulHi(d, (ia & alphaLanes) | (ones ^ alphaLanes));
  } else {
    return s;
  }
}

#undef TULVI_LANES_TARGET
