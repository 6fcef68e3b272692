#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/toolkit/Element.h"

namespace Tarvello::UIElementExtensions {

// Style shortcuts for diagnostic screens. Each returns the element it was given, so calls chain.

Engine::Toolkit::TextElement& SetFontSize(Engine::Toolkit::TextElement& label, float size);
Engine::Toolkit::Element& SetOpacity(Engine::Toolkit::Element& element, float opacity);
Engine::Toolkit::TextElement& SetColor(Engine::Toolkit::TextElement& label, Engine::Color color);

/// A new label with the text, appended to `content`.
Engine::Toolkit::TextElement& AddLabel(Engine::Toolkit::Element& content, std::string label);
/// A new label with the text that belongs to no element yet.
std::unique_ptr<Engine::Toolkit::TextElement> AddLabel(std::string label);
/// As `AddLabel`, in a small, dimmed type with some room at the sides.
Engine::Toolkit::TextElement& AddLabelSmall(Engine::Toolkit::Element& content, std::string label);
std::unique_ptr<Engine::Toolkit::TextElement> AddLabelSmall(std::string label);
/// As `AddLabel`, in a heading's size.
Engine::Toolkit::TextElement& AddLabelHeader(Engine::Toolkit::Element& content, std::string label);
std::unique_ptr<Engine::Toolkit::TextElement> AddLabelHeader(std::string label);
/// A new empty element of the given height, appended to `content`.
Engine::Toolkit::Element& AddSpace(Engine::Toolkit::Element& content, float height);

/// Gives `content` a translucent grey, rounded, padded and clipped background.
void MakeElementBubble(Engine::Toolkit::Element& content);

Engine::Toolkit::Element& SetBorderRadius(Engine::Toolkit::Element& element, int radius);
Engine::Toolkit::Element& SetPadding(Engine::Toolkit::Element& element, int padding);
Engine::Toolkit::Element& SetMargin(Engine::Toolkit::Element& element, int margin);
Engine::Toolkit::Element& SetBorder(Engine::Toolkit::Element& element, int width);
Engine::Toolkit::Element& SetBorderWidth(Engine::Toolkit::Element& element, float width);
Engine::Toolkit::Element& SetBorderColor(Engine::Toolkit::Element& element, Engine::Color color);

}  // namespace Tarvello::UIElementExtensions
