/*
 * Collects the root canvases in drawing order, lays them out, and walks their object trees to fill
 * a draw list. UpdateCanvases and Draw each sort anew into the shared `sorted` buffer, so neither
 * relies on the other's order. Draw runs no layout, so it shows the rects as the last
 * UpdateCanvases left them. DrawTree hands fade and matrix down as arguments, while clips live on
 * the draw list's stack and must be popped before it returns.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "base/InsertionSort.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

bool Overlay(const Canvas& canvas) { return canvas.IsOverlay(); }

/// World units to window pixels (top left, y down) for what a canvas shows: through its camera,
/// or as screen pixels for an overlay. The views are orthographic, so the map is affine.
glm::mat4 CanvasWorldToWindow(const Canvas& canvas, float screenHeight) {
  // Without a camera, world units already are screen pixels and only y is flipped: at a height of
  // 1080, the point (10, 80) becomes (10, 1000).
  const Camera* camera = canvas.EventCamera();
  auto window = [&](glm::vec3 world) {
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return glm::vec4(screen.x, screenHeight - screen.y, 0, 1);
  };
  const glm::vec4 origin = window({0, 0, 0});
  // An affine map is fixed by where it sends the origin and the unit axes; subtracting the origin
  // leaves each axis column with w = 0.
  return glm::mat4(window({1, 0, 0}) - origin, window({0, 1, 0}) - origin, glm::vec4(0, 0, 1, 0),
                   origin);
}

}  // namespace

UiSystem::UiSystem(SceneManager& scenes) : scenes(scenes) {}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  // The caller gets a copy, which later sorting of the shared buffer does not touch.
  SortCanvases();
  return sorted;
}

void UiSystem::SortCanvases() const {
  scenes.LiveCanvases(sorted);
  // A canvas that is not a root is drawn within the walk of the tree around it.
  std::erase_if(sorted, [](const Canvas* canvas) { return !canvas->IsRootCanvas(); });
  Base::InsertionSort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
    // The kind decides before the order: a camera canvas of order 50 still comes below an overlay
    // of order 0.
    if (Overlay(*a) != Overlay(*b)) return Overlay(*b);
    return a->sortingOrder < b->sortingOrder;
  });
}

void UiSystem::UpdateCanvases() {
  SortCanvases();
  for (Canvas* canvas : sorted) {
    // Placing comes first, so that the layout works from the canvas's current rect.
    canvas->Place();
    Layout::Rebuild(canvas->Rect());
  }
}

void UiSystem::Draw(DrawList& list) {
  // Put back at the end, so the caller's later drawing stays on its own layer.
  const int previousLayer = list.Layer();
  SortCanvases();
  for (Canvas* canvas : sorted) {
    const Camera* camera = canvas->EventCamera();
    // A canvas without a camera goes to the overlay layers too, as it has no depth to be sorted
    // by.
    list.SetLayer(Overlay(*canvas) || !camera
                      ? overlayLayer + canvas->sortingOrder
                      : WorldRenderer::LayerFor(camera->depth, canvas->sortingOrder));
    // A root canvas may sit below other objects, which the walk never visits, so their fade and
    // matrix are fetched here.
    const GameObject* above = canvas->Object().Parent();
    const Transform* aboveTransform = canvas->Object().Transform().ParentTransform();
    DrawTree(list, *canvas, canvas->Object(), above ? CanvasGroup::AlphaAt(*above) : 1,
             aboveTransform ? aboveTransform->LocalToWorld() : glm::mat4(1));
  }
  list.SetLayer(previousLayer);
}

// Draws an object's graphics, then its emitters, then its children in order, so children cover
// their parent and later siblings cover earlier ones.
void UiSystem::DrawTree(DrawList& list, Canvas& canvas, GameObject& object, float parentAlpha,
                        const glm::mat4& parentToWorld) {
  if (object.Destroyed() || !object.ActiveSelf()) return;
  // Such a canvas has its own place in `sorted`; going on would draw it twice.
  if (&object != &canvas.Object())
    if (Canvas* nested = object.GetComponent<Canvas>();
        nested && nested->Enabled() && nested->IsRootCanvas())
      return;
  auto* rect = ComponentCast<RectTransform>(&object.Transform());
  // An object without a RectTransform ends the walk for everything below it as well.
  if (!rect) return;
  // The groups' fade, as `CanvasGroup::AlphaAt` gives it, carried down the walk.
  float alpha = 1;
  bool ignoresParents = false;
  object.ForEachComponent([&](Component* component) {
    if (auto* group = ComponentCast<CanvasGroup>(component); group && group->Enabled()) {
      alpha *= group->alpha;
      ignoresParents = ignoresParents || group->ignoreParentGroups;
    }
  });
  // Under a parent fade of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its parents.
  if (!ignoresParents) alpha *= parentAlpha;
  // As `Transform::LocalToWorld` works it out, carried down the walk.
  const glm::mat4 toWorld =
      object.Parent() ? parentToWorld * rect->LocalMatrix() : rect->LocalMatrix();
  Mask* mask = object.GetComponent<Mask>();
  const bool hideOwnGraphic = mask && mask->Enabled() && !mask->showMaskGraphic;
  // This skips only the object's own drawing. The children are still walked, as a group below may
  // ignore this fade.
  if (alpha > 0 && !hideOwnGraphic) {
    object.ForEachComponent([&](Component* component) {
      auto* graphic = ComponentCast<Graphic>(component);
      if (!graphic || !graphic->ActiveAndEnabled()) return;
      UiPainter painter(list, toWorld, canvas, alpha, scenes.Fonts());
      graphic->Draw(painter);
    });
    // Particle effects inside a window draw over the graphics of their object.
    object.ForEachComponent([&](Component* component) {
      auto* emitter = ComponentCast<ParticleEmitter>(component);
      if (emitter && emitter->ActiveAndEnabled())
        emitter->Draw(list,
                      CanvasWorldToWindow(canvas, static_cast<float>(scenes.Screen().height)));
    });
  }
  // Clips are pushed after the object's own graphics, so they bound only its children. The count
  // pairs each push with a pop.
  int clips = 0;
  object.ForEachComponent([&](Component* component) {
    auto* clip = ComponentCast<RectMask2D>(component);
    if (!clip || !clip->Enabled()) return;
    // This painter only maps corners, so it needs neither fade nor fonts.
    UiPainter painter(list, toWorld, canvas, 1, nullptr);
    const auto corners = painter.Corners(rect->LocalRect());
    glm::vec2 low = corners[0], high = corners[0];
    for (glm::vec2 corner : corners) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
    list.PushClip(Rect::FromCorners(low, high));
    ++clips;
  });
  // Drawing changes no hierarchy, so the children are walked in place.
  for (int i = 0; i < object.ChildCount(); ++i)
    DrawTree(list, canvas, object.Child(i), alpha, toWorld);
  while (clips-- > 0) list.PopClip();
}

}  // namespace Engine
