#pragma once

#include <string>
#include <vector>

#include "base/Signal.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

/// A text in its rectangle: wrapped, aligned, sized to fit with `autoSize`, outlined, in the
/// graphic's colour, laid out by the scene's font library. Sizes in `settings` are canvas units;
/// the text is shaped at its size on screen, so it stays sharp on any screen, and laid out again
/// only when its text, settings, colour or box change. Right-to-left runs are ordered and
/// shaped by the layout. In a layout it asks for the size its text needs.
class Label : public Graphic, public LayoutProvider {
 public:
  Label() = default;
  Label(const Label& other)
      : Graphic(other), settings(other.settings), richText(other.richText), text(other.text) {}

  TextSettings settings;
  /// Reads `<color=#RRGGBB>` and `<size=N>` markup in the text (see `RichText`). Off by
  /// default; keep it off for any text that comes from outside the game's own code.
  bool richText = false;

  const std::string& Text() const { return text; }
  /// Raises `TextChanged` when the text differs.
  void SetText(std::string value);
  Base::Signal<> TextChanged;

  /// The size the text needs at its set size: unwrapped along x; wrapped at the rect's width
  /// along y. Zero without a font library.
  glm::vec2 PreferredTextSize() const;
  /// The size used after auto-size, in canvas units, as of the last layout.
  float FittedSize() const;
  /// Lays the text out now for the rect as it is, in canvas units (as `Draw` would at scale 1).
  const TextLayout& Layout(float pixelScale = 1) const;

  /// Poses the glyphs of single characters (a curved title); canvas units in the space of
  /// `Layout()` at scale 1. An empty list draws the text as laid out. Kept until replaced.
  void SetGlyphWarps(std::vector<GlyphWarp> warps);
  const std::vector<GlyphWarp>& GlyphWarps() const { return warps; }

  void Draw(const UiPainter& painter) const override;
  float MinSize(int) const override { return 0; }
  float PreferredSize(int axis) const override { return PreferredTextSize()[axis]; }

 private:
  TextSettings Scaled(float pixelScale) const;
  /// The text as laid out: without its markup when `richText` is on.
  const std::string& Shown() const;

  std::string text;
  std::vector<GlyphWarp> warps;  // sorted by cluster
  mutable RichText rich;
  mutable std::string richSource;
  mutable float richSize = -1;
  mutable bool richParsed = false;
  mutable std::vector<GlyphWarp> scaledWarps;
  // Layouts ask for the preferred size several times a frame; shaping is dear, so keep it.
  struct Measured {
    std::string text;
    TextSettings settings;
    float wrapWidth = -1;
    glm::vec2 size{0, 0};
    bool valid = false;
  };
  mutable Measured measured;
  mutable TextLayout layout;
  mutable TextSettings laidOutSettings;
  mutable std::string laidOutText;
  mutable bool laidOutRich = false;
  mutable glm::vec2 laidOutBox{-1, -1};
  mutable float laidOutScale = 0;
  mutable bool laidOut = false;
};

}  // namespace Engine
