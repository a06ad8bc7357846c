#pragma once
// AnimationClip: a frame animation: sprites shown one after another at frameRate, key-frame events that
// call code at given times, and optional property tracks (position, scale, turn, alpha of the object or of
// a child found by path) between keys. Built in code by scene and template builders.
//
//   auto clip = std::make_shared<AnimationClip>("Tap");
//   clip->frameRate = 12;
//   clip->frames = {handUp, handDown, handDown, handUp};
//   clip->loop = false;
//   clip->AddEvent(clip->FrameTime(1), "SoundCallback");
//   clip->AddEvent(clip->length(), "EndAnimator");
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {

// One key-frame event: the handler registered under functionName on the Animator is called with it.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

enum class EAnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalScaleX,
  LocalScaleY,
  LocalRotationZ,
  ColorAlpha
};

class AnimationClip {
 public:
  struct Track {
    std::string path;  // child of the animated object ("Arrow"); empty: the object itself
    EAnimatedProperty property;
    AnimationCurve curve;
  };

  AnimationClip() = default;
  explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

  std::string name;
  float frameRate = 12;  // frames per second
  bool loop = true;      // false: holds the last frame at the end
  std::vector<SpritePtr> frames;
  std::vector<AnimationEvent> events;
  std::vector<Track> tracks;

  AnimationClip& AddEvent(float time, std::string functionName, int intParameter = 0);
  AnimationClip& AddTrack(std::string path, EAnimatedProperty property, AnimationCurve curve);

  // The start of frame index in seconds.
  float FrameTime(int index) const { return frameRate > 0 ? index / frameRate : 0; }
  // Seconds: the frames' length, or the last key or event when later.
  float length() const;
  // The frame shown at t seconds (the last one past the end of a clip that does not loop); -1 without
  // frames.
  int FrameAt(float t) const;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace tulvi::engine
