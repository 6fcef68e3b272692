/*
 * Stores an object's position, rotation and scale relative to its parent and works out world
 * values by walking up the chain of parents on each call. Points and vectors go through the full
 * matrix, while rotation and lossy scale are multiplied up the same chain on their own. The world
 * setters turn their argument into a local value and hand it to the local setter, so no world
 * value is ever kept.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

/// A transform scaled to nothing along an axis has no inverse; nothing can be placed in it.
bool Invertible(const glm::mat4& matrix) { return std::abs(glm::determinant(matrix)) > 1e-20f; }

// The rightmost factor acts first, so the turn is about z, then x, then y. ToEuler takes a
// rotation apart in the same order, and the two must change together.
glm::quat FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// fmod keeps the sign of its input, so -90 needs the added turn to become 270. The last check
// makes a result such as 359.9999, left by rounding, read as 0.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (wrapped >= 359.9995f) wrapped = 0;
  return wrapped;
}

glm::vec3 ToEuler(glm::quat rotation) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

}  // namespace

Transform* Transform::ParentTransform() const {
  GameObject* parent = Object().Parent();
  return parent ? &parent->Transform() : nullptr;
}

void Transform::SetLocalPosition(glm::vec3 value) {
  localPosition = value;
  LocalChanged();
}

// Normalised because Rotation multiplies the stored values up the chain and LocalMatrix takes them
// for a unit quaternion.
void Transform::SetLocalRotation(glm::quat value) { localRotation = glm::normalize(value); }

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation = FromEuler(degrees); }

void Transform::SetLocalScale(glm::vec3 value) { localScale = value; }

// Scale acts first, then rotation, then the move: with scale 2, a quarter turn about z and
// position (5, 0, 0), the point (1, 0, 0) lands on (5, 2, 0).
glm::mat4 Transform::LocalMatrix() const {
  return glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
         glm::scale(glm::mat4(1), localScale);
}

glm::mat4 Transform::LocalToWorld() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocal() const {
  const glm::mat4 toWorld = LocalToWorld();
  if (Invertible(toWorld)) return glm::inverse(toWorld);
  // Collapsed: everything maps to the local origin rather than to not-a-number.
  glm::mat4 collapse(0.0f);
  // Keeps w at 1 for a point; a vector, which has w 0, comes out as zero.
  collapse[3][3] = 1;
  return collapse;
}

glm::vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* parent = ParentTransform();
  if (!parent) return SetLocalPosition(world);
  const glm::mat4 toWorld = parent->LocalToWorld();
  // Under a parent scaled to zero every local position lands on one point: keep the local one.
  if (!Invertible(toWorld)) return;
  SetLocalPosition(glm::vec3(glm::inverse(toWorld) * glm::vec4(world, 1)));
}

glm::quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * localRotation : localRotation;
}

// A world rotation is the parent's times the local one, so the parent's inverse on the left leaves
// the local part.
void Transform::SetRotation(glm::quat world) {
  const Transform* parent = ParentTransform();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

// With w 0 the matrix's translation drops out, so the object's position has no effect.
glm::vec3 Transform::TransformVector(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 0));
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 0));
}

}  // namespace Engine
