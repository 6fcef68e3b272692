#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

struct UBiDi;
struct UBreakIterator;
struct hb_buffer_t;

namespace Engine {

/// The work behind `LayoutText` and `MeasureText`: decoding, bidirectional runs, fallback
/// fonts, shaping, line breaking and placement. It keeps its buffers between calls, so laying
/// out text of a size seen before allocates nothing. One per `FontLibrary`; main thread only.
class TextShaper {
 public:
  explicit TextShaper(FontLibrary& fonts);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  /// Lays out into `out`, or only measures when `out` is null. Returns the size of the lines.
  glm::vec2 Run(std::string_view text, const TextSettings& settings, glm::vec2 box,
                TextLayout* out);

 private:
  struct Item {
    std::uint32_t begin, end;  // UTF-16 units
    std::uint8_t level;
    Font::Face* face;
    std::uint32_t firstGlyph, glyphCount;
  };
  struct Glyph {
    Font::Face* face;
    std::uint32_t index;
    std::uint32_t cluster;                   // UTF-16 unit
    std::int32_t advance, offsetX, offsetY;  // 26.6
  };
  struct Paragraph {
    std::uint32_t begin, end;
    std::uint32_t firstItem, itemCount;
    bool rightToLeft;
  };
  struct Line {
    std::uint32_t paragraph;
    std::uint32_t begin, end;  // end excludes trailing white space
    std::int32_t width;        // 26.6
    bool brokenInWord;
  };
  struct Metrics {
    int ascent, descent, step;
  };

  void Decode(std::string_view text);
  /// In text with right-to-left letters, wraps in a left-to-right isolate each number that
  /// carries a sign or a percent ("+5.0", "-10%", "x2"), so its sign stays before its digits,
  /// and each path or address ("/home/chef/save.db"), so its parts keep their order.
  void IsolateLeftToRightRuns();
  /// The end of the signed number starting at `at`, or `at` when none starts there.
  std::size_t SignedNumberEnd(std::size_t at) const;
  /// The end of the path starting at `at` (a word with a slash and no right-to-left letter,
  /// less the punctuation that ends its sentence), or `at` when none starts there.
  std::size_t PathEnd(std::size_t at) const;
  Font::Face* FaceFor(char32_t codepoint, Font::Face* previous) const;
  /// The face that draws the first letter from `from` on, or null when no letter follows.
  Font::Face* FirstLetterFace(std::uint32_t from, std::uint32_t end) const;
  /// The face for a digit, a sign or punctuation, which no writing system owns: that of the
  /// letters around it (`letters`) when it has the glyph, else as `FaceFor` chooses.
  Font::Face* SharedCharacterFace(char32_t codepoint, Font::Face* previous,
                                  Font::Face* letters) const;
  void Shape(int pixelSize);
  void ShapeParagraph(Paragraph& paragraph, int pixelSize);
  void BreakLines(float maxWidth);
  void BreakParagraph(std::uint32_t index, std::int32_t maxWidth);
  std::int32_t Width(std::uint32_t begin, std::uint32_t end) const;
  std::uint32_t TrimEnd(std::uint32_t begin, std::uint32_t end) const;
  /// The furthest end, at most `end`, whose text up from `begin` is no wider than `limit`,
  /// never inside a character.
  std::uint32_t FitEnd(std::uint32_t begin, std::uint32_t end, std::int32_t limit) const;
  Metrics MetricsAt(int pixelSize, float lineSpacing) const;
  bool Fits(int pixelSize, const TextSettings& settings, glm::vec2 box);
  void Place(const TextSettings& settings, int pixelSize, glm::vec2 box, TextLayout& out);
  std::int32_t PlaceLine(const Line& line, std::uint32_t end, const TextSettings& settings,
                         int pixelSize, float left, float baseline, bool ellipsis, TextLayout& out);
  void AddGlyph(Font::Face* face, std::uint32_t index, float x, float baseline, int pixelSize,
                const TextSettings& settings, std::uint32_t cluster, TextLayout& out);

  FontLibrary& fonts;
  Font::Face* primary = nullptr;
  const TextSettings* current = nullptr;
  std::vector<char16_t> units;
  std::vector<std::uint32_t> bytes;    // byte offset of each unit, and one past the end
  std::vector<std::int32_t> advances;  // 26.6 per unit
  std::vector<char16_t> isolatedUnits;
  std::vector<std::uint32_t> isolatedBytes;
  std::vector<Paragraph> paragraphs;
  std::vector<Item> items;
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  std::vector<GlyphQuad> outlines;
  static constexpr std::uint32_t NoParagraph = ~0u;
  UBiDi* bidi = nullptr;
  std::uint32_t bidiParagraph = NoParagraph;  // whose levels `bidi` holds while placing
  UBiDi* lineBidi = nullptr;
  UBreakIterator* breaks = nullptr;
  hb_buffer_t* buffer = nullptr;
};

}  // namespace Engine
