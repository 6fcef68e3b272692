#pragma once

#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Tutorial {

/// Leads through the café's upgrade screen: open the upgrades, buy the cooker and the plates,
/// close the upgrades, look at the level list and press play. It follows the windows by their
/// shown events and the clicks of their buttons. The tutorial is saved as completed at the
/// look at the level list; the overlay stays until play is pressed, or the level window closes.
class UpgradeTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<UpgradeTutorial> type);

  static constexpr const char* Restaurant = "sf.r1_pancakes_cafe";
  static constexpr const char* UpgradesWindowKey = "sf.r1_pancake_cafe_upgrades";
  static constexpr int ShownLevelIndex = 3;

  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
  void OnCityLeft() override;

  void OnRestaurantVisible();
  void OnUpgradeButtonClicked();
  void OnUpgradeShopShown();
  void OnUpgradeItemClicked();
  void OnUpgradePopupShown();
  void OnUpgradeBuyClicked();
  void OnUpgradesClose();
  void OnLevelPresentationPopupShown();
  void OnPlayClicked();
  /// The level window closed before play was pressed: the overlay that still pointed into it goes.
  void OnLevelWindowHidden();

 private:
  void SelectEntry(const char* name);
  /// Listens to one button and one window at a time; these drop the previous one.
  Base::Lifetime buttonHolder;
  Base::Lifetime shownHolder;
  Base::Lifetime currentUpgradeItemHolder;
};

}  // namespace Simmerak::Tutorial
