#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// The transform of a UI element: a rectangle placed relative to its parent's rectangle. The
/// anchors are two normalised points in the parent's rectangle; the element's edges keep fixed
/// distances (the offsets) from them, so it stretches where the anchors are apart and keeps its
/// size where they meet. The pivot, normalised in the element's own rectangle, is the point that
/// `anchoredPosition` places (relative to the anchors' point at the pivot) and that it rotates and
/// scales about. Local space has y pointing up; `LocalRect` is relative to the pivot.
///
/// The local position follows from these values and from the parent's rectangle, and is kept in
/// step whenever either changes; setting the local or world position moves the anchored position.
/// A change of size reaches the element's components as `OnRectTransformDimensionsChange` and
/// carries on to its children.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(glm::vec2 value);
  glm::vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(glm::vec2 value);
  /// Both anchors at once.
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return pivot; }
  void SetPivot(glm::vec2 value);
  glm::vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(glm::vec2 value);
  glm::vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(glm::vec2 value);
  /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
  /// relative to the upper-right anchor.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(glm::vec2 value);
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(glm::vec2 value);
  /// Sets the size along one axis, keeping the anchors (and the pivot in place).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in local space: x, y is its lower-left corner, relative to the pivot.
  Rect LocalRect() const;
  glm::vec2 Size() const;
  /// Corners in world space: lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> WorldCorners() const;

  /// The parent's rectangle, or an empty one at the origin for an element without one.
  Rect ParentRect() const;
  RectTransform* ParentRectTransform() const;

  /// Forgets every element's worked-out rectangle. A rectangle follows from the anchors, sizes
  /// and pivots of the element and all above it, so it is kept until any of those changes
  /// anywhere, or an element moves to another parent; the setters here say so themselves.
  static void ForgetRects() { ++rectsEpoch; }

 protected:
  void LocalChanged() override;
  void OnParentChanged() override;

 private:
  friend class GameObject;
  /// Puts the local position where the anchors say, and tells the element and its children
  /// when the size has changed.
  void Sync();
  glm::vec2 AnchorPoint() const;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};
  Rect lastRect{0, 0, -1, -1};

  /// `LocalRect` as last worked out, valid while `epoch` is `rectsEpoch` and the parent is the
  /// same. A copy starts without one: it is placed under another parent.
  struct CachedRect {
    CachedRect() = default;
    CachedRect(const CachedRect&) {}
    CachedRect& operator=(const CachedRect&) {
      epoch = 0;
      return *this;
    }
    Rect rect;
    std::uint64_t epoch = 0;
    const Transform* parent = nullptr;
  };
  mutable CachedRect cached;
  static inline std::uint64_t rectsEpoch = 1;
};

}  // namespace Engine
