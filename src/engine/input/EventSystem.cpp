/*
 * Turns raw pointer and key input into handler calls on scene objects. Each pointer call first
 * goes through Aim, which raycasts the point, stores the front hit as the event's target and lets
 * Hover send exits and enters; the press, drag, scroll or release logic then works from that
 * target. What must last from press to release is kept per pointer id in `pointers`, so several
 * pointers can be down at once. Keys do not use raycasts: they start from the key owner or the
 * selected object, which a press also changes. Objects remembered between calls are held as
 * handles, not raw pointers.
 */
#include "engine/input/EventSystem.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/ErrorReporter.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

// Disabled components do not count, so FindHandler walks past an object whose only handler is
// switched off and tries its parent.
template <typename Handler>
bool HasHandler(const GameObject& object) {
  for (Component* component : object.Components())
    if (component->ActiveAndEnabled() && ComponentCast<Handler>(component)) return true;
  return false;
}

/// The nearest object from `start` up that has a live handler of the kind.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* at = start; at; at = at->Parent())
    if (!at->Destroyed() && HasHandler<Handler>(*at)) return at;
  return nullptr;
}

/// Calls every live handler of the kind on `object`; returns whether there was one.
template <typename Handler, typename Call>
bool Execute(GameObject* object, const char* what, Call call) {
  if (!object || object->Destroyed()) return false;
  bool handled = false;
  for (Component* component : object->Components()) {
    // Checked for each component in turn, because a handler called earlier in this loop may have
    // destroyed or disabled this one.
    if (component->Destroyed() || !component->ActiveAndEnabled()) continue;
    auto* handler = ComponentCast<Handler>(component);
    if (!handler) continue;
    handled = true;
    // An exception is reported and the loop goes on, so one failing handler does not keep the
    // input from the others. It still counts as handled, since the flag is set before the call.
    try {
      call(*handler);
    } catch (...) {
      Base::ReportException(fmt::format("{} on \"{}\"", what, object->Path()),
                            std::current_exception());
    }
  }
  return handled;
}

// Finds the nearest handler from `start` up and calls only that object, not its further ancestors.
// The result is null when nobody handles the event, which PointerDown uses to fall back to a click
// handler.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, const char* what, Call call) {
  GameObject* target = FindHandler<Handler>(start);
  Execute<Handler>(target, what, call);
  return target;
}

// Every enabled filter on the object has to accept the point; an object without filters passes.
bool PassesFilters(const GameObject& object, glm::vec2 screen, const Camera* camera) {
  for (Component* component : object.Components())
    if (auto* filter = ComponentCast<RaycastFilter>(component);
        filter && component->ActiveAndEnabled() && !filter->IsRaycastLocationValid(screen, camera))
      return false;
  return true;
}

bool InsideRect(const RectTransform& rect, glm::vec2 local) {
  const Rect area = rect.LocalRect();
  return local.x >= area.x && local.y >= area.y && local.x <= area.x + area.width &&
         local.y <= area.y + area.height;
}

bool Overlay(const Canvas& canvas) { return canvas.IsOverlay(); }

}  // namespace

EventSystem::EventSystem(SceneManager& scenes) : scenes(scenes) {}

EventSystem::~EventSystem() = default;

std::vector<RaycastHit> EventSystem::RaycastUi(glm::vec2 screen) const {
  std::vector<Canvas*> canvases;
  scenes.LiveCanvases(canvases);
  // Nested canvases that are not roots are dropped here because the walk from their root canvas
  // reaches them; keeping them would report their elements twice.
  std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsRootCanvas(); });
  // Topmost first: overlay above the rest, then the higher sorting order.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    // Overlay is compared before sorting order, so an overlay canvas with order 0 still comes
    // before a camera canvas with order 100. Equal canvases keep the order in which the scenes
    // list them.
    if (Overlay(*a) != Overlay(*b)) return Overlay(*a);
    return a->sortingOrder > b->sortingOrder;
  });
  std::vector<RaycastHit> hits;
  for (Canvas* canvas : canvases) RaycastCanvas(*canvas, screen, hits);
  return hits;
}

// Walks the canvas's objects depth first, parents before children, which is drawing order, and
// appends the hits reversed so that the element drawn last comes first.
void EventSystem::RaycastCanvas(Canvas& canvas, glm::vec2 screen,
                                std::vector<RaycastHit>& hits) const {
  const Camera* camera = canvas.EventCamera();
  // Only an overlay canvas can be tested without a camera.
  if (!Overlay(canvas) && !camera) return;
  std::vector<RaycastHit> found;  // in drawing order
  auto walk = [&](auto& self, GameObject& object, bool clippedOut) -> void {
    if (object.Destroyed() || !object.ActiveInHierarchy()) return;
    if (&object != &canvas.Object())
      if (Canvas* nested = object.GetComponent<Canvas>();
          nested && nested->Enabled() && nested->IsRootCanvas())
        return;  // it answers on its own
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>())
      if (group->Enabled() && !group->blocksRaycasts) return;
    auto* rect = ComponentCast<RectTransform>(&object.Transform());
    if (rect) {
      glm::vec2 local;
      const bool onPlane = canvas.ScreenToLocal(screen, *rect, local);
      // `clippedOut` is passed by value: a mask that misses the point rules out its own object and
      // everything below it, but not its siblings.
      for (RectMask2D* mask : object.GetComponents<RectMask2D>())
        if (mask->Enabled() && (!onPlane || !InsideRect(*rect, local))) clippedOut = true;
      if (!clippedOut && onPlane) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
          if (!graphic->ActiveAndEnabled() || !graphic->raycastTarget) continue;
          if (!graphic->HitTest(local) || !PassesFilters(object, screen, camera)) continue;
          RaycastHit hit;
          hit.object = &object;
          hit.camera = camera;
          hit.ui = true;
          hit.sortingOrder = canvas.sortingOrder;
          canvas.ScreenToPlane(screen, *rect, hit.worldPosition);
          found.push_back(hit);
          // One hit per object is enough, however many graphics on it contain the point.
          break;
        }
      }
    }
    // Children are visited even when this object was missed, since they may reach outside its
    // rectangle. Clipped ones are still walked but add no hits.
    for (int i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i), clippedOut);
  };
  walk(walk, canvas.Object(), false);
  hits.insert(hits.end(), found.rbegin(), found.rend());
}

std::vector<RaycastHit> EventSystem::RaycastAll(glm::vec2 screen) const {
  std::vector<RaycastHit> hits = RaycastUi(screen);
  std::vector<Camera*> cameras;
  for (Camera* camera : scenes.FindComponents<Camera>())
    if (camera->ActiveAndEnabled()) cameras.push_back(camera);
  // Cameras with a higher depth come first, and each camera's hits are appended as a block. A near
  // hit of a lower camera therefore comes after a far hit of a higher one, and a collider seen by
  // two cameras appears twice.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  for (const Camera* camera : cameras) {
    std::vector<RaycastHit> world;
    // One x-y point per camera serves all its colliders, whatever their z.
    const glm::vec2 point(camera->ScreenToWorldPoint({screen, 0}));
    for (Collider2D* collider : scenes.FindComponents<Collider2D>()) {
      if (!collider->ActiveAndEnabled() || !camera->Sees(collider->Object().Layer())) continue;
      if (!collider->OverlapPoint(point)) continue;
      if (!PassesFilters(collider->Object(), screen, camera)) continue;
      RaycastHit hit;
      hit.object = &collider->Object();
      hit.camera = camera;
      if (const auto* sprite = collider->Object().GetComponent<SpriteRenderer>())
        hit.sortingOrder = sprite->sortingOrder;
      const glm::vec3 position = collider->GetTransform().Position();
      // Distance is measured to the object's position, not to the touched point, so a tilted
      // collider sorts by its origin.
      hit.distance = camera->WorldToScreenPoint(position).z;
      hit.worldPosition = {point, position.z};
      world.push_back(hit);
    }
    // Nearest first; at one distance, as drawn: the higher sorting order, then the later in the
    // scene, is on top.
    std::reverse(world.begin(), world.end());
    // The stable sort keeps the reversed scene order for full ties. Hits at distance 5 with order
    // 0, distance 3 with order 0 and distance 3 with order 2 end up as the last, the second, then
    // the first.
    std::stable_sort(world.begin(), world.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.sortingOrder > b.sortingOrder;
    });
    hits.insert(hits.end(), world.begin(), world.end());
  }
  return hits;
}

void EventSystem::Aim(Pointer& pointer, glm::vec2 screen) {
  PointerEvent& event = pointer.event;
  // The delta has to be taken before the position is overwritten: from (100, 50) to (110, 45) it
  // is (10, -5).
  event.delta = screen - event.position;
  event.position = screen;
  const std::vector<RaycastHit> hits = RaycastAll(screen);
  event.target = hits.empty() ? Base::Handle<GameObject>() : hits.front().object;
  event.camera = hits.empty() ? nullptr : const_cast<Camera*>(hits.front().camera);
  pointer.overUi = !hits.empty() && hits.front().ui;
  // Hover comes last, so exit and enter handlers already see the new target, camera and position
  // in the event.
  Hover(pointer, event.target.Get());
}

void EventSystem::Hover(Pointer& pointer, GameObject* target) {
  GameObject* previous = pointer.hovered.Get();
  if (previous == target) return;
  // Leave what is no longer under the pointer, from the old target up to the common ancestor;
  // enter the new chain the same way.
  auto contains = [](GameObject* chain, GameObject* object) {
    for (GameObject* at = chain; at; at = at->Parent())
      if (at == object) return true;
    return false;
  };
  // Both lists are gathered before any handler runs, because handlers may change the hierarchy.
  // Moving from one child to its sibling puts only the two children in the lists; their shared
  // parent gets neither exit nor enter.
  std::vector<Base::Handle<GameObject>> leaving, entering;
  for (GameObject* at = previous; at; at = at->Parent())
    if (!contains(target, at)) leaving.emplace_back(at);
  for (GameObject* at = target; at; at = at->Parent())
    if (!contains(previous, at)) entering.emplace_back(at);
  // Set before the handlers run, so a nested call that aims this pointer compares against the new
  // target.
  pointer.hovered = target;
  for (auto& object : leaving)
    Execute<PointerExitHandler>(object.Get(), "OnPointerExit",
                                [&](PointerExitHandler& h) { h.OnPointerExit(pointer.event); });
  for (auto& object : entering)
    Execute<PointerEnterHandler>(object.Get(), "OnPointerEnter",
                                 [&](PointerEnterHandler& h) { h.OnPointerEnter(pointer.event); });
}

void EventSystem::PointerDown(int id, glm::vec2 screen, int button) {
  if (!enabled) return;
  // Holding this reference while handlers run relies on std::map, which keeps references valid
  // when a nested call adds another pointer id.
  Pointer& pointer = pointers[id];
  // Every press starts from a fresh event, so nothing of the last click or drag carries over. What
  // is hovered lives outside the event and is kept, so Aim sends only the real changes.
  pointer.event = PointerEvent{};
  PointerEvent& event = pointer.event;
  event.pointerId = id;
  event.button = button;
  // Setting the position first keeps Aim from computing a jump since the last touch; the press
  // position is what the drag threshold is measured from.
  event.position = event.pressPosition = screen;
  event.eligibleForClick = true;
  pointer.down = true;
  Aim(pointer, screen);
  event.delta = {0, 0};

  GameObject* target = event.target.Get();
  GameObject* pressed = ExecuteHierarchy<PointerDownHandler>(
      target, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(event); });
  // Without a pointer-down handler the press belongs to the nearest click handler, so an object
  // that handles only clicks can still be clicked.
  if (!pressed) pressed = FindHandler<PointerClickHandler>(target);
  event.pressed = pressed;
  // The search starts at the pressed object, so a press that finds no handler, or none that can be
  // selected, clears the selection.
  if (GameObject* chosen = FindHandler<SelectHandler>(pressed))
    SetSelected(chosen);
  else
    SetSelected(nullptr);
  // The drag handler is looked up from the target, independently of the pressed object. For a
  // button inside a draggable list, the button is pressed while the list is the drag candidate.
  event.dragged = FindHandler<DragHandler>(target);
  Execute<DragHandler>(event.dragged.Get(), "OnInitializePotentialDrag",
                       [&](DragHandler& h) { h.OnInitializePotentialDrag(event); });
}

void EventSystem::Scroll(int id, glm::vec2 screen, glm::vec2 notches) {
  if (!enabled) return;
  Pointer& pointer = pointers[id];
  // The entry may have just been created by the lookup above, as scrolling and moving need no
  // earlier press.
  pointer.event.pointerId = id;
  Aim(pointer, screen);
  PointerEvent& event = pointer.event;
  event.scrollDelta = notches;
  ExecuteHierarchy<ScrollHandler>(event.target.Get(), "OnScroll",
                                  [&](ScrollHandler& h) { h.OnScroll(event); });
  // Cleared after use, because the event is kept and would otherwise carry the wheel turn into
  // later handlers.
  event.scrollDelta = {0, 0};
}

void EventSystem::PointerMove(int id, glm::vec2 screen) {
  if (!enabled) return;
  Pointer& pointer = pointers[id];
  pointer.event.pointerId = id;
  Aim(pointer, screen);
  if (!pointer.down) return;
  PointerEvent& event = pointer.event;
  // A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels, which meets the default
  // threshold. OnBeginDrag and the first OnDrag then both come from this one move.
  if (event.dragged && !event.dragging &&
      glm::length(screen - event.pressPosition) >= dragThreshold) {
    event.dragging = true;
    Execute<DragHandler>(event.dragged.Get(), "OnBeginDrag",
                         [&](DragHandler& h) { h.OnBeginDrag(event); });
    // With a button pressed inside a dragged list, the button gets its pointer-up now and loses
    // the click. When one object is both pressed and dragged, it stays eligible and may still be
    // clicked on release.
    if (event.pressed.Get() != event.dragged.Get()) {
      Execute<PointerUpHandler>(event.pressed.Get(), "OnPointerUp",
                                [&](PointerUpHandler& h) { h.OnPointerUp(event); });
      event.eligibleForClick = false;
      event.pressed.Reset();
    }
  }
  if (event.dragging)
    Execute<DragHandler>(event.dragged.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerUp(int id, glm::vec2 screen, int button) {
  if (!enabled) return;
  auto found = pointers.find(id);
  // A release without a matching press is ignored, including one whose press came while input was
  // switched off.
  if (found == pointers.end() || !found->second.down) return;
  Pointer& pointer = found->second;
  PointerEvent& event = pointer.event;
  event.button = button;
  Aim(pointer, screen);
  pointer.down = false;

  GameObject* pressed = event.pressed.Get();
  // The pressed object gets its pointer-up wherever the release lands; only the click depends on
  // the target.
  Execute<PointerUpHandler>(pressed, "OnPointerUp",
                            [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  GameObject* clicked = FindHandler<PointerClickHandler>(event.target.Get());
  // The click handler found under the release must be the pressed object itself. If a child took
  // the press with a pointer-down handler and only its parent handles clicks, no click is sent.
  if (pressed && pressed == clicked && event.eligibleForClick) {
    ++event.clickCount;
    Execute<PointerClickHandler>(pressed, "OnPointerClick",
                                 [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
  if (event.dragging)
    Execute<DragHandler>(event.dragged.Get(), "OnEndDrag",
                         [&](DragHandler& h) { h.OnEndDrag(event); });
  // Cleared only after OnEndDrag, whose handlers still find the pressed and dragged objects in the
  // event.
  event.pressed.Reset();
  event.dragged.Reset();
  event.dragging = false;
  event.eligibleForClick = false;
  if (id != 0) Hover(pointer, nullptr);  // a lifted finger hovers nothing; the mouse still does
}

void EventSystem::SetKeyOwner(GameObject* owner) { keyOwner = owner; }

void EventSystem::KeyDown(int key) {
  if (!enabled) return;
  bool taken = false;
  if (GameObject* owner = keyOwner.Get()) {
    GameObject* focus = selected.Get();
    // Only a selected object that is the owner or lies below it may see the key first; a selection
    // elsewhere in the game gets nothing.
    if (focus && (focus == owner || focus->IsChildOf(*owner)))
      Execute<KeyDownHandler>(focus, "OnKeyDown",
                              [&](KeyDownHandler& h) { taken = h.OnKeyDown(key) || taken; });
    if (!taken)
      Execute<KeyDownHandler>(owner, "OnKeyDown", [&](KeyDownHandler& h) { h.OnKeyDown(key); });
    return;
  }
  // The call stands to the left of `|| taken`, so every key handler on the object gets the key
  // even after one has taken it.
  Execute<KeyDownHandler>(selected.Get(), "OnKeyDown",
                          [&](KeyDownHandler& h) { taken = h.OnKeyDown(key) || taken; });
  // An arrow key reaches navigation only when the selected object left it alone, so a control can
  // use arrows for itself.
  if (!taken) taken = Navigate(key);
  if (!taken) KeyPressed.Raise(key);
}

bool EventSystem::Navigate(int key) {
  glm::vec2 direction(0, 0);
  if (key == Keys::Left) direction = {-1, 0};
  if (key == Keys::Right) direction = {1, 0};
  if (key == Keys::Up) direction = {0, 1};
  if (key == Keys::Down) direction = {0, -1};
  GameObject* from = selected.Get();
  Selectable* current = from ? from->GetComponent<Selectable>() : nullptr;
  if (direction == glm::vec2(0, 0) || !current || !current->navigable) return false;
  // With no neighbour that way the selection stays, yet the key still counts as taken and does not
  // reach `KeyPressed`.
  if (Selectable* next = current->FindSelectable(direction)) SetSelected(&next->Object());
  return true;
}

void EventSystem::Submit() {
  if (!enabled) return;
  Execute<SubmitHandler>(selected.Get(), "OnSubmit", [](SubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::SetSelected(GameObject* object) {
  // Selecting the same object again sends no events.
  if (selected.Get() == object) return;
  Base::Handle<GameObject> previous = selected;
  // The selection changes before either handler runs, so Selected() already gives the new object
  // during OnDeselect.
  selected = object;
  Execute<SelectHandler>(previous.Get(), "OnDeselect", [](SelectHandler& h) { h.OnDeselect(); });
  Execute<SelectHandler>(object, "OnSelect", [](SelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverObject(int id) const {
  auto found = pointers.find(id);
  // Answers from the last aim without a new raycast. An unknown id gives false, and a lifted
  // finger keeps its last target.
  return found != pointers.end() && found->second.event.target;
}

bool EventSystem::IsPointerOverUi(int id) const {
  auto found = pointers.find(id);
  // `overUi` is not reset when the target goes away, so the target is checked as well.
  return found != pointers.end() && found->second.overUi && found->second.event.target;
}

}  // namespace Engine
