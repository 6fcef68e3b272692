#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Layout.h"

namespace Engine {
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace Tarvello::Localization {

/// One rect's place across its parent, as written (left to right) and as last put on screen, so
/// that it can be shown mirrored and back: its position, anchors and pivot across, a text of its
/// own aligned left or right, and a picture of its own filled from one end. What code changes
/// after it was shown is taken as written left to right.
class MirroredPlace {
 public:
  explicit MirroredPlace(::Engine::RectTransform& rect) : rect(&rect) {}
  ::Engine::RectTransform* Rect() const { return rect; }
  void Show(bool rightToLeft);
  void Remap(const ::Engine::CloneMap& map);

 private:
  // The rect's own text and row-filling picture, looked up once by `Show`, or null.
  bool Moved(const ::Engine::Label* label, const ::Engine::Image* fill) const;
  void Read(const ::Engine::Label* label, const ::Engine::Image* fill);

  ::Engine::RectTransform* rect;
  bool read = false;
  glm::vec2 anchorMin{}, anchorMax{}, pivot{};
  float x = 0;
  glm::vec2 shownAnchorMin{}, shownAnchorMax{}, shownPivot{};
  float shownX = 0;
  bool aligned = false;  // whether the rect's own text is aligned left or right
  ::Engine::TextAlign align{}, shownAlign{};
  bool filled = false;  // whether the rect's own picture fills across
  int origin = 0, shownOrigin = 0;
};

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

  std::vector<MirroredPlace> placed;
  std::vector<MirroredPlace> scratch;  // the next `placed`, kept to spare an allocation a frame
  bool shownRightToLeft = false;       // whether the children were last shown mirrored
  Own own;
};

/// Puts its own object on the other side of its parent in a right-to-left language, as a child of
/// a row stands: for the pieces of a window that read side by side (its columns, a pair of
/// buttons) where others keep their places (the close button on its corner).
class ReadingDirectionPlace : public ::Engine::Component, public ::Engine::LayoutController {
 public:
  void SetLayout(int axis) override;
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  std::optional<MirroredPlace> place;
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
