#pragma once

#include <string>
#include <vector>

#include "game/addons/AddonsModule.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/ModulesTypesDefinitions.h"
#include "game/store/IStoreModule.h"
#include "game/support/GameFixture.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"

namespace Simmerak::Testing {

/// What the module doubles did, in order ("+Name" started, "-Name" stopped), and which of them
/// fail or finish a frame late.
struct ModuleScript {
  // One instance serves the whole process, so its contents carry over from test to test until `{}`
  // is assigned. Do that only while no double is alive: the count would restart at 0 and then go
  // below it as the old doubles are destroyed.
  static ModuleScript& Get();
  std::vector<std::string> log;
  // The name of the one double that has to fail, without the log's sign, for example "Tracking".
  std::string failing;
  bool late = false;
  // Raised by the constructor that takes a name and lowered by the destructor, so doubles must not
  // be copied: a copy would be subtracted without having been added.
  int alive = 0;
};

/// The common behaviour of the doubles: start (now, or a frame later), fail when scripted, and
/// count live objects so a test can see that old modules go away.
class Scripted {
 public:
  // The name is both the log entry and the key compared with `ModuleScript::failing`.
  explicit Scripted(std::string name);
  ~Scripted();
  bool Started() const { return started; }
  void Start(Modules::IAsyncInit::Callback callback);
  // Logs even if the double was not started, so an unwanted stop shows up in a test's log
  // comparison.
  void Stop();

 private:
  std::string name;
  bool started = false;
};

// Goes into the public part of a class whose bases declare these three virtual functions and a
// `Callback` type. It also declares the `script` member, so use it once per class; it ends with
// its own semicolon.
#define SIMMERAK_SCRIPTED(Name)                                                      \
  bool IsInitialized() const override { return script.Started(); }                   \
  void Initialize(Callback callback) override { script.Start(std::move(callback)); } \
  void Deinitialize() override { script.Stop(); }                                    \
  Scripted script{Name};

class TestDataModule : public Modules::IDataModule {
 public:
  SIMMERAK_SCRIPTED("Data")
  Modules::ABTestModule* ABTestModule() const override { return nullptr; }
  Save::SaveData* SaveData() const override { return nullptr; }
  Data::Configuration* Configuration() const override { return nullptr; }
  Data::AssetBundles::IAssets* Assets() const override { return nullptr; }
};

class TestStoreModule : public Store::IStoreModule {
 public:
  SIMMERAK_SCRIPTED("Store")
  int GetItemCount(const std::string&) const override { return 0; }
  bool IsItemAffordable(const std::string&) const override { return false; }
  int GetItemCost(const std::string&) const override { return 0; }
  bool TryPurchaseItem(const std::string&) override { return false; }
  bool TryPurchaseLives() override { return false; }
  void HandleNotEnoughGems(int, Action) override {}
  bool TryConsumeItem(const std::string&, int) override { return false; }
  void WatchAdvertForReward(const std::string&, VideoCallback) override {}
  // A reference can't be null, so there is nothing harmless to return; throwing makes unexpected
  // use fail loudly.
  Store::RewardManager& RewardManager() override { throw std::logic_error("none"); }
  Store::DishProcessors::DishProcessor* DishProcessor() override { return nullptr; }
  void TryPurchaseInApp(const std::string&, PurchaseCallback) override {}
  bool TryPurchaseUpgrade(const Data::IUpgradeData&) override { return false; }
  std::string GetFormattedBaseCostForItem(const std::string&) const override { return {}; }
  std::string GetInAppFormattedCost(const std::string&) const override { return {}; }
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string&) const override {
    return nullptr;
  }
  // Returns a reference, so the list has to be a member that outlives the call rather than a
  // temporary.
  const std::vector<std::string>& GetPendingPurchases() const override { return pending; }
  void ReportOfferPurchase(const Tarvello::LiveOps::Offers::Offer&, const std::string&) override {}
  void ReportOfferVirtualPurchase(const Tarvello::LiveOps::Offers::Offer&,
                                  const std::string&) override {}
  std::vector<std::string> pending;
};

class TestGameplayModule : public Flow::IGameplayModule {
 public:
  SIMMERAK_SCRIPTED("Gameplay")
  City::City* CurrentCity() const override { return nullptr; }
  Gameplay::Restaurants::Restaurant* CurrentRestaurant() const override { return nullptr; }
  // A fixed id although `CurrentCity()` is null: code run against this double gets a name with no
  // city object behind it.
  std::string CurrentCityId() const override { return "sf"; }
  bool IsLastUnlockedCurrent() const override { return true; }
  Flow::LastGameExitType LastGameExited() const override { return {}; }
  void SetLastGameExited(Flow::LastGameExitType) override {}
  // Refers to the member below. The setter drops its argument, so setting an id does not change
  // what is read here.
  const std::string& LastFoodFestivalId() const override { return festival; }
  void SetLastFoodFestivalId(std::string) override {}
  bool ForceOpenFoodFestivalBlockCity() const override { return false; }
  void SetForceOpenFoodFestivalBlockCity(bool) override {}
  Flow::TransitionType CurrentRestaurantTransitionType() const override { return {}; }
  bool FastUpgradeCameraDebug() const override { return true; }
  void SetFastUpgradeCameraDebug(bool) override {}
  bool DisplayUpgradesNamesDebug() const override { return false; }
  void SetDisplayUpgradesNamesDebug(bool) override {}
  bool FoodFestivalLevelsUnlockedDebug() const override { return false; }
  void SetFoodFestivalLevelsUnlockedDebug(bool) override {}
  void TransitionToRestaurant(std::shared_ptr<Data::RestaurantData>,
                              std::shared_ptr<Gameplay::Restaurants::RestaurantSettings>,
                              Flow::TransitionType) override {}
  void HandleLevelEnd(Flow::LevelEndType) override {}
  void TransitionToCity(std::shared_ptr<Data::CityData>) override {}
  void TransitionToCity(const std::string&) override {}
  bool IsCityLoaded(const std::string&) const override { return false; }
  Flow::IUIFacade* UIFacade() const override { return nullptr; }
  std::string festival;
};

// Builds on the existing tracking fake instead of the bare interface, so only starting and
// stopping are replaced and the rest stays as that fake has it. The three overrides do the same as
// those of the macro.
class TestTrackingModule : public FakeTracking {
 public:
  bool IsInitialized() const override { return script.Started(); }
  void Initialize(Callback callback) override { script.Start(std::move(callback)); }
  void Deinitialize() override { script.Stop(); }
  Scripted script{"Tracking"};
};

class TestAudioModule : public Modules::IAudioModule {
 public:
  SIMMERAK_SCRIPTED("Audio")
  bool IsPlaying(const std::string&) override { return false; }
  bool IsPaused(const std::string&) override { return false; }
  // No source is created, so a caller gets nothing to control the sound with.
  std::shared_ptr<Tarvello::Audio::ICoreAudioSource> Play(const std::string&) override {
    return nullptr;
  }
  void SetMusic(const std::string&) override {}
  void Pause(const std::string&) override {}
  void Resume(const std::string&) override {}
  void SetSfxMute(bool) override {}
  void SetMusicMute(bool) override {}
  bool IsSfxMuted() const override { return false; }
  bool IsMusicMuted() const override { return false; }
  // `nullopt` is not the same as an empty vector: it says there is no list at all, not a list
  // without sounds.
  std::optional<std::vector<std::string>> LoadAssetBundleSounds(const ::Engine::Bundle*) override {
    return std::nullopt;
  }
};

class TestUIModule : public UI::IUIModule {
 public:
  SIMMERAK_SCRIPTED("UI")
  UI::UIAnimationsManager* AnimationsManager() const override { return nullptr; }
  void ShowLatestRestaurantOrCitySelect() override {}
  void ShowLatestRestaurantInCurrentCity() override {}
};

class TestTutorialModule : public Tutorial::ITutorialModule {
 public:
  SIMMERAK_SCRIPTED("Tutorial")
  bool IsFirstTutorialFinished() const override { return false; }
  void ForceTutorialCreation(TutorialType) override {}
  void UnlockTutorialStartWindow() override {}
  // The value-initialised type goes with a null current tutorial, so the type alone does not show
  // that one is running.
  TutorialType GetCurrentTutorialType() const override { return TutorialType{}; }
  Tutorial::SpecificTutorialBase* GetCurrentTutorial() const override { return nullptr; }
  void OnCityBuildingStarted(City::BuildingPresentation*) override {}
  void OnCityBuildingFinished(City::BuildingPresentation*) override {}
  void OnCityBuildingFinishedAnimation() override {}
};

/// Registers the doubles once and names them, with the real addons module.
Modules::ModulesTypesDefinitions TestModuleTypes();

}  // namespace Simmerak::Testing
