#include "game/ui/common/UIAnimationsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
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

void DeactivateAll(const std::vector<Base::Handle<::Engine::GameObject>>& icons) {
  for (const auto& icon : icons)
    if (icon) icon->SetActive(false);
}

}  // namespace

void UIAnimationsPanel::Initialize() {
  UIBaseHUDPanel::Initialize();
  DeactivateAll(coins);
  DeactivateAll(gems);
  if (UIAnimationsManager* manager = AnimationsManager()) manager->SetPanel(this);
}

void UIAnimationsPanel::Deinitialize() {
  UIBaseHUDPanel::Deinitialize();
  if (UIAnimationsManager* manager = AnimationsManager()) manager->SetPanel(nullptr);
}

void UIAnimationsPanel::OnDisable() {
  UIBaseHUDPanel::OnDisable();
  if (UIAnimationsManager* manager = AnimationsManager()) manager->SetAnimationPanelActive(false);
}

void UIAnimationsPanel::PlayAnimation(int cashAmount, int gemsAmount, bool currentCityCoins,
                                      int forceAnimationLevel) {
  StopRoutine(flying);
  for (auto& flight : flights) StopRoutine(flight);
  flights.clear();
  DeactivateAll(coins);
  DeactivateAll(gems);
  const Data::IAnimationsConfig* config = AnimationsConfig();
  ActiveGemsRewardsCount = 0;
  ActiveCoinsRewardsCount = 0;
  if (gemsAmount >= 1 && config) {
    const Data::TopBarAnimData data = config->GetTopBarGemsAnimData(gemsAmount);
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
  flying = StartRoutine(Fly(currentCityCoins));
}

glm::vec3 UIAnimationsPanel::Target(bool coin, bool currentCityCoins) const {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* hud = ui ? ui->GetWindow<UICityHUD>() : nullptr;
  ::Engine::RectTransform* target = nullptr;
  if (hud && coin)
    target = currentCityCoins ? hud->coinAnimationTargetTransform.Get()
                              : hud->changeCityAnimationTargetTransform.Get();
  if (!coin) target = gemsTarget.Get();
  if (target) return target->Object().Transform().Position();
  return centerTransform ? centerTransform->Object().Transform().Position() : glm::vec3(0);
}

Base::Routine UIAnimationsPanel::Fly(bool currentCityCoins) {
  const glm::vec3 from =
      centerTransform ? centerTransform->Object().Transform().Position() : glm::vec3(0);
  const int coinCount = ActiveCoinsRewardsCount;
  const int gemCount = ActiveGemsRewardsCount;
  for (int i = coinCount - 1; i >= 0; --i) {
    flights.push_back(
        StartRoutine(FlyIcon(coins[i].Get(), from, Target(true, currentCityCoins), true, i)));
    for (int k = 0; k < DelayBetweenIconsAppear; ++k) co_await Base::NextFrame{};
  }
  for (int i = gemCount - 1; i >= 0; --i) {
    flights.push_back(StartRoutine(FlyIcon(gems[i].Get(), from, Target(false, true), false, i)));
    for (int k = 0; k < DelayBetweenIconsAppear; ++k) co_await Base::NextFrame{};
  }
}

Base::Routine UIAnimationsPanel::FlyIcon(::Engine::GameObject* icon, glm::vec3 from, glm::vec3 to,
                                         bool coin, int index) {
  if (!icon) co_return;
  icon->SetActive(true);
  // A gentle arc: the icon rises a little over the straight line on its way.
  const glm::vec3 lift(0, std::abs(to.y - from.y) * 0.25f + 60, 0);
  float elapsed = 0;
  while (elapsed < FlightSeconds) {
    const float t = std::clamp(elapsed / FlightSeconds, 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);
    icon->Transform().SetPosition(from + (to - from) * eased + lift * (4 * t * (1 - t)));
    co_await Base::NextFrame{};
    elapsed += Manager().Time().unscaledDeltaTime;
  }
  icon->Transform().SetPosition(to);
  if (coin)
    OnCoinAnimationEnd(index);
  else
    OnGemAnimationEnd(index);
}

void UIAnimationsPanel::OnCoinAnimationEnd(int index) {
  if (index >= 0 && index < PlacedCoinIcons() && coins[index]) coins[index]->SetActive(false);
  ActiveCoinsRewardsCount = std::max(0, ActiveCoinsRewardsCount - 1);
  if (UIAnimationsManager* manager = AnimationsManager()) manager->InvokeCoinsAnimationFinished();
}

void UIAnimationsPanel::OnGemAnimationEnd(int index) {
  if (index >= 0 && index < PlacedGemIcons() && gems[index]) gems[index]->SetActive(false);
  ActiveGemsRewardsCount = std::max(0, ActiveGemsRewardsCount - 1);
  if (UIAnimationsManager* manager = AnimationsManager()) manager->InvokeGemsAnimationFinished();
}

}  // namespace Simmerak::UI
