#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/input/Collider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/support/EngineFixture.h"
#include "game/city/CameraInputController.h"
#include "game/city/CameraMovementController.h"
#include "game/city/DragData.h"
#include "game/city/MapAreaFit.h"

namespace Simmerak::Testing {
namespace {

using City::CameraMovementController;

/// A map area of 20 x 10 units around the origin, seen at 16:9.
class CameraTest : public Tarvello::Testing::EngineFixture {
 protected:
  CameraMovementController& Make(float size, glm::vec2 area = {20, 10}) {
    Engine::GameObject& bounds = scene.CreateObject("Bounds");
    bounds.AddComponent<Engine::BoxCollider2D>().size = area;
    Engine::GameObject& object = scene.CreateObject("Camera");
    camera = &object.AddComponent<Engine::Camera>();
    camera->orthographicSize = size;
    object.Transform().SetPosition({0, 0, -5});
    auto& controller = object.AddComponent<CameraMovementController>();
    controller.movingCamera = camera;
    controller.movingBounds = bounds.GetComponent<Engine::BoxCollider2D>();
    Step(0.1);
    return controller;
  }
  glm::vec3 Position() const { return camera->GetTransform().Position(); }
  /// The map's own area, 19.2 x 10.8 units with a backdrop of 25.6 x 14.4, fitted to the screen
  /// as a loaded scene wakes it: its fields set first.
  std::pair<CameraMovementController&, Engine::BoxCollider2D&> MakeFitted() {
    Engine::GameObject& object = scene.CreateObject("Camera");
    camera = &object.AddComponent<Engine::Camera>();
    camera->orthographicSize = 5.4f;
    Engine::GameObject& bounds = scene.CreateObject("Bounds");
    bounds.SetActive(false);
    auto& area = bounds.AddComponent<Engine::BoxCollider2D>();
    area.size = {19.2f, 10.8f};
    auto& fit = bounds.AddComponent<City::MapAreaFit>();
    fit.camera = camera;
    fit.maximumWidth = 25.6f;
    fit.minimumWidth = 19.2f;
    fit.maximumHeight = 14.4f;
    bounds.SetActive(true);
    auto& controller = object.AddComponent<CameraMovementController>();
    controller.movingCamera = camera;
    controller.movingBounds = &area;
    Step(0.1);
    return {controller, area};
  }
  Engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, ShrinksAViewLargerThanTheMapAtStart) {
  CameraMovementController& controller = Make(8);  // 28.4 x 16 against 20 x 10
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);    // the height decides
  EXPECT_FLOAT_EQ(controller.DefaultCameraSize(), camera->orthographicSize);
  EXPECT_EQ(CameraMovementController::ActiveController(), &controller);
  CameraMovementController& fitting = Make(2);
  EXPECT_FLOAT_EQ(fitting.DefaultCameraSize(), 2);
}

TEST_F(CameraTest, KeepsTheViewInsideTheMap) {
  CameraMovementController& controller = Make(2);  // half width 32/9
  const float halfWidth = 2 * 16.0f / 9;
  struct Case {
    glm::vec3 target;
    glm::vec3 placed;
  };
  for (const Case& c :
       {Case{{-20, 0, 9}, {-10 + halfWidth, 0, -5}}, Case{{20, 20, 0}, {10 - halfWidth, 3, -5}},
        Case{{-10 + halfWidth, -3, 0}, {-10 + halfWidth, -3, -5}}, Case{{1, 2, 0}, {1, 2, -5}}}) {
    controller.MoveTo(c.target);
    EXPECT_FLOAT_EQ(Position().x, c.placed.x) << c.target.x;
    EXPECT_FLOAT_EQ(Position().y, c.placed.y) << c.target.y;
    EXPECT_FLOAT_EQ(Position().z, -5);
  }
  controller.DisableDrag = true;
  controller.MoveBy({1, 0, 0});
  EXPECT_FLOAT_EQ(Position().x, 1);
}

TEST_F(CameraTest, AViewWiderThanTheMapGetsBothShifts) {
  CameraMovementController& controller = Make(2, {4, 10});  // fitted to 4 wide at start
  camera->orthographicSize = 2;                             // wider again, as a zoom might
  controller.MoveTo({1, 0, 0});
  const float halfWidth = 2 * 16.0f / 9;
  EXPECT_FLOAT_EQ(Position().x, 1 + (-2 - (1 - halfWidth)) + (2 - (1 + halfWidth)));
  EXPECT_FLOAT_EQ(Position().x, -1);
}

TEST_F(CameraTest, ZoomsInOneSecondEasedAndEndsExactlyOnTheTarget) {
  CameraMovementController& controller = Make(4);
  int calls = 0;
  controller.AnimateZoomToPosition({2, 1, 0}, [&] { ++calls; });
  for (int frame = 0; frame < 5; ++frame) Step(0.1);
  EXPECT_EQ(calls, 0);
  // Five frames of 0.1 s: t = 0.5, halfway by the smoothstep.
  EXPECT_NEAR(camera->orthographicSize, 3, 1e-4);
  EXPECT_NEAR(Position().x, 1, 1e-4);
  for (int frame = 0; frame < 6; ++frame) Step(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
  EXPECT_FLOAT_EQ(Position().x, 2);
  EXPECT_FLOAT_EQ(Position().y, 1);
  controller.AnimateResetView([&] { ++calls; });
  for (int frame = 0; frame < 12; ++frame) Step(0.1);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_FLOAT_EQ(Position().x, 0);
}

TEST_F(CameraTest, PansWithActiveDragsThatAreNotOverTheUi) {
  CameraMovementController& controller = Make(2);
  auto& input = scene.CreateObject("Input").AddComponent<City::CameraInputController>();
  input.cameraMovementController = &controller;
  Engine::GameObject& world = scene.CreateObject("Building");
  struct Case {
    City::DragPhase phase;
    Engine::GameObject* hovered;
    float x;
  };
  for (const Case& c :
       {Case{City::DragPhase::Began, nullptr, 0}, Case{City::DragPhase::Active, nullptr, -1},
        Case{City::DragPhase::Active, &world, -2},  // a world object is no panel
        Case{City::DragPhase::Ended, nullptr, -2}}) {
    input.OnDragChanged(City::DragData(c.phase, {0, 0, 0}, {10, 0, 0}, c.hovered));
    EXPECT_FLOAT_EQ(Position().x, c.x) << static_cast<int>(c.phase);
  }
  input.invertVerticalDrag = false;
  input.OnDragChanged(City::DragData(City::DragPhase::Active, {0, 0, 0}, {0, 10, 0}, nullptr));
  EXPECT_FLOAT_EQ(Position().y, 1);
}

TEST_F(CameraTest, EveryScreenFrom4By3To21By9SeesTheWholeCity) {
  // The map's own area: 19.2 x 10.8 units seen 10.8 high at 16:9, with a backdrop 25.6 x 14.4.
  struct Case {
    int width, height;
    glm::vec2 area;  // the area once the map wakes
    float size;      // the camera's half height
  };
  for (const Case& c : {
           Case{1920, 1080, {19.2f, 10.8f}, 5.4f},  // the area's own shape: left as it is
           Case{2560, 1080, {25.6f, 10.8f}, 5.4f},  // 21:9: more backdrop at the sides
           Case{2400, 1080, {24.0f, 10.8f}, 5.4f},
           Case{1024, 768, {19.2f, 14.4f}, 7.2f},   // 4:3: drawn back, more sky and ground
           Case{1600, 1000, {19.2f, 12.0f}, 6.0f},  // 16:10
           Case{1280, 1024, {19.2f, 14.4f}, 7.2f},  // 5:4: as far back as the backdrop allows
       }) {
    scenes.Screen().width = c.width;
    scenes.Screen().height = c.height;
    auto [controller, area] = MakeFitted();
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(area.size.x, c.area.x, 1e-3f) << at;
    EXPECT_NEAR(area.size.y, c.area.y, 1e-3f) << at;
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f) << at;
    // The view fits the area it was given, so the camera's own start-up fit keeps it.
    EXPECT_NEAR(controller.DefaultCameraSize(), c.size, 1e-3f) << at;
  }
}

TEST_F(CameraTest, FitsTheCityAgainWhenTheWindowTakesAnotherShape) {
  scenes.Screen().width = 1024;
  scenes.Screen().height = 768;
  auto [controller, area] = MakeFitted();
  ASSERT_NEAR(camera->orthographicSize, 7.2f, 1e-3f);
  // From 4:3 to 21:9: the view would be wider than the backdrop if it kept its 4:3 size.
  scenes.Screen().width = 2560;
  scenes.Screen().height = 1080;
  Step(0.1);
  EXPECT_NEAR(camera->orthographicSize, 5.4f, 1e-3f);
  EXPECT_NEAR(controller.DefaultCameraSize(), 5.4f, 1e-3f);
  EXPECT_NEAR(area.size.x, 25.6f, 1e-3f);
  EXPECT_NEAR(area.size.y, 10.8f, 1e-3f);
  // A zoom move keeps the view until it has given it back; the new shape is fitted after it.
  controller.AnimateZoomToPosition({0, 0, 0}, nullptr);
  Step(0.5);
  scenes.Screen().width = 1024;
  scenes.Screen().height = 768;
  Step(0.1);
  EXPECT_LT(camera->orthographicSize, 5.4f);
  EXPECT_NEAR(area.size.y, 10.8f, 1e-3f);
  controller.AnimateResetView(nullptr);
  for (int i = 0; i < 30; ++i) Step(0.1);
  EXPECT_NEAR(camera->orthographicSize, 7.2f, 1e-3f);
  EXPECT_NEAR(controller.DefaultCameraSize(), 7.2f, 1e-3f);
  EXPECT_NEAR(area.size.y, 14.4f, 1e-3f);
  EXPECT_NEAR(area.size.x, 19.2f, 1e-3f);
}

}  // namespace
}  // namespace Simmerak::Testing
