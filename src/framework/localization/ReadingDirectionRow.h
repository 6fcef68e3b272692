#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Layout.h"

namespace Engine {
class RectTransform;
}

namespace Tarvello::Localization {

/// Makes a row of its object's children read in the active language's direction. Rows are
/// written left to right; in a right-to-left language every child is mirrored across the row's
/// centre (its position, anchors and pivot; a text of its own aligned left or right swaps sides,
/// and a picture of its own filled from the left fills from the right). A layout group on the
/// object places the children instead: a horizontal one lays them out the other way from the
/// mirrored side, a grid fills its rows from the other corner. A horizontal slider on the object
/// fills from the other end (its fill and handle are left to it). Grandchildren keep their places
/// within their parents. A child moved by code is taken at its new place, written left to right as
/// well.
class ReadingDirectionRow : public ::Engine::Component, public ::Engine::LayoutController {
 public:
  void SetLayout(int axis) override;
  /// A copy's children stand where the original's were shown, so it takes over their record.
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  struct Placed {
    ::Engine::RectTransform* child;
    /// The child's place as written (left to right) and as last put on screen.
    glm::vec2 anchorMin, anchorMax, pivot;
    float x;
    glm::vec2 shownAnchorMin, shownAnchorMax, shownPivot;
    float shownX;
    bool aligned;  // whether the child's own text is aligned left or right
    ::Engine::TextAlign align, shownAlign;
    bool filled;  // whether the child's own picture fills along the row
    int origin, shownOrigin;
  };
  /// The object's own layout group and slider as written, read once.
  struct Own {
    bool read = false;
    bool reversed = false;
    int alignment = 0;
    int corner = 0;
    int direction = 0;
  };
  static bool RightToLeft();
  /// Sets the direction of the object's own group; whether a group places the children.
  bool MirrorGroup(bool rightToLeft);
  void MirrorSlider(bool rightToLeft);
  void MirrorChildren(bool rightToLeft);
  void ReadOwn();

  std::vector<Placed> placed;
  Own own;
};

/// A picture that points along the reading direction, such as a "next" arrow, or a drawing that
/// runs along it, such as a road of levels: in a right-to-left language it shows turned about its
/// vertical axis, so it points the other way. It turns its own object, or `glyph` when that is set
/// (the arrow on a button whose face must keep its light). What must read as written inside a
/// turned drawing takes a glyph of its own, which turns it back.
/// A scale set by code is taken as written for a left-to-right language.
class ReadingDirectionGlyph : public ::Engine::Component, public ::Engine::LayoutController {
 public:
  Base::Handle<::Engine::RectTransform> glyph;

  void SetLayout(int axis) override;
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  bool read = false;
  float writtenScale = 1, shownScale = 1;
};

}  // namespace Tarvello::Localization
