/*
 * Finds the canvas that governs an element, fits screen-space canvases to the screen and turns
 * screen points into element coordinates. The nearest enabled canvas above an element is its
 * owner, but the outermost one decides the render mode and camera for the whole nest. Hit tests
 * run from a screen point to the element's plane, then into its local space, then against its
 * rectangle. Scalers feed their factor into placement, and groups combine their settings up the
 * parent chain.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform& Canvas::Rect() const {
  auto* rect = ComponentCast<RectTransform>(&GetTransform());
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  return *rect;
}

// Disabled canvases above do not count, since Of skips them. A nested canvas that overrides
// sorting passes here, yet RootCanvas still climbs past it.
bool Canvas::IsRootCanvas() const {
  if (overrideSorting) return true;
  GameObject* parent = Object().Parent();
  return !parent || !Of(*parent);
}

// Climbs to the top without stopping at the first match, so the last enabled canvas found, the
// outermost, wins; with none above, the canvas is its own root.
Canvas& Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* at = Object().Parent(); at; at = at->Parent())
    if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled()) root = canvas;
  return *root;
}

Canvas* Canvas::Of(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->Parent())
    if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
  return nullptr;
}

bool Canvas::IsOverlay() const {
  return RootCanvas().renderMode == CanvasRenderMode::ScreenSpaceOverlay;
}

Camera* Canvas::EventCamera() const {
  const Canvas& top = RootCanvas();
  if (top.renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* camera = top.worldCamera.Get()) return camera;
  return Camera::Main(Manager());
}

void Canvas::OnEnable() {
  Manager().RegisterCanvas(*this);
  Place();
}

void Canvas::OnDisable() { Manager().UnregisterCanvas(*this); }

void Canvas::Place() {
  // Only a top-level screen-space canvas is fitted; a nested one lives in its parent's rect.
  if (Object().Parent() || renderMode == CanvasRenderMode::WorldSpace) return;
  const glm::vec2 screen = Manager().Screen().Size();
  if (auto* scaler = Object().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
    scaleFactor = scaler->ScaleFor(screen);
    referencePixelsPerUnit = scaler->referencePixelsPerUnit;
  }
  // Guards the division below against a zero or negative factor.
  if (scaleFactor <= 0) scaleFactor = 1;
  RectTransform& rect = Rect();
  Camera* camera = renderMode == CanvasRenderMode::ScreenSpaceCamera ? EventCamera() : nullptr;
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0.5f, 0.5f});
  // Size times scale gives back the screen: at 1280x720 with factor 2/3 the rectangle is 1920x1080
  // units.
  rect.SetSizeDelta(screen / scaleFactor);
  // Also taken by a camera canvas that finds no camera, which is then placed as an overlay is.
  if (!camera) {
    rect.SetLocalRotation(glm::quat(1, 0, 0, 0));
    rect.SetLocalScale(glm::vec3(scaleFactor));
    rect.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    return;
  }
  const Transform& eye = camera->GetTransform();
  // An orthographic view is twice orthographicSize high: size 5 on 1080 pixels gives 10/1080 world
  // units per pixel.
  const float unitsPerPixel = screen.y > 0 ? 2 * camera->orthographicSize / screen.y : 1;
  rect.SetRotation(eye.Rotation());
  rect.SetLocalScale(glm::vec3(unitsPerPixel * scaleFactor));
  rect.SetPosition(eye.Position() + eye.Forward() * planeDistance);
}

glm::vec2 Canvas::WorldToScreen(glm::vec3 world) const {
  const Canvas& root = RootCanvas();
  Camera* camera = root.EventCamera();
  if (!camera) return {world.x, world.y};
  return glm::vec2(camera->WorldToScreenPoint(world));
}

bool Canvas::ScreenToPlane(glm::vec2 screen, const RectTransform& element, glm::vec3& world) const {
  const Canvas& root = RootCanvas();
  Camera* camera = root.EventCamera();
  const glm::vec3 origin = camera ? camera->ScreenToWorldPoint({screen, 0}) : glm::vec3(screen, 0);
  // Every screen point shares this direction, as rays of an orthographic view are parallel.
  const glm::vec3 direction = camera ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
  const glm::vec3 normal = element.Forward();
  const float facing = glm::dot(normal, direction);
  if (std::abs(facing) < 1e-6f) return false;
  // May be negative: a plane behind the origin is hit too.
  const float distance = glm::dot(element.Position() - origin, normal) / facing;
  world = origin + direction * distance;
  return true;
}

bool Canvas::ScreenToLocal(glm::vec2 screen, const RectTransform& element, glm::vec2& local) const {
  glm::vec3 world;
  if (!ScreenToPlane(screen, element, world)) return false;
  local = glm::vec2(element.InverseTransformPoint(world));
  // Infinite or NaN coordinates count as a miss, though `local` has already been written.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool Canvas::RectContainsScreenPoint(const RectTransform& element, glm::vec2 screen) {
  const Canvas* canvas = Of(element.Object());
  glm::vec2 local;
  if (!canvas || !canvas->ScreenToLocal(screen, element, local)) return false;
  const Engine::Rect rect = element.LocalRect();
  return local.x >= rect.x && local.y >= rect.y && local.x <= rect.x + rect.width &&
         local.y <= rect.y + rect.height;
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
  // Keeps zero sizes out of the division and the logarithms.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  const glm::vec2 ratio = screen / referenceResolution;
  switch (screenMatchMode) {
    case MatchMode::Expand:
      return std::min(ratio.x, ratio.y);
    case MatchMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case MatchMode::MatchWidthOrHeight:
      break;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(ratio.x), logHeight = std::log2(ratio.y);
  // Blending exponents makes opposite ratios cancel out: ratios 4 and 1 at match 0.5 give 2^1 = 2,
  // where a plain average would give 2.5.
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

namespace {

// Visits enabled groups from the object upwards. An ignoreParentGroups flag ends the walk only
// after all groups on the same object are combined; a disabled group neither contributes nor stops
// it.
template <typename Combine>
void WalkGroups(const GameObject& object, Combine combine) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      combine(*group);
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

// Alpha 0.5 inside a parent of 0.8 gives 0.4, or 0.5 if the inner group ignores its parents;
// without groups it is 1.
float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  WalkGroups(object,
             [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace Engine
