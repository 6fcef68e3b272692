#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Engine::Toolkit {

/// Inline style of a retained element. A member left unset takes what the element's style sheet
/// or parent gives; sides and corners are in the order left, top, right, bottom (corners: top
/// left, top right, bottom right, bottom left). Lengths are the panel's pixels.
struct Style {
  std::optional<float> fontSize;
  std::optional<float> opacity;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  std::optional<float> height;
  std::optional<bool> overflowHidden;
  std::array<std::optional<float>, 4> padding;
  std::array<std::optional<float>, 4> margin;
  std::array<std::optional<float>, 4> borderRadius;
  std::array<std::optional<float>, 4> borderWidth;
  std::array<std::optional<Color>, 4> borderColor;

  enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };
};

/// A node of a retained-mode interface tree: it owns its children, keeps its place in its parent
/// and carries an inline style. Used for diagnostic screens, apart from the game's canvas UI.
class Element {
 public:
  Element() = default;
  explicit Element(std::string name) : name(std::move(name)) {}
  virtual ~Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::string name;
  Style style;

  /// Appends `child` and returns it.
  Element& Add(std::unique_ptr<Element> child);
  template <class T>
  T& Add(std::unique_ptr<T> child) {
    return static_cast<T&>(Add(std::unique_ptr<Element>(std::move(child))));
  }
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// The child at `index`, or null when out of range.
  Element* ChildAt(int index) const;
  Element* Parent() const { return parent; }

 private:
  std::vector<std::unique_ptr<Element>> children;
  Element* parent = nullptr;
};

/// An element that shows a text.
class TextElement : public Element {
 public:
  TextElement() = default;
  explicit TextElement(std::string text) : text(std::move(text)) {}
  std::string text;
};

}  // namespace Engine::Toolkit
