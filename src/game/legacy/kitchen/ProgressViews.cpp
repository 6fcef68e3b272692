/*
 * Turns progress into pictures: a round countdown that can change to a warning look, a bar with a
 * like icon, and the sets of sprites and particles a device switches between. The countdown and
 * the bar are handed a share and set image fills from it. The sets can be extended in Awake with
 * copies from another device, and ShowGfx hides them all before it turns one on.
 */
#include "game/legacy/kitchen/ProgressViews.h"

#include <cmath>
#include <string>

#include "engine/animation/ParticleEmitter.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/config/LevelData.h"
#include "game/legacy/kitchen/UpgradeObject.h"
#include "game/legacy/level/LevelProgress.h"

namespace Simmerak::Legacy {

namespace {

void Show(const Base::Handle<Engine::Image>& image, bool shown) {
  if (image) image->Object().SetActive(shown);
}

/// A world-scale component of 0 counts as 1, so a flattened parent divides by nothing.
float Safe(float value) { return value == 0 ? 1.0f : value; }

}  // namespace

void RoundTimer::SetProgress(float value) {
  if (fillBar) fillBar->SetFillAmount(1 - value);
  if (!secondFillBar) return;
  secondFillBar->SetFillAmount(1 - value);
  // Both comparisons are strict, so a value exactly at the switch point changes nothing, and
  // `switched` limits the toggling to once per crossing. With a switch point of 0.3, 0.29 brings
  // in the second pair and 0.31 brings back the first.
  if (value < switchPoint && !switched) {
    switched = true;
    Show(background, false);
    Show(fillBar, false);
    Show(secondBackground, true);
    Show(secondFillBar, true);
  } else if (value > switchPoint && switched) {
    switched = false;
    Show(background, true);
    Show(fillBar, true);
    Show(secondBackground, false);
    Show(secondFillBar, false);
  }
}

void RoundTimer::Update() {
  const float size = scale == 0 ? 1.0f : scale;
  Engine::Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalScale();
  const glm::vec3 world = transform.LossyScale();
  // Local over world scale is the inverse of what the parents add. With size 0.01, local 0.02 and
  // world 0.04 the parents double everything, so the new local scale is 0.005, which comes out as
  // 0.01 in the world.
  glm::vec3 wanted(size * local.x / Safe(world.x), size * local.y / Safe(world.y),
                   size * local.z / Safe(world.z));
  // Swings between 0.9 and 1.1 times the normal size. The size is computed afresh in each update,
  // so the pulse does not build up.
  if (switched) wanted *= 1 + 0.1f * std::sin(5 * static_cast<float>(Manager().Time().time));
  transform.SetLocalScale(wanted);
}

void ProgressBar::SetProgress(float value) {
  if (fill) {
    fill->SetFillAmount(value);
    fill->color = color.Evaluate(value);
  }
  if (!likeIcon) return;
  auto level = LevelProgress::CurrentLevel();
  likeIcon->SetActive(level && level->LikesToWin() > 0 && value >= 0.5f);
}

void ProgressBar::RemapReferences(const Engine::CloneMap& map) {
  fill = map.Remap(fill);
  likeIcon = map.Remap(likeIcon);
}

void ProgressBar::SetupLikeIcon() {
  if (!likeIcon) return;
  auto level = LevelProgress::CurrentLevel();
  if (!level || level->LikesToWin() < 1) {
    likeIcon->SetActive(false);
    return;
  }
  const glm::vec3 bar = GetTransform().LocalScale();
  Engine::Transform& icon = likeIcon->Transform();
  glm::vec3 scale = icon.LocalScale();
  // For a bar scaled 3 by 1.5 the icon's x is halved, so an icon of scale 1 comes out 1.5 by 1.5.
  // The factor goes onto the icon's current scale, so a second call would apply it again.
  scale.x *= bar.y / Safe(bar.x);
  icon.SetLocalScale(scale);
}

void ProgressVisuals::Awake() {
  if (!copyFrom) return;
  CopyList(copyFrom->normalGfx, normalGfx);
  CopyList(copyFrom->doneGfx, doneGfx);
  CopyList(copyFrom->inProgressGfx, inProgressGfx);
  CopyList(copyFrom->burnedGfx, burnedGfx);
}

// A value outside the enum gives null, and ShowGfx then leaves everything hidden.
ProgressVisuals::Set* ProgressVisuals::ListOf(eGfx gfx) {
  switch (gfx) {
    case eGfx::Normal:
      return &normalGfx;
    case eGfx::InProgress:
      return &inProgressGfx;
    case eGfx::Done:
      return &doneGfx;
    case eGfx::Burned:
      return &burnedGfx;
  }
  return nullptr;
}

void ProgressVisuals::SetActive(Engine::GameObject* object, bool active) {
  if (!object) return;
  object->SetActive(true);
  if (auto* renderer = object->GetComponent<Engine::SpriteRenderer>()) renderer->SetEnabled(active);
  if (auto* particles = object->GetComponent<Engine::ParticleEmitter>()) {
    if (active) {
      particles->Play();
    } else {
      particles->Stop();
      object->SetActive(false);
    }
  }
}

void ProgressVisuals::HideAll() {
  for (Set* set : {&normalGfx, &inProgressGfx, &doneGfx, &burnedGfx})
    for (const auto& entry : *set) SetActive(entry.Get(), false);
}

void ProgressVisuals::ShowGfx(eGfx gfx) {
  HideAll();
  Set* set = ListOf(gfx);
  if (!set) return;
  for (const auto& entry : *set) {
    if (!entry) continue;
    auto* item = entry->GetComponent<UpgradeObject>();
    if (!item || item->level == 0) SetActive(entry.Get(), true);
  }
}

void ProgressVisuals::CopyList(const Set& source, Set& target) {
  // Looked up before the loop, because the copies made there become children of this object too.
  // They take its layer so that they sort with this device.
  auto* ownRenderer = Object().GetComponentInChildren<Engine::SpriteRenderer>(true);
  const std::string layer = ownRenderer ? ownRenderer->sortingLayerName : "";
  for (const auto& entry : source) {
    if (!entry || entry->Name().find("dontcopy") != std::string::npos) continue;
    Engine::GameObject& copy = Manager().Clone(*entry, &Object());
    copy.SetName(entry->Name());
    const Engine::Transform& from = entry->Transform();
    copy.Transform().SetLocalPosition(from.LocalPosition());
    copy.Transform().SetLocalScale(from.LocalScale());
    copy.Transform().SetLocalRotation(from.LocalRotation());
    copy.SetActive(true);
    if (entry->GetComponentInChildren<Engine::ParticleEmitter>(true))
      if (auto* particles = copy.GetComponentInChildren<Engine::ParticleEmitter>(true))
        particles->sortingLayerName = layer;
    if (entry->GetComponentInChildren<Engine::SpriteRenderer>(true))
      if (auto* renderer = copy.GetComponentInChildren<Engine::SpriteRenderer>(true))
        renderer->sortingLayerName = layer;
    target.push_back(&copy);
  }
}

}  // namespace Simmerak::Legacy
