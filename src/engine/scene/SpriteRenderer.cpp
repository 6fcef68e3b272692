/*
 * Turns sprites into quads and draws them, with figures and particle effects, for each camera that
 * sees their object's layer. `Draw` gathers what is active once, orders cameras by depth and
 * sprites and figures by z, then projects to window pixels and sets a layer number on the list
 * before each item. `LayerFor` makes that number so that camera depth outweighs sorting layer, and
 * sorting layer outweighs order. `CornersOf` is the geometry shared by the drawn quads and the
 * bounds.
 */
#include "engine/scene/SpriteRenderer.h"

#include <glm/mat4x4.hpp>

#include "engine/animation/Figure.h"
#include "engine/animation/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SortingLayers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

constexpr int ordersPerLayer = 1 << 16;
// Staying under half a band either way keeps neighbouring layers apart: the first ends at 32767
// and the second begins at 65536 - 32767 = 32769.
constexpr int maxOrder = ordersPerLayer / 2 - 1;
constexpr int ordersPerCamera = ordersPerLayer * SortingLayers::maxLayers;

}  // namespace

std::array<glm::vec3, 4> SpriteRenderer::WorldCorners() const { return CornersOf({0, 0, 1, 1}); }

std::array<glm::vec3, 4> SpriteRenderer::DrawnWorldCorners() const {
  return CornersOf(sprite.drawn);
}

// `part` is in fractions of the whole sprite, measured from its bottom left. The corners are named
// for the picture, not the world, so a flip makes them trade places.
std::array<glm::vec3, 4> SpriteRenderer::CornersOf(Rect part) const {
  // A flipped sprite draws its picture mirrored in the same quad.
  if (flipX) part.x = 1 - part.x - part.width;
  // A part at y 0.1 with height 0.3 moves to 1 - 0.1 - 0.3 = 0.6 and ends at 0.9.
  if (flipY) part.y = 1 - part.y - part.height;
  const glm::vec2 size = sprite.WorldSize();
  const glm::vec2 low = (part.Min() - sprite.pivot) * size;
  const glm::vec2 high = (part.Max() - sprite.pivot) * size;
  float left = low.x, right = high.x, bottom = low.y, top = high.y;
  // The edges trade places after the pivot is applied, so the full quad stays where it was and
  // only the picture turns over.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(bottom, top);
  // One walk up the parents for all four corners.
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  auto corner = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0, 1)); };
  return {corner(left, top), corner(right, top), corner(right, bottom), corner(left, bottom)};
}

// The box is aligned to the world axes and covers the whole quad, not just the drawn part: a unit
// square turned 45 degrees has extents of about 0.71, not 0.5.
void SpriteRenderer::Bounds(glm::vec2& center, glm::vec2& extents) const {
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (glm::vec3 corner : WorldCorners()) {
    low = glm::min(low, glm::vec2(corner));
    high = glm::max(high, glm::vec2(corner));
  }
  center = (low + high) * 0.5f;
  extents = (high - low) * 0.5f;
}

// Depth 1, layer index 2 and order 5 give 1048576 + 131072 + 5 = 1179653. Depths are floored, so
// 0.2 and 0.7 share a band, and the clamp to 100 either way keeps the result well inside an int.
int WorldRenderer::LayerFor(float depth, int sortingOrder, std::string_view sortingLayer) {
  const int cameraIndex = static_cast<int>(std::clamp(std::floor(depth), -100.0f, 100.0f));
  return cameraIndex * ordersPerCamera + SortingLayers::Index(sortingLayer) * ordersPerLayer +
         std::clamp(sortingOrder, -maxOrder, maxOrder);
}

void WorldRenderer::Draw(DrawList& list) {
  std::vector<Camera*> cameras;
  for (Camera* camera : scenes.FindComponents<Camera>())
    if (camera->ActiveAndEnabled()) cameras.push_back(camera);
  // Being stable, this sort and those below leave ties in the order the scene search found them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* sprite : scenes.FindComponents<SpriteRenderer>())
    if (sprite->ActiveAndEnabled() && sprite->sprite) sprites.push_back(sprite);
  // Farther first within an order: larger z is behind.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return a->GetTransform().Position().z > b->GetTransform().Position().z;
                   });
  // Figures too: a guest walking away behind the others stands farther back.
  std::vector<const Figure*> figures;
  for (const Figure* figure : scenes.FindComponents<Figure>())
    if (figure->ActiveAndEnabled() && figure->HasData()) figures.push_back(figure);
  std::stable_sort(figures.begin(), figures.end(), [](const Figure* a, const Figure* b) {
    return a->GetTransform().Position().z > b->GetTransform().Position().z;
  });
  // Particle effects below a canvas belong to its window, which draws them in its own units.
  std::vector<const ParticleEmitter*> emitters;
  for (const ParticleEmitter* emitter : scenes.FindComponents<ParticleEmitter>())
    if (emitter->ActiveAndEnabled() && emitter->ParticleCount() > 0 &&
        !emitter->Object().GetComponentInParent<Canvas>(true))
      emitters.push_back(emitter);
  const float height = static_cast<float>(scenes.Screen().height);
  const int previousLayer = list.Layer();
  for (const Camera* camera : cameras) {
    for (const SpriteRenderer* sprite : sprites) {
      if (!camera->Sees(sprite->Object().Layer())) continue;
      std::array<glm::vec2, 4> corners;
      const auto world = sprite->WorldCorners();
      for (int i = 0; i < 4; ++i) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world[static_cast<std::size_t>(i)]);
        // Screen points have y up from the bottom, while the list is given y down from the top: in
        // a window 1080 high, 1000 becomes 80.
        corners[static_cast<std::size_t>(i)] = {screen.x, height - screen.y};
      }
      list.SetLayer(LayerFor(camera->depth, sprite->sortingOrder, sprite->sortingLayerName));
      list.AddQuad(sprite->sprite.texture, corners, sprite->sprite.uv, sprite->color);
    }
    // Figures draw in the same orders; the camera is orthographic, so world to window is affine.
    auto window = [&](glm::vec3 world) {
      const glm::vec3 screen = camera->WorldToScreenPoint(world);
      return glm::vec4(screen.x, height - screen.y, 0, 1);
    };
    const glm::vec4 origin = window({0, 0, 0});
    // The images of the origin and of one unit along x and y are enough to fix the mapping.
    // Subtracting the origin leaves w at 0 in the axis columns, so only the last column moves
    // points. At 100 pixels a unit with the origin at (960, 540), the point (2, 1) lands at (1160,
    // 440).
    glm::mat4 worldToWindow(window({1, 0, 0}) - origin, window({0, 1, 0}) - origin,
                            glm::vec4(0, 0, 1, 0), origin);
    for (const Figure* figure : figures) {
      if (!camera->Sees(figure->Object().Layer())) continue;
      list.SetLayer(LayerFor(camera->depth, figure->sortingOrder));
      figure->Draw(list, worldToWindow);
    }
    for (const ParticleEmitter* emitter : emitters) {
      if (!camera->Sees(emitter->Object().Layer())) continue;
      list.SetLayer(LayerFor(camera->depth, emitter->sortingOrder, emitter->sortingLayerName));
      emitter->Draw(list, worldToWindow);
    }
  }
  // The caller's layer is put back so that what it adds next is not sorted with the last item
  // drawn here.
  list.SetLayer(previousLayer);
}

}  // namespace Engine
