/*
 * Taps at given pixels and checks which objects hear of it, by comparing a shared log of
 * "name:Event" lines with the expected one. The Routing fixture sets up a 1920 by 1080 screen, a
 * main camera and helpers that place canvases, panels and world boxes; Listener components write
 * the log. The tests cover the order of overlapping targets, canvases seen through a camera, what
 * lets a pointer through, and how a press turns into a click. The last two use real buttons, for
 * clicks, states and keyboard selection.
 */
#include <gtest/gtest.h>

#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

/// Writes "name:Event" for the pointer events it receives.
class Listener : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
 public:
  // Keeps a pointer to the caller's log, which must outlive the component.
  Listener(Log& log, std::string name) : log(&log), name(std::move(name)) {}
  void OnPointerDown(PointerEvent& event) override {
    log->push_back(name + ":Down");
    // The value is carried from the down handlers to the click of the same press, so with two
    // listeners on one object each adds 1 and the click logs "Click2".
    event.value.x += 1;
  }
  void OnPointerUp(PointerEvent&) override { log->push_back(name + ":Up"); }
  void OnPointerClick(PointerEvent& event) override {
    // The event's free value counts the down handlers of this press: it starts afresh each press.
    log->push_back(name + ":Click" + std::to_string(static_cast<int>(event.value.x)));
    // Destroy comes last, so no member is used after it.
    if (destroyOnClick) Object().Destroy();
  }
  bool destroyOnClick = false;

 private:
  Log* log;
  std::string name;
};

struct Routing : ::testing::Test {
  // The order of these members matters: scene and events are built from manager, so it must come
  // before them, and log comes first so that it is destroyed after the listeners that point to it.
  Log log;
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  EventSystem events{manager};

  Routing() {
    manager.Screen().width = 1920;
    manager.Screen().height = 1080;
    GameObject& eye = scene.CreateObject("Camera");
    // From z = -10 the camera looks towards larger z, so a box at z = 1 is 11 units away and one
    // at z = 3 is 13.
    eye.Transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().isMain = true;
  }

  Canvas& MakeCanvas(const std::string& name, int order) {
    GameObject& object = scene.CreateUiObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    // Placed by hand once its settings are in, as the tests run no frame update before they tap.
    canvas.Place();
    return canvas;
  }
  /// An image covering `rect` (pixels from the bottom left) on a canvas of scale 1.
  GameObject& Panel(GameObject& parent, const std::string& name, Rect rect) {
    GameObject& object = parent.AddChild(name);
    // The cast is unchecked, so the parent must be a UI object whose children get a RectTransform.
    auto& transform = static_cast<RectTransform&>(object.Transform());
    // With anchors and pivot at the lower left, the position is the offset between the lower-left
    // corners of parent and panel. A nested panel's rect thus counts from its parent: {10, 10}
    // inside a card at {0, 0} starts at pixel (10, 10).
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition({rect.x, rect.y});
    transform.SetSizeDelta(rect.Size());
    object.AddComponent<Image>().color = Color::White().WithAlpha(0);  // invisible, still hit
    return object;
  }
  GameObject& WorldBox(const std::string& name, glm::vec3 position) {
    GameObject& object = scene.CreateObject(name);
    object.Transform().SetPosition(position);
    // The box reaches one unit to each side of its centre, so at the origin it covers pixels 852
    // to 1068 across and 432 to 648 up.
    object.AddComponent<BoxCollider2D>().size = {2, 2};
    return object;
  }
  // Presses and releases at one spot with the default button, which makes a full click if a
  // handler is there.
  void Tap(glm::vec2 at) {
    events.PointerDown(0, at);
    events.PointerUp(0, at);
  }
};

TEST_F(Routing, TheTopmostUiTargetTakesThePointerAndTheWorldGetsTheRest) {
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  GameObject& back = Panel(low.Object(), "Back", {0, 0, 800, 800});
  GameObject& front = Panel(low.Object(), "Front", {100, 100, 200, 200});
  GameObject& popup = Panel(high.Object(), "Popup", {150, 150, 100, 100});
  back.AddComponent<Listener>(log, "back");
  front.AddComponent<Listener>(log, "front");
  popup.AddComponent<Listener>(log, "popup");
  // Camera at the origin, size 5: the screen's centre is world (0, 0); 108 pixels a unit.
  GameObject& near = WorldBox("Near", {0, 0, 1});
  GameObject& far = WorldBox("Far", {0, 0, 3});
  near.AddComponent<Listener>(log, "near");
  far.AddComponent<Listener>(log, "far");

  struct Case {
    glm::vec2 at;
    Log expected;
  };
  // Pixel (200, 200) lies in all three panels and goes to the canvas with the higher order. At
  // (120, 120) Front beats Back as the later sibling, and (700, 700) is in Back alone. The centre
  // is clear of the panels, so the nearer box gets it, and the last point hits nothing.
  for (const auto& [at, expected] : {
           Case{{200, 200}, {"popup:Down", "popup:Up", "popup:Click1"}},
           Case{{120, 120}, {"front:Down", "front:Up", "front:Click1"}},
           Case{{700, 700}, {"back:Down", "back:Up", "back:Click1"}},
           Case{{960, 540}, {"near:Down", "near:Up", "near:Click1"}},
           Case{{1800, 1000}, {}},
       }) {
    log.clear();
    Tap(at);
    EXPECT_EQ(log, expected) << at.x << "," << at.y;
  }
  // A tap reaches the first hit, while RaycastAll returns the covered ones too, nearest first.
  const auto hits = events.RaycastAll({960, 540});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object.Get(), &near);
  EXPECT_EQ(hits[1].object.Get(), &far);
}

TEST_F(Routing, OverlappingWorldObjectsAtOneDistanceAreHitAsTheyAreDrawn) {
  // Two bowls stacked at one spot: the later in the scene is drawn over the earlier; beside
  // them, a higher sorting order is drawn over a later object.
  GameObject& under = WorldBox("Under", {0, 0, 1});
  GameObject& over = WorldBox("Over", {0, 0, 1});
  GameObject& raised = WorldBox("Raised", {3, 0, 1});
  GameObject& later = WorldBox("Later", {3, 0, 1});
  // Raised comes earlier in the scene but has the higher order, 2 against 1, so the order has to
  // outweigh the place in the scene.
  raised.AddComponent<SpriteRenderer>().sortingOrder = 2;
  later.AddComponent<SpriteRenderer>().sortingOrder = 1;
  const auto middle = events.RaycastAll({960, 540});
  ASSERT_EQ(middle.size(), 2u);
  EXPECT_EQ(middle[0].object.Get(), &over);
  EXPECT_EQ(middle[1].object.Get(), &under);
  // Three units at 108 pixels each put this point at x = 1284, the centre of the two boxes at x =
  // 3.
  const auto side = events.RaycastAll({960 + 3 * 108, 540});
  ASSERT_EQ(side.size(), 2u);
  EXPECT_EQ(side[0].object.Get(), &raised);
}

TEST_F(Routing, CameraAndWorldCanvasesAreHitThroughTheirCamera) {
  // A UI camera looking at (100, 0) with size 5; its canvas fills the screen in front of it.
  GameObject& eye = scene.CreateObject("UiCamera");
  eye.Transform().SetPosition({100, 0, -10});
  Camera& uiCamera = eye.AddComponent<Camera>();
  uiCamera.depth = 1;
  GameObject& hud = scene.CreateUiObject("Hud");
  Canvas& canvas = hud.AddComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &uiCamera;
  canvas.planeDistance = 5;
  canvas.Place();
  // The panel covers a tenth of the screen each way, so the tap at (100, 50) falls inside it.
  GameObject& corner = Panel(hud, "Corner", {0, 0, 192, 108});
  corner.AddComponent<Listener>(log, "corner");
  // A nested canvas drawn on its own order is still seen through the HUD's camera.
  GameObject& popup = Panel(hud, "Popup", {1000, 500, 200, 200});
  popup.AddComponent<Canvas>().overrideSorting = true;
  Panel(popup, "Ok", {0, 0, 50, 50}).AddComponent<Listener>(log, "ok");
  // The canvas stands straight ahead of its camera: x is the camera's 100, and z is -10 plus the
  // plane distance of 5.
  EXPECT_NEAR(canvas.Rect().Position().x, 100, 1e-4f);
  EXPECT_NEAR(canvas.Rect().Position().z, -5, 1e-4f);

  // A world canvas: a ring 2 units wide standing at (0, 3) in the main camera's view.
  GameObject& ringCanvas = scene.CreateUiObject("Ring");
  Canvas& world = ringCanvas.AddComponent<Canvas>();
  world.renderMode = CanvasRenderMode::WorldSpace;
  auto& ringRect = static_cast<RectTransform&>(ringCanvas.Transform());
  // At a scale of 0.01, 200 canvas units make 2 world units. Centred at (0, 3), the ring spans -1
  // to 1 across and 2 to 4 up.
  ringRect.SetSizeDelta({200, 200});
  ringRect.SetLocalScale({0.01f, 0.01f, 0.01f});
  ringRect.SetPosition({0, 3, 0});
  GameObject& ring = Panel(ringCanvas, "Fill", {0, 0, 200, 200});
  ring.AddComponent<Listener>(log, "ring");

  Tap({100, 50});             // the lower-left corner of the screen: the HUD panel
  // The point is (960, 864), 324 pixels or 3 units above the centre of the screen.
  Tap({960, 540 + 3 * 108});  // world (0, 3): the ring
  // This is pixel (1176, 540), past the ring and past "Ok", which ends at x = 1050, so no listener
  // is under it.
  Tap({960 + 2 * 108, 540});  // world (2, 0): nothing
  EXPECT_EQ(log, (Log{"corner:Down", "corner:Up", "corner:Click1", "ring:Down", "ring:Up",
                      "ring:Click1"}));
}

TEST_F(Routing, GroupsMasksAndInactiveTargetsLetThePointerThrough) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  GameObject& back = Panel(canvas.Object(), "Back", {0, 0, 800, 800});
  back.AddComponent<Listener>(log, "back");
  GameObject& glass = Panel(canvas.Object(), "Glass", {0, 0, 400, 400});
  // The panel is drawn over Back, but its group lets raycasts through. Off, being inactive, and
  // Label, whose image is no raycast target, lie over the same area and must let the tap pass too.
  glass.AddComponent<CanvasGroup>().blocksRaycasts = false;
  GameObject& off = Panel(canvas.Object(), "Off", {0, 0, 400, 400});
  off.SetActive(false);
  GameObject& window = Panel(canvas.Object(), "Window", {500, 500, 100, 100});
  window.AddComponent<RectMask2D>();
  // Its rect runs from 500 to 800 both ways, while the mask of its parent ends at 600. The tap at
  // (700, 700) therefore goes to Back and the one at (550, 550) to Spill.
  GameObject& spill = Panel(window, "Spill", {0, 0, 300, 300});  // pokes out of the mask
  spill.AddComponent<Listener>(log, "spill");
  GameObject& notTarget = Panel(canvas.Object(), "Label", {0, 0, 400, 400});
  notTarget.GetComponent<Image>()->raycastTarget = false;

  Tap({100, 100});
  Tap({700, 700});  // inside the spill's rect but outside its mask
  Tap({550, 550});
  EXPECT_EQ(log, (Log{"back:Down", "back:Up", "back:Click1", "back:Down", "back:Up", "back:Click1",
                      "spill:Down", "spill:Up", "spill:Click1"}));
  // The pointer still counts as over the UI after its release, as its last position was on Spill.
  EXPECT_TRUE(events.IsPointerOverUi(0));
}

TEST_F(Routing, AClickReachesTheNearestHandlingAncestorAndNeedsTheSameObject) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  GameObject& card = Panel(canvas.Object(), "Card", {0, 0, 400, 400});
  card.AddComponent<Listener>(log, "card");
  // The icon has no listener, so a tap on it at (20, 20) is passed up to the card that holds it.
  GameObject& icon = Panel(card, "Icon", {10, 10, 50, 50});
  GameObject& other = Panel(canvas.Object(), "Other", {500, 0, 100, 100});
  other.AddComponent<Listener>(log, "other");
  (void)icon;
  Tap({20, 20});
  EXPECT_EQ(log, (Log{"card:Down", "card:Up", "card:Click1"}));
  log.clear();
  events.PointerDown(0, {20, 20});
  // The release goes to the card that took the press, and the object now under the pointer hears
  // nothing. A click needs press and release to reach the same handler.
  events.PointerUp(0, {550, 50});  // released over something else: no click
  EXPECT_EQ(log, (Log{"card:Down", "card:Up"}));
}

TEST_F(Routing, AHandlerMayDestroyItsObjectDuringTheClick) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  GameObject& card = Panel(canvas.Object(), "Card", {0, 0, 400, 400});
  Base::Handle<GameObject> handle(&card);
  card.AddComponent<Listener>(log, "card").destroyOnClick = true;
  card.AddComponent<Listener>(log, "second");
  Tap({20, 20});
  // The handle reads as empty right after the tap, before EndOfFrame has run.
  EXPECT_FALSE(handle);
  manager.EndOfFrame();
  Tap({20, 20});
  // Both components heard the press, hence Click2. The first click handler destroyed the object,
  // so "second" gets no click, and the second tap adds nothing.
  EXPECT_EQ(log, (Log{"card:Down", "second:Down", "card:Up", "second:Up", "card:Click2"}));
}

TEST_F(Routing, ButtonsRunBoundActionsFirstAndOnlyWhenInteractable) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  GameObject& object = Panel(canvas.Object(), "Play", {0, 0, 200, 100});
  Button& button = object.AddComponent<Button>();
  button.boundActions.push_back([&] { log.push_back("bound"); });
  // Life() ties the connection to the button, so the listener goes when the button does.
  button.Clicked.Connect([&] { log.push_back("listener"); }, button.Life());
  Tap({50, 50});
  EXPECT_EQ(log, (Log{"bound", "listener"}));
  EXPECT_EQ(button.CurrentState(), Selectable::State::Selected);

  log.clear();
  events.PointerDown(0, {50, 50});
  EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
  events.PointerUp(0, {50, 50}, 0);
  // Turns the button off through a group and not through its own flag, so the tap that follows
  // must log nothing.
  object.AddComponent<CanvasGroup>().interactable = false;
  Tap({50, 50});
  // The button's own flag does not override the group, which is why the state at the end is still
  // Disabled.
  button.SetInteractable(true);
  events.PointerDown(0, {50, 50}, 1);  // the right button does not click
  events.PointerUp(0, {50, 50}, 1);
  // The log holds a single click, from the press and release made before the group was switched
  // off.
  EXPECT_EQ(log, (Log{"bound", "listener"}));
  EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
}

TEST_F(Routing, KeysGoToTheSelectedObjectOrTheGlobalSignal) {
  Log keys;
  events.KeyPressed.Connect([&](int key) { keys.push_back(std::to_string(key)); },
                            Base::LifetimeToken::Forever());
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Button& button = Panel(canvas.Object(), "Ok", {0, 0, 100, 100}).AddComponent<Button>();
  int clicks = 0;
  button.Clicked.Connect([&] { ++clicks; }, button.Life());
  Button& right = Panel(canvas.Object(), "Right", {300, 0, 100, 100}).AddComponent<Button>();
  Button& up = Panel(canvas.Object(), "Up", {0, 300, 100, 100}).AddComponent<Button>();
  // Nothing is selected yet, so the key goes to the global signal.
  events.KeyDown(27);
  events.SetSelected(&button.Object());
  events.Submit();
  EXPECT_EQ(keys, Log{"27"});
  EXPECT_EQ(clicks, 1);
  // The next selection is found from where the buttons lie: Right starts 300 pixels to the right
  // of Ok.
  events.KeyDown(Keys::Right);
  EXPECT_EQ(events.Selected(), &right.Object());
  EXPECT_EQ(right.CurrentState(), Selectable::State::Selected);
  events.KeyDown(Keys::Right);  // nothing further right: the selection stays
  EXPECT_EQ(events.Selected(), &right.Object());
  // No button is straight above Right, so the one up and to the left is chosen.
  events.KeyDown(Keys::Up);
  EXPECT_EQ(events.Selected(), &up.Object());
  // The arrow keys were used up by moving the selection, so the signal did not raise them.
  EXPECT_EQ(keys, Log{"27"});
  // Switches off keys and pointers alike: the tap at (10, 10) is over Ok, yet the click count
  // stays at 1.
  events.enabled = false;
  events.KeyDown(27);
  Tap({10, 10});
  EXPECT_EQ(keys, Log{"27"});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
