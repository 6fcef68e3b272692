#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}
namespace Simmerak::Data {
class CityData;
}

namespace Simmerak::City {

/// A point of a path: its world position.
class MovementPathPoint : public Engine::Component {
 public:
  glm::vec3 Position() const;
};

/// An ordered list of points that decorative objects travel along.
class MovementPath : public Engine::Component {
 public:
  bool autoCollectFirstLevelChildrenPoints = false;
  std::vector<Base::Handle<MovementPathPoint>> pathPoints;

  virtual int PointsCount() const;
  virtual MovementPathPoint* FirstPoint() const;
  virtual MovementPathPoint* LastPoint() const;
  virtual const std::vector<Base::Handle<MovementPathPoint>>& PathPoints() const {
    return pathPoints;
  }
  /// Null for null and for the last point; the first point for one not on the path.
  virtual MovementPathPoint* GetNextPoint(MovementPathPoint* point) const;
  /// Null for null, for a point not on the path and for the first point.
  MovementPathPoint* GetPreviousPoint(MovementPathPoint* point) const;
  /// The active direct children that are points, in hierarchy order.
  virtual void CollectPoints();

 protected:
  void Start() override;
};

/// A path whose course follows a building's level: level 1 (and 0), 2, and 3 and above.
class BuildingLevelMovementPath : public MovementPath {
 public:
  std::string buildingId = "EMPTY";
  std::vector<Base::Handle<MovementPathPoint>> pathPointsLvl1;
  std::vector<Base::Handle<MovementPathPoint>> pathPointsLvl2;
  std::vector<Base::Handle<MovementPathPoint>> pathPointsLvl3;

  const std::vector<Base::Handle<MovementPathPoint>>& PathPoints() const override;
  int PointsCount() const override;
  MovementPathPoint* FirstPoint() const override;
  MovementPathPoint* LastPoint() const override;
  MovementPathPoint* GetNextPoint(MovementPathPoint* point) const override;
  void CollectPoints() override {}

 protected:
  void Start() override {}
};

enum class PathMovementType { PingPong = 0, Loop = 1, Finite = 2 };
enum class MovementDirection { Forward = 0, Backward = 1 };

/// A decorative object that follows a path. An invisible leading point travels the path at
/// `movementSpeed`; the visible object closes a share of the gap to it each frame, so it trails
/// the point and rounds off the corners.
class MovingObject : public Engine::Component {
 public:
  static constexpr float MOVEMENT_ACCURACY = 0.1f;

  PathMovementType typeOfPathMovement = PathMovementType::PingPong;
  float movementSpeed = 1;
  float movementAgility = 1;

  Base::Signal<> MovementCompleted;

  bool IsActive() const { return isActive; }
  glm::vec3 VirtualPosition() const { return virtualPosition; }
  MovementPathPoint* CurrentPathPoint() const { return currentPathPoint.Get(); }
  MovementPath* CurrentMovementPath() const { return currentMovementPath.Get(); }
  MovementDirection CurrentMovementDirection() const { return currentMovementDirection; }

  void StartMove(MovementPath* movementPath);
  void StopMove();
  /// One frame of movement over `deltaTime` seconds.
  virtual void PerformMovement(float deltaTime);
  glm::vec3 GetMoveDirection() const;
  glm::vec3 CurrentPosition() const;
  void SetCurrentPosition(glm::vec3 position);

 protected:
  void Update() override;

 private:
  void HandleReachedPoint();

  bool isActive = false;
  glm::vec3 virtualPosition{0, 0, 0};
  Base::Handle<MovementPathPoint> currentPathPoint;
  Base::Handle<MovementPath> currentMovementPath;
  MovementDirection currentMovementDirection = MovementDirection::Forward;
};

/// A moving object whose look follows its direction of travel: an up and a down look, turned
/// and optionally mirrored per diagonal, or one look for every direction.
class MovingObject2D : public MovingObject {
 public:
  enum class Direction { UpRight = 0, UpLeft = 1, DownLeft = 2, DownRight = 3 };

  Base::Handle<Engine::GameObject> nonDirectionObject;
  Base::Handle<Engine::GameObject> upMovementObject;
  Base::Handle<Engine::GameObject> downMovementObject;
  float upLeftMovementYawRotation = 0;
  float upRightMovementYawRotation = 0;
  float downLeftMovementYawRotation = 0;
  float downRightMovementYawRotation = 0;
  bool directionSwapScaleSolution = false;

  void PerformMovement(float deltaTime) override;
  static Direction DirectionOf(glm::vec3 delta);

 private:
  void UpdateLook();
};

/// One object of a spawner and the pause after releasing it.
struct MovingObjectsActivationData {
  Base::Handle<MovingObject> movingObject;
  float secondsDelayAfterActivation = 0;
};

/// Releases parked objects onto one path, a random one at a time, with a pause after each.
/// Finished objects are parked again and can be released anew.
class MovingObjectsController : public Engine::Component {
 public:
  Base::Handle<MovementPath> movementPath;
  std::vector<MovingObjectsActivationData> movingObjectsCollection;

  float SpawnCooldownTimer() const { return spawnCooldownTimer; }
  const std::vector<MovingObjectsActivationData>& AvailableMovingObjectsCollection() const {
    return available;
  }
  /// One frame of the spawner over `deltaTime` seconds.
  void Tick(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  /// The pause after releasing `entry`.
  virtual float DelayAfter(const MovingObjectsActivationData& entry) const;

 private:
  void OnMovementCompleted();

  float spawnCooldownTimer = 0;
  std::vector<MovingObjectsActivationData> available;
};

/// A spawner that pauses longer while little of the current city is completed.
class MovingObjectsCityProgressDependentController : public MovingObjectsController {
 public:
  std::vector<float> progress{0, 0.33f};
  std::vector<float> delays{4.5f, 0};

 protected:
  void Awake() override;
  float DelayAfter(const MovingObjectsActivationData& entry) const override;

 private:
  std::shared_ptr<Data::CityData> currentCityData;
};

}  // namespace Simmerak::City
