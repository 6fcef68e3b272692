/*
 * Moves decorative objects along paths of scene points and releases them one by one from a pool of
 * parked objects. The spawner counts down its pause, wakes a random parked object and hands it a
 * path. The object then drives a leading point from path point to path point and trails behind it,
 * looking up the next point in the path's list at each arrival. When a finite run ends, the object
 * turns inactive and raises a signal, on which the spawner parks it again.
 */
#include "game/city/MovingObjects.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/IBuildingData.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"

namespace Simmerak::City {

using Tarvello::Log;
using Points = std::vector<Base::Handle<MovementPathPoint>>;

namespace {

// The first match wins: on a list A, B, A, C the step after either A is B. Movement therefore
// relies on a path listing each point once.
int IndexOf(const Points& points, const MovementPathPoint* point) {
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].Get() == point) return static_cast<int>(i);
  return -1;
}

// The two special answers must stay distinct: null after the last point is what ends a finite run,
// while a point missing from the list restarts at the front. With three points, index 2 gives 3 >=
// 3 and so null.
MovementPathPoint* NextOn(const Points& points, MovementPathPoint* point) {
  if (!point) return nullptr;
  const int index = IndexOf(points, point);
  if (index < 0) return points.empty() ? nullptr : points.front().Get();
  if (index + 1 >= static_cast<int>(points.size())) return nullptr;
  return points[index + 1].Get();
}

}  // namespace

glm::vec3 MovementPathPoint::Position() const { return GetTransform().Position(); }

int MovementPath::PointsCount() const { return static_cast<int>(PathPoints().size()); }

// Reads the list through the virtual `PathPoints()`, so a subclass that swaps the list changes the
// ends and neighbours too.
MovementPathPoint* MovementPath::FirstPoint() const {
  return PathPoints().empty() ? nullptr : PathPoints().front().Get();
}

MovementPathPoint* MovementPath::LastPoint() const {
  return PathPoints().empty() ? nullptr : PathPoints().back().Get();
}

MovementPathPoint* MovementPath::GetNextPoint(MovementPathPoint* point) const {
  return NextOn(PathPoints(), point);
}

MovementPathPoint* MovementPath::GetPreviousPoint(MovementPathPoint* point) const {
  if (!point) return nullptr;
  const int index = IndexOf(PathPoints(), point);
  // Covers -1, a point not on the path, and 0, the first point.
  if (index <= 0) return nullptr;
  return PathPoints()[index - 1].Get();
}

// Replaces the list set in the scene. A child switched off at this moment stays out until the
// points are collected again.
void MovementPath::CollectPoints() {
  pathPoints.clear();
  for (Engine::GameObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* point = child->GetComponent<MovementPathPoint>()) pathPoints.emplace_back(point);
  }
}

void MovementPath::Start() {
  if (autoCollectFirstLevelChildrenPoints) CollectPoints();
}

// The level is read on each call, so an upgrade during a move switches the list at once. Without a
// configuration or building the level stays 0 and the first list serves.
const Points& BuildingLevelMovementPath::PathPoints() const {
  std::int32_t level = 0;
  if (Data::Configuration* configuration = Data::Configuration::Current()) {
    if (auto building = configuration->Buildings()->GetBuildingData(buildingId))
      level = building->CurrentLevel();
  }
  if (level <= 1) return pathPointsLvl1;
  if (level == 2) return pathPointsLvl2;
  return pathPointsLvl3;
}

int BuildingLevelMovementPath::PointsCount() const { return static_cast<int>(PathPoints().size()); }
MovementPathPoint* BuildingLevelMovementPath::FirstPoint() const {
  return MovementPath::FirstPoint();
}
MovementPathPoint* BuildingLevelMovementPath::LastPoint() const {
  return MovementPath::LastPoint();
}
MovementPathPoint* BuildingLevelMovementPath::GetNextPoint(MovementPathPoint* point) const {
  // A point that is not on the current list leads to its first point, also for none.
  const Points& points = PathPoints();
  // Unlike the base class, null restarts the path here. A point of a former level's list also
  // leads to the front, which takes an object travelling forward onto the new course after an
  // upgrade.
  if (!point || IndexOf(points, point) < 0) return points.empty() ? nullptr : points.front().Get();
  return NextOn(points, point);
}

// The first point is both the starting place and the first target, so the first frame finds a
// distance of 0 and just picks the next point.
void MovingObject::StartMove(MovementPath* movementPath) {
  MovementPathPoint* first = movementPath ? movementPath->FirstPoint() : nullptr;
  if (!first) {
    Log::Warning("Moving object " + Object().Name() + " was given a path without points.");
    StopMove();
    return;
  }
  currentMovementPath = movementPath;
  currentPathPoint = first;
  virtualPosition = first->Position();
  SetCurrentPosition(virtualPosition);
  currentMovementDirection = MovementDirection::Forward;
  isActive = true;
}

// Does not raise `MovementCompleted`, so a spawner is not told of a move ended this way.
void MovingObject::StopMove() {
  isActive = false;
  currentMovementPath = nullptr;
  currentPathPoint = nullptr;
}

glm::vec3 MovingObject::CurrentPosition() const { return GetTransform().Position(); }
void MovingObject::SetCurrentPosition(glm::vec3 position) { GetTransform().SetPosition(position); }
glm::vec3 MovingObject::GetMoveDirection() const { return virtualPosition - CurrentPosition(); }

void MovingObject::Update() {
  if (isActive) PerformMovement(Manager().Time().deltaTime);
}

void MovingObject::PerformMovement(float deltaTime) {
  MovementPathPoint* target = currentPathPoint.Get();
  if (!target || !currentMovementPath) {
    StopMove();
    return;
  }
  const glm::vec3 goal = target->Position();
  const glm::vec3 gap = goal - virtualPosition;
  const float distance = glm::length(gap);
  // Arrival is tested before moving: a frame that starts within 0.1 of the target only chooses the
  // next one, and nothing moves in it.
  if (distance <= MOVEMENT_ACCURACY) {
    HandleReachedPoint();
    return;
  }
  const float step = movementSpeed * deltaTime;
  // At speed 10 a frame of 0.05 s steps 0.5; from 0.3 away the point lands on the goal instead of
  // 0.2 past it. The distance divided by is above 0.1 here.
  virtualPosition = step >= distance ? goal : virtualPosition + gap / distance * step;
  // Agility 4 closes 0.2 of the gap in 0.05 s. A frame of 0.5 s would give 2, and the cap at 1
  // keeps the object from overshooting the leading point.
  const float share = std::clamp(deltaTime * movementAgility, 0.0f, 1.0f);
  const glm::vec3 position = CurrentPosition();
  SetCurrentPosition(position + (virtualPosition - position) * share);
}

// It is the leading point that has arrived; the visible object may still be behind it, even when a
// finite run completes.
void MovingObject::HandleReachedPoint() {
  MovementPath& path = *currentMovementPath;
  MovementPathPoint* point = currentPathPoint.Get();
  switch (typeOfPathMovement) {
    case PathMovementType::Finite: {
      MovementPathPoint* next = path.GetNextPoint(point);
      if (next) {
        currentPathPoint = next;
        return;
      }
      // Cleared before the signal because the spawner's handler skips objects that are still
      // active and would not park this one.
      currentPathPoint = nullptr;
      isActive = false;
      MovementCompleted.Raise();
      return;
    }
    case PathMovementType::Loop:
      currentPathPoint = point == path.LastPoint() ? path.FirstPoint() : path.GetNextPoint(point);
      return;
    case PathMovementType::PingPong:
      // The turn comes before the choice of target, so points A, B, C are visited as A, B, C, B,
      // A, B.
      if (currentMovementDirection == MovementDirection::Forward && point == path.LastPoint())
        currentMovementDirection = MovementDirection::Backward;
      else if (currentMovementDirection == MovementDirection::Backward &&
               point == path.FirstPoint())
        currentMovementDirection = MovementDirection::Forward;
      if (path.PointsCount() < 2) return;  // a single point: stay on it
      currentPathPoint = currentMovementDirection == MovementDirection::Backward
                             ? path.GetPreviousPoint(point)
                             : path.GetNextPoint(point);
      return;
  }
}

// Zero counts as up and as right: no movement gives `UpRight`, (-1, 0) gives `UpLeft` and (0, -1)
// gives `DownRight`.
MovingObject2D::Direction MovingObject2D::DirectionOf(glm::vec3 delta) {
  const bool up = delta.y >= 0;
  const bool left = delta.x < 0;
  if (up) return left ? Direction::UpLeft : Direction::UpRight;
  return left ? Direction::DownLeft : Direction::DownRight;
}

void MovingObject2D::PerformMovement(float deltaTime) {
  MovingObject::PerformMovement(deltaTime);
  // The base call may have completed the run and had the object parked; its look is then left
  // alone.
  if (IsActive()) UpdateLook();
}

void MovingObject2D::UpdateLook() {
  if (Engine::GameObject* single = nonDirectionObject.Get()) {
    single->SetActive(true);
    return;
  }
  const Direction direction = DirectionOf(GetMoveDirection());
  const bool up = direction == Direction::UpRight || direction == Direction::UpLeft;
  Engine::GameObject* look = up ? upMovementObject.Get() : downMovementObject.Get();
  // Hiding comes before showing, so both handles may name the same object; the other order would
  // leave it switched off.
  if (Engine::GameObject* other = up ? downMovementObject.Get() : upMovementObject.Get())
    other->SetActive(false);
  if (!look) return;
  look->SetActive(true);
  float yaw = 0;
  switch (direction) {
    case Direction::UpRight:
      yaw = upRightMovementYawRotation;
      break;
    case Direction::UpLeft:
      yaw = upLeftMovementYawRotation;
      break;
    case Direction::DownLeft:
      yaw = downLeftMovementYawRotation;
      break;
    case Direction::DownRight:
      yaw = downRightMovementYawRotation;
      break;
  }
  Engine::Transform& transform = look->Transform();
  transform.SetLocalEulerAngles({0, yaw, 0});
  if (directionSwapScaleSolution) {
    glm::vec3 scale = transform.LocalScale();
    const bool positive = direction == Direction::UpRight || direction == Direction::DownLeft;
    // The sign goes onto the absolute value because this runs every frame and a plain negation
    // would flip the look back and forth. A scale of 1.5 becomes -1.5 for `UpLeft` and
    // `DownRight`.
    scale.x = positive ? std::abs(scale.x) : -std::abs(scale.x);
    transform.SetLocalScale(scale);
  }
}

void MovingObjectsController::Awake() {
  available = movingObjectsCollection;
  for (MovingObjectsActivationData& entry : movingObjectsCollection) {
    MovingObject* object = entry.movingObject.Get();
    if (!object) continue;
    object->MovementCompleted.Connect(this, &MovingObjectsController::OnMovementCompleted, Life());
    object->Object().SetActive(false);
  }
}

// Drops any pause left over, so the next tick releases an object at once if one is parked.
void MovingObjectsController::OnEnable() { spawnCooldownTimer = 0; }

void MovingObjectsController::Update() { Tick(Manager().Time().deltaTime); }

void MovingObjectsController::Tick(float deltaTime) {
  spawnCooldownTimer -= deltaTime;
  // The timer keeps falling while the pool is empty, so an object parked after the pause has run
  // out leaves again on the next tick.
  if (spawnCooldownTimer > 0 || available.empty()) return;
  const int index = Base::Random::Default().Range(0, static_cast<int>(available.size()));
  // A copy, since the erase below would invalidate a reference and the entry's delay is still
  // needed after it.
  MovingObjectsActivationData entry = available[index];
  available.erase(available.begin() + index);
  if (MovingObject* object = entry.movingObject.Get()) {
    object->Object().SetActive(true);
    object->StartMove(movementPath.Get());
  }
  spawnCooldownTimer = DelayAfter(entry);
}

float MovingObjectsController::DelayAfter(const MovingObjectsActivationData& entry) const {
  return entry.secondsDelayAfterActivation;
}

// The signal names no sender, so the finished object is found as one that is inactive but not in
// the pool. Being inactive is not enough: parked objects are too, and would be added twice.
void MovingObjectsController::OnMovementCompleted() {
  for (MovingObjectsActivationData& entry : movingObjectsCollection) {
    MovingObject* object = entry.movingObject.Get();
    if (!object || object->IsActive()) continue;
    const bool parked = std::any_of(available.begin(), available.end(), [&](const auto& other) {
      return other.movingObject.Get() == object;
    });
    if (parked) continue;
    available.push_back(entry);
    object->Object().SetActive(false);
  }
}

void MovingObjectsController::OnDestroy() {
  for (MovingObjectsActivationData& entry : movingObjectsCollection)
    if (MovingObject* object = entry.movingObject.Get())
      object->MovementCompleted.Disconnect(this, &MovingObjectsController::OnMovementCompleted);
}

void MovingObjectsCityProgressDependentController::Awake() {
  MovingObjectsController::Awake();
  Data::Configuration* configuration = Data::Configuration::Current();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  // Looked up once; with neither a city nor a restaurant current it stays null, which `DelayAfter`
  // treats as no progress.
  if (configuration && gameplay && (gameplay->CurrentCity() || gameplay->CurrentRestaurant()))
    currentCityData = configuration->Cities()->GetCityData(gameplay->CurrentCityId());
}

float MovingObjectsCityProgressDependentController::DelayAfter(
    const MovingObjectsActivationData& entry) const {
  float ratio = 0;
  if (currentCityData && currentCityData->GetLevelCount() > 0)
    ratio = std::clamp(static_cast<float>(currentCityData->GetCompletedLevelCount()) /
                           static_cast<float>(currentCityData->GetLevelCount()),
                       0.0f, 1.0f);
  float extra = 0;
  const std::size_t count = std::min(progress.size(), delays.size());
  // Scans from the back so that the highest threshold reached wins, which needs `progress` in
  // ascending order. With the default lists, 3 of 10 levels give 0.3, below 0.33, so 4.5 s are
  // added; 4 of 10 give 0.4 and add nothing.
  for (std::size_t i = count; i-- > 0;) {
    if (progress[i] <= ratio) {
      extra = delays[i];
      break;
    }
  }
  return entry.secondsDelayAfterActivation + extra;
}

}  // namespace Simmerak::City
