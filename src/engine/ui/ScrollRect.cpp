/*
 * Moves a content rectangle inside a view by changing its anchored position, with both rectangles
 * measured in the view's local space. OffsetFor gives the correction that brings the content back
 * within bounds, and dragging, the wheel and the per-frame step build on it. While a drag is on,
 * OnDrag places the content and LateUpdate only measures its velocity; once it ends, LateUpdate
 * lets the content coast or spring back. Scrollbars are wired both ways: their signal moves the
 * content, and each timed frame writes the position back to them without raising that signal.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {
namespace {

constexpr float stopSpeed = 1;  // canvas units per second

/// How far an elastic view gives way when pulled `overStretching` past an edge.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows by about 0.55 per unit at first and nears viewSize without reaching it: in a view of
  // 100, a pull of 100 gives 35.5 and a pull of 200 gives 52.4. The sign follows the pull.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

/// Critically damped approach of `current` to `target` over about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // Keeps omega finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step has passed the target from either side. The result then lands on the target
  // and the speed becomes zero. The division needs dt above zero, which LateUpdate makes sure of.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = (result - target) / dt;
  }
  return result;
}

}  // namespace

// The velocity, the drag state and the listeners of ValueChanged are left out, so a copy starts at
// rest. The handles are taken as they are, and RemapReferences passes them through the clone map.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      DragHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity) {}

RectTransform* ScrollRect::View() const {
  if (RectTransform* view = viewport.Get()) return view;
  return ComponentCast<RectTransform>(&GetTransform());
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* view = View();
  return view ? view->LocalRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* view = View();
  RectTransform* moving = content.Get();
  if (!view || !moving) return {};
  // Starting from inverted infinities lets the first corner set both limits. All four corners are
  // needed, since a rotated content has its extremes at different ones.
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (glm::vec3 corner : moving->WorldCorners()) {
    const glm::vec2 local(view->InverseTransformPoint(corner));
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  Rect bounds = Rect::FromCorners(low, high);
  // Content smaller than the view counts as filling it, around the content's pivot.
  const Rect viewBounds = ViewBounds();
  const glm::vec2 pivot = moving->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // With a view 300 high, content 100 high and a pivot y of 1, the excess is 200: the lower edge
    // drops by 200 and the top stays put, so short content is held by its top. With a pivot y of 0
    // it is held by its bottom.
    const float excess = viewBounds.Size()[axis] - bounds.Size()[axis];
    if (excess <= 0) continue;
    if (axis == 0) {
      bounds.x -= excess * pivot.x;
      bounds.width = viewBounds.width;
    } else {
      bounds.y -= excess * pivot.y;
      bounds.height = viewBounds.height;
    }
  }
  return bounds;
}

glm::vec2 ScrollRect::OffsetFor(glm::vec2 delta) const {
  glm::vec2 offset(0, 0);
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const bool allowed[2] = {horizontal, vertical};
  // With a view of 0..100 and content of -50..150, a delta of 60 puts the low edge at 10, so the
  // offset is -10. ContentBounds is never smaller than the view, so beyond rounding only one edge
  // can be inside it, and one correction per axis is enough. The 0.001 margin keeps rounding from
  // counting as a pull.
  for (int axis = 0; axis < 2; ++axis) {
    if (!allowed[axis]) continue;
    const float low = bounds.Min()[axis] + delta[axis];
    const float high = bounds.Max()[axis] + delta[axis];
    if (low > view.Min()[axis] + 0.001f)
      offset[axis] = view.Min()[axis] - low;
    else if (high < view.Max()[axis] - 0.001f)
      offset[axis] = view.Max()[axis] - high;
  }
  return offset;
}

// Takes a whole target position but applies only the axes that scroll. Listeners hear of it only
// when the content really moves, after the new position is in place.
void ScrollRect::MoveContent(glm::vec2 anchored) {
  RectTransform* moving = content.Get();
  if (!moving) return;
  glm::vec2 next = moving->AnchoredPosition();
  if (horizontal) next.x = anchored.x;
  if (vertical) next.y = anchored.y;
  if (next == moving->AnchoredPosition()) return;
  moving->SetAnchoredPosition(next);
  ValueChanged.Raise(NormalizedPosition());
}

bool ScrollRect::PointerInView(const PointerEvent& event, glm::vec2& local) const {
  RectTransform* view = View();
  Canvas* canvas = view ? Canvas::Of(view->Object()) : nullptr;
  return canvas && canvas->ScreenToLocal(event.position, *view, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
  // A press stops content that is still coasting, even if no drag follows.
  if (event.button == 0) velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  if (event.button != 0 || !content || !PointerInView(event, pointerStart)) return;
  // OnDrag works from these two starting points rather than adding up small steps, so the content
  // stays under the pointer and regains its place after being pulled past an edge and back.
  contentStart = content->AnchoredPosition();
  dragging = true;
}

void ScrollRect::OnDrag(PointerEvent& event) {
  if (!dragging || event.button != 0 || !content) return;
  glm::vec2 local;
  if (!PointerInView(event, local)) return;
  glm::vec2 position = contentStart + (local - pointerStart);
  const glm::vec2 offset = OffsetFor(position - content->AnchoredPosition());
  // This puts the content exactly on the edge, and the elastic branch then lets part of the pull
  // through. Pulled 100 past an edge in a view of 100, the offset is -100 and RubberDelta gives
  // -35.5, so the content rests 35.5 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const glm::vec2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
  }
  MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEvent& event) {
  // The velocity is kept, and LateUpdate goes on from it.
  if (event.button == 0) dragging = false;
}

void ScrollRect::OnScroll(PointerEvent& event) {
  // A wheel move during a drag would be lost at the next OnDrag, which places the content from
  // where the drag began.
  if (dragging || !content) return;
  const glm::vec2 wheel = event.scrollDelta;
  // Turning the wheel towards the user (y below zero) brings what lies below into view, so the
  // content moves up; tilting it right brings the right into view. A view that scrolls one way
  // only takes the larger of the two for that way, towards the user going on to the right.
  glm::vec2 move = -wheel;
  if (vertical && !horizontal)
    move = {0, std::abs(wheel.x) > std::abs(wheel.y) ? wheel.x : -wheel.y};
  else if (horizontal && !vertical)
    move = {std::abs(wheel.y) > std::abs(wheel.x) ? wheel.y : -wheel.x, 0};
  if (move == glm::vec2(0, 0)) return;
  velocity = {0, 0};
  glm::vec2 position = content->AnchoredPosition() + move * scrollSensitivity;
  // An Elastic view is held at its edges here too: the wheel doesn't stretch it.
  if (movementType != MovementType::Unrestricted)
    position += OffsetFor(position - content->AnchoredPosition());
  MoveContent(position);
  // Set for any wheel move that counts, even at an edge where the content stays put.
  event.used = true;
}

void ScrollRect::OnEnable() {
  if (Scrollbar* bar = horizontalScrollbar.Get())
    bar->ValueChanged.Connect(this, &ScrollRect::OnHorizontalScrollbar, ActiveLife());
  if (Scrollbar* bar = verticalScrollbar.Get())
    bar->ValueChanged.Connect(this, &ScrollRect::OnVerticalScrollbar, ActiveLife());
  ShowOnScrollbars();
}

void ScrollRect::OnDisable() {
  // A drag cut short by disabling must not stay on, or LateUpdate would neither coast nor spring
  // once the view is enabled again.
  dragging = false;
  velocity = {0, 0};
  if (Scrollbar* bar = horizontalScrollbar.Get())
    bar->ValueChanged.Disconnect(this, &ScrollRect::OnHorizontalScrollbar);
  if (Scrollbar* bar = verticalScrollbar.Get())
    bar->ValueChanged.Disconnect(this, &ScrollRect::OnVerticalScrollbar);
}

void ScrollRect::ShowOnScrollbars() {
  if (!content) return;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const glm::vec2 position = NormalizedPosition();
  Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    const float length = bounds.Size()[axis];
    // A view of 200 over content of 800 gives a handle of 0.25. Content that fits has been widened
    // to the view, so its handle fills the bar.
    bar->SetSize(length > 0 ? std::clamp(view.Size()[axis] / length, 0.0f, 1.0f) : 1.0f);
    // Raising the bar's signal here would lead back into SetNormalized, which clears the velocity
    // and would end the coasting.
    bar->SetValueWithoutNotify(position[axis]);
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* moving = content.Get();
  if (!moving) return;
  const float dt = Manager().Time().unscaledDeltaTime;
  // With no time passed there is nothing to move, and the velocity below is a division by dt.
  if (dt <= 0) return;
  const glm::vec2 offset = OffsetFor({0, 0});
  if (!dragging && (offset != glm::vec2(0, 0) || velocity != glm::vec2(0, 0))) {
    glm::vec2 position = moving->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Springing back comes before coasting and doesn't depend on inertia. The current velocity
      // goes into the spring, so content that coasts past an edge slows and turns smoothly.
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity[axis];
        position[axis] =
            SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity[axis] = std::abs(speed) < stopSpeed ? 0 : speed;
      } else if (inertia) {
        // The power makes the slowing independent of the frame rate: at a rate of 0.135, a speed
        // of 1000 is 135 after one second, however many frames that took.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[axis]) < stopSpeed) velocity[axis] = 0;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0;
      }
    }
    // Coasting may have carried the content past an edge in this step, so it is put back before it
    // is shown.
    if (movementType == MovementType::Clamped)
      position += OffsetFor(position - moving->AnchoredPosition());
    MoveContent(position);
  }
  if (dragging && inertia) {
    const glm::vec2 fresh = (moving->AnchoredPosition() - previousPosition) / dt;
    // Blends towards the newest measurement to even out jerky pointer input: at 60 frames a second
    // each frame counts for about a sixth, and from a dt of 0.1 up it replaces the old value.
    velocity += (fresh - velocity) * std::min(1.0f, dt * 10);
  }
  // Kept up to date outside drags as well, so the first frame of a drag doesn't measure a jump
  // from some older position.
  previousPosition = moving->AnchoredPosition();
  ShowOnScrollbars();
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  glm::vec2 normalized(0, 0);
  for (int axis = 0; axis < 2; ++axis) {
    // The length of content that doesn't fit is the range of travel. With a view of 0..100 and
    // content of -150..250 it is 300, and the position is 150 / 300 = 0.5. Content pulled past an
    // edge gives values outside 0..1. When nothing is hidden there is no range to divide by, and
    // the answer is 0 or 1.
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.001f)
      normalized[axis] = view.Min()[axis] > bounds.Min()[axis] + 0.001f ? 1.0f : 0.0f;
    else
      normalized[axis] = (view.Min()[axis] - bounds.Min()[axis]) / hidden;
  }
  return normalized;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalized(0, value.x);
  SetNormalized(1, value.y);
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* moving = content.Get();
  if (!moving) return;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const float hidden = bounds.Size()[axis] - view.Size()[axis];
  // The inverse of NormalizedPosition: with a view of 0..100 and 300 hidden, a value of 0.25 wants
  // the content's low edge at -75. The value isn't clamped, and the axis moves even if dragging
  // along it is turned off.
  const float wantedMin = view.Min()[axis] - value * hidden;
  glm::vec2 anchored = moving->AnchoredPosition();
  anchored[axis] += wantedMin - bounds.Min()[axis];
  velocity[axis] = 0;
  if (anchored == moving->AnchoredPosition()) return;
  moving->SetAnchoredPosition(anchored);
  ValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::ScrollToChild(const RectTransform& child) {
  RectTransform* view = View();
  RectTransform* moving = content.Get();
  if (!view || !moving || !child.Object().IsChildOf(moving->Object())) return;
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (glm::vec3 corner : child.WorldCorners()) {
    const glm::vec2 local(view->InverseTransformPoint(corner));
    low = glm::min(low, local);
    high = glm::max(high, local);
  }
  const Rect viewBounds = ViewBounds();
  const Rect bounds = ContentBounds();
  glm::vec2 shift(0, 0);
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    const float viewLow = viewBounds.Min()[axis], viewHigh = viewBounds.Max()[axis];
    // The top edge (high y) or the left edge (low x) is the one kept in view first.
    if (axis == 1) {
      // With a view of 0..100, a child at -30..20 fits but sticks out below, so the content moves
      // up by 30. A child taller than the view is aligned by its top.
      if (high.y > viewHigh || high.y - low.y > viewHigh - viewLow)
        shift.y = viewHigh - high.y;
      else if (low.y < viewLow)
        shift.y = viewLow - low.y;
    } else {
      if (low.x < viewLow || high.x - low.x > viewHigh - viewLow)
        shift.x = viewLow - low.x;
      else if (high.x > viewHigh)
        shift.x = viewHigh - high.x;
    }
    // Never past the content's edges.
    const float most = viewLow - bounds.Min()[axis];
    const float least = viewHigh - bounds.Max()[axis];
    // With a view of 0..100 and content of -50..150 the shift stays within -50..50. Where content
    // and view are equally large, rounding can swap the two limits, and std::clamp needs them in
    // order.
    shift[axis] = std::clamp(shift[axis], std::min(least, most), std::max(least, most));
  }
  velocity = {0, 0};
  if (shift == glm::vec2(0, 0)) return;
  moving->SetAnchoredPosition(moving->AnchoredPosition() + shift);
  ValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

void ScrollRect::RemapReferences(const CloneMap& map) {
  content = map.Remap(content);
  viewport = map.Remap(viewport);
  horizontalScrollbar = map.Remap(horizontalScrollbar);
  verticalScrollbar = map.Remap(verticalScrollbar);
}

}  // namespace Engine
