#pragma once
// The tutorial hands as templates: a tapping hand, a dragging hand and a pinching hand with its arrow,
// each built from the content's hand art with its frame animation. A guide is built hidden; the scene
// places it (its origin is the fingertip) and calls StartHandGuide. The hands draw on the sorting layer
// "UI" at GUIDE_SORTING_ORDER, above the screens' tutorial veils.
namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::scenes {

inline constexpr const char* HAND_GUIDE_CLICK_TEMPLATE = "Prefabs/HandGuideClick";
inline constexpr const char* HAND_GUIDE_DRAG_TEMPLATE = "Prefabs/HandGuideDrag";
inline constexpr const char* HAND_GUIDE_ZOOM_TEMPLATE = "Prefabs/HandGuideZoom";
inline constexpr int GUIDE_SORTING_ORDER = 500;

// The tap: fades in, presses (the sound) and lifts, then rests until the next tap.
engine::GameObject* BuildHandGuideClick(engine::Transform* parent);
// The drag: a press, then strokes to the right and back to the left, over and over.
engine::GameObject* BuildHandGuideDrag(engine::Transform* parent);
// The pinch: the finger presses while the arrow spreads, then rests, over and over.
engine::GameObject* BuildHandGuideZoom(engine::Transform* parent);

// Registers the three templates with the engine's Templates.
void RegisterHandGuideTemplates();

}  // namespace tulvi::game::scenes
