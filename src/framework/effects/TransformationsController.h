#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Tarvello::Effects {

class TransformEffector;

/// Lets several transform effectors act on one object at once: each registers and reports only
/// its own offset (a position delta, a rotation, a relative or absolute scale), and the
/// controller writes the sum onto the object once a frame, after the regular updates. When other
/// code moves the object, the new position becomes the base.
class TransformationsController : public ::Engine::Component {
 public:
  static constexpr float MovedThreshold = 0.05f;

  void Initialize();
  int Register(TransformEffector& effector);
  void Unregister(TransformEffector& effector);
  void UpdatePosition(int id, glm::vec3 position);
  void UpdateRotation(int id, glm::quat rotation);
  void UpdateRelativeScale(int id, glm::vec3 scale);
  void SetAbsoluteScale(int id, glm::vec3 scale);
  void RecachePosition();
  void RecachceRotation();
  void RecacheScale();
  void FullRecache();
  void Reparent(::Engine::GameObject* newParent);
  void ApplyTransform();
  static bool IsNear(glm::vec3 a, glm::vec3 b, float distance);

  glm::vec3 LocalPosition() const;
  void SetLocalPosition(glm::vec3 value);

  glm::vec3 DefaultPosition{0};
  glm::vec3 DefaultLocalPosition{0};
  glm::quat DefaultRotation{1, 0, 0, 0};
  glm::vec3 DefaultScale{1};

 protected:
  void LateUpdate() override;

 private:
  template <typename V>
  struct Table {
    std::vector<int> ids;
    std::vector<V> values;
    void Put(int id, V value);
    void Remove(int id);
    bool Has(int id) const;
  };

  void Ensure();

  int nextId = 1;
  bool initialized = false;
  ::Engine::RectTransform* rectTransform = nullptr;
  glm::vec3 lastAssignedPosition{0};
  bool positionDirty = false;
  bool rotationDirty = false;
  bool scaleDirty = false;
  Table<glm::vec3> positions;
  Table<glm::vec3> scales;
  Table<glm::quat> rotations;
  int absoluteScaleId = -1;
  glm::vec3 absoluteScale{1};
  glm::vec3 deltaPosition{0};
  glm::vec3 deltaScale{0};
  glm::quat deltaRotation{1, 0, 0, 0};
};

}  // namespace Tarvello::Effects
