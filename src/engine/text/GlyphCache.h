#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace Engine {

/// A rasterised glyph in the atlas: its texture and place, and where it sits relative to the
/// pen on the baseline (`offset.x` to its left edge, `offset.y` up to its top edge).
struct GlyphImage {
  Texture texture;
  Rect uv;
  glm::ivec2 offset{0, 0};
  glm::ivec2 size{0, 0};
};

/// The glyph atlas: glyphs rasterised on first use, by face, glyph, pixel size and outline
/// width, packed onto pages of a fixed size along a skyline, each glyph at the lowest place it
/// fits. A full page is left as it is and a new one is started, so nothing moves or disappears
/// while quads refer to it. Glyphs are white with
/// their coverage as alpha, so a vertex colour tints them.
class GlyphCache {
 public:
  static constexpr int DefaultPageSize = 1024;

  explicit GlyphCache(TextureStore& textures, int pageSize = DefaultPageSize);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// The glyph at `pixelSize`, outlined by `outline` pixels when that is positive. Empty glyphs
  /// (spaces) and glyphs that cannot be rasterised come back with a zero size.
  const GlyphImage& Get(Font::Face& face, std::uint32_t glyph, int pixelSize, float outline);

  int PageCount() const { return static_cast<int>(pages.size()); }
  std::size_t GlyphCount() const { return glyphs.size(); }

 private:
  struct Key {
    const void* face;
    std::uint32_t glyph;
    std::uint16_t size;
    std::uint16_t outline;  // quarter pixels
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  /// A stretch of the page's width, filled from the top down to `y`.
  struct Span {
    int x, y, width;
  };
  struct Page {
    Texture texture;
    std::vector<Span> skyline;  // left to right, across the whole width
  };

  GlyphImage Rasterise(Font::Face& face, std::uint32_t glyph, int pixelSize, float outline);
  /// A free place of the given size, on the current page or a new one.
  bool Allocate(int width, int height, Page*& page, glm::ivec2& at);
  /// The top left of a free place of the given size on `page`, taken; false when none is left.
  bool Place(Page& page, int width, int height, glm::ivec2& at);

  TextureStore& textures;
  int pageSize;
  std::vector<Page> pages;
  std::unordered_map<Key, GlyphImage, KeyHash> glyphs;
  struct Stroker;
  std::unique_ptr<Stroker> stroker;
  std::vector<std::uint8_t> scratch;
};

}  // namespace Engine
