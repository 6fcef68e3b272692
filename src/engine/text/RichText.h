#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace Engine {

class TextLayout;

/// A run of marked-up text: bytes [begin, end) of the plain text, drawn in `color` and at
/// `scale` times the label's size where given.
struct RichSpan {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::optional<Color> color;
  std::optional<float> scale;
};

/// Text with the markup taken out: `<color=#RRGGBB>`, `<color=#RRGGBBAA>` or a colour's name
/// (`<color=yellow>`, lower case) ... `</color>` and
/// `<size=N>` ... `</size>` (N in the label's units), nested as they open. A tag that is not one
/// of these, or is malformed, stays in the text as written; an unclosed tag runs to the end.
struct RichText {
  std::string plain;
  std::vector<RichSpan> spans;

  static RichText Parse(std::string_view marked, float baseSize);
  /// Colours and scales the glyphs of a layout of `plain` by the spans. A sized glyph grows
  /// from its line's baseline, and the rest of its line moves along by what it gained.
  void Apply(TextLayout& layout) const;
};

}  // namespace Engine
