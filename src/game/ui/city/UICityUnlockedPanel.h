#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine
namespace Tarvello::States {
class IState;
}

namespace Simmerak::UI {

/// The picture of one city in the city-unlocked panel.
struct CityImage {
  std::string cityId;
  Base::Handle<::Engine::GameObject> cityImageObject;
};

/// Greets the player with a newly unlocked city, once per city and save. It also runs the
/// city-entry chain: each time the city is entered it waits for the map's building upgrades to
/// finish playing, shows at most one popup (this panel first) and then lets the reward fly-ins
/// play.
class UICityUnlockedPanel : public UIBaseStandardPanel {
 public:
  /// The starting city, unlocked from the start and never greeted.
  static constexpr const char* StartingCity = "sf";
  /// A city that is never greeted and never recorded.
  static constexpr const char* NeverGreetedCity = "mb";

  std::string cityNameLocalizationKeyPrefix = "CityName";
  Base::Handle<::Engine::Label> cityNameLabel;
  std::vector<CityImage> cityImageCollection;
  Base::Handle<::Engine::Button> okButton;
  bool returnFromRestaurant = false;

  /// The first city, in configuration order, that is unlocked and not yet greeted; "" if none.
  std::string GetUnlockedCityToShow() const;
  void Setup(const std::string& cityId);
  void TryShowCityUnlockPanel();
  void PlayRestaurantRewardsAnimation();
  bool IsCityUnlocked(const std::string& cityId) const;
  bool HasCityPopupBeenShown(const std::string& cityId) const;
  /// Whether the active state changing from `previous` to `next` enters the city: the city
  /// state becoming active, but not when it comes back from beneath a sub-state that was pushed
  /// over it (a purchase's activity), which leaves the player where they were. Called in order
  /// for every change of the active state.
  bool EntersCity(const Tarvello::States::IState* previous, const Tarvello::States::IState* next);

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* next);
  static Base::Routine WaitForUpgradesThenShow(Base::Handle<UICityUnlockedPanel> panel);
  /// The rate-us popup's show rule, on coming back to the city; whether it showed.
  bool TryShowRateMePopUp();

  // The city state that a sub-state was pushed over and that it covers still; only compared.
  const Tarvello::States::IState* coveredCity = nullptr;
  Base::Lifetime subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
