#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace Engine {

class DrawList;

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// What happens to text that does not fit its box. `Overflow` draws it past the box; `Truncate`
/// drops the lines below the box (and, without wrapping, the glyphs past its right edge);
/// `Ellipsis` does the same and ends the last shown line with "…".
enum class TextOverflow : std::uint8_t { Overflow, Truncate, Ellipsis };

/// How a text is set. Sizes are in window pixels: pass the final size on screen so glyphs are
/// rasterised sharp at it.
struct TextSettings {
  Font* font = nullptr;  // null: the library's default font
  float size = 36;
  FontStyle style = FontStyle::Regular;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;  // break lines at the box width
  TextOverflow overflow = TextOverflow::Overflow;
  float lineSpacing = 1;  // multiplies the font's line height
  /// With auto-size, `size` is ignored and the largest whole size in [minSize, maxSize] whose
  /// text fits the box is used (`minSize` when none fits).
  bool autoSize = false;
  float minSize = 10;
  float maxSize = 72;
  float outlineWidth = 0;  // pixels; 0 for none
  Color outlineColor = Color::Black();
};

/// One glyph placed in the text's box (origin at the box's top left, y down).
struct GlyphQuad {
  Texture texture;
  Rect destination;
  Rect uv;
  Color color;
  std::uint32_t cluster = 0;  // byte offset in the text of the character it draws
  bool outline = false;       // drawn beneath every fill glyph
};

/// A pose for the glyphs of one character, for text bent along a curve: every quad whose
/// `cluster` matches is turned by `degrees` (clockwise on screen) about `pivot` and then moved by
/// `offset`. Pixels in the box's space (top left origin, y down).
struct GlyphWarp {
  std::uint32_t cluster = 0;
  glm::vec2 pivot{0, 0};
  glm::vec2 offset{0, 0};
  float degrees = 0;
};

struct TextLine {
  float baseline = 0;  // y from the box's top
  float left = 0;      // x of the line's visual start
  float width = 0;
  std::uint32_t byteBegin = 0, byteEnd = 0;  // logical range in the text
  bool rightToLeft = false;
};

/// A text shaped and placed in a box: glyph quads (outline quads first), lines and metrics.
/// Lines hold characters in visual order, so right-to-left runs read right to left on screen.
/// `Draw` adds the quads to a draw list at an offset; it allocates nothing, so a label keeps its
/// layout and draws it each frame, and lays out again only when its text or box changes.
class TextLayout {
 public:
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  glm::vec2 size{0, 0};    // extent of the laid-out lines: widest line, total height
  float fittedSize = 0;    // the size used (the auto-size result)
  bool truncated = false;  // some text was dropped or ellipsised

  void Clear();
  /// Adds the glyphs, with `offset` (rounded to whole pixels, to keep them sharp) added to each
  /// position and every colour multiplied by `tint`.
  void Draw(DrawList& list, glm::vec2 offset, Color tint = Color::White()) const;
  /// Adds every glyph, outline included, in the one colour `color`: a drop shadow drawn a few
  /// pixels below the text before it.
  void DrawSilhouette(DrawList& list, glm::vec2 offset, Color color) const;
  /// As `Draw`, with each glyph posed by the warp of its character; `warps` sorted by cluster.
  /// Glyphs of a character without a warp are drawn as laid out.
  void DrawWarped(DrawList& list, glm::vec2 offset, Color tint,
                  std::span<const GlyphWarp> warps) const;
};

/// Shapes UTF-8 text (bidirectional order, Arabic forms, fallback fonts per glyph) and places it
/// in a box of `boxSize` pixels, rasterising the glyphs it needs. Invalid UTF-8 is drawn as
/// replacement characters. Reuses `out`'s memory.
void LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                glm::vec2 boxSize, TextLayout& out);
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      glm::vec2 boxSize);

/// The size the text needs at `settings.size`, wrapped at `wrapWidth` when that is positive and
/// `settings.wrap` is set; nothing is rasterised.
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextSettings& settings,
                      float wrapWidth = 0);

}  // namespace Engine
