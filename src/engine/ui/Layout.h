#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;
class RectTransform;

/// What a layout asks of an element along one axis (0 horizontal, 1 vertical): the least size
/// it can take, the size it would like, and its share of any space left over. A negative value
/// says "no opinion". Among the enabled providers on one object, those of the highest priority
/// with an opinion decide, and the largest of their values wins.
class LayoutProvider {
 public:
  virtual ~LayoutProvider() = default;
  /// Called children first, before the sizes are read; horizontal before vertical. Called only
  /// where a `LayoutController` lies at or below the object: a provider that computes here is a
  /// layout group, which is one.
  virtual void CalculateLayout(int) {}
  virtual float MinSize(int) const { return -1; }
  virtual float PreferredSize(int) const { return -1; }
  virtual float FlexibleSize(int) const { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

/// Something that sizes or places rect transforms: a layout group places its children, a size
/// fitter sizes its own rect. Called parents first, horizontal before vertical.
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayout(int axis) = 0;
};

/// Overrides the sizes an element reports to the layout above it, or takes it out of layout.
class LayoutElement : public Component, public LayoutProvider {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float PreferredSize(int axis) const override {
    return axis == 0 ? preferredWidth : preferredHeight;
  }
  float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }
};

/// Sizes its own rect to the minimum or preferred size of its content (as its layout group or
/// graphic reports it), along each axis chosen.
class ContentSizeFitter : public Component, public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis) override;
};

/// Keeps its rect on the part of the screen that notches and rounded corners leave free, by
/// setting its anchors to the safe area within its (full-screen) parent.
class SafeArea : public Component, public LayoutController {
 public:
  void SetLayout(int axis) override;
};

/// Reading sizes and running layout passes.
namespace Layout {

float MinSize(const GameObject& object, int axis);
float PreferredSize(const GameObject& object, int axis);
float FlexibleSize(const GameObject& object, int axis);
/// Whether an element takes part in its parent's layout: active, with a rect, not ignoring it.
bool TakesPart(const GameObject& object);
/// Lays out the subtree under `root` now: sizes bottom-up, then placement top-down, first
/// horizontally, then vertically (so heights may depend on the widths given).
void Rebuild(RectTransform& root);

}  // namespace Layout

}  // namespace Engine
