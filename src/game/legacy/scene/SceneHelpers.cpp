/*
 * Scene components that keep objects across loads, position a scrollable map and hold a scene's
 * music. ContentPositionHelper searches the object tree below itself and moves its own rect
 * transform, measuring offsets against the canvas found in Awake. CurrentBackgroundMusic hands a
 * static Instance from one scene's music to the next: Awake silences the former holder, then Start
 * plays the new sound.
 */
#include "game/legacy/scene/SceneHelpers.h"

#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/IAudioService.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/kitchen/SceneWalk.h"
#include "game/legacy/kitchen/UpgradeObject.h"

namespace Simmerak::Legacy {

namespace {

constexpr float CameraBackOff = 2500;

// Gives null when the object has a plain transform, so callers test the result before moving
// anything.
Engine::RectTransform* RectOf(Engine::GameObject& object) {
  return dynamic_cast<Engine::RectTransform*>(&object.Transform());
}

}  // namespace

void Background_AR_20_9::Awake() { Manager().KeepAcrossLoads(Object()); }

void DoNotUnload::Awake() { Manager().KeepAcrossLoads(Object()); }

// The search begins at the object itself, so its own canvas wins over one on an ancestor. Null
// means that no object up to the root has one.
Engine::Canvas* ContentPositionHelper::FindMyCanvas(Engine::GameObject& object) {
  for (Engine::GameObject* at = &object; at; at = at->Parent())
    if (auto* found = at->GetComponent<Engine::Canvas>()) return found;
  return nullptr;
}

// Depth-first search in child order, with `go` itself tested first. A match deep under the first
// child is therefore returned before a match that is the second child.
Engine::GameObject* ContentPositionHelper::FindSceneObjectRecursive(const std::string& objectName,
                                                                    Engine::GameObject& go) {
  if (go.Name() == objectName) return &go;
  for (Engine::GameObject* child : LiveChildren(go)) {
    if (child->Name() == objectName) return child;
    if (Engine::GameObject* found = FindSceneObjectRecursive(objectName, *child)) return found;
  }
  return nullptr;
}

UpgradeObject* ContentPositionHelper::FindUpgradeObjectRecursive(const std::string& id, int level,
                                                                 Engine::GameObject& go) {
  auto matches = [&](Engine::GameObject& object) -> UpgradeObject* {
    // One object may carry several items, so each is compared, and both id and level must match.
    for (UpgradeObject* item : object.GetComponents<UpgradeObject>())
      if (item->id == id && item->level == level) return item;
    return nullptr;
  };
  if (UpgradeObject* own = matches(go)) return own;
  for (Engine::GameObject* child : LiveChildren(go)) {
    if (UpgradeObject* found = matches(*child)) return found;
    if (UpgradeObject* found = FindUpgradeObjectRecursive(id, level, *child)) return found;
  }
  return nullptr;
}

// The canvas must be looked up before CenterOn, which takes its size from it.
void ContentPositionHelper::Awake() {
  Instance = this;
  canvas = FindMyCanvas(Object());
  CenterOn("Restaurant101", 0.5f, 0.5f);
  currentZoomLevel = 1;
}

void ContentPositionHelper::CenterOn(const std::string& objectName, float centeringPointX,
                                     float centeringPointY) {
  Engine::GameObject* found = FindSceneObjectRecursive(objectName, Object());
  Engine::RectTransform* content = RectOf(Object());
  Engine::RectTransform* target = found ? RectOf(*found) : nullptr;
  // An unknown name, or a plain transform on either side, leaves the content where it was.
  if (!content || !target) return;
  Engine::RectTransform* area = canvas ? RectOf(canvas->Object()) : nullptr;
  const Engine::Rect rect = area ? area->LocalRect() : Engine::Rect{};
  const glm::vec2 p = target->AnchoredPosition();
  // The centering point is a fraction of the canvas size, and 0.5 adds no shift. With a width of
  // 1000 and a point of 0.25, the x shift is -(500 - 250) = -250.
  content->SetAnchoredPosition({p.x - (0.5f * rect.width - centeringPointX * rect.width),
                                p.y - (0.5f * rect.height - centeringPointY * rect.height)});
}

void ContentPositionHelper::CenterOnById(const std::string& id, int level, float centeringPointX,
                                         float centeringPointY) {
  UpgradeObject* found = FindUpgradeObjectRecursive(id, level, Object());
  Engine::RectTransform* content = RectOf(Object());
  // The content is aligned to the item's parent, not to the item, so an item without a parent
  // moves nothing.
  Engine::GameObject* parent = found ? found->Object().Parent() : nullptr;
  Engine::RectTransform* target = parent ? RectOf(*parent) : nullptr;
  if (!content || !target) return;
  Engine::RectTransform* area = canvas ? RectOf(canvas->Object()) : nullptr;
  const Engine::Rect rect = area ? area->LocalRect() : Engine::Rect{};
  const glm::vec2 p = target->AnchoredPosition();
  const float s = content->LocalScale().x;
  // The target's position is multiplied by the content's scale, so a zoom should be set before
  // this call. With scale 2, target x 100, width 800 and point 0.25, x becomes -200 - (400 - 200)
  // = -400.
  content->SetAnchoredPosition({-s * p.x - (0.5f * rect.width - centeringPointX * rect.width),
                                -s * p.y - (0.5f * rect.height - centeringPointY * rect.height)});
}

void ContentPositionHelper::SetZoom(float zoom) {
  currentZoomLevel = zoom;
  GetTransform().SetLocalScale({zoom, zoom, zoom});
}

// The content returns to the origin first, so the position of an object inside it is read after
// that move. A target at z 0 puts the camera at z -2500.
void ContentPositionHelper::NewCenterOn(Engine::GameObject& o) {
  GetTransform().SetPosition({0, 0, 0});
  if (Engine::Camera* camera = Engine::Camera::Main(Manager()))
    camera->GetTransform().SetPosition(o.Transform().Position() - glm::vec3(0, 0, CameraBackOff));
}

void CurrentBackgroundMusic::Awake() {
  // The former holder must be stopped before Instance is overwritten, as this handle is the way to
  // reach it. Its source is null if its Start has not run yet.
  if (Instance && Instance.Get() != this && Instance->audioSource) Instance->audioSource->Stop();
  Instance = this;
}

void CurrentBackgroundMusic::Start() { audioSource = PlaySound(backgroundMusic); }

// Replays only a sound that Start once obtained, but takes over Instance in either case.
void CurrentBackgroundMusic::Resume() {
  if (audioSource && !audioSource->IsPlaying()) audioSource = PlaySound(backgroundMusic);
  Instance = this;
}

// The source is stopped but the pointer is kept, since Resume needs it to start the music again.
void CurrentBackgroundMusic::OnDisable() {
  if (audioSource) audioSource->Stop();
}

}  // namespace Simmerak::Legacy
