/*
 * Sizes and places rect transforms in two sweeps per axis: `Calculate` works from the children up,
 * so groups can total what their content needs, then `Control` works from the root down, so a
 * controller finds its rect already settled by the levels above. `Layout::Rebuild` drives both and
 * finishes the horizontal axis before the vertical one starts. Groups keep their results in
 * `totalMin`, `totalPreferred` and `totalFlexible`, which parents read back through `Property`.
 * Row and column placement depends on those totals, so `CalculateLayout` has to run before
 * `SetLayout` on the same axis.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace Layout {
namespace {

// A negative answer leaves before `priority` is raised, so a high-priority provider without an
// opinion doesn't hide a lower one. With -1 at priority 1 and 120 at priority 0 the result is 120;
// with 50 at priority 1 it is 50, although 120 is larger. The order of the components makes no
// difference.
template <typename Getter>
float Property(const GameObject& object, Getter get, float fallback) {
  float value = fallback;
  int priority = INT_MIN;
  object.ForEachComponent([&](Component* component) {
    if (!component->Enabled()) return;
    auto* provider = ComponentCast<LayoutProvider>(component);
    if (!provider) return;
    const int itsPriority = provider->LayoutPriority();
    if (itsPriority < priority) return;
    const float itsValue = get(*provider);
    if (itsValue < 0) return;
    if (itsPriority > priority) {
      value = itsValue;
      priority = itsPriority;
    } else {
      value = std::max(value, itsValue);
    }
  });
  return value;
}

// Only a layout group computes anything in `CalculateLayout`, and a group is a controller, so
// both passes leave out every subtree that holds no controller.

// A layout pass sizes and places, and adds or removes no object or component: children and
// components are walked in place.

void Calculate(GameObject& object, int axis) {
  // Children come first because a group's `CalculateLayout` reads its children's sizes, and a
  // nested group answers with the totals it stored in its own call.
  for (int i = 0; i < object.ChildCount(); ++i)
    if (GameObject& child = object.Child(i);
        child.HoldsLayoutControllers() && child.ActiveInHierarchy() && !child.Destroyed())
      Calculate(child, axis);
  object.ForEachComponent([axis](Component* component) {
    if (auto* provider = ComponentCast<LayoutProvider>(component); provider && component->Enabled())
      provider->CalculateLayout(axis);
  });
}

// Runs after `Calculate` for the same axis. The object's own controllers act before the recursion,
// since a nested group divides up the size that its parent's group has just given it.
void Control(GameObject& object, int axis) {
  // Controllers of the object's own size first, then those that place its children.
  for (int pass = 0; pass < 2; ++pass)
    object.ForEachComponent([axis, pass](Component* component) {
      auto* controller = ComponentCast<LayoutController>(component);
      if (!controller || !component->Enabled()) return;
      // A fitter on the same object as a group falls in pass 0, so the group then places its
      // children in the fitted rect and not in the old one.
      const bool placesChildren = ComponentCast<LayoutGroup>(component) != nullptr;
      if (placesChildren == (pass == 1)) controller->SetLayout(axis);
    });
  for (int i = 0; i < object.ChildCount(); ++i)
    if (GameObject& child = object.Child(i);
        child.HoldsLayoutControllers() && child.ActiveInHierarchy() && !child.Destroyed())
      Control(child, axis);
}

}  // namespace

float MinSize(const GameObject& object, int axis) {
  return Property(
      object, [axis](const LayoutProvider& p) { return p.MinSize(axis); }, 0);
}

// Never less than the minimum: a minimum of 80 with a preferred size of 50 gives 80. Callers can
// thus interpolate from minimum to preferred without going backwards.
float PreferredSize(const GameObject& object, int axis) {
  return std::max(
      MinSize(object, axis),
      Property(
          object, [axis](const LayoutProvider& p) { return p.PreferredSize(axis); }, 0));
}

float FlexibleSize(const GameObject& object, int axis) {
  return Property(
      object, [axis](const LayoutProvider& p) { return p.FlexibleSize(axis); }, 0);
}

// One enabled `LayoutElement` with `ignoreLayout` is enough to take the object out; a disabled one
// has no effect. Callers rely on the rect check here when they cast the child's transform without
// checking again.
bool TakesPart(const GameObject& object) {
  if (object.Destroyed() || !object.ActiveInHierarchy()) return false;
  if (!ComponentCast<RectTransform>(&object.Transform())) return false;
  bool ignored = false;
  object.ForEachComponent([&ignored](Component* component) {
    const auto* element = ComponentCast<LayoutElement>(component);
    ignored = ignored || (element && element->Enabled() && element->ignoreLayout);
  });
  return !ignored;
}

void Rebuild(RectTransform& root) {
  GameObject& object = root.Object();
  if (!object.HoldsLayoutControllers() || object.Destroyed() || !object.ActiveInHierarchy()) return;
  // The horizontal axis is sized and placed in full before any height is measured, because some
  // heights follow from the final width: a flexible grid counts its columns from it, and wrapped
  // text its lines.
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(object, axis);
    Control(object, axis);
  }
}

}  // namespace Layout

// Reads the sizes reported by the providers on its own object, so a group beside it must have been
// through `CalculateLayout` for this axis. An unconstrained axis keeps its size.
void ContentSizeFitter::SetLayout(int axis) {
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  auto* rect = ComponentCast<RectTransform>(&GetTransform());
  if (!rect) return;
  const float size = fit == FitMode::MinSize ? Layout::MinSize(Object(), axis)
                                             : Layout::PreferredSize(Object(), axis);
  rect->SetSizeWithCurrentAnchors(
      axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void SafeArea::SetLayout(int axis) {
  // Both axes are set during the horizontal call, so the height is already right when the vertical
  // pass measures and places the content.
  if (axis != 0) return;
  auto* rect = ComponentCast<RectTransform>(&GetTransform());
  const Engine::Screen& screen = Manager().Screen();
  const glm::vec2 size = screen.Size();
  if (!rect || size.x <= 0 || size.y <= 0) return;
  // Anchors are fractions of the parent, so the safe area is divided by the screen size; the check
  // above keeps out a division by zero. On a 1000 by 2000 screen with a safe area from (0, 100)
  // sized 1000 by 1800, the anchors become (0, 0.05) and (1, 0.95).
  const glm::vec2 low = screen.SafeMin() / size;
  const glm::vec2 high = (screen.SafeMin() + screen.SafeSize()) / size;
  rect->SetAnchors(low, high);
  // With no size delta and no offset the rect spans exactly from anchor to anchor.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}

// The cast is unchecked, so a group has to sit on an object whose transform is a `RectTransform`.
RectTransform& LayoutGroup::Rect() const { return static_cast<RectTransform&>(GetTransform()); }

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> laidOut;
  for (GameObject* child : Object().Children())
    if (Layout::TakesPart(*child))
      laidOut.push_back(static_cast<RectTransform*>(&child->Transform()));
  return laidOut;
}

// `TextAnchor` runs row by row, three to a row, so the remainder by 3 is the column and the
// quotient the row, each giving 0, 0.5 or 1. `MiddleRight` is 5: 1 along x, 0.5 along y. In a
// width of 300 with 10 of padding on both sides, content 100 long leaves 180 and starts at 190.
// Content that is too long makes the surplus negative, and centred content then sticks out equally
// on both sides.
float LayoutGroup::StartOffset(int axis, float required) const {
  const float available = Rect().Size()[axis];
  const float surplus = available - (required + padding.Along(axis));
  const int anchor = static_cast<int>(childAlignment);
  const float alignment =
      axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
  return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
  glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  // Both anchors go to the left or top edge of the parent, so the size delta along this axis is
  // the child's whole length, whatever the parent's size.
  anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(anchorMin, anchorMax);
  glm::vec2 sizeDelta = child.SizeDelta();
  if (size >= 0) sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  const float length = sizeDelta[axis];
  glm::vec2 anchored = child.AnchoredPosition();
  // The anchored position refers to the pivot, and y points up while `position` counts down from
  // the top. At position 20 with length 50 and a pivot of 0.5, x becomes 45 and y becomes -45.
  anchored[axis] =
      axis == 0 ? position + length * child.Pivot().x : -position - length * (1 - child.Pivot().y);
  child.SetAnchoredPosition(anchored);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = Layout::MinSize(child.Object(), axis);
    preferred = Layout::PreferredSize(child.Object(), axis);
    flexible = Layout::FlexibleSize(child.Object(), axis);
  } else {
    // A child whose size isn't controlled counts with its size delta, which is its length once
    // `PlaceChild` has brought its anchors together. Minimum and preferred are equal, so it
    // doesn't shrink.
    min = preferred = child.SizeDelta()[axis];
    flexible = 0;
  }
  // Force expand raises the share to at least 1 and leaves a larger one alone: 0 becomes 1, 3
  // stays 3. For a child that isn't controlled this widens its cell, not the child.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
  const float combinedPadding = padding.Along(axis);
  // True when `axis` runs across the line of children: x for a column, y for a row. Across it the
  // largest child decides; along it the children add up.
  const bool alongOtherAxis = vertical != (axis == 1);
  float min = combinedPadding, preferred = combinedPadding, flexible = 0;
  const auto children = LaidOutChildren();
  for (RectTransform* child : children) {
    float childMin, childPreferred, childFlexible;
    ChildSizes(*child, axis, childMin, childPreferred, childFlexible);
    if (alongOtherAxis) {
      min = std::max(childMin + combinedPadding, min);
      preferred = std::max(childPreferred + combinedPadding, preferred);
      flexible = std::max(childFlexible, flexible);
    } else {
      min += childMin + spacing;
      preferred += childPreferred + spacing;
      flexible += childFlexible;
    }
  }
  // The loop adds a gap after each child, one more than there are between them. Two children of 50
  // with spacing 10 and total padding 10 come to 10 + 60 + 60 - 10 = 120. A group with no children
  // reports its padding alone.
  if (!alongOtherAxis && !children.empty()) {
    min -= spacing;
    preferred -= spacing;
  }
  totalMin[axis] = min;
  totalPreferred[axis] = std::max(min, preferred);
  totalFlexible[axis] = flexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  const float size = Rect().Size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool alongOtherAxis = vertical != (axis == 1);
  const int anchor = static_cast<int>(childAlignment);
  const float alignment =
      axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
  auto children = LaidOutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    const float inner = size - padding.Along(axis);
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // A flexible child fills the inner length, another stops at its preferred size, and neither
      // goes below its minimum. With a size of 200, an inner length of 180, a minimum of 50 and a
      // preferred size of 100, that is 180 or 100. The inner `std::max` keeps the upper bound from
      // falling below the lower one, which `std::clamp` requires.
      const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = StartOffset(axis, required);
      if (control) {
        PlaceChild(*child, axis, start, required);
      } else {
        // The child keeps its size and is aligned within its cell: 100 in a cell of 180, centred,
        // moves by 40.
        const float inCell = (required - child->SizeDelta()[axis]) * alignment;
        PlaceChild(*child, axis, start + inCell, -1);
      }
    }
    return;
  }

  float position = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0;
  // Space beyond the preferred total goes to the flexible children by share: 100 left over with
  // shares adding up to 2 gives 50 per unit. If nobody is flexible, the whole line is aligned
  // instead; padding is taken off the total there because `StartOffset` adds it itself.
  const float surplus = size - totalPreferred[axis];
  if (surplus > 0) {
    if (totalFlexible[axis] == 0)
      position = StartOffset(axis, totalPreferred[axis] - padding.Along(axis));
    else if (totalFlexible[axis] > 0)
      flexibleMultiplier = surplus / totalFlexible[axis];
  }
  // How far the children grow from minimum to preferred, the same fraction for all. A size of 150
  // between totals of 100 and 200 gives 0.5. Below the minimum total it stays 0 and the line
  // overflows; equal totals skip the division by zero.
  float minToPreferred = 0;
  if (totalMin[axis] != totalPreferred[axis])
    minToPreferred =
        std::clamp((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float childSize =
        min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
    if (control) {
      PlaceChild(*child, axis, position, childSize);
    } else {
      const float inCell = (childSize - child->SizeDelta()[axis]) * alignment;
      PlaceChild(*child, axis, position + inCell, -1);
    }
    // Advances by the cell, not by the child's own size, so an uncontrolled child still takes up
    // its full share.
    position += childSize + spacing;
  }
}

void GridLayoutGroup::CalculateLayout(int axis) {
  const int count = static_cast<int>(LaidOutChildren().size());
  const int fixed = std::max(1, constraintCount);
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
      // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      minColumns = preferredColumns = (count + fixed - 1) / fixed;
    } else {
      // Prefers a roughly square block, such as 4 columns for 10 children, while the minimum stays
      // at one column.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    totalMin[0] = padding.Along(0) + (cellSize.x + spacing.x) * minColumns - spacing.x;
    totalPreferred[0] = padding.Along(0) + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
    // Negative means no opinion, so the grid itself asks for no share of leftover space.
    totalFlexible[0] = -1;
    return;
  }
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    rows = (count + fixed - 1) / fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
  } else {
    // The horizontal pass has already set this width. The small addition keeps rounding from
    // losing a column that fits exactly.
    const float width = Rect().Size().x;
    const int columns =
        std::max(1, static_cast<int>(std::floor((width - padding.Along(0) + spacing.x + 0.001f) /
                                                (cellSize.x + spacing.x))));
    rows = (count + columns - 1) / columns;
  }
  totalMin[1] = totalPreferred[1] = padding.Along(1) + (cellSize.y + spacing.y) * rows - spacing.y;
  totalFlexible[1] = -1;
}

void GridLayoutGroup::SetLayout(int axis) {
  const auto children = LaidOutChildren();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sets the widths now so that nested layouts see them in the horizontal pass. The position 0
    // is provisional: the vertical call places both axes, because the arrangement can depend on
    // the height too.
    for (RectTransform* child : children) PlaceChild(*child, 0, 0, cellSize.x);
    return;
  }
  // The clamps below use `count` as an upper bound with 1 as the lower, so it must be at least 1.
  if (count == 0) return;
  const glm::vec2 size = Rect().Size();
  const int fixed = std::max(1, constraintCount);
  int columns = 1, rows = 1;
  auto fit = [](float length, float cell, float gap, float pad) {
    return cell + gap <= 0
               ? 1
               : std::max(
                     1, static_cast<int>(std::floor((length - pad + gap + 0.001f) / (cell + gap))));
  };
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    rows = (count + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    columns = (count + rows - 1) / rows;
  } else {
    columns = fit(size.x, cellSize.x, spacing.x, padding.Along(0));
    rows = fit(size.y, cellSize.y, spacing.y, padding.Along(1));
  }
  // Corners are numbered left to right, then top to bottom: `LowerRight` is 3, giving 1 for both.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perLine, actualColumns, actualRows;
  if (startAxis == StartAxis::Horizontal) {
    perLine = columns;
    // Counts occupied columns and rows, so that alignment works on the block actually filled: 3
    // children where 5 columns fit are centred as 3 columns.
    actualColumns = std::clamp(columns, 1, count);
    actualRows = std::clamp(rows, 1, (count + perLine - 1) / perLine);
  } else {
    perLine = rows;
    actualRows = std::clamp(rows, 1, count);
    actualColumns = std::clamp(columns, 1, (count + perLine - 1) / perLine);
  }
  const glm::vec2 required(actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                           actualRows * cellSize.y + (actualRows - 1) * spacing.y);
  const glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int x = startAxis == StartAxis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == StartAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the occupied block: with 3 columns, the first child goes to column 2.
    if (cornerX == 1) x = actualColumns - 1 - x;
    if (cornerY == 1) y = actualRows - 1 - y;
    PlaceChild(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x,
               cellSize.x);
    PlaceChild(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y,
               cellSize.y);
  }
}

}  // namespace Engine
