#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace Engine {

/// Where an object is: position, rotation and scale relative to its parent (or the world, for a
/// root), and the matrices that follow from them through the chain of parents. Every object has
/// exactly one, as its first component. Euler angles are in degrees, applied z, then x, then y.
/// World values are worked out from the parents on each call, so they are never stale.
class Transform : public Component {
 public:
  glm::vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(glm::vec3 value);
  glm::quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(glm::quat value);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return localScale; }
  void SetLocalScale(glm::vec3 value);

  glm::vec3 Position() const;
  /// Under a parent scaled to zero, where no local position gives the point, nothing changes.
  void SetPosition(glm::vec3 world);
  glm::quat Rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  /// The world scale as far as a scale can express it (exact without rotated, skewed parents).
  glm::vec3 LossyScale() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  /// The inverse of `LocalToWorld`; for a transform scaled to zero, a map of every point to the
  /// local origin.
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  /// Directions turn with the rotation only; vectors are also scaled.
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 TransformVector(glm::vec3 local) const;
  glm::vec3 InverseTransformVector(glm::vec3 world) const;
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }

  /// The parent's transform, or null for a root.
  Transform* ParentTransform() const;

 protected:
  /// The local values changed; a rect transform keeps its anchored position in step.
  virtual void LocalChanged() {}

 private:
  friend class GameObject;
  friend class RectTransform;

  glm::vec3 localPosition{0, 0, 0};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1, 1, 1};
};

}  // namespace Engine
