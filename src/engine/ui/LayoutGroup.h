#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Layout.h"

namespace Engine {

class RectTransform;

/// Where content sits in a larger box: rows top, middle, lower; columns left, centre, right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

/// Places the active children of its object (those that take part in layout) inside its rect,
/// less `padding`, aligned by `childAlignment`. It also reports the size its children need to
/// whoever lays out its own object.
class LayoutGroup : public Component, public LayoutProvider, public LayoutController {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float MinSize(int axis) const override { return totalMin[axis]; }
  float PreferredSize(int axis) const override { return totalPreferred[axis]; }
  float FlexibleSize(int axis) const override { return totalFlexible[axis]; }

 protected:
  std::vector<RectTransform*> LaidOutChildren() const;
  RectTransform& Rect() const;
  /// The offset along `axis` of content `required` long (padding excluded), from the alignment.
  float StartOffset(int axis, float required) const;
  /// Puts a child at `position` from the top-left of the parent along `axis`, sized `size`
  /// (or keeping its size when `size` is negative).
  static void PlaceChild(RectTransform& child, int axis, float position, float size);

  float totalMin[2] = {0, 0};
  float totalPreferred[2] = {0, 0};
  float totalFlexible[2] = {0, 0};
};

/// Lays its children out in a row (horizontal) or a column (vertical), `spacing` apart. With
/// child control, it sets their sizes from their minimum, preferred and flexible sizes; with
/// force expand, every child gets a share of the space left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool reverseArrangement = false;

  void CalculateLayout(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                  float& flexible) const;
  bool vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Lays its children out in cells of `cellSize`, filling rows (or columns) from `startCorner`.
/// Without a constraint, as many columns as fit the width.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayout(int axis) override;
  void SetLayout(int axis) override;
};

}  // namespace Engine
