#include "game/ui/RegisterTypes.h"

#include <memory>
#include <type_traits>

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/UITypes.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"
#include "game/ui/level/UIBuyBoostPanel.h"
#include "game/ui/level/UIOutOfLives.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"

namespace Simmerak::UI {

namespace {

template <typename T>
std::shared_ptr<T> AttachTo(::Engine::GameObject* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

/// A component is made on the object a scene file names; the object owns it.
template <typename T, typename B>
Base::TypeBuilder<T> Component(Base::Registry& registry, std::string_view name) {
  Base::TypeBuilder<T> type(registry);
  type.Named(name).template Inherits<B>().NoFactory();
  if constexpr (!std::is_abstract_v<T>)
    type.template Factory<::Engine::GameObject*>(&AttachTo<T>);
  else
    type.Abstract();
  return type;
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  // The windows build on the framework's window kinds, which a bare registry lacks.
  Tarvello::UI::RegisterSceneComponents(registry);
  Component<UIPanelChild, ::Engine::Component>(registry, "Simmerak.UI.UIPanelChild");
  Component<UIBaseStandardPanel, Tarvello::UI::StandardWindow>(registry,
                                                               "Simmerak.UI.UIBaseStandardPanel")
      .Field("hideUnderlyingHUDPanels", &UIBaseStandardPanel::hideUnderlyingHUDPanels)
      .Field("audioOnEnabled", &UIBaseStandardPanel::audioOnEnabled)
      .Field("audioOnWillHide", &UIBaseStandardPanel::audioOnWillHide);
  Component<UIBaseModalPanel, Tarvello::UI::ModalWindow>(registry, "Simmerak.UI.UIBaseModalPanel")
      .Field("audioOnEnabled", &UIBaseModalPanel::audioOnEnabled)
      .Field("audioOnWillHide", &UIBaseModalPanel::audioOnWillHide);
  Component<UIBaseHUDPanel, Tarvello::UI::HudWindow>(registry, "Simmerak.UI.UIBaseHUDPanel");

  Base::TypeBuilder<BoostUI>(registry)
      .Named("Simmerak.UI.BoostUI")
      .Struct()
      .Field("sceneObject", &BoostUI::sceneObject)
      .Field("countLabel", &BoostUI::countLabel)
      .Field("boosterId", &BoostUI::boosterId);
  Component<UIBuyBoostPanel, UIBaseModalPanel>(registry, "Simmerak.UI.UIBuyBoostPanel")
      .Field("boostUI", &UIBuyBoostPanel::boostUI)
      .Field("windowTitle", &UIBuyBoostPanel::windowTitle)
      .Field("preFailedQuestion", &UIBuyBoostPanel::preFailedQuestion)
      .Field("useButton", &UIBuyBoostPanel::useButton)
      .Field("buyButton", &UIBuyBoostPanel::buyButton)
      .Field("buyButtonText", &UIBuyBoostPanel::buyButtonText)
      .Method("UseButtonClicked", &UIBuyBoostPanel::UseButtonClicked)
      .Method("BuyButtonClicked", &UIBuyBoostPanel::BuyButtonClicked)
      .Method("ExitButtonClicked", &UIBuyBoostPanel::ExitButtonClicked);
  Component<UIOutOfLives, UIBaseModalPanel>(registry, "Simmerak.UI.UIOutOfLives")
      .Field("restoreCount", &UIOutOfLives::restoreCount)
      .Field("adsButton", &UIOutOfLives::adsButton)
      .Field("refillButton", &UIOutOfLives::refillButton)
      .Field("closeButton", &UIOutOfLives::closeButton)
      .Method("RestoreLifeWithGems", &UIOutOfLives::RestoreLifeWithGems)
      .Method("RestoreLifeWithAds", &UIOutOfLives::RestoreLifeWithAds)
      .Method("ExitButtonClicked", &UIOutOfLives::ExitButtonClicked);
  Component<UIRestaurantGameComboControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameComboControl")
      .Field("comboLevelBars", &UIRestaurantGameComboControl::comboLevelBars);
  Component<UIRestaurantGameSpecialCustomerBonusControl, ::Engine::Component>(
      registry, "Simmerak.UI.UIRestaurantGameSpecialCustomerBonusControl")
      .Field("bonuses", &UIRestaurantGameSpecialCustomerBonusControl::bonuses);
}

}  // namespace Simmerak::UI
