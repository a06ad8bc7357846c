#pragma once
// The world pieces the sketchbook's ending and book scenes are made of: sprites on a sorting layer and
// empty markers. Positions are local world units (100 pixels each); main thread, inside a scene builder.
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

// A new object under parent (null: the scene's root) drawing sprite on the sorting layer at order.
engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent, engine::SpritePtr sprite,
                                    const char* layer, int order = 0);
// An empty object at a local position: a place the controllers read.
engine::GameObject* Marker(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition);

}  // namespace tulvi::game::scenes
