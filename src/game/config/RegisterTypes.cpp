/*
 * Fills the reflection registry with the enums, records and config nodes of the game's
 * configuration. RegisterTypes is the full entry point and runs three passes, from the simplest
 * types to the nodes that contain them. RegisterLevelEnums can also be called alone, and its check
 * lets it run before the full registration without adding the level enums twice. Device types are
 * not listed by name: both the record pass and the node pass loop over DeviceKinds and let each
 * kind register its own. A new record or node class of another sort needs its own line in the
 * matching pass.
 */
#include "game/config/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/AnimationsConfig.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/DishProcessorNodes.h"
#include "game/config/DishesConfig.h"
#include "game/config/FoodFestivals.h"
#include "game/config/GlobalConfig.h"
#include "game/config/ItemTypesConfig.h"
#include "game/config/Landmarks.h"
#include "game/config/MiscNodes.h"
#include "game/config/Restaurants.h"
#include "game/config/RetentionConfig.h"
#include "game/config/ShopConfig.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/config/TutorialsConfig.h"
#include "game/config/UpgradesConfig.h"
#include "game/gameplay/devices/DeviceKinds.h"
#include "game/modules/ABTestRecords.h"

namespace Simmerak::Data {

// Declared outside the unnamed namespace below, which gives it external linkage, so its definition
// can stand in another source file.
void RegisterTutorialType(Base::Registry& registry);

// The goal enum stands for all three: if it is found, the fail conditions and restrictions are
// taken as registered too. The three must therefore be added together, since registering the goal
// alone elsewhere would make this function skip the other two.
void RegisterLevelEnums(Base::Registry& registry) {
  // The text must stay identical to the name given to the goal enum below. If the two differed,
  // the lookup would miss and a second call would add the enums again.
  if (registry.Find("Simmerak.Data.Enums.RestaurantGameGoal")) return;
  registry.Add<Enums::RestaurantGameGoal>([](Base::TypeBuilder<Enums::RestaurantGameGoal> type) {
    using E = Enums::RestaurantGameGoal;
    type.Named("Simmerak.Data.Enums.RestaurantGameGoal")
        .Value("None", E::None)
        .Value("ServeCustomers", E::ServeCustomers)
        .Value("ServeDishes", E::ServeDishes)
        .Value("CollectMoney", E::CollectMoney)
        .Value("CollectLikes", E::CollectLikes);
  });
  // The values are single bits (1, 2 and 4) that can be combined. Only the single flags and None
  // get a name here; a combination such as 3, burned and trashed, has none.
  registry.Add<Enums::RestaurantGameFailCondition>(
      [](Base::TypeBuilder<Enums::RestaurantGameFailCondition> type) {
        using E = Enums::RestaurantGameFailCondition;
        type.Named("Simmerak.Data.Enums.RestaurantGameFailCondition")
            .Value("None", E::None)
            .Value("FoodBurned", E::FoodBurned)
            .Value("FoodTrashed", E::FoodTrashed)
            .Value("CustomerNotServed", E::CustomerNotServed);
      });
  registry.Add<Enums::RestaurantGameRestriction>(
      [](Base::TypeBuilder<Enums::RestaurantGameRestriction> type) {
        using E = Enums::RestaurantGameRestriction;
        type.Named("Simmerak.Data.Enums.RestaurantGameRestriction")
            .Value("None", E::None)
            .Value("CustomersCount", E::CustomersCount)
            .Value("Time", E::Time);
      });
}

namespace {

// An enum cannot have a static Describe member as the record classes do, so each one here is
// described by a lambda passed to Add. An enumerator added to one of these types also needs a
// Value line here, or reflection will not know its name.
void RegisterEnums(Base::Registry& registry) {
  RegisterLevelEnums(registry);
  registry.Add<ItemType>([](Base::TypeBuilder<ItemType> type) {
    type.Named("Simmerak.Data.ItemType")
        .Value("HardCurrency", ItemType::HardCurrency)
        .Value("SoftCurrency", ItemType::SoftCurrency)
        .Value("StoreItem", ItemType::StoreItem)
        .Value("RandomBoost", ItemType::RandomBoost);
  });
  registry.Add<GenerationType>([](Base::TypeBuilder<GenerationType> type) {
    type.Named("Simmerak.Data.GenerationType")
        .Value("Single", GenerationType::Single)
        .Value("Bulk", GenerationType::Bulk)
        .Value("Parallel", GenerationType::Parallel);
  });
  registry.Add<DishTransitionType>([](Base::TypeBuilder<DishTransitionType> type) {
    type.Named("Simmerak.Data.DishTransitionType")
        .Value("Default", DishTransitionType::Default)
        .Value("Burning", DishTransitionType::Burning);
  });
  // The names are lower case, unlike those of the other enums here, and match the enumerators
  // exactly.
  registry.Add<FoodFestivalRewardPoolEnum>([](Base::TypeBuilder<FoodFestivalRewardPoolEnum> type) {
    type.Named("Simmerak.Data.FoodFestivalRewardPoolEnum")
        .Value("small", FoodFestivalRewardPoolEnum::small)
        .Value("medium", FoodFestivalRewardPoolEnum::medium)
        .Value("large", FoodFestivalRewardPoolEnum::large);
  });
  RegisterTutorialType(registry);
}

// Records that others contain come ahead of their containers. LevelDataExternal, for example, is
// added before RestaurantDataContainer, which holds a vector of them. Keep that order when adding
// a record.
void RegisterRecords(Base::Registry& registry) {
  registry.Add<LeveledItemData>();
  registry.Add<StringIntPair>();
  registry.Add<StringSerializedPair>();
  registry.Add<Item>();
  registry.Add<PredefinedItems>();
  registry.Add<Reward>();
  // The level looks register it too, for the scene baker, which has no configuration.
  registry.AddShared<DishComponentData>();
  registry.Add<DishLayerData>();
  registry.Add<DishData>();
  registry.Add<DishAssemblyData>();
  registry.Add<TransitionData>();
  registry.Add<IngredientData>();
  // Each device kind registers its own record type, so a new kind is added to the DeviceKinds list
  // and needs no line here. The same list drives the node pass, which keeps the two in step.
  for (const auto& kind : Gameplay::Restaurants::DeviceKinds()) kind.registerRecord(registry);
  registry.Add<CityDataContainer>();
  registry.Add<LevelDataExternal>();
  registry.Add<ComboDataExternal>();
  registry.Add<RestaurantDataContainer>();
  registry.Add<LandmarkDataContainer>();
  registry.Add<BuildingLevelDataExternal>();
  registry.Add<UpgradeDataExternal>();
  registry.Add<UpgradeRecommendationsDataExternal>();
  registry.Add<FoodFestivalRewardsAmount>();
  registry.Add<FoodFestivalDataContainer>();
  registry.Add<FoodFestivalGeneralData>();
  registry.Add<FoodFestivalRewardsData>();
  registry.Add<FoodFestivalRewardsDataExternal>();
  registry.Add<FoodFestivalRewardPool>();
  registry.Add<FoodFestivalTypePools>();
  registry.Add<AdDataExternal>();
  registry.Add<AdProgressiveReward>();
  registry.Add<AdProgressiveCityPoolReward>();
  registry.Add<AdProgressiveDataExternal>();
  registry.Add<SkelarBundleAssetData>();
  registry.Add<CustomerAnimationSettings>();
  registry.Add<BuildingAssetsData>();
  registry.Add<CityAssetBundleDataContainer>();
  registry.Add<CustomerAssetsData>();
  registry.Add<SpecialCustomerDataContainer>();
  registry.Add<SpecialCustomersSettings>();
  registry.Add<TopBarAnimData>();
  registry.Add<Tier>();
  registry.Add<AchievementData>();
  registry.Add<CumulativeQuestData>();
  registry.Add<DailyQuestData>();
  registry.Add<AchievementProgressData>();
  registry.Add<DailyLoginDataExternal>();
  registry.Add<WelcomeBackRewardTier>();
  registry.Add<TimedBundlePackDataExternal>();
  registry.Add<ExtraJobsDataExternal>();
  registry.Add<TutorialStepAdditionalData>();
  registry.Add<TutorialStepData>();
  registry.Add<TutorialData>();
  registry.Add<StoreItemType>();
  // The A/B test records are registered by their own module's function; ABTestData, the content of
  // the A/B config node, is added separately below.
  RegisterABTestRecords(registry);
  registry.Add<ABTestData>();
}

// The shared base ExternalConfigNode goes in first, ahead of nodes that name it in Inherits, such
// as BuildingLevelsExternalConfigNode.
void RegisterNodes(Base::Registry& registry) {
  using namespace ConfigNodes;
  registry.Add<ExternalConfigNode>();
  // Registered as an interface with an inline description that gives a name and no fields. It
  // precedes the loop that adds the nodes of the device kinds.
  registry.Add<IDishProcessorsConfigNode>([](Base::TypeBuilder<IDishProcessorsConfigNode> type) {
    type.Named("Simmerak.Data.ConfigNodes.IDishProcessorsConfigNode").Interface();
  });
  for (const auto& kind : Gameplay::Restaurants::DeviceKinds()) kind.registerNode(registry);
  registry.Add<RecipesConfigNode>();
  registry.Add<IngredientsConfigNode>();
  registry.Add<TrashConfigNode>();
  registry.Add<CitiesConfigNode>();
  registry.Add<RestaurantsConfigNode>();
  registry.Add<LevelsConfigNode>();
  registry.Add<RestaurantsExternalConfigNode>();
  registry.Add<LandmarksConfigNode>();
  registry.Add<BuildingLevelsExternalConfigNode>();
  registry.Add<GlobalExternalConfigNode>();
  registry.Add<BoostersConfigNode>();
  registry.Add<PredefinedItemsConfigNode>();
  registry.Add<UpgradesExternalConfigNode>();
  registry.Add<UpgradeRecommendationsConfigNode>();
  registry.Add<FoodFestivalsDataConfigNode>();
  registry.Add<FoodFestivalsGeneralDataExternalConfigNode>();
  registry.Add<FoodFestivalsRewardsDataExternalConfigNode>();
  registry.Add<AdvertsDataExternalConfigNode>();
  registry.Add<SpecialCustomersConfigNode>();
  registry.Add<SpecialCustomersSettingsConfigNode>();
  registry.Add<BuildingAssetsConfigNode>();
  registry.Add<CustomerAssetsConfigNode>();
  registry.Add<SharedAssetBundlesConfigNode>();
  registry.Add<CityAssetBundlesConfigNode>();
  registry.Add<AnimationsConfigNode>();
  registry.Add<AchievementsConfigNode>();
  registry.Add<CumulativeQuestsConfigNode>();
  registry.Add<DailyQuestsConfigNode>();
  registry.Add<DailyLoginExternalConfigNode>();
  registry.Add<WelcomeBackRewardsDataConfigNode>();
  registry.Add<TimedBundlePackExternalConfigNode>();
  registry.Add<ExtraJobsExternalConfigNode>();
  registry.Add<TutorialsConfigNode>();
  registry.Add<DataTrackingConfigNode>();
  registry.Add<ItemTypesConfigNode>();
  registry.Add<ABTestDataExternalConfigNode>();
  registry.Add<DebugUnlockConfigNode>();
  registry.Add<ReviewModeConfigNode>();
  registry.Add<DishProcessorsConfigNode>();
}

}  // namespace

// The order goes from contained to container: enums, then records, then nodes.
// LandmarksConfigNode, for example, has a field of LandmarkDataContainer records, which the second
// pass has already added when the third reaches the node. Of the types added directly in this
// file, only the level enums are looked up first, so call this once per registry.
void RegisterTypes(Base::Registry& registry) {
  RegisterEnums(registry);
  RegisterRecords(registry);
  RegisterNodes(registry);
}

}  // namespace Simmerak::Data
