/*
 * Tests world points against flat box and circle areas, the box by taking the point into local
 * space, the circle by comparing it with its own world-space bounds.
 */
#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// The local x-y point under a world point, along the object's own z.
bool LocalPoint(const Transform& transform, glm::vec2 world, glm::vec2& local) {
  const glm::mat4 toWorld = transform.LocalToWorld();
  // Inverts the x-y part of the matrix. A determinant near zero means the plane is edge-on or
  // scaled flat, so no local point can be found. With scale 2 and position (3, 0), world (5, 4)
  // gives relative (2, 4), det 4 and local (1, 2).
  const float det = toWorld[0][0] * toWorld[1][1] - toWorld[1][0] * toWorld[0][1];
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec2 relative = world - glm::vec2(toWorld[3]);
  local = {(relative.x * toWorld[1][1] - relative.y * toWorld[1][0]) / det,
           (relative.y * toWorld[0][0] - relative.x * toWorld[0][1]) / det};
  return true;
}

}  // namespace

bool BoxCollider2D::OverlapPoint(glm::vec2 world) const {
  glm::vec2 local;
  if (!LocalPoint(GetTransform(), world, local)) return false;
  // The absolute value lets a negative size cover the same area; points on the edge count as
  // inside.
  const glm::vec2 half = glm::abs(size) * 0.5f;
  const glm::vec2 relative = local - offset;
  return std::abs(relative.x) <= half.x && std::abs(relative.y) <= half.y;
}

void BoxCollider2D::Bounds(glm::vec2& center, glm::vec2& extents) const {
  const Transform& transform = GetTransform();
  // Rotation can make any corner the outermost, so all four are measured.
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                           glm::vec2(-0.5f, 0.5f)}) {
    const glm::vec2 world(transform.TransformPoint(glm::vec3(offset + corner * size, 0)));
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  center = (low + high) * 0.5f;
  extents = (high - low) * 0.5f;
}

bool CircleCollider2D::OverlapPoint(glm::vec2 world) const {
  glm::vec2 center, extents;
  Bounds(center, extents);
  const glm::vec2 relative = world - center;
  return relative.x * relative.x + relative.y * relative.y <= extents.x * extents.x;
}

void CircleCollider2D::Bounds(glm::vec2& center, glm::vec2& extents) const {
  const Transform& transform = GetTransform();
  center = glm::vec2(transform.TransformPoint(glm::vec3(offset, 0)));
  // The larger axis scale is used, so the area stays a circle: radius 0.5 under scale (2, 3)
  // becomes 1.5.
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  const float worldRadius = radius * std::max(scale.x, scale.y);
  extents = {worldRadius, worldRadius};
}

}  // namespace Engine
