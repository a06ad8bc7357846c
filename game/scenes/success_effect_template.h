#pragma once
// The success mark of the spot-the-difference game, as a template.
namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

inline constexpr const char* SUCCESS_EFFECT_TEMPLATE = "Prefabs/SuccessEffect";

// The ring (ArcSpriteRenderer), the star in it ("Star") and the star that flies ("StarFlying") under a
// sorting group on the layer "Effect", with the animation that runs on "ShowEffect".
engine::GameObject* BuildSuccessEffect(engine::Transform* parent);

}  // namespace tulvi::game::scenes
