/*
 * Rasterises glyphs with FreeType, packs them into texture pages and remembers where each one
 * went. Get answers from the map or calls Rasterise, which renders the glyph, asks Allocate for
 * room and uploads the pixels. Allocate tries the newest page through Place and starts another
 * when that is full. Entries and pages stay until the cache is destroyed, so a glyph is rendered
 * once per face, size and outline.
 */
#include "engine/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/text/FontFace.h"

namespace Engine {
namespace {

constexpr int Padding = 1;  // clear pixels between glyphs, so filtering never reads a neighbour
constexpr long MaxOutline = 64;  // pixels; wider outlines are drawn this wide

}  // namespace

// Frees the FreeType stroker, which must happen before the FreeType library it came from is shut
// down.
struct GlyphCache::Stroker {
  FT_Stroker stroker = nullptr;
  ~Stroker() {
    if (stroker) FT_Stroker_Done(stroker);
  }
};

// The shifted fields may overlap, which costs only collisions, since key equality compares every
// field.
std::size_t GlyphCache::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<const void*>()(key.face);
  hash ^= (static_cast<std::size_t>(key.glyph) << 20) ^ (static_cast<std::size_t>(key.size) << 4) ^
          key.outline;
  return hash * 0x9E3779B97F4A7C15ull;
}

GlyphCache::GlyphCache(TextureStore& textures, int pageSize)
    : textures(textures), pageSize(pageSize), stroker(std::make_unique<Stroker>()) {}

GlyphCache::~GlyphCache() {
  for (const Page& page : pages) textures.DestroyTexture(page.texture);
}

// Outlines are rounded to quarter pixels, so 1.3 becomes 5 quarters and is drawn as 1.25; negative
// ones become 0. Empty results are stored too, so a glyph that failed is not tried again. The
// reference stays valid as the map grows, because rehashing does not move its elements.
const GlyphImage& GlyphCache::Get(Font::Face& face, std::uint32_t glyph, int pixelSize,
                                  float outline) {
  const auto quarters =
      static_cast<std::uint16_t>(std::clamp(std::lround(outline * 4), 0l, MaxOutline * 4l));
  const Key key{&face, glyph, static_cast<std::uint16_t>(pixelSize), quarters};
  auto found = glyphs.find(key);
  if (found != glyphs.end()) return found->second;
  return glyphs.emplace(key, Rasterise(face, glyph, pixelSize, quarters / 4.0f)).first->second;
}

bool GlyphCache::Place(Page& page, int width, int height, glm::ivec2& at) {
  // Bottom left: of the places along the skyline, the one whose top edge ends lowest, so tall
  // and short glyphs of many sizes fill the page without leaving the gaps rows of one height
  // would leave above their shorter glyphs.
  std::vector<Span>& sky = page.skyline;
  std::size_t best = sky.size();
  int bestY = 0, bestTop = pageSize + 1;
  // Only the left edges of spans are tried. Spans run left to right, so once one is too close to
  // the right edge, all later ones are too.
  for (std::size_t i = 0; i < sky.size() && sky[i].x + width <= pageSize; ++i) {
    int y = 0;
    // The glyph must clear the deepest span beneath it. The index stays in range because the spans
    // cover the whole page width and the glyph was checked to fit.
    for (std::size_t j = i, covered = 0; covered < static_cast<std::size_t>(width); ++j) {
      y = std::max(y, sky[j].y);
      covered += static_cast<std::size_t>(sky[j].width);
    }
    // A tie keeps the leftmost place. `bestTop` starts at pageSize + 1 so that a glyph ending
    // exactly at the page's edge is still accepted.
    if (y + height > pageSize || y + height >= bestTop) continue;
    best = i;
    bestY = y;
    bestTop = y + height;
  }
  if (best == sky.size()) return false;
  const int left = sky[best].x, right = left + width;
  // The new span covers the spans beneath it, wholly or in part.
  std::size_t end = best;
  while (end < sky.size() && sky[end].x + sky[end].width <= right) ++end;
  // A span reaching past the glyph keeps its right part. On an empty page 100 wide, a 30 by 20
  // glyph turns {0, 0, 100} into {30, 0, 70}, and {0, 20, 30} is inserted before it.
  if (end < sky.size() && sky[end].x < right) {
    sky[end].width -= right - sky[end].x;
    sky[end].x = right;
  }
  sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(best),
            sky.begin() + static_cast<std::ptrdiff_t>(end));
  sky.insert(sky.begin() + static_cast<std::ptrdiff_t>(best), Span{left, bestTop, width});
  // Neighbours of one height are one span.
  for (std::size_t i = 0; i + 1 < sky.size();) {
    // The index stays put after a merge, so a run of three equal spans also becomes one.
    if (sky[i].y == sky[i + 1].y) {
      sky[i].width += sky[i + 1].width;
      sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  at = {left, bestY};
  return true;
}

bool GlyphCache::Allocate(int width, int height, Page*& page, glm::ivec2& at) {
  // Padding is reserved on the left and top only, as the next glyph brings its own: a 10 by 12
  // glyph takes 11 by 13, and its pixels start one in from the corner.
  const int needWidth = width + Padding, needHeight = height + Padding;
  // Refused before a page is made, or each oversized glyph would add an empty one. It also means
  // that Place on a new page always succeeds.
  if (needWidth > pageSize || needHeight > pageSize) return false;
  if (pages.empty() || !Place(pages.back(), needWidth, needHeight, at)) {
    // White where empty too, so filtering at a glyph's edge fades it out without darkening it.
    // Filled a band at a time, so a new page does not cost its size twice while it is made.
    const Texture texture = textures.CreateTexture(pageSize, pageSize, {}, true);
    constexpr int BandRows = 64;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pageSize) * BandRows * 4, 255);
    for (std::size_t i = 3; i < band.size(); i += 4) band[i] = 0;
    for (int y = 0; y < pageSize; y += BandRows) {
      const int rows = std::min(BandRows, pageSize - y);
      textures.UpdateTexture(texture, 0, y, pageSize, rows,
                             std::span(band).first(static_cast<std::size_t>(pageSize) * rows * 4));
    }
    pages.push_back(Page{texture, {Span{0, 0, pageSize}}});
    Place(pages.back(), needWidth, needHeight, at);
  }
  // Points into the vector, so it holds only until another page is added.
  page = &pages.back();
  at += glm::ivec2(Padding);
  return true;
}

GlyphImage GlyphCache::Rasterise(Font::Face& face, std::uint32_t glyph, int pixelSize,
                                 float outline) {
  GlyphImage image;
  face.SetSize(pixelSize);
  // Embedded bitmaps are skipped because the stroker needs an outline.
  if (FT_Load_Glyph(face.ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return image;
  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(face.ft->glyph, &shape) != 0) return image;
  if (outline > 0 && shape->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (!stroker->stroker) FT_Stroker_New(face.ft->glyph->library, &stroker->stroker);
    if (stroker->stroker) {
      // The radius is in 26.6 fixed point: 1.25 pixels is 80.
      FT_Stroker_Set(stroker->stroker, static_cast<FT_Fixed>(outline * 64),
                     FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_Stroke(&shape, stroker->stroker, true);
    }
  }
  if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
    // On success the conversion has already freed the outline and put the bitmap in its place; on
    // failure `shape` is still the old glyph and must be freed here.
    FT_Done_Glyph(shape);
    return image;
  }
  const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
  const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  image.offset = {bitmapGlyph->left, bitmapGlyph->top};
  Page* page = nullptr;
  glm::ivec2 at{0, 0};
  if (width > 0 && height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
      Allocate(width, height, page, at)) {
    scratch.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      // Rows are `pitch` bytes apart, which can differ from the width.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < width; ++x) {
        std::uint8_t* pixel = &scratch[(static_cast<std::size_t>(y) * width + x) * 4];
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = row[x];
      }
    }
    textures.UpdateTexture(page->texture, at.x, at.y, width, height, scratch);
    const float scale = 1.0f / static_cast<float>(pageSize);
    image.texture = page->texture;
    image.size = {width, height};
    image.uv = {at.x * scale, at.y * scale, width * scale, height * scale};
  }
  FT_Done_Glyph(shape);
  return image;
}

}  // namespace Engine
