#pragma once
// A sprite cut by a mask sprite, composed on the CPU into a texture and cached (a jigsaw piece is the
// board picture cut by the piece's shape). The result covers the mask: one texel per mask texel, so it is
// drawn as a sprite with the mask's size, pivot and placement. A texel holds the sprite's colour at that
// point times the mask's alpha there (or, with a cutoff, the colour where the mask's alpha exceeds it).
#include <cstdint>
#include <list>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

struct SpriteMaskOptions {
  // Negative: soft edges (alpha multiplied by the mask's). 0..1: hard edges, kept where mask alpha > cutoff.
  float alphaCutoff = -1.0f;
};

class SpriteMaskComposer {
 public:
  static constexpr size_t DEFAULT_CAPACITY = 128;

  explicit SpriteMaskComposer(size_t capacity = DEFAULT_CAPACITY) : _capacity(capacity) {}

  // The sprite (placed by spriteToWorld) cut by mask (placed by maskToWorld); only the placement of one
  // relative to the other matters. The same inputs with unchanged textures return the same sprite without
  // work. nullptr (logged) when either sprite or its texture is missing or the mask is empty; nullptr (not
  // logged, nothing to draw) while the sprite is scaled to nothing.
  SpritePtr ComposeOrNull(const SpritePtr& sprite, const Matrix4x4& spriteToWorld, const SpritePtr& mask,
                          const Matrix4x4& maskToWorld, SpriteMaskOptions options = {});

  // A composer shared by the whole program (main thread).
  static SpriteMaskComposer& Shared();

  void Clear() { _entries.clear(); }
  size_t size() const { return _entries.size(); }
  // How many calls were answered from the cache and how many composed.
  uint64_t hits() const { return _hits; }
  uint64_t misses() const { return _misses; }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite, mask;
    uint64_t spriteVersion = 0, maskVersion = 0;
    Matrix4x4 relative{1.0f};
    float cutoff = -1.0f;
    SpritePtr result;
  };

  static SpritePtr Compose(const Sprite& sprite, const Sprite& mask, const Matrix4x4& maskToSprite,
                           float cutoff);

  size_t _capacity;
  std::list<Entry> _entries;  // most recently used first
  uint64_t _hits = 0, _misses = 0;
};

}  // namespace tulvi::engine
