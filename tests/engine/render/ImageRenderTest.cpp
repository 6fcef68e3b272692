#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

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

/// A headless window of `width` x `height` with a scene holding one canvas of the whole screen,
/// drawn a frame at a time over a sky-blue clear.
struct CanvasScreen {
  CanvasScreen(int width, int height)
      : window(WindowSettings{.size = {width, height}, .headless = true}), renderer(window) {
    manager.Screen().width = width;
    manager.Screen().height = height;
    canvas.AddComponent<Canvas>();
  }
  Bitmap Frame() {
    DrawList list;
    ui.UpdateCanvases();
    ui.Draw(list);
    list.Finish();
    renderer.BeginFrame(Color::FromHex(0x9ADCF0));
    renderer.Draw(list);
    return renderer.ReadPixels();
  }

  Window window;
  Renderer renderer;
  SceneManager manager;
  Scene& scene = manager.CreateScene("Ui");
  UiSystem ui{manager};
  GameObject& canvas = scene.CreateUiObject("Canvas");
};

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

// A sliced picture on a canvas shown smaller than it was laid out for (a 4:3 screen): its
// slices must meet without a column or row of what lies behind showing between them, wherever
// it stands to a fraction of a pixel.
TEST(ImageRendering, SlicesOfAScaledCanvasImageMeetWithoutGaps) {
  CanvasScreen screen{400, 300};
  Renderer& renderer = screen.renderer;
  GameObject& canvas = screen.canvas;
  // A 96x96 page holding one opaque 48x48 sprite at (24, 24); the rest of the page is clear.
  Bitmap page{96, 96, std::vector<std::uint8_t>(96 * 96 * 4, 0)};
  for (int y = 24; y < 72; ++y)
    for (int x = 24; x < 72; ++x) {
      std::uint8_t* pixel = &page.rgba[static_cast<std::size_t>(y * 96 + x) * 4];
      pixel[0] = 200, pixel[1] = static_cast<std::uint8_t>(100 + x), pixel[2] = 40, pixel[3] = 255;
    }
  const Sprite card{.name = "card",
                    .texture = renderer.CreateTexture(96, 96, page.rgba, true),
                    .uv = {0.25f, 0.25f, 0.5f, 0.5f},
                    .size = {104, 114},
                    .pixelsPerUnit = 100,
                    .border = {40, 40, 54, 40}};
  GameObject& scaled = canvas.AddChild("Scaled");
  auto& frame = static_cast<RectTransform&>(scaled.Transform());
  frame.SetAnchors({0, 0}, {0, 0});
  frame.SetPivot({0, 0});
  frame.SetSizeDelta({400, 300});
  std::vector<RectTransform*> boxes;
  for (int i = 0; i < 5; ++i) {
    GameObject& object = scaled.AddChild("Card");
    auto& box = static_cast<RectTransform&>(object.Transform());
    box.SetAnchors({0, 0}, {0, 0});
    box.SetPivot({0, 0});
    box.SetSizeDelta({170 + i * 13.3f, 196 + i * 7.7f});
    Image& image = object.AddComponent<Image>();
    image.sprite = card;
    image.type = Image::Type::Sliced;
    boxes.push_back(&box);
  }
  const Color32 sky{0x9A, 0xDC, 0xF0, 255};
  for (float scale : {0.711f, 0.533f, 0.8889f}) {
    frame.SetLocalScale({scale, scale, 1});
    for (int step = 0; step < 16; ++step) {
      for (int i = 0; i < 5; ++i)
        boxes[static_cast<std::size_t>(i)]->SetAnchoredPosition(
            {10 + i * 101.37f + step / 16.0f, 8 + i * 17.29f + step * 0.37f});
      const Bitmap shot = screen.Frame();
      for (RectTransform* box : boxes) {
        // The card's window rectangle, a pixel in from each side.
        glm::vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (glm::vec3 corner : box->WorldCorners()) {
          low = glm::min(low, glm::vec2(corner.x, 300 - corner.y));
          high = glm::max(high, glm::vec2(corner.x, 300 - corner.y));
        }
        const int left = static_cast<int>(std::ceil(low.x)) + 1;
        const int right = std::min(static_cast<int>(std::floor(high.x)) - 2, 399);
        const int top = static_cast<int>(std::ceil(low.y)) + 1;
        const int bottom = std::min(static_cast<int>(std::floor(high.y)) - 2, 299);
        const int middleX = (left + std::min(right, 399)) / 2, middleY = (top + bottom) / 2;
        for (int x = left; x <= right; ++x)
          ASSERT_NE(shot.At(x, middleY), sky)
              << "column " << x << " at scale " << scale << ", step " << step;
        for (int y = top; y <= bottom; ++y)
          ASSERT_NE(shot.At(middleX, y), sky)
              << "row " << y << " at scale " << scale << ", step " << step;
      }
    }
  }
}

// A picture turned over by a negative scale, as the lesson bubble that points up at the lives:
// large on a 1920x1080 screen and taken from the far side of a wide atlas page, it must show its
// own pixels mirrored, and nothing of the page around it.
TEST(ImageRendering, AMirroredCanvasImageShowsItsOwnPictureTurnedOver) {
  constexpr int PageWidth = 4096, PageHeight = 256, Left = 3000, Top = 40;
  constexpr int Width = 360, Height = 160;
  const Color32 page{0, 255, 0, 255};
  // Quarters of the picture: top left, top right, bottom left, bottom right.
  const Color32 quarters[4] = {
      {229, 72, 77, 255}, {59, 36, 51, 255}, {255, 244, 222, 255}, {50, 150, 160, 255}};
  Bitmap atlas{PageWidth, PageHeight,
               std::vector<std::uint8_t>(static_cast<std::size_t>(PageWidth) * PageHeight * 4)};
  for (int y = 0; y < PageHeight; ++y)
    for (int x = 0; x < PageWidth; ++x) {
      const bool inside = x >= Left && x < Left + Width && y >= Top && y < Top + Height;
      const int quarter = (x >= Left + Width / 2 ? 1 : 0) + (y >= Top + Height / 2 ? 2 : 0);
      const Color32 color = inside ? quarters[quarter] : page;
      std::uint8_t* pixel = &atlas.rgba[static_cast<std::size_t>(y * PageWidth + x) * 4];
      pixel[0] = color.r, pixel[1] = color.g, pixel[2] = color.b, pixel[3] = color.a;
    }
  CanvasScreen screen{1920, 1080};
  Renderer& renderer = screen.renderer;
  GameObject& canvas = screen.canvas;
  GameObject& object = canvas.AddChild("Bubble");
  auto& box = static_cast<RectTransform&>(object.Transform());
  box.SetAnchors({0, 0}, {0, 0});
  box.SetPivot({0.5f, 0.5f});
  box.SetAnchoredPosition({960, 540});
  box.SetSizeDelta({900, 260});
  Image& image = object.AddComponent<Image>();
  image.sprite =
      Sprite{.name = "bubble",
             .texture = renderer.CreateTexture(PageWidth, PageHeight, atlas.rgba, false),
             .uv = {static_cast<float>(Left) / PageWidth, static_cast<float>(Top) / PageHeight,
                    static_cast<float>(Width) / PageWidth, static_cast<float>(Height) / PageHeight},
             .size = {Width, Height},
             .pixelsPerUnit = 100};
  // The box on screen: 510..1410 across, 410..670 down.
  for (glm::vec2 mirror :
       {glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{1, -1}, glm::vec2{-1, -1}}) {
    box.SetLocalScale({mirror.x, mirror.y, 1});
    const Bitmap shot = screen.Frame();
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) {
        const int shown = (mirror.x < 0 ? 1 - column : column) + 2 * (mirror.y < 0 ? 1 - row : row);
        EXPECT_EQ(shot.At(735 + column * 450, 475 + row * 130), quarters[shown])
            << "quarter " << column << ", " << row << " mirrored " << mirror.x << ", " << mirror.y;
      }
    int strays = 0;
    for (int y = 412; y < 668; y += 3)
      for (int x = 512; x < 1408; x += 3) strays += shot.At(x, y) == page;
    EXPECT_EQ(strays, 0) << "pixels of the page around the picture, mirrored " << mirror.x << ", "
                         << mirror.y;
  }
}
}  // namespace
}  // namespace Engine
