// The fixed-point arithmetic of the integer rows on 8.8 channels (0.16 weights): filtering and the blend
// equations of EBlendMode, written once for every width of row: one channel or pixel (uint32_t,
// Pixel16), and the lanes of every group width (textured_rows-inl.h). No include guard: included once per
// processor target, inside the namespace of that width's kernels, after its MulHi, AddSat, AlphaOf,
// AlphaLanesLike and OnesLike. TULVI_LANES_TARGET is the target attribute of those kernels, or nothing;
// it is undefined at the end.

// 8.8 alpha to a 0.16 weight (65280 -> 65535).
template <class V>
TULVI_LANES_TARGET inline V Weight(V a) {
  return a + (a >> 8);
}

// a + (b - a) x f in 0.16 weights, each product rounded down: a channel that is the same at both ends
// stays exactly that (a texture of one texel value filters to that value, opaque texels stay opaque), and
// the result never leaves [a, b].
template <class V>
TULVI_LANES_TARGET inline V Lerp(V a, V b, V f) {
  return a - MulHi(a, f) + MulHi(b, f);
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
