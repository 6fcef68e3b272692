/*
 * Checks the geometry that sprites become before anything is rendered: nine-slice, filled, tiled,
 * aspect-fitted and camera-placed images. The tests add an image to a DrawList and read back its
 * vertices, texture coordinates and triangles; QuadRects and Area turn those into edges and
 * surfaces that can be compared with hand-worked numbers. Window coordinates have y growing
 * downwards, while world and screen coordinates have it growing upwards, which explains many of
 * the expected values.
 */
#include "engine/render/ImageGeometry.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

/// A 100x60 sprite at (0.5, 0.25) in a 200x240 atlas: uv 0.5..1 across, 0.25..0.5 down.
Sprite Panel(SpriteBorder border = {}) {
  return Sprite{.name = "panel",
                .texture = {7, 200, 240},
                .uv = {0.5f, 0.25f, 0.5f, 0.25f},
                .size = {100, 60},
                .pixelsPerUnit = 100,
                .pivot = {0.5f, 0.5f},
                .border = border};
}

// Takes four vertices as one quad and rebuilds its rectangle from vertices 0 and 2, which are
// opposite corners. It suits only upright quads; rotated or radial shapes need Area instead.
std::vector<Rect> QuadRects(const DrawList& list) {
  std::vector<Rect> rects;
  auto vertices = list.Vertices();
  for (std::size_t i = 0; i + 3 < vertices.size(); i += 4)
    rects.push_back(Rect::FromCorners(vertices[i].position, vertices[i + 2].position));
  return rects;
}

/// Area of the drawn triangles, for fills whose outline is not a rectangle.
float Area(const DrawList& list) {
  float area = 0;
  auto vertices = list.Vertices();
  auto indices = list.Indices();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
    // Half the cross product of two sides. The absolute value makes the winding irrelevant, and
    // triangles that overlap count twice, so a fill that covers some part double fails the area
    // check.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(ImageGeometry, NineSliceKeepsCornersAndStretchesTheRest) {
  const Sprite panel = Panel({10, 20, 30, 5});  // left, top, right, bottom
  struct Case {
    Rect rect;
    bool fillCenter;
    float scale;
    std::vector<float> columns, rows;  // edges on screen
    std::size_t quads;
  };
  // At scale 1 the 200 pixel width splits at 10 and 200 - 30 = 170. At scale 2 the borders double:
  // from x 10 the left one ends at 10 + 20 = 30 and the right one starts at 210 - 60 = 150. In a
  // width of 20, borders of 10 and 30 are halved to 5 and 15 and meet at x 5; the empty centre
  // column is skipped, leaving 2 x 3 quads.
  for (const Case& test : {
           Case{{0, 0, 200, 100}, true, 1, {0, 10, 170, 200}, {0, 20, 95, 100}, 9},
           Case{{0, 0, 200, 100}, false, 1, {0, 10, 170, 200}, {0, 20, 95, 100}, 8},
           Case{{10, 10, 200, 100}, true, 2, {10, 30, 150, 210}, {10, 50, 100, 110}, 9},
           // Borders wider than the rectangle shrink in proportion, the centre vanishes.
           Case{{0, 0, 20, 100}, true, 1, {0, 5, 5, 20}, {0, 20, 95, 100}, 6},
       }) {
    DrawList list;
    AddSlicedImage(list, panel, test.rect, Color::White(), test.fillCenter, test.scale);
    const std::vector<Rect> rects = QuadRects(list);
    EXPECT_EQ(rects.size(), test.quads);
    std::vector<float> columns, rows;
    for (const Rect& rect : rects) {
      for (float x : {rect.x, rect.x + rect.width}) columns.push_back(x);
      for (float y : {rect.y, rect.y + rect.height}) rows.push_back(y);
    }
    // Neighbouring quads share edges, so each edge turns up several times. Sorting and then
    // dropping values closer than 1e-3 leaves the grid lines.
    for (auto* edges : {&columns, &rows}) {
      std::sort(edges->begin(), edges->end());
      edges->erase(std::unique(edges->begin(), edges->end(),
                               [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
                   edges->end());
    }
    std::vector<float> wantColumns = test.columns, wantRows = test.rows;
    // A vanished centre is written as a repeated edge, such as 5, 5, which the measured lines hold
    // only once.
    wantColumns.erase(std::unique(wantColumns.begin(), wantColumns.end()), wantColumns.end());
    EXPECT_EQ(columns, wantColumns);
    EXPECT_EQ(rows, wantRows);
  }
  // Corner texels: the top-left quad maps the sprite's first 10x20 pixels.
  DrawList list;
  AddSlicedImage(list, panel, {0, 0, 200, 100}, Color::White());
  EXPECT_FLOAT_EQ(list.Vertices()[0].uv.x, 0.5f);
  // Vertex 2 is the corner opposite vertex 0. Ten pixels of the 200 pixel wide atlas add 0.05 to
  // u, and twenty of its 240 pixel height add 0.0833 to v.
  EXPECT_FLOAT_EQ(list.Vertices()[2].uv.x, 0.5f + 10.0f / 200);
  EXPECT_FLOAT_EQ(list.Vertices()[2].uv.y, 0.25f + 20.0f / 240);
}

TEST(ImageGeometry, FillsByAmountFromEachOrigin) {
  const Sprite panel = Panel();
  const Rect rect{0, 0, 100, 100};
  struct Case {
    ImageFill fill;
    float area;                 // share of the rectangle
    glm::vec2 inside, outside;  // window pixels: one point covered, one not
  };
  using M = FillMethod;
  // Horizontal origin 0 fills from the left and vertical origin 0 from the bottom, where window y
  // is large. The 0.125 radial case is a 45 degree wedge from the bottom centre towards the
  // bottom-left corner, so it holds (30, 95) but not (5, 55). An amount of -3 must act as 0.
  for (const Case& test : {
           Case{{M::Horizontal, 0, 0.25f}, 0.25f, {10, 50}, {40, 50}},
           Case{{M::Horizontal, 1, 0.25f}, 0.25f, {90, 50}, {60, 50}},
           Case{{M::Vertical, 0, 0.3f}, 0.3f, {50, 90}, {50, 10}},
           Case{{M::Vertical, 1, 0.3f}, 0.3f, {50, 10}, {50, 90}},
           // Radial 360 from the bottom, clockwise on screen: the lower-left quarter first.
           Case{{M::Radial360, 0, 0.25f, true}, 0.25f, {20, 80}, {80, 80}},
           Case{{M::Radial360, 0, 0.25f, false}, 0.25f, {80, 80}, {20, 80}},
           Case{{M::Radial360, 2, 0.5f, true}, 0.5f, {80, 50}, {20, 50}},
           Case{{M::Radial360, 0, 0.125f, true}, 0.125f, {30, 95}, {5, 55}},
           // Radial 180 from the bottom edge, clockwise: the left half first.
           Case{{M::Radial180, 0, 0.5f, true}, 0.5f, {20, 50}, {80, 50}},
           // Radial 90 from the bottom-left corner, clockwise: from the top edge down.
           Case{{M::Radial90, 0, 0.5f, true}, 0.5f, {20, 20}, {80, 80}},
           Case{{M::Radial90, 0, 0.5f, false}, 0.5f, {80, 80}, {20, 20}},
           Case{{M::Radial90, 2, 1.0f, true}, 1.0f, {1, 99}, {-1, -1}},
           Case{{M::Radial360, 0, 0.0f}, 0.0f, {-1, -1}, {50, 50}},
           Case{{M::Radial360, 0, -3.0f}, 0.0f, {-1, -1}, {50, 50}},
       }) {
    DrawList list;
    AddFilledImage(list, panel, rect, Color::White(), test.fill);
    list.Finish();
    // The rectangle is 100 x 100, so a share of 0.25 is 2500 square pixels, give or take one.
    EXPECT_NEAR(Area(list), test.area * 10000, 1) << int(test.fill.method) << test.fill.origin;
    const auto covers = [&](glm::vec2 point) {
      auto vertices = list.Vertices();
      auto indices = list.Indices();
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                        c = vertices[indices[i + 2]].position;
        const auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
          return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
        };
        const float d1 = side(a, b, point), d2 = side(b, c, point), d3 = side(c, a, point);
        // The point lies in the triangle unless it is left of one side and right of another. This
        // works for either winding, and a point exactly on an edge counts as covered.
        if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
      }
      return false;
    };
    const std::string name = fmt::format("method {} origin {} amount {}", int(test.fill.method),
                                         test.fill.origin, test.fill.amount);
    // A negative coordinate means there is no point to test, as for the inside of an empty fill or
    // the outside of a full one.
    if (test.inside.x >= 0) {
      EXPECT_TRUE(covers(test.inside)) << name;
    }
    if (test.outside.x >= 0) {
      EXPECT_FALSE(covers(test.outside)) << name;
    }
  }
}

TEST(ImageGeometry, FitsAspectAndTilesWithACutLastTile) {
  const Sprite panel = Panel();  // 100x60
  // The width is the limit in both cases: 200 wide gives a height of 200 * 60 / 100 = 120, centred
  // with 40 above; 50 wide gives 30, with 135 above.
  EXPECT_EQ(FitAspect(panel, {0, 0, 200, 200}), (Rect{0, 40, 200, 120}));
  EXPECT_EQ(FitAspect(panel, {0, 0, 50, 300}), (Rect{0, 135, 50, 30}));
  DrawList list;
  // 250 pixels hold two and a half tiles of 100, so the third quad starts at 200 and is cut to 50,
  // with its texture cut to match.
  AddTiledImage(list, panel, {0, 0, 250, 60}, Color::White());
  const std::vector<Rect> rects = QuadRects(list);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_FLOAT_EQ(rects[2].x, 200);
  EXPECT_FLOAT_EQ(rects[2].width, 50);
  EXPECT_FLOAT_EQ(list.Vertices()[8 + 2].uv.x, 0.5f + 0.25f) << "half a tile shows half the sprite";
  DrawList many;
  AddTiledImage(many, panel, {0, 0, 1e6f, 1e6f}, Color::White(), 1e-6f);
  // The number of tiles is bounded however large the area and small the tile: at most 258 x 258
  // quads of four vertices.
  EXPECT_LE(many.Vertices().size(), 4u * 258 * 258);
}

TEST(ImageGeometry, PlacesWorldSpritesThroughTheCamera) {
  const OrthographicCamera camera{.position = {0, 0, -10}, .size = 1};  // 540 px a unit at 1080p
  const glm::ivec2 viewport{1920, 1080};
  // The camera's size is half the visible height in world units, so 1080 pixels cover 2 units.
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(viewport), 540);
  // One unit right of and above the centre (960, 540) is 960 + 540 = 1500 across and 540 - 540 = 0
  // down. The screen position below differs only in y, counted from the bottom.
  EXPECT_EQ(camera.WorldToWindow({1, 1, 0}, viewport), (glm::vec2{1500, 0}));
  EXPECT_EQ(camera.WorldToScreen({1, 1, 0}, viewport), (glm::vec2{1500, 1080}));
  const glm::vec3 back = camera.WindowToWorld({1500, 0}, viewport);
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 1);
  // A window point has no depth of its own, so the result takes the camera's z.
  EXPECT_FLOAT_EQ(back.z, -10);
  EXPECT_EQ(camera.HalfExtent(viewport), (glm::vec2{1920.0f / 1080, 1}));

  Sprite sprite = Panel();  // 1 x 0.6 units
  // Puts the pivot at the picture's bottom-left corner, so at the world origin the sprite reaches
  // right and up from the window's centre by 540 x 324 pixels.
  sprite.pivot = {0, 0};
  DrawList list;
  AddWorldSprite(list, sprite, camera, viewport, {0, 0, 0}, {1, 1}, 0, Color::White());
  AddWorldSprite(list, sprite, camera, viewport, {0, 0, 0}, {-1, 1}, 0, Color::White());
  AddWorldSprite(list, sprite, camera, viewport, {0, 0, 0}, {1, 1}, 3.14159265f / 2,
                 Color::White());
  auto v = list.Vertices();
  EXPECT_EQ(v[0].position, (glm::vec2{960, 540 - 324}));  // top-left of the picture
  EXPECT_EQ(v[2].position, (glm::vec2{1500, 540}));       // bottom-right, at the pivot's x + width
  // Mirrored to the left of the pivot: the corners in their places on screen, the picture's
  // right edge on the left.
  EXPECT_EQ(v[4 + 0].position, (glm::vec2{420, 540 - 324}));
  EXPECT_EQ(v[4 + 2].position, (glm::vec2{960, 540}));
  EXPECT_EQ(v[4 + 0].uv.x, sprite.uv.Max().x);
  EXPECT_EQ(v[4 + 2].uv.x, sprite.uv.Min().x);
  // A positive angle turns anticlockwise: the bottom-right corner, one unit right of the pivot,
  // ends one unit above it, at y 540 - 540 = 0. The tolerance absorbs the rounded value of pi.
  EXPECT_NEAR(v[8 + 2].position.x, 960, 1e-3);  // turned a quarter: bottom-right goes up
  EXPECT_NEAR(v[8 + 2].position.y, 0, 1e-3);
}

TEST(NineSlice, BordersKeepTheirSizeUntilTheyMeetThenShrinkInProportion) {
  struct Case {
    float length, low, high;
    std::array<float, 4> lines;
  };
  // The four lines are start, end of the low border, start of the high border, and end. From 5
  // with length 100 they are 5, 5 + 10, 105 - 30 and 105. With length 20 the borders shrink by 20
  // / 40 to 5 and 15 and meet at 10. Length 0 puts all lines at the start, and zero borders leave
  // the whole length to the centre.
  for (const Case& c : {Case{100, 10, 30, {5, 15, 75, 105}}, Case{20, 10, 30, {5, 10, 10, 25}},
                        Case{0, 10, 10, {5, 5, 5, 5}}, Case{50, 0, 0, {5, 5, 55, 55}}}) {
    EXPECT_EQ(NineSliceLines(5, c.length, c.low, c.high), c.lines) << c.length;
  }
}

}  // namespace
}  // namespace Engine
