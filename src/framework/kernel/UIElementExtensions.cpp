/*
 * Creates labels and spacers and writes style values directly on toolkit elements. The setters
 * return the element they were given, so calls can be nested or chained. Each kind of label comes
 * in two forms: one adds it to a parent and returns a reference, the other returns an owning
 * pointer for the caller to place. Both forms share the same styling helpers.
 */
#include "framework/kernel/UIElementExtensions.h"

namespace Tarvello::UIElementExtensions {

using Engine::Toolkit::Element;
using Engine::Toolkit::Style;
using Engine::Toolkit::TextElement;

namespace {

constexpr float SmallFontSize = 10;
constexpr float SmallOpacity = 0.65f;
constexpr float SmallSidePadding = 4;
constexpr float HeaderFontSize = 16;
constexpr float BubbleShade = 0.35f;
constexpr int BubbleRadius = 5;
constexpr int BubbleSpacing = 5;
constexpr float BubbleSidePadding = 4;

// Padding, margin, radius, border width and border colour are each four optional values; this sets
// all four and replaces any side set earlier.
template <class T>
void SetAll(std::array<std::optional<T>, 4>& sides, T value) {
  sides.fill(value);
}

void SetSidePadding(Element& element, float padding) {
  element.style.padding[Style::Left] = padding;
  element.style.padding[Style::Right] = padding;
}

// Works on a reference, so it serves labels already in a parent as well as ones the caller still
// owns.
TextElement& MakeSmall(TextElement& label) {
  SetFontSize(label, SmallFontSize);
  SetOpacity(label, SmallOpacity);
  SetSidePadding(label, SmallSidePadding);
  return label;
}

}  // namespace

TextElement& SetFontSize(TextElement& label, float size) {
  label.style.fontSize = size;
  return label;
}

Element& SetOpacity(Element& element, float opacity) {
  element.style.opacity = opacity;
  return element;
}

TextElement& SetColor(TextElement& label, Engine::Color color) {
  label.style.color = color;
  return label;
}

TextElement& AddLabel(Element& content, std::string label) {
  // The inner call has one argument and so picks the overload that only creates the label.
  return content.Add(AddLabel(std::move(label)));
}

std::unique_ptr<TextElement> AddLabel(std::string label) {
  return std::make_unique<TextElement>(std::move(label));
}

TextElement& AddLabelSmall(Element& content, std::string label) {
  return MakeSmall(AddLabel(content, std::move(label)));
}

std::unique_ptr<TextElement> AddLabelSmall(std::string label) {
  auto made = AddLabel(std::move(label));
  // The helper returns a plain reference, so the owning pointer is kept in `made` and returned
  // separately.
  MakeSmall(*made);
  return made;
}

TextElement& AddLabelHeader(Element& content, std::string label) {
  return SetFontSize(AddLabel(content, std::move(label)), HeaderFontSize);
}

std::unique_ptr<TextElement> AddLabelHeader(std::string label) {
  auto made = AddLabel(std::move(label));
  SetFontSize(*made, HeaderFontSize);
  return made;
}

Element& AddSpace(Element& content, float height) {
  Element& space = content.Add(std::make_unique<Element>());
  space.style.height = height;
  return space;
}

void MakeElementBubble(Element& content) {
  // The shade fills all four colour components, so the background is as translucent as it is dark.
  content.style.backgroundColor = Engine::Color{BubbleShade, BubbleShade, BubbleShade, BubbleShade};
  SetBorderRadius(content, BubbleRadius);
  SetPadding(content, BubbleSpacing);
  SetMargin(content, BubbleSpacing);
  content.style.overflowHidden = true;
  // Must follow `SetPadding`, which fills all four sides: top and bottom keep 5 while left and
  // right become 4. In the reverse order all four would be 5.
  SetSidePadding(content, BubbleSidePadding);
}

Element& SetBorderRadius(Element& element, int radius) {
  // The cast is required: `SetAll` deduces `T` from the array and from the value, and an `int`
  // beside optional floats would not compile.
  SetAll(element.style.borderRadius, static_cast<float>(radius));
  return element;
}

Element& SetPadding(Element& element, int padding) {
  SetAll(element.style.padding, static_cast<float>(padding));
  return element;
}

Element& SetMargin(Element& element, int margin) {
  SetAll(element.style.margin, static_cast<float>(margin));
  return element;
}

// Sets the width only; the colour is left to `SetBorderColor`.
Element& SetBorder(Element& element, int width) {
  return SetBorderWidth(element, static_cast<float>(width));
}

Element& SetBorderWidth(Element& element, float width) {
  SetAll(element.style.borderWidth, width);
  return element;
}

Element& SetBorderColor(Element& element, Engine::Color color) {
  SetAll(element.style.borderColor, color);
  return element;
}

}  // namespace Tarvello::UIElementExtensions
