#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

TEST(GlyphWarp, TurnsAndMovesOnlyTheGlyphsOfItsCharacter) {
  TextLayout layout;
  layout.quads.push_back(
      {Texture{1, 8, 8}, Rect{0, 0, 10, 20}, Rect{0, 0, 1, 1}, Color::White(), 0});
  layout.quads.push_back(
      {Texture{1, 8, 8}, Rect{20, 0, 10, 20}, Rect{0, 0, 1, 1}, Color::White(), 3});
  // The first character turned a quarter about its bottom middle and lifted by 5 pixels.
  const std::vector<GlyphWarp> warps = {{0, {5, 20}, {0, -5}, 90}};
  DrawList list;
  layout.DrawWarped(list, {100, 50}, Color::White(), warps);
  const auto vertices = list.Vertices();
  ASSERT_EQ(vertices.size(), 8u);
  // The top left corner lies 5 left of and 20 above the pivot; a quarter turn clockwise on
  // screen puts it 20 right of and 5 above it, at (25, 15), then lifted and offset.
  EXPECT_NEAR(vertices[0].position.x, 100 + 25, 1e-4f);
  EXPECT_NEAR(vertices[0].position.y, 50 + 15 - 5, 1e-4f);
  // The second character is drawn as laid out.
  float minX = 1e9f;
  for (std::size_t i = 4; i < 8; ++i) minX = std::min(minX, vertices[i].position.x);
  EXPECT_NEAR(minX, 120, 1e-4f);
}

}  // namespace
}  // namespace Engine
