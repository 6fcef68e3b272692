#include "framework/effects/TransformationsController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effector.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Effects {

template <typename V>
void TransformationsController::Table<V>::Put(int id, V value) {
  auto found = std::find(ids.begin(), ids.end(), id);
  if (found != ids.end()) {
    values[static_cast<std::size_t>(found - ids.begin())] = value;
    return;
  }
  ids.push_back(id);
  values.push_back(value);
}

template <typename V>
void TransformationsController::Table<V>::Remove(int id) {
  auto found = std::find(ids.begin(), ids.end(), id);
  if (found == ids.end()) return;
  values.erase(values.begin() + (found - ids.begin()));
  ids.erase(found);
}

template <typename V>
bool TransformationsController::Table<V>::Has(int id) const {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void TransformationsController::Initialize() {
  rectTransform = dynamic_cast<::Engine::RectTransform*>(&GetTransform());
  initialized = true;
  FullRecache();
}

void TransformationsController::Ensure() {
  if (!initialized) Initialize();
}

glm::vec3 TransformationsController::LocalPosition() const {
  if (rectTransform) {
    const glm::vec2 anchored = rectTransform->AnchoredPosition();
    return {anchored.x, anchored.y, rectTransform->LocalPosition().z};
  }
  return GetTransform().LocalPosition();
}

void TransformationsController::SetLocalPosition(glm::vec3 value) {
  if (rectTransform) {
    rectTransform->SetAnchoredPosition({value.x, value.y});
    glm::vec3 local = rectTransform->LocalPosition();
    if (local.z != value.z) {
      local.z = value.z;
      rectTransform->SetLocalPosition(local);
    }
    return;
  }
  GetTransform().SetLocalPosition(value);
}

int TransformationsController::Register(TransformEffector& effector) {
  Ensure();
  if (positions.Has(effector.TransformationId)) {
    Log::Error("The transform effect is already registered. This may be a bug");
    return effector.TransformationId;
  }
  return ++nextId;
}

void TransformationsController::Unregister(TransformEffector& effector) {
  positions.Remove(effector.TransformationId);
  scales.Remove(effector.TransformationId);
  rotations.Remove(effector.TransformationId);
}

void TransformationsController::UpdatePosition(int id, glm::vec3 position) {
  positions.Put(id, position);
  positionDirty = true;
}

void TransformationsController::UpdateRotation(int id, glm::quat rotation) {
  rotations.Put(id, rotation);
  rotationDirty = true;
}

void TransformationsController::UpdateRelativeScale(int id, glm::vec3 scale) {
  scales.Put(id, scale);
  scaleDirty = true;
}

void TransformationsController::SetAbsoluteScale(int id, glm::vec3 scale) {
  absoluteScaleId = id;
  absoluteScale = scale;
  scaleDirty = true;
}

void TransformationsController::RecachePosition() {
  DefaultLocalPosition = LocalPosition();
  lastAssignedPosition = DefaultLocalPosition;
  DefaultPosition = GetTransform().Position();
}

void TransformationsController::RecachceRotation() {
  DefaultRotation = GetTransform().LocalRotation();
}

void TransformationsController::RecacheScale() { DefaultScale = GetTransform().LocalScale(); }

void TransformationsController::FullRecache() {
  RecachePosition();
  RecachceRotation();
  RecacheScale();
}

void TransformationsController::Reparent(::Engine::GameObject* newParent) {
  Ensure();
  SetLocalPosition(DefaultLocalPosition);
  GetTransform().SetLocalRotation(DefaultRotation);
  Object().SetParent(newParent);
  FullRecache();
  positionDirty = true;
  rotationDirty = true;
  ApplyTransform();
}

void TransformationsController::ApplyTransform() {
  Ensure();
  if (positionDirty) {
    deltaPosition = DefaultLocalPosition;
    for (const glm::vec3& offset : positions.values) deltaPosition += offset;
    SetLocalPosition(deltaPosition);
    lastAssignedPosition = LocalPosition();
    positionDirty = false;
  }
  if (scaleDirty) {
    deltaScale = absoluteScaleId >= 0 ? absoluteScale : DefaultScale;
    for (const glm::vec3& factor : scales.values) deltaScale *= factor;
    GetTransform().SetLocalScale(deltaScale);
    scaleDirty = false;
  }
  if (rotationDirty) {
    deltaRotation = glm::quat(1, 0, 0, 0);
    for (const glm::quat& rotation : rotations.values) deltaRotation = deltaRotation * rotation;
    GetTransform().SetLocalRotation(DefaultRotation * deltaRotation);
    rotationDirty = false;
  }
}

bool TransformationsController::IsNear(glm::vec3 a, glm::vec3 b, float distance) {
  return std::fabs(a.x - b.x) < distance && std::fabs(a.y - b.y) < distance &&
         std::fabs(a.z - b.z) < distance;
}

void TransformationsController::LateUpdate() {
  Ensure();
  if (!IsNear(LocalPosition(), lastAssignedPosition, MovedThreshold)) RecachePosition();
  ApplyTransform();
}

}  // namespace Tarvello::Effects
