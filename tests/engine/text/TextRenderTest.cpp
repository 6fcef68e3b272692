/*
 * Renders four laid-out texts in a headless 640x360 window and checks the pixels that come back.
 * Each layout goes into one DrawList at its own offset; the list is finished, drawn in a single
 * frame and read into a bitmap. The quads of the same layouts then say where to look for bright
 * pixels, which ties layout and drawing together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

/// Writes the frame to $SIMMERAK_SHOT_DIR when that is set, for a person to look at.
void KeepShot(const Renderer& renderer, const char* name) {
  if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
    renderer.SaveScreenshot(std::filesystem::path(folder) / name);
}

TEST(TextRendering, DrawsGlyphsWhereTheLayoutPutsThem) {
  Window window(WindowSettings{.size = {640, 360}, .headless = true});
  Renderer renderer(window);
  FontLibrary fonts(renderer);
  DrawList list;
  TextSettings title{.font = fonts.Find("Lemonada"),
                     .size = 48,
                     .color = Color::FromHex(0xFFD166),
                     .align = TextAlign::Center,
                     .outlineWidth = 3,
                     .outlineColor = Color::FromHex(0x3B2433)};
  const TextLayout heading = LayoutText(fonts, "Ember Banquet 1,250", title, {640, 80});
  // Drawn first and 3 pixels lower than the heading (13 against 10), so the heading lies on top of
  // it.
  heading.DrawSilhouette(list, {0, 13}, Color::FromHex(0x3B2433));
  heading.Draw(list, {0, 10});
  TextSettings body{.font = fonts.Find("Quicksand"), .size = 22, .color = Color::FromHex(0xFFF4DE)};
  const TextLayout paragraph =
      LayoutText(fonts, "Serve the pancakes while they are warm → and keep the coffee coming!",
                 body, {300, 200});
  paragraph.Draw(list, {20, 100});
  TextSettings arabic{.font = fonts.Find("Lemonada"), .size = 40, .align = TextAlign::Right};
  const TextLayout rtl = LayoutText(fonts, "مرحبا بك في المطبخ 123", arabic, {290, 250});
  rtl.Draw(list, {340, 100});
  TextSettings cut{.font = fonts.Find("Quicksand"), .size = 22, .overflow = TextOverflow::Ellipsis};
  const TextLayout ellipsis =
      LayoutText(fonts, "A long order that will not fit on the ticket at all", cut, {260, 40});
  ellipsis.Draw(list, {20, 260});
  list.Finish();
  renderer.BeginFrame(Color::FromHex(0x17686B));
  renderer.Draw(list);
  KeepShot(renderer, "text.png");
  const Bitmap frame = renderer.ReadPixels();
  // Some glyph pixels inside each laid-out box, only background far from any.
  const auto brightIn = [&](const TextLayout& layout, glm::vec2 offset) {
    // Quads are relative to their layout, so the offset must match the one passed to Draw. A pixel
    // under two overlapping quads counts twice.
    int bright = 0;
    for (const GlyphQuad& quad : layout.quads)
      for (float y = quad.destination.y; y < quad.destination.y + quad.destination.height; ++y)
        for (float x = quad.destination.x; x < quad.destination.x + quad.destination.width; ++x) {
          const Color32 pixel =
              frame.At(static_cast<int>(x + offset.x), static_cast<int>(y + offset.y));
          // Adds 0 or 1. The background (red 23, green 104) and the heading's outline (red 59,
          // green 36) fail, while its fill (255, 209) passes.
          bright += pixel.r > 200 && pixel.g > 180;
        }
    return bright;
  };
  EXPECT_GT(brightIn(heading, {0, 10}), 200);
  EXPECT_GT(brightIn(paragraph, {20, 100}), 200);
  EXPECT_GT(brightIn(rtl, {340, 100}), 200);
  EXPECT_GT(brightIn(ellipsis, {20, 260}), 100);
  // Left of the texts that start at x = 20 and below the heading's box, so the clear color must
  // show.
  EXPECT_EQ(frame.At(5, 350), (Color32{0x17, 0x68, 0x6B, 255}));
}

}  // namespace
}  // namespace Engine
