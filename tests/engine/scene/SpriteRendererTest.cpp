/*
 * Checks what the world renderer puts into a draw list for sprites, figures and particles, and in
 * which order. A test places objects before an orthographic camera, draws, and calls Finish before
 * it reads the batches. Objects get different texture ids, so the ids of the batches spell out the
 * drawing order, while vertex positions are compared in window pixels.
 */
#include <gtest/gtest.h>

#include "engine/animation/Figure.h"
#include "engine/animation/FigureFile.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SortingLayers.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

// The window is 1000 by 500 and the camera looks at the world's origin, so world (0, 0) lies at
// pixel (500, 250). World y points up and window y down: (2, 1) becomes 500 + 2 * 50 = 600 and 250
// - 1 * 50 = 200.
struct Sprites : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Kitchen");
  WorldRenderer renderer{manager};
  DrawList list;
  Camera* camera = nullptr;

  Sprites() {
    manager.Screen().width = 1000;
    manager.Screen().height = 500;  // size 5: 50 pixels a unit
    GameObject& eye = scene.CreateObject("Camera");
    // The camera stands at z = -10 and looks towards larger z, so a larger z means farther away.
    eye.Transform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
  }
  // Makes a sprite of 100 by 100 pixels, which covers one world unit and therefore 50 window
  // pixels. The texture id is what the tests recognise it by.
  SpriteRenderer& Make(const std::string& name, glm::vec3 position, std::uint32_t texture) {
    GameObject& object = scene.CreateObject(name);
    object.Transform().SetPosition(position);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite.texture = {texture, 100, 100};
    renderer.sprite.size = {100, 100};
    renderer.sprite.uv = {0, 0, 1, 1};
    return renderer;
  }
};

// The sorting order decides first: the counter lies behind the chef in depth, at z 1 against 0,
// yet its order 5 puts it on top. Between floor and chef, both of the default order, depth
// decides.
TEST_F(Sprites, DrawAtTheirObjectMirroredAndSortedByOrderThenDepth) {
  SpriteRenderer& chef = Make("Chef", {2, 1, 0}, 1);
  chef.GetTransform().SetLocalScale({-1, 1, 1});  // facing left
  Make("Floor", {0, 0, 5}, 2);
  SpriteRenderer& counter = Make("Counter", {0, 0, 1}, 3);
  counter.sortingOrder = 5;
  Make("Hidden", {0, 0, 0}, 4).Object().SetLayer(3);
  // The mask has one bit for each layer; clearing bit 3 hides the objects on layer 3 and leaves
  // the others visible.
  camera->cullingMask = ~(1u << 3);
  renderer.Draw(list);
  list.Finish();

  // Three visible sprites with four corners each; the hidden one adds no vertices.
  ASSERT_EQ(list.Vertices().size(), 12u);
  std::vector<std::uint32_t> order;
  for (const DrawBatch& batch : list.Batches()) order.push_back(batch.texture.id);
  // Batches come in drawing order, whereas vertices stay in the order they were added, so the chef
  // is second here but third in the vertices.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 1, 3}));  // floor behind chef; counter on top
  // The chef: centred at world (2, 1) = window (600, 200), 50 pixels wide, texture's left on
  // the right.
  const auto chefQuad = list.Vertices().subspan(8, 4);  // added third: floor, counter, chef
  EXPECT_FLOAT_EQ(chefQuad[0].position.x, 575);
  EXPECT_FLOAT_EQ(chefQuad[0].position.y, 175);
  EXPECT_FLOAT_EQ(chefQuad[0].uv.x, 1);
  EXPECT_FLOAT_EQ(chefQuad[1].position.x, 625);
  EXPECT_FLOAT_EQ(chefQuad[1].uv.x, 0);
  glm::vec2 center, extents;
  chef.Bounds(center, extents);
  EXPECT_EQ(center, glm::vec2(2, 1));
  // Extents are half sizes and stay positive although the chef's x scale is -1.
  EXPECT_EQ(extents, glm::vec2(0.5f, 0.5f));
}

// Particles outside any window draw in the world pass, in their sorting order among the sprites;
// those of a window, an unseen layer, an object switched off or a renderer turned off do not.
// Customers leaving the counter step back (a larger z) so that they pass behind those who wait.
TEST_F(Sprites, FiguresOfOneOrderDrawFarthestFirst) {
  // The smallest figure that draws something: one bone that is also the slot, with one attachment
  // and one skin to give it a sprite.
  const FigureLoadResult loaded = ParseFigureData(
      R"({"bones": [{"name": "root", "parent": -1, "rest": {"position": [0, 0], "rotation": 0,
          "scale": [1, 1]}, "slot": "root", "attachment": "body", "drawOrder": 0}], "clips": [],
          "skins": [{"name": "one", "entries": [{"slot": "root", "attachment": "body",
          "sprite": "body"}]}]})");
  ASSERT_EQ(loaded.error, "");
  auto figure = [&](const char* name, float z, std::uint32_t texture) {
    GameObject& object = scene.CreateObject(name);
    object.Transform().SetPosition({0, 0, z});
    // The lookup ignores the sprite name it is asked for and returns a sprite with this figure's
    // own texture.
    object.AddComponent<Figure>().Initialize(loaded.data, [texture](std::string_view) {
      Sprite sprite;
      sprite.texture = {texture, 100, 100};
      sprite.size = {100, 100};
      sprite.uv = {0, 0, 1, 1};
      return sprite;
    });
  };
  // The nearer figure is created first, so creation order alone would give 1, 2 and fail the
  // check.
  figure("Waiting", 0, 1);
  figure("Leaving", 0.1f, 2);
  renderer.Draw(list);
  list.Finish();
  std::vector<std::uint32_t> order;
  for (const DrawBatch& batch : list.Batches()) order.push_back(batch.texture.id);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 1})) << "the one farther back first";
}

TEST_F(Sprites, WorldParticlesDrawAtTheirEmitterInTheirOrder) {
  Make("Floor", {0, 0, 5}, 1);
  Make("Counter", {0, 0, 0}, 2).sortingOrder = 10;
  auto emitter = [&](const std::string& name, GameObject* parent) -> ParticleEmitter& {
    GameObject& object = scene.CreateObject(name);
    // The parent is set before the position, so SetPosition places the emitter in world space
    // whatever its parent's transform is.
    if (parent) object.SetParent(parent, false);
    object.Transform().SetPosition({2, 1, 0});
    auto& particles = object.AddComponent<ParticleEmitter>();
    particles.playOnAwake = false;
    // Both ends of each range are equal and the speed is zero, which takes chance out of it: the
    // particles stay at the emitter, one unit wide, for five seconds.
    ParticleSettings settings;
    settings.startSpeed = {0, 0};
    settings.startSize = {1, 1};
    settings.startLifetime = {5, 5};
    settings.shape = EmitterShape::Point;
    particles.SetSettings(settings);
    particles.sprite.texture = {9, 10, 10};
    particles.sprite.size = {10, 10};
    particles.sprite.uv = {0, 0, 1, 1};
    particles.sortingOrder = 5;
    // Particles are emitted before the callers below hide or switch off their emitter, so those
    // emitters are skipped for their state and not for being empty.
    particles.Emit(2);
    return particles;
  };
  ParticleEmitter& steam = emitter("Steam", nullptr);
  GameObject& window = scene.CreateUiObject("Window");
  window.AddComponent<Canvas>();
  emitter("Sparkle", &window);
  emitter("Culled", nullptr).Object().SetLayer(3);
  emitter("Off", nullptr).Object().SetActive(false);
  emitter("NoRenderer", nullptr).rendererEnabled = false;
  camera->cullingMask = ~(1u << 3);
  renderer.Draw(list);
  list.Finish();

  std::vector<std::uint32_t> order;
  for (const DrawBatch& batch : list.Batches()) order.push_back(batch.texture.id);
  // The two steam particles share a texture and an order and so form a single batch.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 9, 2}));  // over the floor, under the counter
  // Floor and counter are two quads and the steam's particles two more, 16 vertices; the four
  // other emitters add nothing.
  ASSERT_EQ(list.Vertices().size(), 4u * (2 + 2));
  // Each particle is one unit (50 pixels) square around the emitter at window (600, 200).
  const auto quad = list.Vertices().subspan(8, 4);
  EXPECT_FLOAT_EQ(quad[0].position.x, 575);
  EXPECT_FLOAT_EQ(quad[0].position.y, 175);
  EXPECT_FLOAT_EQ(quad[2].position.x, 625);
  EXPECT_FLOAT_EQ(quad[2].position.y, 225);

  list.Clear();
  steam.Clear();
  renderer.Draw(list);
  list.Finish();
  // What remains is the floor and the counter, two quads of four vertices.
  EXPECT_EQ(list.Vertices().size(), 8u) << "an emitter with no particles left draws nothing";
}

TEST_F(Sprites, ADeeperCameraDrawsAboveEveryOrderOfAShallowerOne) {
  // The first argument is the camera's depth and outweighs the order, even at far ends of it such
  // as 30000 against -30000.
  EXPECT_LT(WorldRenderer::LayerFor(0, 30000), WorldRenderer::LayerFor(1, -30000));
  EXPECT_LT(WorldRenderer::LayerFor(0, -5), WorldRenderer::LayerFor(0, 5));
}

TEST_F(Sprites, ALaterSortingLayerDrawsAboveEveryOrderOfAnEarlierOne) {
  // The names are shared by the whole process and listed from back to front, so the test sets them
  // back before it ends.
  SortingLayers::SetNames({"Back", "Default", "Front"});
  EXPECT_LT(WorldRenderer::LayerFor(0, 30000, "Back"), WorldRenderer::LayerFor(0, -30000));
  EXPECT_LT(WorldRenderer::LayerFor(0, 30000), WorldRenderer::LayerFor(0, -30000, "Front"));
  // An unknown name falls back on "Default", which stands second here, and not on the first name
  // in the list.
  EXPECT_EQ(WorldRenderer::LayerFor(0, 7, "Nowhere"), WorldRenderer::LayerFor(0, 7, "Default"));
  EXPECT_LT(WorldRenderer::LayerFor(0, 30000, "Front"), WorldRenderer::LayerFor(1, -30000, "Back"))
      << "a deeper camera still draws above every layer";
  SortingLayers::SetNames({});
  // An empty list still leaves "Default", at index 0, which is also what the now unknown "Front"
  // gives.
  EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
  EXPECT_EQ(SortingLayers::Index("Front"), 0);
}

}  // namespace
}  // namespace Engine
