/*
 * Enters the debug panel, its HUD button, the log console and the customer-animation tools in the
 * reflection registry under string names. One function does it, passing the registry to the
 * Component and Reference helpers and, for the two states, calling registry.Add directly. Members
 * listed with Field are registered; what a class works out while running is left off. The strings
 * are written by hand beside the C++ names, so renaming a class or member leaves its string
 * unchanged.
 */
#include "game/debug/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/Dropdown.h"
#include "framework/states/State.h"
#include "framework/ui/controls/InputField.h"
#include "game/debug/DebugCustomerPresentationState.h"
#include "game/debug/UIConsole.h"
#include "game/debug/UIDebugPanel.h"
#include "game/gameplay/views/CustomerAnimation.h"

namespace Simmerak::Debug {

namespace {

using ::Engine::SceneTypes::Component;
using ::Engine::SceneTypes::Reference;

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  // The panel's number inputs are handles to InputField and its offer list is a handle to
  // Dropdown; these two reference types serve them. The last string is the target's own type name.
  Reference<Tarvello::UI::InputField>(registry, "Tarvello.UI.InputFieldReference",
                                      "Tarvello.UI.InputField");
  Reference<::Engine::Dropdown>(registry, "Engine.DropdownReference", "Engine.Dropdown");
  // UIDebugPanel::Run is handed both values on a click but uses amount only for "AddGoldAndGems";
  // the HUD looks at operation alone.
  Component<UI::UIDebugPanelAction, ::Engine::Component>(registry, "Simmerak.UI.UIDebugPanelAction")
      .Field("operation", &UI::UIDebugPanelAction::operation)
      .Field("amount", &UI::UIDebugPanelAction::amount);
  Component<UI::UIDebugPanel, UI::UIBaseModalPanel>(registry, "Simmerak.UI.UIDebugPanel")
      .Field("addGemsInput", &UI::UIDebugPanel::addGemsInput)
      .Field("addCoinsInput", &UI::UIDebugPanel::addCoinsInput)
      .Field("addLivesInput", &UI::UIDebugPanel::addLivesInput)
      .Field("setTimeOffset", &UI::UIDebugPanel::setTimeOffset)
      .Field("secToEndDay", &UI::UIDebugPanel::secToEndDay)
      .Field("completeLevelsInput", &UI::UIDebugPanel::completeLevelsInput)
      .Field("dateTimeInfo", &UI::UIDebugPanel::dateTimeInfo)
      .Field("offerDropdown", &UI::UIDebugPanel::offerDropdown)
      .Field("onlyGameplayButtons", &UI::UIDebugPanel::onlyGameplayButtons)
      .Field("instantTutorialFinish", &UI::UIDebugPanel::instantTutorialFinish)
      .Field("displayUpgradesNames", &UI::UIDebugPanel::displayUpgradesNames);
  // No fields are needed: visibility comes from the build and the configuration, and the buttons
  // are found among the children.
  Component<UI::UIDebugPanelHUD, Tarvello::UI::HudWindow>(registry, "Simmerak.UI.UIDebugPanelHUD");
  // fullMode is registered beside the handles, so its registered value picks the starting view;
  // Initialize copies it to the toggle. The routine handle and the lifetimes are runtime state and
  // stay out.
  Component<UI::UIConsole, UI::UIBaseHUDPanel>(registry, "Simmerak.UI.UIConsole")
      .Field("fullModeWindow", &UI::UIConsole::fullModeWindow)
      .Field("previewModeWindow", &UI::UIConsole::previewModeWindow)
      .Field("fullLabel", &UI::UIConsole::fullLabel)
      .Field("previewLabel", &UI::UIConsole::previewLabel)
      .Field("scrollRect", &UI::UIConsole::scrollRect)
      .Field("fullModeToggle", &UI::UIConsole::fullModeToggle)
      .Field("clearButton", &UI::UIConsole::clearButton)
      .Field("exportButton", &UI::UIConsole::exportButton)
      .Field("fullMode", &UI::UIConsole::fullMode);

  // The states configuration enters this state by name, so an entry there has to match this
  // string.
  registry.Add<DebugCustomerPresentationState>(
      [](Base::TypeBuilder<DebugCustomerPresentationState> type) {
        type.Named("Simmerak.Debug.DebugCustomerPresentationState")
            .Inherits<Tarvello::States::State>();
      });
  registry.Add<DebugState>([](Base::TypeBuilder<DebugState> type) {
    type.Named("Simmerak.Debug.DebugState").Inherits<Tarvello::States::State>();
  });
  Component<DebugCustomerPresentation, ::Engine::Component>(
      registry, "Simmerak.Debug.DebugCustomerPresentation")
      .Field("customerId", &DebugCustomerPresentation::customerId)
      .Field("customerAnimation", &DebugCustomerPresentation::customerAnimation)
      .Field("impatientButton", &DebugCustomerPresentation::impatientButton)
      .Field("walkInButton", &DebugCustomerPresentation::walkInButton)
      .Field("singleDishButton", &DebugCustomerPresentation::singleDishButton)
      .Field("servedButton", &DebugCustomerPresentation::servedButton)
      .Field("notServedButton", &DebugCustomerPresentation::notServedButton)
      .Field("caption", &DebugCustomerPresentation::caption);
  // Serves the presentation handle of CustomerAssetListPopulator, registered below.
  Reference<DebugCustomerPresentation>(registry,
                                       "Simmerak.Debug.DebugCustomerPresentationReference",
                                       "Simmerak.Debug.DebugCustomerPresentation");
  Component<CustomerAssetListPopulator, ::Engine::Component>(
      registry, "Simmerak.Debug.CustomerAssetListPopulator")
      .Field("listItem", &CustomerAssetListPopulator::listItem)
      .Field("objectsParent", &CustomerAssetListPopulator::objectsParent)
      .Field("presentation", &CustomerAssetListPopulator::presentation);
}

}  // namespace Simmerak::Debug
