#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bake/SvgSprite.h"

namespace Bake {

/// Reference pixels a world unit for the sprites of an art folder ("ui", "kitchen/sf_r1"):
/// kitchen and figure art is drawn under the kitchen camera, 540 a unit; the rest is UI art,
/// 100 a unit.
float PixelsPerUnitFor(const std::string& group);

/// Packs rasterised sprites into atlas pages and writes each page as `<name>-<n>.png` with a
/// description `<name>-<n>.json` that the engine's atlas loader reads:
///   { "texture": "<name>-<n>.png", "scale": S, "pixelsPerUnit": P, "sprites": { id: { "x", "y",
///   "w", "h" (texture
///     pixels), "width", "height" (reference pixels), "pivot": [x, y], "border": [t, r, b, l] } } }
/// Each sprite is surrounded by a copy of its own edge pixels, so filtering never bleeds.
class AtlasBuilder {
 public:
  static constexpr int MaxPageSize = 4096;
  static constexpr int Padding = 2;
  /// Narrower pages tried for the last page of a set, in steps of this many pixels.
  static constexpr int PageWidthStep = 128;
  /// Raised whenever the same sprites come out on pages packed differently, or their records say
  /// more of them (the part of each picture that is drawn), so that atlases baked before are
  /// packed again.
  static constexpr int PackingVersion = 4;
  /// Sprites at least this wide (a screen's backdrop) are packed on pages of their own.
  static constexpr int WideSpriteWidth = MaxPageSize / 2;

  /// `pixelsPerUnit` is how many reference pixels make one world unit for these sprites.
  explicit AtlasBuilder(float scale, float pixelsPerUnit = 100)
      : scale(scale), pixelsPerUnit(pixelsPerUnit) {}

  /// Puts every sprite on a page of its own, so that drawing one decodes no other: for a few
  /// pieces shown apart from the screen they belong to, as the upgrade cards show the devices.
  void SetPageEachSprite(bool each) { pageEachSprite = each; }

  /// Where a sprite lies on a page baked before: its top left in the page's pixels and the
  /// page's size.
  struct Placement {
    int x = 0, y = 0;
    int pageWidth = 0, pageHeight = 0;
  };

  void Add(SvgSprite sprite, Pixels pixels);
  /// Adds a copy of a sprite that lies at `drawnAs` on another page, to be drawn pixel for pixel
  /// as it is drawn from there. The drawing library takes a sprite's edges as fractions of its
  /// page and cuts them back to whole pixels, which can move an edge by a pixel; on a page of its
  /// own (`SetPageEachSprite`) the copy is placed, and its page sized, so that its edges move
  /// alike. Where no such place is near, it is placed as any other sprite.
  void Add(SvgSprite sprite, Pixels pixels, Placement drawnAs);
  /// Writes the pages; returns the files written.
  std::vector<std::filesystem::path> Write(const std::filesystem::path& folder,
                                           const std::string& name) const;

 private:
  struct Entry {
    SvgSprite sprite;
    Pixels pixels;
    int x = 0;
    int y = 0;
    int page = 0;
    std::optional<Placement> drawnAs;
  };
  /// Packs the sprites of `placed` at `waiting` onto pages after those of `pageSizes`, adding
  /// those pages' sizes.
  static void PackPages(std::vector<Entry>& placed, std::vector<std::size_t> waiting,
                        std::vector<std::pair<int, int>>& pageSizes);

  float scale;
  float pixelsPerUnit;
  bool pageEachSprite = false;
  std::vector<Entry> entries;
};

}  // namespace Bake
