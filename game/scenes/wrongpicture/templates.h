#pragma once
// Templates of the spot-the-difference game: the hint marker, the miss mark, a star of the star row and a
// balloon, plus the balloon release (also used by the jigsaw's ending).
namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {
class BalloonController;
}

namespace tulvi::game::scenes {

inline constexpr const char* HINT_EFFECT_TEMPLATE = "Prefabs/WrongPicture/HintEffect";
inline constexpr const char* EFFECT_WRONG_TEMPLATE = "Prefabs/WrongPicture/EffectWrong";
inline constexpr const char* ICON_STAR_TEMPLATE = "Prefabs/WrongPicture/IconStar";
inline constexpr const char* BALLOON_TEMPLATE = "Prefabs/WrongPicture/Balloon";
// Drawing order of the hint markers and miss marks on the layer "Effect" (success marks start at 50).
inline constexpr int HINT_SORTING_ORDER = 400;
inline constexpr int MISS_SORTING_ORDER = 300;

// The marker: its image (four frames whose animation calls AnimationCallback twice), the ring, the burst,
// the lasting glow and the flight trail.
engine::GameObject* BuildHintEffect(engine::Transform* parent);
// The red cross of a miss.
engine::GameObject* BuildEffectWrong(engine::Transform* parent);
// One UI star (empty and filled pictures, a glint).
engine::GameObject* BuildIconStar(engine::Transform* parent);
// A tappable balloon with its two bursts and confetti, on the layer "Popup".
engine::GameObject* BuildBalloon(engine::Transform* parent);

// A balloon release under parent: looks of the content bundle ("BalloonCommon_0".."2" and the category
// lists "BalloonHabit_0".."3", ...), start points along the bottom edge below the screen, the balloons
// under a sorting group on the layer "Popup" at sortingOrder.
wrongpicture::BalloonController* BuildBalloonController(engine::Transform* parent, int sortingOrder);

void RegisterWrongPicTemplates();

}  // namespace tulvi::game::scenes
