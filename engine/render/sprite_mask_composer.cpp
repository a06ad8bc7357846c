#include "engine/render/sprite_mask_composer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/raster/texture_sampler.h"

namespace tulvi::engine {
namespace {

// Placements closer than this (in sprite-local units) compose to the same texels.
constexpr float MATRIX_TOLERANCE = 1e-5f;

// Compares element by element, so rounding noise from the matrix inverse does not force a new
// composition.
bool NearlyEqual(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > MATRIX_TOLERANCE) return false;
  return true;
}

bool IsFinite(const Matrix4x4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

bool Usable(const SpritePtr& s) {
  return s && s->texture() && s->texture()->HasPixels();
}

}  // namespace

SpriteMaskComposer& SpriteMaskComposer::Shared() {
  static SpriteMaskComposer composer;
  return composer;
}

SpritePtr SpriteMaskComposer::ComposeOrNull(const SpritePtr& sprite, const Matrix4x4& spriteToWorld,
                                            const SpritePtr& mask, const Matrix4x4& maskToWorld,
                                            SpriteMaskOptions options) {
  if (!Usable(sprite) || !Usable(mask)) {
    Log::Error("SpriteMaskComposer: {0} has no readable texture", Usable(sprite) ? "the mask" : "the sprite");
    return nullptr;
  }
  if (mask->rect().width < 1 || mask->rect().height < 1) {
    Log::Error("SpriteMaskComposer: mask '{0}' is empty", mask->name);
    return nullptr;
  }
  const Matrix4x4 relative = glm::inverse(spriteToWorld) * maskToWorld;
  // A sprite scaled to nothing (a piece growing in from scale 0) covers no pixel; its inverse is not a
  // number, which would also match every later placement of the same pair in the cache.
  if (!IsFinite(relative)) return nullptr;
  const uint64_t sv = sprite->texture()->version(), mv = mask->texture()->version();
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->sprite.expired() || it->mask.expired()) {  // inputs gone: nothing can ask for this again
      it = _entries.erase(it);
      continue;
    }
    if (it->sprite.lock() == sprite && it->mask.lock() == mask && it->spriteVersion == sv &&
        it->maskVersion == mv && it->cutoff == options.alphaCutoff && NearlyEqual(it->relative, relative)) {
      _entries.splice(_entries.begin(), _entries, it);
      ++_hits;
      return _entries.front().result;
    }
    ++it;
  }
  ++_misses;
  SpritePtr result = Compose(*sprite, *mask, relative, options.alphaCutoff);
  _entries.push_front(Entry{sprite, mask, sv, mv, relative, options.alphaCutoff, result});
  while (_entries.size() > _capacity) _entries.pop_back();
  return result;
}

SpritePtr SpriteMaskComposer::Compose(const Sprite& sprite, const Sprite& mask, const Matrix4x4& maskToSprite,
                                      float cutoff) {
  const Rect mr = mask.rect(), sr = sprite.rect();
  const int w = static_cast<int>(std::lround(mr.width)), h = static_cast<int>(std::lround(mr.height));
  auto out = std::make_shared<Texture2D>(w, h);
  out->name = sprite.name + "/" + mask.name;
  out->filterMode = sprite.texture()->filterMode;

  const Texture& st = *sprite.texture();
  const Texture& mt = *mask.texture();
  TextureSampler sampler(&st, Vector4(1, 1, 0, 0), EDefaultTexture::Clear);
  const float mppu = mask.pixelsPerUnit(), sppu = sprite.pixelsPerUnit();
  // Mask texel centre -> mask local units -> sprite local units -> sprite texels.
  const Vector2 maskOrigin(mask.pivot().x * mr.width, mask.pivot().y * mr.height);
  const Vector2 spriteOrigin(sprite.pivot().x * sr.width, sprite.pivot().y * sr.height);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float m = mt.GetPixel(static_cast<int>(mr.x) + x, static_cast<int>(mr.y) + y).a / 255.0f;
      // The comparison is strict: with cutoff 0.5, alpha 128 (0.502) becomes 1 and 127 (0.498)
      // becomes 0. A cutoff of 0 keeps any nonzero alpha.
      if (cutoff >= 0.0f) m = m > cutoff ? 1.0f : 0.0f;
      if (m <= 0.0f) continue;  // stays transparent
      // The half addresses the texel centre. For a 64-wide mask with centred pivot at 100 pixels
      // per unit, x = 0 gives (0.5 - 32) / 100 = -0.315; with an identity matrix and a 200-wide
      // centred sprite at the same density, that is sprite texel -31.5 + 100 = 68.5.
      Vector2 local = (Vector2(x + 0.5f, y + 0.5f) - maskOrigin) / mppu;
      Vector4 p = maskToSprite * Vector4(local, 0.0f, 1.0f);
      Vector2 texel = Vector2(p.x, p.y) * sppu + spriteOrigin;  // within the sprite's rectangle
      if (texel.x < 0 || texel.y < 0 || texel.x >= sr.width || texel.y >= sr.height) continue;
      // Sample inside the sprite's rectangle only, so that neighbours in an atlas never bleed in.
      Vector2 tx(std::clamp(texel.x, 0.5f, sr.width - 0.5f) + sr.x,
                 std::clamp(texel.y, 0.5f, sr.height - 0.5f) + sr.y);
      Color c = sampler.Sample(Vector2(tx.x / st.width(), tx.y / st.height()));
      c.a *= m;
      out->SetPixel(x, y, Color32::From(c));
    }
  }
  out->Apply();
  // Taking the mask's pivot and density makes the result's local rectangle line up with the
  // mask's, so it must be drawn with the mask's matrix.
  return Sprite::Create(out, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, mask.pivot(), mppu);
}

}  // namespace tulvi::engine
