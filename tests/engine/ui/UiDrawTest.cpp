/*
 * Checks the vertices and batches that the UI system writes for canvases, from plain, sliced and
 * filled images to labels, shine bands, particles and figures. A test builds elements, lets
 * UpdateCanvases place them and Draw append their geometry to a draw list, then reads quads back
 * by vertex index. Canvas coordinates run up from the bottom, while window pixels run down from
 * the top, so expected y values are flipped against the screen height. Time moves only when a test
 * runs a frame, separately from drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/FigureFile.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UiFigure.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

/// Hands out texture names and keeps no pixels.
class CountingTextures : public TextureStore {
 public:
  // Names count up from 1, so two textures never share one. The pixel data is ignored, since the
  // tests here look at geometry and not at image contents.
  Texture CreateTexture(int width, int height, std::span<const std::uint8_t>, bool) override {
    return {++last, width, height};
  }
  void UpdateTexture(Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Texture) override {}

 private:
  std::uint32_t last = 0;
};

struct UiDraw : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Ui");
  UiSystem ui{manager};
  DrawList list;

  // A canvas without a scaler has one unit per pixel, so most tests flip y simply as 500 - y -
  // height.
  UiDraw() {
    manager.Screen().width = 1000;
    manager.Screen().height = 500;
  }
  GameObject& MakeCanvas(int order, CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
    GameObject& object = scene.CreateUiObject("Canvas" + std::to_string(order));
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    canvas.renderMode = mode;
    return object;
  }
  // Anchors and pivot at the lower left make the rectangle's corner and size the element's own, in
  // its parent's units.
  Image& Box(GameObject& parent, Rect rect, Color color) {
    GameObject& object = parent.AddChild("Box");
    auto& transform = static_cast<RectTransform&>(object.Transform());
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition(rect.Min());
    transform.SetSizeDelta(rect.Size());
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
  }
  /// One frame of `seconds`, unscaled and scaled alike.
  void Frame(float seconds) {
    // Only Update runs here: no late update, no end of frame and no drawing.
    manager.Time().deltaTime = manager.Time().unscaledDeltaTime = seconds;
    manager.Update();
  }
  std::size_t Drawn() {
    // Drawing appends, so the list is emptied first. Canvases are updated before drawing so that
    // changes made since the last call are seen, and the list is finished before it is read. Quads
    // count as four vertices each.
    list.Clear();
    ui.UpdateCanvases();
    ui.Draw(list);
    list.Finish();
    return list.Vertices().size();
  }
  /// The window rectangle of the quad that starts at vertex `first`.
  Rect QuadAt(std::size_t first) const {
    // Taking the least and greatest of the four corners makes the result independent of their
    // order. The list must hold at least four vertices from the given one on.
    auto vertices = list.Vertices();
    glm::vec2 low = vertices[first].position, high = low;
    for (std::size_t i = first; i < first + 4; ++i) {
      low = glm::min(low, vertices[i].position);
      high = glm::max(high, vertices[i].position);
    }
    return Rect::FromCorners(low, high);
  }
};

TEST_F(UiDraw, ImagesLandInWindowPixelsInCanvasOrderFadedAndClipped) {
  // Made in the opposite order to their sorting, so drawing in creation order would fail.
  GameObject& top = MakeCanvas(10);
  GameObject& bottom = MakeCanvas(0);
  Box(top, {0, 0, 100, 50}, Color::White());
  Image& under = Box(bottom, {10, 20, 30, 40}, Color::White());
  under.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& window = Box(bottom, {500, 250, 100, 100}, Color::White());
  window.Object().AddComponent<RectMask2D>();
  Box(window.Object(), {0, 0, 10, 10}, Color::Black());
  GameObject& hidden = Box(bottom, {0, 0, 10, 10}, Color::White()).Object();
  hidden.SetActive(false);
  ui.UpdateCanvases();
  ui.Draw(list);
  list.Finish();

  ASSERT_EQ(list.Vertices().size(), 16u);  // the inactive box is not drawn
  // The lower canvas comes first; y is flipped into window pixels (500 high).
  const Rect first = QuadAt(0);
  // The lower edge at 20 and the height of 40 become 500 - 20 - 40 = 440. The two boxes of the
  // masked window follow as quads 4 and 8, which puts the upper canvas at 12.
  EXPECT_EQ(first, (Rect{10, 440, 30, 40}));
  EXPECT_EQ(list.Vertices()[0].color.a, Color32::Channel(0.5f));
  EXPECT_EQ(QuadAt(12), (Rect{0, 450, 100, 50}));
  const auto batches = list.Batches();
  const bool clipped = std::any_of(batches.begin(), batches.end(), [](const DrawBatch& batch) {
    // The mask's rectangle in window pixels: y is 500 - 250 - 100 = 150.
    return batch.clipped && batch.clip == Rect{500, 150, 100, 100};
  });
  EXPECT_TRUE(clipped);
}

TEST_F(UiDraw, SlicesSeenThroughACameraMeetOnWholePixels) {
  // The lesson bubble at 800x600: a sliced image on the camera's canvas of the UI, scaled from
  // its 1920x1080 reference to the screen.
  manager.Screen().width = 800;
  manager.Screen().height = 600;
  GameObject& eye = scene.CreateObject("UiCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = 5;
  GameObject& hud = MakeCanvas(0, CanvasRenderMode::ScreenSpaceCamera);
  Canvas& canvas = *hud.GetComponent<Canvas>();
  canvas.worldCamera = &camera;
  auto& scaler = hud.AddComponent<CanvasScaler>();
  scaler.scaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 1;
  // Placed once the camera, the reference size and the match are set, since all of them affect the
  // result. Matching the height gives a scale of 600 / 1080, about 0.556, so slice edges seldom
  // fall on whole pixels.
  canvas.Place();
  Image& bubble = Box(hud, {0, 0, 900, 220}, Color::White());
  bubble.type = Image::Type::Sliced;
  bubble.sprite = Sprite{.name = "bubble",
                         .texture = {1, 128, 128},
                         .uv = {0, 0, 1, 1},
                         .size = {128, 128},
                         .border = {44, 48, 44, 48}};
  auto& rect = static_cast<RectTransform&>(bubble.Object().Transform());
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  // The software renderer cuts an upright quad's corner and its size down to whole pixels
  // separately: a slice ending short of a pixel's far side leaves that column uncovered.
  for (int step = 0; step < 64; ++step) {
    // Uneven steps carry the bubble across the screen, to about (400, 286) at the last, so that
    // the edges meet many different fractions of a pixel.
    const glm::vec2 at{-400 + step * 12.7f, -300 + step * 9.3f};
    rect.SetAnchoredPosition(at);
    // Nine slices of four vertices each. The indexing below relies on this count and on rows
    // running from the bottom up, three columns to a row.
    ASSERT_EQ(Drawn(), 9u * 4) << at.x;
    for (std::size_t row = 0; row < 3; ++row)
      for (std::size_t column = 0; column + 1 < 3; ++column) {
        const Rect left = QuadAt((row * 3 + column) * 4);
        const Rect right = QuadAt((row * 3 + column + 1) * 4);
        // For example, a slice from 10.6 with width 5.5 ends at 16.1, but cut down it covers 10 +
        // 5 = 15, while its neighbour starts at 16: column 15 would stay bare.
        ASSERT_GE(std::floor(left.x) + std::floor(left.width), std::floor(right.x))
            << "a column left bare at x " << right.x << ", bubble at " << at.x << ", " << at.y;
      }
    for (std::size_t column = 0; column < 3; ++column)
      for (std::size_t row = 0; row + 1 < 3; ++row) {
        const Rect lower = QuadAt((row * 3 + column) * 4);
        // The next row is higher on the canvas and so has the smaller y in the window. It is the
        // upper slice whose far side has to reach the lower one.
        const Rect upper = QuadAt(((row + 1) * 3 + column) * 4);
        ASSERT_GE(std::floor(upper.y) + std::floor(upper.height), std::floor(lower.y))
            << "a row left bare at y " << lower.y << ", bubble at " << at.x << ", " << at.y;
      }
  }
}

// A quarter of 200 is 50, and the texture is cut at the same share, so the picture is cropped and
// not squeezed.
TEST_F(UiDraw, FilledImagesShowTheirShare) {
  GameObject& canvas = MakeCanvas(0);
  Image& bar = Box(canvas, {0, 0, 200, 20}, Color::White());
  bar.sprite.size = {10, 10};
  bar.sprite.texture = {7, 10, 10};
  bar.sprite.uv = {0, 0, 1, 1};
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  bar.SetFillAmount(0.25f);
  ui.UpdateCanvases();
  ui.Draw(list);
  ASSERT_EQ(list.Vertices().size(), 4u);
  EXPECT_EQ(QuadAt(0), (Rect{0, 480, 50, 20}));
  EXPECT_FLOAT_EQ(list.Vertices()[1].uv.x, 0.25f);

  // The draw calls in this test do not go through Drawn, so the list has to be emptied by hand
  // before each further draw.
  list.Clear();
  bar.fillMethod = Image::FillMethod::Radial360;
  bar.SetFillAmount(0.5f);  // clockwise from the bottom: the left half
  ui.Draw(list);
  // The radial shape is not a single quad, so its extent is taken over all the vertices, starting
  // from values that the first vertex will replace.
  float left = 1e9f, right = -1e9f;
  for (const DrawVertex& vertex : list.Vertices()) {
    left = std::min(left, vertex.position.x);
    right = std::max(right, vertex.position.x);
  }
  EXPECT_NEAR(left, 0, 1e-3f);
  EXPECT_NEAR(right, 100, 1e-3f);
  bar.fillClockwise = false;
  list.Clear();
  ui.Draw(list);
  left = 1e9f;
  for (const DrawVertex& vertex : list.Vertices()) left = std::min(left, vertex.position.x);
  // Turning the other way fills the right half, whose leftmost point is the middle of the bar.
  EXPECT_NEAR(left, 100, 1e-3f);
}

TEST_F(UiDraw, LabelsLayOutWithTheFontsAndReportTheirSize) {
  // Declared before the font library, which is built on it and so is destroyed first.
  CountingTextures textures;
  FontLibrary fonts(textures);
  manager.SetFonts(&fonts);
  GameObject& canvas = MakeCanvas(0);
  // Both ratios, 1000 / 500 and 500 / 250, are 2, so the scale does not depend on which side is
  // matched.
  canvas.AddComponent<CanvasScaler>().referenceResolution = {500, 250};  // scale 2
  GameObject& row = canvas.AddChild("Row");
  auto& rowRect = static_cast<RectTransform&>(row.Transform());
  rowRect.SetSizeDelta({400, 100});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.childForceExpandWidth = false;
  Label& label = row.AddChild("Title").AddComponent<Label>();
  label.settings.size = 20;
  int changes = 0;
  label.TextChanged.Connect([&] { ++changes; }, label.Life());
  label.SetText("Hello");
  label.SetText("Hello");
  // Setting the same text a second time is not a change and sends no signal.
  EXPECT_EQ(changes, 1);
  ui.UpdateCanvases();
  const glm::vec2 preferred = label.PreferredTextSize();
  EXPECT_GT(preferred.x, 20);
  // The label has to measure its text before the group can give it that width; forced expansion is
  // off, so no spare width is added.
  EXPECT_NEAR(label.Rect().Size().x, preferred.x, 1e-3f);  // the row sized it to its text
  ui.Draw(list);
  EXPECT_FALSE(list.Empty());
  EXPECT_NEAR(label.FittedSize(), 20, 1e-3f);  // drawn at 40 pixels, reported in canvas units
}

// A sweep of one second and a rest of one second make a cycle of two: 0.5 s is half way, 1.5 s is
// in the rest, and 2.25 s is a quarter into the second sweep. Location is negative while no sweep
// is under way.
TEST_F(UiDraw, AShineSweepsAcrossInsideItsRectangleRestsAndLoops) {
  GameObject& canvas = MakeCanvas(0);
  Image& button = Box(canvas, {100, 100, 200, 80}, Color::White());
  auto& shine = button.Object().AddComponent<ShineEffect>();
  shine.duration = 1;
  shine.interval = 1;
  ASSERT_TRUE(shine.IsPlaying()) << "it starts when enabled";
  // The band is three columns of two vertices, six in all, following the four of the button.
  EXPECT_EQ(Drawn(), 4u + 6u);  // the button, then the band
  const std::size_t band = 4;
  // At the start the band stands just left of the button: cut away by its rectangle, it draws
  // nothing.
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_FALSE(list.Batches()[0].clipped);

  Frame(0.5f);
  EXPECT_NEAR(shine.Location(), 0.5f, 1e-4);
  Drawn();
  const auto& clip = list.Batches().back();
  EXPECT_TRUE(clip.clipped);
  // The button's own rectangle with y flipped: 500 - 100 - 80 = 320.
  EXPECT_EQ(clip.clip, (Rect{100, 320, 200, 80}));
  // Half way the band's bright middle column is over the button's middle.
  const float middle =
      (list.Vertices()[band + 2].position.x + list.Vertices()[band + 3].position.x) / 2;
  EXPECT_NEAR(middle, 200, 1);
  // The band's first column is fully transparent and its middle column is not, so the light rises
  // from nothing towards the centre.
  EXPECT_EQ(list.Vertices()[band].color.a, 0) << "the edges fade out";
  EXPECT_GT(list.Vertices()[band + 2].color.a, 0);

  Frame(1);  // 1.5 s: resting between sweeps
  EXPECT_LT(shine.Location(), 0);
  EXPECT_EQ(Drawn(), 4u);
  Frame(0.75f);  // 2.25 s: the next sweep a quarter in
  EXPECT_NEAR(shine.Location(), 0.25f, 1e-4);

  shine.SetEffectFactor(0);
  EXPECT_EQ(Drawn(), 4u) << "no strength, no band";
  shine.Play(true);
  // Playing from the start also brings the strength back from the zero set above.
  EXPECT_FLOAT_EQ(shine.EffectFactor(), 1);
  EXPECT_FLOAT_EQ(shine.Location(), 0);
  shine.Stop(true);
  // Time passes after the stop, and neither the location nor a band comes back.
  Frame(0.5f);
  EXPECT_LT(shine.Location(), 0);
  EXPECT_EQ(Drawn(), 4u);
}

TEST_F(UiDraw, ParticlesInAWindowDrawInItsUnitsUnlessTheirRendererIsOff) {
  GameObject& canvas = MakeCanvas(0);
  Image& holder = Box(canvas, {400, 200, 10, 10}, Color::White());
  auto& emitter = holder.Object().AddComponent<ParticleEmitter>();
  ParticleSettings settings;
  // With no steady rate the burst alone makes particles. Zero speed and a point shape keep all
  // three on one spot, so their quads can be compared exactly.
  settings.rateOverTime = 0;
  settings.bursts = {{0, 3, 1, 0.1f}};
  settings.startSpeed = {0, 0};
  settings.startSize = {20, 20};
  settings.shape = EmitterShape::Point;
  emitter.SetSettings(settings);
  emitter.Play();
  Frame(0.1f);
  ASSERT_EQ(emitter.ParticleCount(), 3);
  ASSERT_EQ(Drawn(), 4u + 3u * 4u);
  // Each particle is 20 units square at the emitter's place (the box's corner, y flipped).
  EXPECT_EQ(QuadAt(4), (Rect{390, 290, 20, 20}));
  emitter.rendererEnabled = false;
  EXPECT_EQ(Drawn(), 4u);
  emitter.rendererEnabled = true;
  // The group's alpha hides the holder's image as well, so the count falls to zero and not to
  // four.
  holder.Object().AddComponent<CanvasGroup>().alpha = 0;
  EXPECT_EQ(Drawn(), 0u) << "a hidden window shows no particles";
}

TEST_F(UiDraw, AFigureOnACanvasStandsAtItsPivotInCanvasUnits) {
  const FigureLoadResult loaded = ParseFigureData(
      R"({"bones": [{"name": "root", "parent": -1, "rest": {"position": [0, 0], "rotation": 0,
          "scale": [1, 1]}, "slot": "root", "attachment": "body", "drawOrder": 0}],
          "clips": [{"name": "idle", "duration": 1, "tracks": []}],
          "skins": [{"name": "one", "entries": [{"slot": "root", "attachment": "body",
          "sprite": "body"}]}]})");
  ASSERT_EQ(loaded.error, "");
  GameObject& canvas = MakeCanvas(0);
  GameObject& object = canvas.AddChild("Guest");
  auto& rect = static_cast<RectTransform&>(object.Transform());
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetAnchoredPosition({300, 200});
  auto& figure = object.AddComponent<UiFigure>();
  EXPECT_EQ(Drawn(), 0u) << "no data, nothing drawn";
  // Scale and data are both given before the first frame: one figure unit is to cover 100 canvas
  // units.
  figure.unitsPerFigureUnit = 100;
  // The same sprite is returned whatever name is asked for; this skin has one entry.
  figure.Initialize(loaded.data, [](std::string_view) {
    Sprite sprite;  // one figure unit square
    sprite.texture = {7, 100, 100};
    sprite.size = {100, 100};
    sprite.uv = {0, 0, 1, 1};
    return sprite;
  });
  figure.Track().SetAnimation("idle", true);
  Frame(0.1f);
  ASSERT_EQ(Drawn(), 4u);
  const Rect quad = QuadAt(0);
  // The figure is centred on the pivot at (300, 200): x is 300 - 50 = 250, and y is 500 - 200 - 50
  // = 250.
  EXPECT_NEAR(quad.x, 250, 0.01f);
  EXPECT_NEAR(quad.y, 250, 0.01f) << "window y runs down from the top of 500";
  EXPECT_NEAR(quad.width, 100, 0.01f);
  EXPECT_NEAR(quad.height, 100, 0.01f);
  EXPECT_FALSE(figure.HitTest({0, 0})) << "a figure never takes the pointer";

  // A copy wears the same figure at the same scale, with nothing playing yet.
  GameObject& copy = manager.Clone(object, &canvas);
  auto* cloned = copy.GetComponent<UiFigure>();
  ASSERT_TRUE(cloned);
  EXPECT_TRUE(cloned->HasData());
  EXPECT_EQ(cloned->unitsPerFigureUnit, 100);
  // The data and the scale are copied but not the running animation, so the clone has to be told
  // what to play.
  EXPECT_FALSE(cloned->Track().Current());
  // The clone draws even with no animation set. Its quad follows the original's four vertices, so
  // it starts at vertex 4.
  ASSERT_EQ(Drawn(), 8u);
  EXPECT_NEAR(QuadAt(4).width, 100, 0.01f);
}

}  // namespace
}  // namespace Engine
