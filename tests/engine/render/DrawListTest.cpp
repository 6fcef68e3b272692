/*
 * Tests how DrawList turns quads and meshes into batches, each with one texture and one clip.
 * Every case follows the same path: set layer, clip or target, add geometry, call Finish(), then
 * inspect Batches(), Indices() and Vertices(). Together the cases fix the central rule: pieces may
 * be gathered into fewer batches, but two that overlap on screen keep their order. Texture ids 1,
 * 2 and 3 stand for separate atlases, so a list of ids describes the batching.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/Random.h"

namespace Engine {
namespace {

const Texture atlasA{1, 64, 64};
const Texture atlasB{2, 64, 64};
const Rect unit{0, 0, 1, 1};

// Reduces the batches to their texture ids in drawing order, so {1, 2, 1} reads as atlas A, then
// B, then A again.
std::vector<std::uint32_t> BatchTextures(const DrawList& list) {
  std::vector<std::uint32_t> ids;
  for (const DrawBatch& batch : list.Batches()) ids.push_back(batch.texture.id);
  return ids;
}

TEST(DrawList, MergesNeighboursThatShareTextureAndClip) {
  struct Case {
    std::vector<Texture> quads;
    std::vector<std::uint32_t> batches;
  };
  for (const Case& test :
       {Case{{atlasA, atlasA, atlasA}, {1}}, Case{{atlasA, atlasB, atlasA, atlasB}, {1, 2, 1, 2}},
        Case{{atlasA, atlasA, atlasB, atlasB, atlasA}, {1, 2, 1}}, Case{{}, {}}}) {
    DrawList list;
    // All quads share one rectangle, so each overlaps the others and none can move past a
    // different texture. That leaves only direct neighbours to merge: A, B, A, B stays four
    // batches.
    for (Texture texture : test.quads) list.AddQuad(texture, {0, 0, 10, 10}, unit, Color::White());
    list.Finish();
    EXPECT_EQ(BatchTextures(list), test.batches);
    // A quad is two triangles, six indices, and merging must not lose any of them.
    EXPECT_EQ(list.Indices().size(), test.quads.size() * 6);
  }
}

TEST(DrawList, GathersAPieceIntoAnEarlierBatchOnlyPastWhatItDoesNotOverlap) {
  const Texture atlasC{3, 64, 64};
  struct Quad {
    Texture texture;
    Rect at;
    bool clipped = false;  // to the top 20 pixels
  };
  struct Case {
    const char* name;
    std::vector<Quad> quads;
    std::vector<std::uint32_t> batches;
  };
  // Three badges side by side, each a background, a label and an icon over it.
  std::vector<Quad> badges;
  // The quads arrive as A, B, C, A, B, C and so on. Badges 100 pixels apart and 50 wide never
  // overlap, so each later background can join the first one and nine quads end in three batches.
  for (float x : {0.0f, 100.0f, 200.0f})
    for (Texture texture : {atlasA, atlasB, atlasC}) badges.push_back({texture, {x, 0, 50, 20}});
  // A quad may join an earlier batch of its texture only if it overlaps nothing in the batches it
  // skips. Edges that merely touch count as overlapping here, hence {1, 2, 1} for that case. The
  // gap case needs the test made against separate pieces: the label batch spans x 0 to 100 as a
  // whole, yet the background at 40 to 50 meets neither label.
  for (const Case& test : {
           Case{"apart",
                {{atlasA, {0, 0, 10, 10}},
                 {atlasB, {20, 0, 10, 10}},
                 {atlasA, {40, 0, 10, 10}},
                 {atlasB, {60, 0, 10, 10}}},
                {1, 2}},
           Case{"over what came between",
                {{atlasA, {0, 0, 10, 10}}, {atlasB, {5, 5, 10, 10}}, {atlasA, {12, 12, 10, 10}}},
                {1, 2, 1}},
           Case{"past an overlap elsewhere",
                {{atlasA, {0, 0, 10, 10}}, {atlasB, {5, 5, 10, 10}}, {atlasA, {50, 50, 10, 10}}},
                {1, 2}},
           Case{"edges that touch",
                {{atlasA, {0, 0, 10, 10}}, {atlasB, {10, 0, 10, 10}}, {atlasA, {20, 0, 10, 10}}},
                {1, 2, 1}},
           Case{"badges", badges, {1, 2, 3}},
           // A scrolled list's label reaches below its clip, over where a footer is drawn.
           Case{"past what a clip hides",
                {{atlasA, {0, 0, 100, 10}},
                 {atlasB, {0, 0, 50, 40}, true},
                 {atlasA, {0, 30, 100, 10}}},
                {1, 2}},
           // Two labels of one batch with a gap between them (an icon elsewhere parts them), a
           // background in the gap.
           Case{"in a gap of a batch",
                {{atlasA, {0, 0, 100, 10}},
                 {atlasB, {0, 0, 10, 10}},
                 {atlasC, {200, 0, 10, 10}},
                 {atlasB, {90, 0, 10, 10}},
                 {atlasA, {40, 0, 10, 10}}},
                {1, 2, 3}},
       }) {
    SCOPED_TRACE(test.name);
    DrawList list;
    for (const Quad& quad : test.quads) {
      // Cuts the label from 40 pixels tall to 20, which leaves the footer at y 30 clear of it.
      if (quad.clipped) list.PushClip({0, 0, 200, 20});
      list.AddQuad(quad.texture, quad.at, unit, Color::White());
      if (quad.clipped) list.PopClip();
    }
    list.Finish();
    EXPECT_EQ(BatchTextures(list), test.batches);
    EXPECT_EQ(list.Indices().size(), test.quads.size() * 6);
  }
}

TEST(DrawList, KeepsTheOrderOfEveryPairThatOverlaps) {
  // Compares the finished order with a brute-force check of every pair, over 20 rounds of 60
  // random quads with mixed layers, textures and clips.
  const Texture atlases[] = {atlasA, atlasB, {3, 64, 64}};
  Base::Random random(7);
  std::size_t checked = 0, batched = 0;
  for (int round = 0; round < 20; ++round) {
    DrawList list;
    struct Drawn {
      Rect at;
      int layer;
    };
    std::vector<Drawn> quads;
    for (int quad = 0; quad < 60; ++quad) {
      const Rect at{random.Range(0.0f, 300.0f), random.Range(0.0f, 300.0f),
                    random.Range(2.0f, 40.0f), random.Range(2.0f, 40.0f)};
      list.SetLayer(random.Range(0, 3));
      const bool clipped = random.Range(0, 8) == 0;
      if (clipped) list.PushClip({0, 0, 150, 150});
      list.AddQuad(atlases[random.Index(3)], at, unit, Color::White());
      if (clipped) list.PopClip();
      // What the clip hides is never drawn: only the part in sight has an order to keep.
      quads.push_back({clipped ? at.Intersect({0, 0, 150, 150}) : at, list.Layer()});
    }
    list.Finish();
    batched += list.Batches().size();
    std::map<std::uint32_t, std::size_t> place;  // a quad's first vertex -> when it is drawn
    // Six indices make one quad, and the first of them names its first vertex, so i / 6 is the
    // quad's position in the final drawing order.
    for (std::size_t i = 0; i < list.Indices().size(); i += 6) place[list.Indices()[i]] = i / 6;
    // A quad wholly outside its clip is left out.
    ASSERT_EQ(place.size(),
              static_cast<std::size_t>(std::count_if(
                  quads.begin(), quads.end(), [](const Drawn& quad) { return !quad.at.Empty(); })));
    for (std::size_t a = 0; a < quads.size(); ++a)
      for (std::size_t b = a + 1; b < quads.size(); ++b) {
        // Quads that do not overlap may be drawn in either order. This also skips quads hidden by
        // their clip, so both lookups below find an entry instead of inserting a zero.
        if (quads[a].at.Intersect(quads[b].at).Empty()) continue;
        // Lower layers first, then in the order added.
        const bool aFirst = quads[a].layer <= quads[b].layer;
        // Quad n is looked up by vertex 4 * n. That counts on a quad left out of the indices still
        // taking up its four vertices; otherwise all later numbers would shift.
        const bool drawnFirst =
            place[static_cast<std::uint32_t>(a * 4)] < place[static_cast<std::uint32_t>(b * 4)];
        EXPECT_EQ(drawnFirst, aFirst) << "round " << round << ", quads " << a << " and " << b;
        ++checked;
      }
  }
  // Keeps the test from passing without having compared enough overlapping pairs.
  EXPECT_GT(checked, 100u);
  // Scattered quads of three atlases gather into far fewer calls than one a quad.
  EXPECT_LT(batched, 20u * 30u);
}

TEST(DrawList, LeavesOutWhatLiesWhollyOutsideItsClipOrTheTarget) {
  struct Case {
    const char* name;
    Rect at;
    bool drawn;
  };
  for (const Case& test : {Case{"inside", {10, 10, 10, 10}, true},
                           Case{"across the clip's edge", {45, 10, 10, 10}, true},
                           Case{"outside the clip", {60, 10, 10, 10}, false},
                           Case{"touching the clip's edge from outside", {50, 10, 10, 10}, false},
                           Case{"left of the target", {-30, 10, 10, 10}, false},
                           Case{"across the target's edge", {-5, 10, 10, 10}, true}}) {
    SCOPED_TRACE(test.name);
    DrawList list;
    list.SetTarget({0, 0, 200, 100});
    // The clip covers x -50 to 50 and the target starts at 0, so x 0 to 50 is visible. The quad at
    // -30 lies inside the clip and is dropped by the target alone.
    list.PushClip({-50, 0, 100, 50});
    list.AddQuad(atlasA, test.at, unit, Color::White());
    list.PopClip();
    // Unclipped beyond the clip, within the target: drawn.
    list.AddQuad(atlasB, {150, 60, 10, 10}, unit, Color::White());
    list.Finish();
    // The second quad is drawn in every case, so a dropped first quad must leave no batch behind,
    // not even an empty one.
    const std::vector<std::uint32_t> batches =
        test.drawn ? std::vector<std::uint32_t>{1, 2} : std::vector<std::uint32_t>{2};
    EXPECT_EQ(BatchTextures(list), batches);
    EXPECT_EQ(list.Indices().size(), test.drawn ? 12u : 6u);
  }
  // Without a target nothing outside a clip is judged by the window.
  DrawList list;
  list.AddQuad(atlasA, {-30, -30, 10, 10}, unit, Color::White());
  list.Finish();
  EXPECT_EQ(list.Batches().size(), 1u);
}

TEST(DrawList, DrawsLowerLayersFirstAndKeepsOrderWithinALayer) {
  DrawList list;
  list.SetLayer(2);
  list.AddQuad(atlasA, {0, 0, 1, 1}, unit, Color::White());
  list.SetLayer(1);
  list.AddQuad(atlasB, {1, 0, 1, 1}, unit, Color::White());
  list.SetLayer(2);
  list.AddQuad(atlasA, {2, 0, 1, 1}, unit, Color::White());
  list.SetLayer(1);
  list.AddQuad(atlasA, {3, 0, 1, 1}, unit, Color::White());
  list.Finish();
  // Layer 1: B then A; layer 2: A, A; the A pieces of layer 1 and 2 meet and merge.
  EXPECT_EQ(BatchTextures(list), (std::vector<std::uint32_t>{2, 1}));
  // Each quad has its own x, 0 to 3 in the order added, so the x values read through the indices
  // give the drawing order. Layer 1 comes first with 1 and 3, then layer 2 with 0 and 2.
  std::vector<float> order;
  for (std::size_t i = 0; i < list.Indices().size(); i += 6)
    order.push_back(list.Vertices()[list.Indices()[i]].position.x);
  EXPECT_EQ(order, (std::vector<float>{1, 3, 0, 2}));
}

TEST(DrawList, ClipsNestByIntersectionAndSplitBatches) {
  DrawList list;
  // Lies within both clips, so it is visible under each. As all four quads cover the same spot,
  // the last unclipped one cannot join the first across the clipped ones.
  const Rect inBoth{60, 60, 1, 1};
  list.AddQuad(atlasA, inBoth, unit, Color::White());
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 50, 100, 100});
  list.AddQuad(atlasA, inBoth, unit, Color::White());
  list.PopClip();
  list.AddQuad(atlasA, inBoth, unit, Color::White());
  list.PopClip();
  list.PopClip();  // one too many is ignored
  list.AddQuad(atlasA, inBoth, unit, Color::White());
  list.Finish();
  auto batches = list.Batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_FALSE(batches[0].clipped);
  // 0 to 100 and 50 to 150 meet in 50 to 100 on both axes, so the inner clip is 50 wide and 50
  // high.
  EXPECT_EQ(batches[1].clip, (Rect{50, 50, 50, 50}));
  // Popping the inner clip brings back the outer one, not the unclipped state.
  EXPECT_EQ(batches[2].clip, (Rect{0, 0, 100, 100}));
  EXPECT_FALSE(batches[3].clipped);
}

TEST(DrawList, DropsMeshTrianglesWithIndicesOutOfRange) {
  DrawList list;
  const DrawVertex corner{{0, 0}, {}, {0, 0}};
  std::vector<DrawVertex> vertices(3, corner);
  // Three groups: (0, 1, 2) is kept, (0, 1, 7) is dropped because the mesh has only three
  // vertices, and the trailing 2, 1 is no whole triangle.
  std::vector<std::uint32_t> indices{0, 1, 2, 0, 1, 7, 2, 1};
  list.AddMesh(atlasA, vertices, indices);
  // Indices are judged against the mesh's own three vertices, not against all those in the list,
  // so 3, 4 and 5 are out of range and atlas B gets no batch.
  list.AddMesh(atlasB, vertices, std::vector<std::uint32_t>{3, 4, 5});
  list.Finish();
  EXPECT_EQ(list.Indices().size(), 3u);
  EXPECT_EQ(BatchTextures(list), (std::vector<std::uint32_t>{1}));
}

TEST(DrawList, ClearKeepsNothingOfThePreviousFrame) {
  DrawList list;
  list.SetLayer(5);
  // Left without a matching pop, so that Clear() has an open clip as well as a layer to reset.
  list.PushClip({0, 0, 1, 1});
  list.AddQuad(atlasA, {0, 0, 1, 1}, unit, Color::White());
  list.Finish();
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.ClipDepth(), 0);
  EXPECT_EQ(list.Layer(), 0);
  list.AddQuad(atlasB, {0, 0, 1, 1}, unit, {1, 0, 0, 1});
  list.Finish();
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_FALSE(list.Batches()[0].clipped);
  // Vertex 0 must be the new red one, which shows that the old white vertices are gone.
  EXPECT_EQ(list.Vertices()[0].color, (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace Engine
