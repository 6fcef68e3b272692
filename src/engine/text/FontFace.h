#pragma once

#include <cstdint>
#include <string>

#include "engine/text/Font.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace Engine {

/// Sizes outside this range are clamped: below it nothing is legible, above it one glyph
/// would fill an atlas page.
inline constexpr int MinPixelSize = 1;
inline constexpr int MaxPixelSize = 400;

int ClampPixelSize(float size);

/// One face file, open in the rasteriser and the shaper at once. The face holds one pixel size
/// at a time; `SetSize` switches it (cheaply when it is already current).
struct Font::Face {
  FT_FaceRec_* ft = nullptr;
  hb_font_t* hb = nullptr;
  std::string file;
  int currentSize = 0;

  Face() = default;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face();

  void SetSize(int pixelSize);
  std::uint32_t GlyphIndex(char32_t codepoint) const;
  int Ascent() const;   // at the current size, whole pixels
  int Descent() const;  // positive
  int LineHeight() const;
};

}  // namespace Engine
