/*
 * Answers world queries by testing every candidate, with no spatial index kept between calls.
 * Candidates picks the colliders that may answer, the query tests their current outlines, and the
 * matches are sorted. Each single-result query runs its full counterpart and returns the front
 * element, so it costs as much and agrees with the list's order.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/shape2d.h"

namespace tulvi::engine {
namespace {

// Shared by all world queries and read at each call, so a change takes effect from the next query.
bool g_queriesHitTriggers = true;

// Reads the matrix directly because Collider2D::WorldZ is protected.
float Depth(const Collider2D* c) {
  return c->GetTransform()->LocalToWorldMatrix()[3].z;
}

// Nearer the camera first; candidates arrive later-in-tree first, which stable sorting keeps for ties.
void SortByDepth(std::vector<Collider2D*>& colliders) {
  std::stable_sort(colliders.begin(), colliders.end(),
                   [](const Collider2D* a, const Collider2D* b) { return Depth(a) < Depth(b); });
}

}  // namespace

bool Physics2D::QueriesHitTriggers() {
  return g_queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
  g_queriesHitTriggers = hit;
}

std::vector<Collider2D*> Physics2D::Candidates(int layerMask) {
  std::vector<Collider2D*> all = GameObject::FindObjectsOfType<Collider2D>();
  std::vector<Collider2D*> out;
  out.reserve(all.size());
  // Walking backwards sets the tie order: found as a, b, c, the colliders leave as c, b, a, and
  // the stable sorts keep c first at equal depth.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Collider2D* c = *it;
    if (!c || !c->IsActiveAndEnabled()) continue;
    // The & 31 keeps the shift within the 32 bits of the mask. Mask 5 selects layers 0 and 2, and
    // ALL_LAYERS (-1) has every bit set.
    if (!(static_cast<uint32_t>(layerMask) & (1u << (c->GetGameObject()->Layer() & 31)))) continue;
    if (c->isTrigger && !g_queriesHitTriggers) continue;
    out.push_back(c);
  }
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapShapeAll(const Shape2D& shape, int layerMask,
                                                    const Collider2D* skip) {
  std::vector<Collider2D*> out;
  // An empty shape matches nothing, so the scene search is spared.
  if (shape.IsEmpty()) return out;
  for (Collider2D* c : Candidates(layerMask))
    if (c != skip && shape.Overlaps(c->WorldShape())) out.push_back(c);
  SortByDepth(out);
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) out.push_back(c);
  SortByDepth(out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  return OverlapShapeAll(Shape2D::Circle(center, radius), layerMask, nullptr);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  int layerMask) {
  return OverlapShapeAll(Shape2D::Box(center, size, angleDegrees), layerMask, nullptr);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask) {
  auto all = OverlapBoxAll(center, size, angleDegrees, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapColliderAll(const Collider2D& collider, int layerMask) {
  // The collider is passed as skip so that it does not report itself. Its own layer and enabled
  // state do not matter here; the filters apply to the others.
  return OverlapShapeAll(collider.WorldShape(), layerMask, &collider);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  float len = glm::length(direction);
  // The negated comparisons also turn away NaN, while an infinite distance passes.
  if (!(len > 0) || !std::isfinite(len) || !(distance >= 0)) return hits;
  // The direction goes on at its original length, since Collider2D::Raycast normalises it.
  for (Collider2D* c : Candidates(layerMask))
    if (RaycastHit2D hit = c->Raycast(origin, direction, distance)) hits.push_back(hit);
  // Hits at distance 2 with z 5, distance 2 with z 1 and distance 1 with z 9 come out as the
  // third, the second, then the first: depth decides only between equal distances.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return Depth(a.collider) < Depth(b.collider);
  });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  // A miss gives an empty hit rather than a null pointer, so test the hit before using its
  // collider.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace tulvi::engine
