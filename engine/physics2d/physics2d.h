#pragma once
// Physics2D: queries over every enabled 2D collider of the active objects in the loaded scenes. There is
// no simulation; the queries read the colliders' transforms as they are at the call.
//
// Order of results (and which one the single-result queries return): ray hits by distance; then nearer
// the camera first (smaller world z); then the later in tree order first, since among otherwise equal
// renderers the later one is drawn on top. Raw pointers are valid until the end of the frame.
//
// layerMask selects object layers (bit n = GameObject layer n). Main thread only.
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics2d/raycast_hit2d.h"

namespace tulvi::engine {

class Collider2D;
class Shape2D;

class Physics2D {
 public:
  static constexpr int ALL_LAYERS = -1;
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  // Whether triggers answer world queries (they do unless switched off).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static Collider2D* OverlapPoint(Vector2 point, int layerMask = ALL_LAYERS);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ALL_LAYERS);
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = ALL_LAYERS);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = ALL_LAYERS);
  // A box of size centred on center, turned by angleDegrees counter-clockwise.
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask = ALL_LAYERS);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                int layerMask = ALL_LAYERS);
  // Colliders (other than collider itself) whose outlines share a point with collider's.
  static std::vector<Collider2D*> OverlapColliderAll(const Collider2D& collider, int layerMask = ALL_LAYERS);

  // The first collider met by a ray from origin along direction within distance (a collider the origin
  // lies in is met at distance 0). Empty when direction is zero or nothing is met.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITE_DISTANCE,
                              int layerMask = ALL_LAYERS);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS);

 private:
  static std::vector<Collider2D*> Candidates(int layerMask);
  static std::vector<Collider2D*> OverlapShapeAll(const Shape2D& shape, int layerMask,
                                                  const Collider2D* skip);
};

}  // namespace tulvi::engine
