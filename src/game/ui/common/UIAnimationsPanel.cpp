/*
 * Flies the placed coin and gem icons to their targets and reports each arrival to the animations
 * manager. Initialize hides the icons, binds their end events and registers the panel;
 * PlayAnimation then sets the icon counts and starts a routine that gives icons their clips and
 * launches them some frames apart. A clip's end event travels from the animator through the icon's
 * event component to the panel, which hides the icon and advances the manager's counter.
 * Deinitialize undoes the binding and the registration.
 */
#include "game/ui/common/UIAnimationsPanel.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/AnimationsConfig.h"
#include "game/config/Configuration.h"
#include "game/modules/Modules.h"
#include "game/ui/IUIModule.h"
#include "game/ui/city/UICityHUD.h"

namespace Simmerak::UI {

namespace {

UIAnimationsManager* AnimationsManager() {
  IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

const Data::IAnimationsConfig* AnimationsConfig() {
  Data::Configuration* config = Data::Configuration::Current();
  return config ? config->Animations() : nullptr;
}

void DeactivateAll(const std::vector<RewardIconAnim>& icons) {
  for (const RewardIconAnim& icon : icons)
    if (::Engine::GameObject* object = icon.SceneObject()) object->SetActive(false);
}

/// A flat-tangent curve through `values` at `times`.
::Engine::AnimationCurve Through(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<::Engine::Keyframe> frames;
  // Zero tangents level the curve at each key and keep it flat between two keys of equal value,
  // which gives the coin its rest.
  for (auto [time, value] : keys) frames.push_back({time, value, 0, 0});
  return ::Engine::AnimationCurve(std::move(frames));
}

/// The icon's flight clip with the given anchored x and y curves and the end event at its end.
void SetFlight(::Engine::Animator& animator, ::Engine::AnimationCurve x,
               ::Engine::AnimationCurve y) {
  ::Engine::AnimationClip clip;
  clip.name = UIAnimationsPanel::FlightClip;
  clip.length = UIAnimationsPanel::FlightSeconds;
  clip.curves = {{"", "anchoredPosition.x", std::move(x)},
                 {"", "anchoredPosition.y", std::move(y)}};
  // The name must be the one UIRewardAnimationEvent compares against, or the arrival goes
  // unreported and the counter does not step.
  clip.events = {{UIAnimationsPanel::FlightSeconds, UIRewardAnimationEvent::EventName, "", 0}};
  animator.AddClip(std::move(clip));
}

void Launch(const RewardIconAnim& icon) {
  ::Engine::GameObject* object = icon.SceneObject();
  if (!object) return;
  // Activated before playing, because the icon's event component listens to the animator only
  // while enabled.
  object->SetActive(true);
  if (::Engine::Animator* animator = icon.Animation())
    animator->Play(UIAnimationsPanel::FlightClip);
}

}  // namespace

::Engine::GameObject* RewardIconAnim::SceneObject() const {
  if (transform) return &transform->Object();
  return animation ? &animation->Object() : nullptr;
}

void UIRewardAnimationEvent::OnEnable() {
  // Drops any earlier connection, so that enabling again does not report one flight twice.
  listening.Restart();
  if (auto* animator = Object().GetComponent<::Engine::Animator>())
    animator->EventFired.Connect(
        [this](const ::Engine::ClipEvent& event) {
          if (event.name == EventName) InvokeOnAnimationEnd();
        },
        listening);
}

void UIRewardAnimationEvent::OnDisable() { listening.Restart(); }

void UIAnimationsPanel::Initialize() {
  UIBaseHUDPanel::Initialize();
  DeactivateAll(coins);
  DeactivateAll(gems);
  // Each icon's end of flight reports that icon by its place in its list.
  endEvents.Restart();
  auto bind = [this](const std::vector<RewardIconAnim>& icons, bool coin) {
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
      ::Engine::GameObject* object = icons[static_cast<std::size_t>(i)].SceneObject();
      auto* event = object ? object->GetComponent<UIRewardAnimationEvent>() : nullptr;
      // An icon without the event component is left unbound, so its flight would not count as a
      // step.
      if (!event) continue;
      event->OnAnimationEnd.Connect(
          [this, coin, i] { coin ? OnCoinAnimationEnd(i) : OnGemAnimationEnd(i); }, endEvents);
    }
  };
  bind(coins, true);
  bind(gems, false);
  if (UIAnimationsManager* manager = AnimationsManager()) manager->SetPanel(this);
}

void UIAnimationsPanel::Deinitialize() {
  UIBaseHUDPanel::Deinitialize();
  endEvents.Restart();
  // The manager keeps a plain pointer to this panel, so it is taken back here.
  if (UIAnimationsManager* manager = AnimationsManager()) manager->SetPanel(nullptr);
}

void UIAnimationsPanel::OnDisable() {
  UIBaseHUDPanel::OnDisable();
  if (UIAnimationsManager* manager = AnimationsManager()) manager->SetAnimationPanelActive(false);
}

void UIAnimationsPanel::PlayAnimation(int cashAmount, int gemsAmount, bool currentCityCoins,
                                      int forceAnimationLevel) {
  currentCityAnimation = currentCityCoins;
  // A routine still launching icons from the previous play would mix them into this one.
  StopRoutine(iconRoutine);
  DeactivateAll(coins);
  DeactivateAll(gems);
  const Data::IAnimationsConfig* config = AnimationsConfig();
  ActiveGemsRewardsCount = 0;
  ActiveCoinsRewardsCount = 0;
  if (gemsAmount >= 1 && config) {
    const Data::TopBarAnimData data = config->GetTopBarGemsAnimData(gemsAmount);
    // Clamped as in the manager's step count, so that the last arrival is also the last step.
    ActiveGemsRewardsCount =
        UIAnimationsManager::ClampIconCount(data.activeRewardsCount, PlacedGemIcons());
    DelayBetweenIconsAppear = static_cast<float>(data.delayBetweenIconsAppear);
  }
  if (cashAmount >= 1 && config) {
    const Data::TopBarAnimData data =
        config->GetTopBarCoinsAnimData(forceAnimationLevel > 0 ? forceAnimationLevel : cashAmount);
    ActiveCoinsRewardsCount =
        UIAnimationsManager::ClampIconCount(data.activeRewardsCount, PlacedCoinIcons());
    DelayBetweenIconsAppear = static_cast<float>(data.delayBetweenIconsAppear);
  }
  iconRoutine = StartRoutine(IconRoutine());
}

glm::vec3 UIAnimationsPanel::Offset(const ::Engine::RectTransform* target) const {
  // A missing target or center gives a zero offset, which ends the flight where it began.
  if (!target || !centerTransform) return glm::vec3(0);
  const ::Engine::Transform& center = centerTransform->Object().Transform();
  // The target's position is brought into the center's local space, and the center's own local
  // position is then taken off. Depth is dropped because the clips move x and y only.
  glm::vec3 offset = center.InverseTransformPoint(target->Object().Transform().Position()) -
                     center.LocalPosition();
  offset.z = 0;
  return offset;
}

void UIAnimationsPanel::MeasureTargets() {
  // A coin offset longer than about 0.00001 counts as measured and is kept for later plays. If the
  // HUD window is not there yet, the offsets stay zero and the next play tries again.
  if (glm::dot(diffToCoin, diffToCoin) >= 1e-10f) return;
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* hud = ui ? ui->GetWindow<UICityHUD>() : nullptr;
  if (!hud) return;
  diffToCoin = Offset(hud->coinAnimationTargetTransform.Get());
  diffToCity = Offset(hud->changeCityAnimationTargetTransform.Get());
}

Base::Routine UIAnimationsPanel::IconRoutine() {
  MeasureTargets();
  const glm::vec3 target = currentCityAnimation ? diffToCoin : diffToCity;
  const float end = FlightSeconds;
  // Icons launch from the highest index down to 0. The count is read once, when the loop starts,
  // so arrivals that lower it meanwhile do not cut the launches short.
  for (int i = ActiveCoinsRewardsCount - 1; i >= 0; --i) {
    const RewardIconAnim& icon = coins[static_cast<std::size_t>(i)];
    ::Engine::GameObject* object = icon.SceneObject();
    glm::vec2 middle(0);
    if (auto* values = object ? object->GetComponent<UIRewardAnimationValues>() : nullptr)
      middle = values->middlePoint;
    // Rebuilt on each play because the target depends on the city. With a middle x of 100 and a
    // target x of 400, the coin reaches 100 at 0.25 s, rests there until 0.66 s and lands on 400
    // at 0.9 s.
    if (::Engine::Animator* animator = icon.Animation())
      SetFlight(*animator, Through({{0, 0}, {0.25f, middle.x}, {0.66f, middle.x}, {end, target.x}}),
                Through({{0, 0}, {0.25f, middle.y}, {0.66f, middle.y}, {end, target.y}}));
    Launch(icon);
    // A delay of 3 waits three frames, 2.5 also waits three, and 0 launches the next icon in the
    // same frame.
    for (int k = 0; k < DelayBetweenIconsAppear; ++k) co_await Base::NextFrame{};
  }
  const glm::vec3 gemTarget = Offset(gemsTarget.Get());
  for (int i = ActiveGemsRewardsCount - 1; i >= 0; --i) {
    const RewardIconAnim& icon = gems[static_cast<std::size_t>(i)];
    // The gem target does not vary by city, so the clip is built once per animator and reused; a
    // target moved later does not change it.
    if (::Engine::Animator* animator = icon.Animation(); animator && !animator->HasClip(FlightClip))
      SetFlight(*animator, Through({{0, 0}, {end, gemTarget.x}}),
                Through({{0, 0}, {end, gemTarget.y}}));
    Launch(icon);
    for (int k = 0; k < DelayBetweenIconsAppear; ++k) co_await Base::NextFrame{};
  }
}

void UIAnimationsPanel::OnCoinAnimationEnd(int index) {
  if (index >= 0 && index < PlacedCoinIcons())
    if (::Engine::GameObject* object = coins[static_cast<std::size_t>(index)].SceneObject())
      object->SetActive(false);
  ActiveCoinsRewardsCount = std::max(0, ActiveCoinsRewardsCount - 1);
  // Reported whatever the index was, so the manager's step advances even if no icon was hidden.
  if (UIAnimationsManager* manager = AnimationsManager()) manager->InvokeCoinsAnimationFinished();
}

void UIAnimationsPanel::OnGemAnimationEnd(int index) {
  if (index >= 0 && index < PlacedGemIcons())
    if (::Engine::GameObject* object = gems[static_cast<std::size_t>(index)].SceneObject())
      object->SetActive(false);
  // Held at 0, so an end event arriving after PlayAnimation has reset the count cannot make it
  // negative.
  ActiveGemsRewardsCount = std::max(0, ActiveGemsRewardsCount - 1);
  if (UIAnimationsManager* manager = AnimationsManager()) manager->InvokeGemsAnimationFinished();
}

}  // namespace Simmerak::UI
