/*
 * Connects the game's modules to its windows: it opens the shop popup when the store reports
 * missing gems, keeps the text culture in step with the active language and picks which restaurant
 * or city window to show. Initialize binds its signal connections to one lifetime, which
 * Deinitialize restarts to drop them. Windows are looked up through the UI service at each call,
 * and a missing service, module or window leads to a fallback or a quiet return.
 */
#include "game/ui/common/UIModule.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/Language.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Restaurants.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"
#include "game/ui/city/UICitySelectionPanel.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"
#include "game/ui/shop/UIAdditionalShopPanel.h"

namespace Simmerak::UI {

namespace {

Data::Configuration* Configuration() {
  auto* data = Modules::Modules::Data();
  return data ? data->Configuration() : nullptr;
}

// Returns false when the UI service or the panel is missing, so both callers can fall back to city
// selection.
bool PresentRestaurant(const std::shared_ptr<Data::RestaurantData>& restaurant) {
  auto* ui = Tarvello::Core::UI();
  auto* panel = ui ? ui->GetWindow<UIRestaurantPresentationPanel>() : nullptr;
  if (!panel) return false;
  panel->PresentForRestaurant(restaurant);
  // The qualified name calls UIElement's own Show, without virtual dispatch and past any Show the
  // panel itself declares.
  panel->Tarvello::UI::UIElement::Show();
  return true;
}

UICitySelectionPanel* CitySelection() {
  auto* ui = Tarvello::Core::UI();
  return ui ? ui->GetWindow<UICitySelectionPanel>() : nullptr;
}

}  // namespace

UIModule::UIModule() = default;
UIModule::~UIModule() = default;

void UIModule::Describe(Base::TypeBuilder<UIModule> type) {
  type.Named("Simmerak.UI.UIModule").Implements<IUIModule>().Implements<Modules::IAsyncInit>();
}

void UIModule::Initialize(Callback callback) {
  initialized = true;
  // The callback runs before the manager and the subscriptions exist, so during a first
  // initialization AnimationsManager() still gives null inside it.
  if (callback) callback(true);
  animationsManager = std::make_unique<UIAnimationsManager>();
  // Dropping earlier connections first keeps a repeated Initialize from handling one signal twice.
  subscriptions.Restart();
  if (auto* store = Modules::Modules::Store())
    store->NotEnoughGems.Connect(
        [this](int gemsMissing, std::function<void()> hidden) {
          ShowNotEnoughGemsPopup(gemsMissing, std::move(hidden));
        },
        subscriptions);
  if (auto* localization = Tarvello::Core::Localization()) {
    localization->LanguageChanged.Connect(this, &UIModule::OnLanguageChanged, subscriptions);
    // The signal only tells of later changes, so the language already active is applied by hand.
    OnLanguageChanged(localization->ActiveLanguage());
  }
}

void UIModule::Deinitialize() {
  subscriptions.Restart();
  initialized = false;
}

void UIModule::OnLanguageChanged(const Tarvello::Localization::ILanguage* language) {
  culture.ApplyLanguage(language ? language->Name() : std::string());
}

void UIModule::ShowNotEnoughGemsPopup(int gemsMissing, std::function<void()> hiddenCallback) {
  auto* ui = Tarvello::Core::UI();
  auto* shop = ui ? ui->GetWindow<UIAdditionalShopPanel>() : nullptr;
  if (!shop) return;
  // One shot: the handler drops itself, so a later hide of the shop calls nothing.
  auto once = std::make_shared<Base::Lifetime>();
  shop->Hidden.Connect(
      [once, hidden = std::move(hiddenCallback)]() mutable {
        // Moved to the stack first, because the restart drops this handler and its captures with
        // it.
        auto callback = std::move(hidden);
        once->Restart();
        if (callback) callback();
      },
      *once);
  // Shown only after the handler is connected, so even an immediate hide reaches the callback.
  shop->Show(gemsMissing);
}

void UIModule::ShowLatestRestaurantOrCitySelect() {
  auto* configuration = Configuration();
  if (!configuration) return;
  std::shared_ptr<Data::RestaurantData> restaurant;
  // The second half of the test opens the panel; city selection follows when no restaurant is
  // found or its panel is missing.
  if (configuration->Restaurants()->TryGetLatestUnlockedRestaurantData(restaurant) &&
      PresentRestaurant(restaurant))
    return;
  if (auto* selection = CitySelection())
    selection->ShowOnCity(configuration->Cities()->GetLastUnlockedCityId());
}

void UIModule::ShowLatestRestaurantInCurrentCity() {
  auto* configuration = Configuration();
  if (!configuration) return;
  std::shared_ptr<Data::RestaurantData> restaurant;
  auto* gameplay = Modules::Modules::Gameplay();
  // The current city counts only in the second lookup, which runs when the first finds nothing and
  // the gameplay module is there.
  bool found = configuration->Restaurants()->TryGetLatestUnlockedRestaurantData(restaurant) ||
               (gameplay && configuration->Restaurants()->TryGetFirstUnfinishedLevelRestaurantData(
                                restaurant, gameplay->CurrentCityId()));
  if (found && PresentRestaurant(restaurant)) return;
  if (auto* selection = CitySelection()) selection->Tarvello::UI::UIElement::Show();
}

}  // namespace Simmerak::UI
