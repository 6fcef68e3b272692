#pragma once

#include <string>

#include "game/tutorial/SpecificTutorialBase.h"

namespace Base {
class Random;
}

namespace Simmerak::Tutorial {

/// Suggests replaying an earlier level when an upgrade cannot be afforded: the overlay offers
/// a button that opens the level list of a restaurant at a level with an unfinished stage. It
/// is saved as completed from its creation on; the module clears that mark once more than a
/// day has passed since it last came.
class GrindTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<GrindTutorial> type);

  static constexpr const char* TakeMeThereKey = "UITutorialTakeMeThere";

  /// Picks a level to suggest, uniformly among the candidates; false when there is none.
  static bool GrindTutorialLevelPossible(const GrindFacts& facts, Base::Random& random,
                                         std::string& restaurantId, int& levelId);

  void SetLevelToShow(const std::string& pRestaurantId, int pLevelId);
  const std::string& RestaurantId() const { return restaurantId; }
  int LevelId() const { return levelId; }

  void OnCreated() override;
  void OnTutorialTapAnywhere() override;
  void OnGoLevelsPressed();
  void OnLevelPresentationPopupShown();

 private:
  std::string restaurantId;
  std::int32_t levelId = -1;
};

/// Leads from the city's shop button to a free booster in the shop, then to the free gems.
class BoosterTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<BoosterTutorial> type);

  static constexpr const char* BoosterEntry = "ShopBoost_BoostMoreCustomers";
  static constexpr const char* FreeButton = "ShopBoost_BoostMoreCustomers/ButtonFreeTutorial";
  static constexpr const char* GemsButton = "ButtonGems";
  static constexpr const char* GemsAdvert = "ShopGemsItemAdvertisement";
  static constexpr const char* GrantedBooster = "BoostMoreCustomers";

  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
  void OnShopClicked();
  void OnShopPanelBoostsShown();
  void OnFreeClicked();
  void OnGemsClicked();
};

/// Points once at the daily quests button.
class DailyMissionsTutorial : public SpecificTutorialBase {
 public:
  static void Describe(Base::TypeBuilder<DailyMissionsTutorial> type);
  void OnCityStart() override;
  void OnTutorialTapAnywhere() override;
};

}  // namespace Simmerak::Tutorial
