/*
 * Checks objects that travel along a path of points, and the spawner that releases them and takes
 * them back. The tests drive PerformMovement and Tick by hand with chosen time steps, so each
 * frame's effect can be worked out. A moving object steers a virtual point towards its current
 * path point and trails after it. In the finite mode the end of the path makes it inactive, which
 * is also what returns it to the spawner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/support/EngineFixture.h"
#include "game/city/MovingObjects.h"

namespace Simmerak::Testing {
namespace {

using namespace City;

/// A path of points A, B, C one unit apart along x, and an object on it.
class MovingObjectsTest : public Tarvello::Testing::EngineFixture {
 protected:
  // At speed 100 a frame of 0.1 s could cover 10 units, far more than the 1 or 2 between points,
  // so a point is reached in one frame whatever the distance.
  MovingObjectsTest() {
    Engine::GameObject& root = scene.CreateObject("Path");
    path = &root.AddComponent<MovementPath>();
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject& point = root.AddChild(std::string(1, static_cast<char>('A' + i)));
      point.Transform().SetPosition({static_cast<float>(i), 0, 0});
      path->pathPoints.emplace_back(&point.AddComponent<MovementPathPoint>());
    }
    mover = &scene.CreateObject("Car").AddComponent<MovingObject>();
    mover->movementSpeed = 100;
  }
  /// The names of the points targeted, frame after frame.
  std::string Visit(PathMovementType type, int frames) {
    mover->typeOfPathMovement = type;
    mover->StartMove(path);
    std::string visited = Name();
    // Reaching a point and choosing the next take separate frames. From A the target changes on
    // frames 1, 3, 5 and so on, so 14 frames give 7 changes and 8 letters.
    for (int frame = 0; frame < frames && mover->IsActive(); ++frame) {
      mover->PerformMovement(0.1f);
      // Adds a name only when the target changes. This relies on names of one character, the dash
      // for no target included.
      if (Name() != std::string(1, visited.back())) visited += Name();
    }
    return visited;
  }
  std::string Name() const {
    return mover->CurrentPathPoint() ? mover->CurrentPathPoint()->Object().Name() : "-";
  }
  MovementPath* path = nullptr;
  MovingObject* mover = nullptr;
};

TEST_F(MovingObjectsTest, FollowsThePathInEachMode) {
  EXPECT_EQ(Visit(PathMovementType::PingPong, 14), "ABCBABCB");
  EXPECT_EQ(Visit(PathMovementType::Loop, 14), "ABCABCAB");
  int completed = 0;
  mover->MovementCompleted.Connect([&] { ++completed; }, mover->Life());
  // The path ends after A, B and C, so the loop in Visit stops well before its 20 frames, and the
  // dash shows that no target is left.
  EXPECT_EQ(Visit(PathMovementType::Finite, 20), "ABC-");
  EXPECT_FALSE(mover->IsActive());
  EXPECT_EQ(completed, 1);
}

TEST_F(MovingObjectsTest, LeadsWithAVirtualPointAndTrailsIt) {
  mover->movementSpeed = 2;
  mover->typeOfPathMovement = PathMovementType::Finite;
  mover->StartMove(path);
  mover->PerformMovement(0.5f);  // on A: the target becomes B
  EXPECT_EQ(Name(), "B");
  mover->PerformMovement(0.5f);  // 1 unit, and no further than B
  EXPECT_FLOAT_EQ(mover->VirtualPosition().x, 1);
  EXPECT_FLOAT_EQ(mover->CurrentPosition().x, 0.5f);  // closes half the gap at agility 1
  // The trailing object also stays put in a frame that only changes the target, hence the
  // unchanged 0.5 below.
  mover->PerformMovement(0.5f);  // at B: reached exactly, so only the target changes
  EXPECT_EQ(Name(), "C");
  EXPECT_FLOAT_EQ(mover->CurrentPosition().x, 0.5f);
  // The virtual point is at 1, so C is 0.11 away. The tiny step moves it by just 2 * 0.001 =
  // 0.002, which leaves C unreached.
  path->pathPoints[2]->GetTransform().SetPosition({1.11f, 0, 0});  // beyond the accuracy
  mover->PerformMovement(0.001f);
  EXPECT_EQ(Name(), "C");
  // Measured from the virtual point because the last call moved it. A gap of 0.09 counts as
  // reached, so the accuracy lies between 0.09 and 0.11.
  path->pathPoints[2]->GetTransform().SetPosition({mover->VirtualPosition().x + 0.09f, 0, 0});
  mover->PerformMovement(0.001f);  // within it: reached, and the path is done
  EXPECT_EQ(Name(), "-");
}

TEST_F(MovingObjectsTest, LooksFollowTheDiagonalOfTravel) {
  struct Case {
    glm::vec3 delta;
    MovingObject2D::Direction direction;
  };
  // A zero component counts as right or up: travel straight right looks UpRight, and travel
  // straight down looks DownRight.
  for (const Case& c : {Case{{1, 0, 0}, MovingObject2D::Direction::UpRight},
                        Case{{-1, 0, 0}, MovingObject2D::Direction::UpLeft},
                        Case{{-1, -1, 0}, MovingObject2D::Direction::DownLeft},
                        Case{{0, -1, 0}, MovingObject2D::Direction::DownRight}})
    EXPECT_EQ(MovingObject2D::DirectionOf(c.delta), c.direction) << c.delta.x << c.delta.y;
}

TEST_F(MovingObjectsTest, SpawnerReleasesParkedObjectsAndTakesFinishedOnesBack) {
  Engine::GameObject& spawnerObject = scene.CreateObject("Spawner");
  // Inactive while its path and collection are set, because the spawner parks its objects when it
  // wakes.
  spawnerObject.SetActive(false);
  auto& spawner = spawnerObject.AddComponent<MovingObjectsController>();
  // The finite mode is needed here: in a mode that repeats the path, the loop that waits for the
  // object to stop would not end.
  mover->typeOfPathMovement = PathMovementType::Finite;
  spawner.movementPath = path;
  spawner.movingObjectsCollection.push_back({mover, 3});
  spawnerObject.SetActive(true);
  EXPECT_FALSE(mover->Object().ActiveSelf());  // parked
  spawner.Tick(0.1f);
  EXPECT_TRUE(mover->Object().ActiveSelf());
  EXPECT_TRUE(mover->IsActive());
  EXPECT_FLOAT_EQ(spawner.SpawnCooldownTimer(), 3);
  EXPECT_TRUE(spawner.AvailableMovingObjectsCollection().empty());
  // The timer falls from 3 to about -2 and stays run out, since no object is available to start a
  // new cooldown.
  spawner.Tick(5);  // runs out with nothing to release
  EXPECT_LT(spawner.SpawnCooldownTimer(), 0);
  while (mover->IsActive()) mover->PerformMovement(0.1f);
  // Finishing the path parks the object and makes it available again without a Tick in between.
  EXPECT_FALSE(mover->Object().ActiveSelf());
  EXPECT_EQ(spawner.AvailableMovingObjectsCollection().size(), 1u);
  spawner.Tick(0.1f);  // released on the next frame
  EXPECT_TRUE(mover->IsActive());
}

}  // namespace
}  // namespace Simmerak::Testing
