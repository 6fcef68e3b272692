#include "bake/AtlasBuilder.h"

#include "engine/render/Bitmap.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Bake {

float PixelsPerUnitFor(const std::string& group) {
  constexpr float Kitchen = 540, Ui = 100;
  // The upgrade cards' copies of kitchen art keep the kitchen's units.
  for (const std::string world : {"kitchen", "figures", "upgrades"})
    if (group == world || group.starts_with(world + "/")) return Kitchen;
  return Ui;
}

namespace {

/// The opacity above which a pixel counts as drawn, out of 255: an outline's soft edge is not.
constexpr int DrawnAlpha = 32;
/// Page sides are kept to whole multiples of this many pixels.
constexpr int PageStep = 4;

int RoundUpToStep(int value) { return (value + PageStep - 1) / PageStep * PageStep; }

/// Where a packing put the rectangles, and how much of the page it took.
struct Packing {
  std::vector<stbrp_rect> rects;
  int width = 0, height = 0;
  bool all = true;  // every rectangle found a place
};

Packing Pack(std::vector<stbrp_rect> rects, int width) {
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, AtlasBuilder::MaxPageSize, nodes.data(), width);
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
  Packing packing;
  for (const stbrp_rect& rect : rects) {
    if (!rect.was_packed) {
      packing.all = false;
      continue;
    }
    packing.width = std::max(packing.width, rect.x + rect.w);
    packing.height = std::max(packing.height, rect.y + rect.h);
  }
  packing.width = RoundUpToStep(packing.width);
  packing.height = RoundUpToStep(packing.height);
  packing.rects = std::move(rects);
  return packing;
}

/// Copies a sprite into the page and repeats its edge pixels into the padding around it.
void Blit(std::vector<std::uint8_t>& page, int pageWidth, const Pixels& pixels, int left, int top) {
  for (int y = -1; y <= pixels.height; ++y) {
    const int sourceY = std::clamp(y, 0, pixels.height - 1);
    for (int x = -1; x <= pixels.width; ++x) {
      const int sourceX = std::clamp(x, 0, pixels.width - 1);
      const std::uint8_t* from = &pixels.rgba[(sourceY * pixels.width + sourceX) * 4];
      std::uint8_t* to = &page[((top + y) * pageWidth + left + x) * 4];
      std::copy(from, from + 4, to);
    }
  }
}

/// The part of a sprite's picture that is drawn, as fractions of its size from the top left:
/// left, top, right, bottom. A picture with nothing drawn counts as drawn whole.
std::array<float, 4> DrawnPart(const Pixels& pixels) {
  int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3] > DrawnAlpha) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {0, 0, 1, 1};
  const float width = static_cast<float>(pixels.width), height = static_cast<float>(pixels.height);
  return {left / width, top / height, (right + 1) / width, (bottom + 1) / height};
}

/// How far the drawing library moves the ends of a sprite `length` pixels long at `at` on a page
/// `page` pixels long: the atlas loader gives it the sprite's edges as fractions of the page, in
/// floats, and it multiplies them by the page's size and cuts off the fraction.
std::pair<int, int> EdgeShifts(int at, int length, int page) {
  const float size = static_cast<float>(page);
  const float start = static_cast<float>(at) / size;
  const float end = start + static_cast<float>(length) / size;
  return {static_cast<int>(start * size) - at, static_cast<int>(end * size) - at - length};
}

/// The least place and page length, for a sprite `length` pixels long, whose edges the drawing
/// library moves as it moves them at `at` on a page `page` long; nothing when none is near.
std::optional<std::pair<int, int>> PlaceDrawnAlike(int length, int at, int page) {
  constexpr int Search = 64;
  const std::pair<int, int> shifts = EdgeShifts(at, length, page);
  for (int side = length + 2 * AtlasBuilder::Padding;
       side < length + 2 * AtlasBuilder::Padding + Search; ++side)
    for (int start = AtlasBuilder::Padding; start + length + AtlasBuilder::Padding <= side; ++start)
      if (EdgeShifts(start, length, side) == shifts) return std::pair{start, side};
  return std::nullopt;
}

}  // namespace

void AtlasBuilder::Add(SvgSprite sprite, Pixels pixels, Placement drawnAs) {
  Add(std::move(sprite), std::move(pixels));
  entries.back().drawnAs = drawnAs;
}

void AtlasBuilder::Add(SvgSprite sprite, Pixels pixels) {
  if (pixels.width + 2 * Padding > MaxPageSize || pixels.height + 2 * Padding > MaxPageSize)
    throw ContentError(sprite.file, "is too large for an atlas page at this scale");
  entries.push_back(Entry{std::move(sprite), std::move(pixels)});
}

void AtlasBuilder::PackPages(std::vector<Entry>& placed, std::vector<std::size_t> waiting,
                             std::vector<std::pair<int, int>>& pageSizes) {
  while (!waiting.empty()) {
    const int page = static_cast<int>(pageSizes.size());
    std::vector<stbrp_rect> rects(waiting.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      const Pixels& pixels = placed[waiting[i]].pixels;
      rects[i] = stbrp_rect{
          static_cast<int>(i), pixels.width + 2 * Padding, pixels.height + 2 * Padding, 0, 0, 0};
    }
    // A page is decoded whole for drawing, so its pixels are what it costs in memory: when the
    // sprites left all fit on one page, a narrower packing that makes the page smaller is kept.
    Packing best = Pack(rects, MaxPageSize);
    if (best.all) {
      for (int width = MaxPageSize - PageWidthStep; width >= PageWidthStep;
           width -= PageWidthStep) {
        Packing narrower = Pack(rects, width);
        if (!narrower.all) break;
        if (static_cast<long>(narrower.width) * narrower.height <
            static_cast<long>(best.width) * best.height)
          best = std::move(narrower);
      }
    }
    std::vector<std::size_t> left;
    for (const stbrp_rect& rect : best.rects) {
      Entry& entry = placed[waiting[rect.id]];
      if (!rect.was_packed) {
        left.push_back(waiting[rect.id]);
        continue;
      }
      entry.x = rect.x + Padding;
      entry.y = rect.y + Padding;
      entry.page = page;
    }
    pageSizes.emplace_back(best.width, best.height);
    waiting = std::move(left);
  }
}

std::vector<std::filesystem::path> AtlasBuilder::Write(const std::filesystem::path& folder,
                                                       const std::string& name) const {
  // Pack the tallest first, page after page, until every sprite has a place.
  std::vector<Entry> placed = entries;
  std::stable_sort(placed.begin(), placed.end(), [](const Entry& a, const Entry& b) {
    return a.pixels.height > b.pixels.height;
  });
  // A page is decoded whole when any sprite of it is drawn. Pieces as wide as a screen (a room's
  // backdrop, its worktop) take pages apart from the small ones, so that a window showing a few
  // small pieces over another screen, as the upgrades show a kitchen's devices over the map,
  // does not decode the room around them as well.
  std::vector<std::size_t> wide, small;
  for (std::size_t i = 0; i < placed.size(); ++i)
    (placed[i].pixels.width >= WideSpriteWidth ? wide : small).push_back(i);
  std::vector<std::pair<int, int>> pageSizes;
  if (pageEachSprite)
    for (std::size_t i = 0; i < placed.size(); ++i) {
      Entry& entry = placed[i];
      if (entry.drawnAs) {
        const Placement& at = *entry.drawnAs;
        const auto x = PlaceDrawnAlike(entry.pixels.width, at.x, at.pageWidth);
        const auto y = PlaceDrawnAlike(entry.pixels.height, at.y, at.pageHeight);
        if (x && y) {
          entry.x = x->first;
          entry.y = y->first;
          entry.page = static_cast<int>(pageSizes.size());
          pageSizes.emplace_back(x->second, y->second);
          continue;
        }
      }
      PackPages(placed, {i}, pageSizes);
    }
  else
    for (std::vector<std::size_t>* waiting : {&wide, &small})
      PackPages(placed, *waiting, pageSizes);

  std::filesystem::create_directories(folder);
  std::vector<std::filesystem::path> written;
  for (std::size_t page = 0; page < pageSizes.size(); ++page) {
    const auto [width, height] = pageSizes[page];
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const Entry& entry : placed) {
      if (entry.page != static_cast<int>(page)) continue;
      Blit(rgba, width, entry.pixels, entry.x, entry.y);
      const SvgSprite& sprite = entry.sprite;
      sprites[sprite.id] = {{"x", entry.x},
                            {"y", entry.y},
                            {"w", entry.pixels.width},
                            {"h", entry.pixels.height},
                            {"width", sprite.width},
                            {"height", sprite.height},
                            {"pivot", sprite.pivot},
                            {"border", sprite.border}};
      if (const std::array<float, 4> drawn = DrawnPart(entry.pixels);
          drawn != std::array<float, 4>{0, 0, 1, 1})
        sprites[sprite.id]["drawn"] = drawn;
    }
    const std::string stem = name + "-" + std::to_string(page);
    const std::filesystem::path image = folder / (stem + ".png");
    try {
      Engine::SavePng(Engine::Bitmap{width, height, rgba}, image);
    } catch (const std::runtime_error&) {
      throw ContentError(image, "could not be written");
    }
    nlohmann::ordered_json description = {{"texture", stem + ".png"},
                                          {"scale", scale},
                                          {"pixelsPerUnit", pixelsPerUnit},
                                          {"sprites", sprites}};
    const std::filesystem::path json = folder / (stem + ".json");
    std::ofstream(json) << description.dump(1) << '\n';
    written.push_back(image);
    written.push_back(json);
  }
  return written;
}

}  // namespace Bake
