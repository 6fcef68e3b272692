#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

/// A 32x32 frame: an 8-pixel dark border round a light centre, with a red dot in the top-left
/// corner so mirroring and slicing show.
Bitmap FramePicture() {
  Bitmap image{32, 32, std::vector<std::uint8_t>(32 * 32 * 4)};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool border = x < 8 || y < 8 || x >= 24 || y >= 24;
      const bool dot = x >= 2 && x < 6 && y >= 2 && y < 6;
      std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>(y * 32 + x) * 4];
      const Color32 color = dot      ? Color32{229, 72, 77, 255}
                            : border ? Color32{59, 36, 51, 255}
                                     : Color32{255, 244, 222, 255};
      pixel[0] = color.r, pixel[1] = color.g, pixel[2] = color.b, pixel[3] = color.a;
    }
  return image;
}

TEST(ImageRendering, DrawsSlicedFilledAndWorldSpritesWherePlaced) {
  Window window(WindowSettings{.size = {400, 300}, .headless = true});
  Renderer renderer(window);
  const Bitmap picture = FramePicture();
  const Sprite frame{.name = "frame",
                     .texture = renderer.CreateTexture(32, 32, picture.rgba, false),
                     .uv = {0, 0, 1, 1},
                     .size = {32, 32},
                     .pixelsPerUnit = 32,
                     .border = {8, 8, 8, 8}};
  DrawList list;
  AddSlicedImage(list, frame, {10, 10, 200, 100}, Color::White());
  AddFilledImage(list, frame, {240, 10, 100, 100}, Color::White(),
                 ImageFill{FillMethod::Radial360, 0, 0.75f, true});
  const OrthographicCamera camera{.position = {0, 0, -10}, .size = 150.0f / 32};  // 32 px a unit
  AddWorldSprite(list, frame, camera, {400, 300}, {-4, -2, 0}, {-2, 2}, 0, Color::White());
  list.Finish();
  EXPECT_EQ(list.Batches().size(), 1u);
  renderer.BeginFrame(Color::FromHex(0x9ADCF0));
  renderer.Draw(list);
  if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
    renderer.SaveScreenshot(std::filesystem::path(folder) / "images.png");
  const Bitmap shot = renderer.ReadPixels();
  const Color32 ink{59, 36, 51, 255}, cream{255, 244, 222, 255}, red{229, 72, 77, 255},
      sky{0x9A, 0xDC, 0xF0, 255};
  struct Case {
    int x, y;
    Color32 color;
  };
  for (const Case& test : {
           // Sliced: corners keep 8 px, the centre stretches.
           Case{13, 13, red},
           Case{17, 17, ink},
           Case{110, 14, ink},
           Case{110, 60, cream},
           Case{205, 105, ink},
           Case{212, 60, sky},
           // Three quarters clockwise from the bottom: all but the lower-right quarter. The
           // picture is stretched whole, its border with it (25 px).
           Case{250, 20, red},
           Case{280, 80, cream},
           Case{280, 50, cream},
           Case{300, 50, cream},
           Case{305, 95, sky},
           Case{300, 100, sky},
           Case{250, 100, ink},
           // Mirrored world sprite 64 px wide, pivot at its centre: (-4,-2) is (72, 214) on
           // screen; mirrored, the red dot sits at the top right.
           Case{72 + 32 - 8, 214 - 32 + 8, red},
           Case{72 - 32 + 8, 214 - 32 + 8, ink},
           Case{72, 214, cream},
       })
    EXPECT_EQ(shot.At(test.x, test.y), test.color) << test.x << ", " << test.y;
}

}  // namespace
}  // namespace Engine
