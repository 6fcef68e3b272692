#pragma once

#include <glm/vec2.hpp>

#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;
class Scrollbar;

/// A scroll view: `content` moves inside `viewport` (its own rect when none is given) when
/// dragged, along the axes allowed. Past the content's edges an `Elastic` view gives way less and
/// less and springs back when let go, a `Clamped` one stops; with `inertia` the content coasts
/// after a drag, slowing by `decelerationRate` each second. Motion runs in unscaled time, so a
/// paused game still scrolls. Normalised positions run 0..1 from the content's left and bottom.
/// Optional scrollbars show the position and the visible share of the content, and move the
/// content when they are moved. The mouse wheel moves the content by `scrollSensitivity` units a
/// notch, within the content's edges: turned away from the user it brings the top (or, in a view
/// that scrolls only sideways, the left) into view.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  Base::Handle<RectTransform> content;
  Base::Handle<RectTransform> viewport;
  Base::Handle<Scrollbar> horizontalScrollbar;
  Base::Handle<Scrollbar> verticalScrollbar;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 90;
  Base::Signal<glm::vec2> ValueChanged;

  glm::vec2 Velocity() const { return velocity; }
  void SetVelocity(glm::vec2 value) { velocity = value; }
  void StopMovement() { velocity = {0, 0}; }
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);
  bool Dragging() const { return dragging; }
  /// Moves the content the least that brings `child` (an element inside it) whole into view
  /// along the axes that scroll, its top or left edge first where it is larger than the view,
  /// and within the content's edges.
  void ScrollToChild(const RectTransform& child);

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  /// The view's and the content's rectangles in the view's local space.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  /// How far the content must move to be back within bounds after moving by `delta`.
  glm::vec2 OffsetFor(glm::vec2 delta) const;
  void MoveContent(glm::vec2 anchored);
  bool PointerInView(const PointerEvent& event, glm::vec2& local) const;
  void ShowOnScrollbars();
  void SetNormalized(int axis, float value);
  void OnHorizontalScrollbar(float value) { SetHorizontalNormalizedPosition(value); }
  void OnVerticalScrollbar(float value) { SetVerticalNormalizedPosition(value); }

  glm::vec2 velocity{0, 0};
  bool dragging = false;
  glm::vec2 pointerStart{0, 0};
  glm::vec2 contentStart{0, 0};
  glm::vec2 previousPosition{0, 0};
};

}  // namespace Engine
