#pragma once
// TextureTables<T>: data derived from a texture's texels (a T per texture), made on first use and again
// whenever the texels change. A texture made where a dead one lay has another texel stamp, so a stale
// entry is never taken for it. Entries stay where they are while the cache grows: a T handed out lives
// as long as its texture.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace tulvi::game::sketchbook {

template <class T>
class TextureTables {
 public:
  // The T of texture; build(texture, table) fills it when it is new or the texels moved on.
  template <class Build>
  T& For(const std::shared_ptr<const engine::Texture>& texture, Build&& build) {
    // Mostly the texture of the call before (every dab of a stroke asks).
    if (!last_ || last_->key != texture.get()) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key == texture.get(); });
      if (it == entries_.end()) {
        std::erase_if(entries_, [](const auto& e) { return e->texture.expired(); });
        entries_.push_back(std::make_unique<Entry>(Entry{texture, texture.get(), 0, {}}));
        it = std::prev(entries_.end());
      }
      last_ = it->get();
    }
    Entry& e = *last_;
    if (e.stamp != texture->texelStamp()) {
      build(*texture, e.table);
      e.texture = texture;
      e.stamp = texture->texelStamp();
    }
    return e.table;
  }

 private:
  struct Entry {
    std::weak_ptr<const engine::Texture> texture;
    const engine::Texture* key = nullptr;
    uint64_t stamp = 0;
    T table;
  };
  std::vector<std::unique_ptr<Entry>> entries_;
  Entry* last_ = nullptr;  // one of entries_
};

}  // namespace tulvi::game::sketchbook
