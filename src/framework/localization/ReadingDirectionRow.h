#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Layout.h"

namespace Engine {
class RectTransform;
}

namespace Tarvello::Localization {

/// Makes a row of its object's children read in the active language's direction. Rows are
/// written left to right; in a right-to-left language every child is mirrored across the row's
/// centre (its position, anchors and pivot, and a text of its own aligned left or right swaps
/// sides), and a horizontal layout group on the object lays its children out the other way, from
/// the mirrored side. Grandchildren keep their places within their parents. A child moved by code
/// is taken at its new place, written left to right as well.
class ReadingDirectionRow : public ::Engine::Component, public ::Engine::LayoutController {
 public:
  void SetLayout(int axis) override;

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
  };
  static bool RightToLeft();
  void MirrorGroup(bool rightToLeft);

  std::vector<Placed> placed;
  bool groupRead = false;
  bool groupReversed = false;
  int groupAlignment = 0;
};

}  // namespace Tarvello::Localization
