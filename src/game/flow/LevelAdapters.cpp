/*
 * Connects a running level to the rest of the game through three adapters, so that level code need
 * not reach for the global modules itself. The configuration and save adapters fetch their source
 * anew on each call and throw when the configuration or the save data is missing. The flow adapter
 * mostly forwards to the gameplay, store, audio and UI services and does nothing, or gives a
 * neutral answer, when one is absent. Little is stored here: converted restaurant records in the
 * configuration adapter, and the state subscription in the flow adapter.
 */
#include "game/flow/LevelAdapters.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/states/IStateService.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Configuration.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/DishesConfig.h"
#include "game/config/FoodFestivals.h"
#include "game/config/GlobalConfig.h"
#include "game/config/Landmarks.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/config/UpgradesConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/flow/RestaurantState.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/DeviceSections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/ITrackingModule.h"
#include "game/ui/level/UIRestaurantGameHUD.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"

namespace Simmerak::Flow {

namespace R = Gameplay::Restaurants::Records;

namespace {

// Throws instead of returning null, so the adapter methods can chain straight into a section.
// Callers use the reference at once and don't keep it, which means a configuration replaced
// between two calls is picked up by the next one.
Data::Configuration& Config() {
  Data::Configuration* config = Data::Configuration::Current();
  if (!config) throw std::logic_error("A level needs the game configuration.");
  return *config;
}

// Both a missing data module and a module that has no save data yet end in the exception, so no
// level runs on made-up progress.
Save::SaveData& SaveData() {
  Modules::IDataModule* data = Modules::Modules::Data();
  if (!data || !data->SaveData()) throw std::logic_error("A level needs the save data.");
  return *data->SaveData();
}

}  // namespace

// An unknown id gives null, not an exception, so the caller has to check. The record is shared
// with the configuration and handed out as const.
std::shared_ptr<const Data::IDishProcessorData> LevelConfigAdapter::GetDishProcessorData(
    const std::string& id) const {
  std::shared_ptr<Data::IDishProcessorData> record;
  if (!Config().DishProcessors()->TryGetDishProcessorData(id, record)) return nullptr;
  return record;
}

std::vector<R::DishData> LevelConfigAdapter::GetRecipesForRestaurant(const std::string& id) const {
  return Config().Dishes()->GetRecipesForRestaurant(id);
}

std::vector<R::DishData> LevelConfigAdapter::GetTrashForRestaurant(const std::string& id) const {
  return Config().Dishes()->GetTrashForRestaurant(id);
}

int LevelConfigAdapter::GetPriceForIngredient(const std::string& ingredientId, int level) const {
  return Config().Dishes()->GetPriceForIngredient(ingredientId, level);
}

float LevelConfigAdapter::CustomerStartGameOffset() const {
  return Config().Global()->CustomerStartGameOffset();
}

float LevelConfigAdapter::CustomerInitializationDelay() const {
  return Config().Global()->CustomerInitializationDelay();
}

float LevelConfigAdapter::CustomerPatienceThreshold() const {
  return Config().Global()->CustomerPatienceThreshold();
}

float LevelConfigAdapter::CompletedDishTimePercentageBonus() const {
  return Config().Global()->CompletedDishTimePercentageBonus();
}

float LevelConfigAdapter::GetDishBurningTime(int processorLevel) const {
  return Config().Global()->GetDishBurningTime(processorLevel);
}

// Builds a new list of read-only pointers and leaves out null entries, so callers can go through
// it without a check. The vector is the caller's own, but the records in it are still those of the
// configuration.
std::vector<std::shared_ptr<const Data::ComboData>> LevelConfigAdapter::ComboDatas() const {
  std::vector<std::shared_ptr<const Data::ComboData>> combos;
  for (const auto& combo : Config().Restaurants()->ComboDatas())
    if (combo) combos.push_back(combo);
  return combos;
}

int LevelConfigAdapter::AdditionalTimeAmount() const {
  return Config().Boosters()->AdditionalTimeAmount();
}

int LevelConfigAdapter::AdditionalCustomersAmount() const {
  return Config().Boosters()->AdditionalCustomersAmount();
}

std::shared_ptr<const Data::SpecialCustomerData> LevelConfigAdapter::GetSpecialCustomerData(
    const std::string& id) const {
  return Config().SpecialCustomers()->GetSpecialCustomerData(id);
}

R::SpecialCustomersSettings LevelConfigAdapter::SpecialCustomersSettings() const {
  return Config().SpecialCustomers()->Settings();
}

// Unlike the combos, each landmark is converted into the level's own record type, so the result
// holds copies. Null entries are dropped: three entries with one null give two records.
std::vector<R::LandmarkData> LevelConfigAdapter::GetLandmarksDataForCity(
    const std::string& cityId) const {
  std::vector<R::LandmarkData> landmarks;
  for (const auto& landmark : Config().Landmarks()->GetLandmarksDataForCity(cityId))
    if (landmark) landmarks.push_back(R::FromConfiguration(*landmark));
  return landmarks;
}

std::vector<R::LeveledItemData> LevelConfigAdapter::GetProcessorsAndIngredientsForLevel(
    const std::string& restaurantId, int levelIndex, int stageIndex) const {
  return Config().Upgrades()->GetProcessorsAndIngredientsForLevel(restaurantId, levelIndex,
                                                                  stageIndex);
}

// The converted record is stored under its id and the caller gets a pointer into that store, so
// the pointer must not outlive this adapter. Another call for the same id converts again and
// assigns over the same entry, which discards whatever was changed through an earlier pointer. An
// unknown id returns null and adds no entry.
R::RestaurantData* LevelConfigAdapter::GetRestaurantData(const std::string& id) const {
  std::shared_ptr<Data::RestaurantData> record = Config().Restaurants()->GetRestaurantData(id);
  if (!record) return nullptr;
  return &(restaurants[id] = R::FromConfiguration(*record));
}

std::string LevelConfigAdapter::GetFoodFestivalIdFromRestaurantId(
    const std::string& restaurantId) const {
  return Config().FoodFestivals()->GetFoodFestivalIdFromRestaurantId(restaurantId);
}

// A festival without reward data yields an empty list, so the caller can loop over the result
// without a special case.
std::vector<Data::FoodFestivalRewardsAmount> LevelConfigAdapter::GetRewardsForFestivalLevel(
    const std::string& foodFestivalId, int levelId) const {
  const Data::FoodFestivalRewardsDataExternal* data =
      Config().FoodFestivals()->GetFoodFestivalRewardsData(foodFestivalId);
  if (!data) return {};
  return data->GetRewardsForFestivalLevel(levelId);
}

int LevelSaveAdapter::HighestUnlockedLevel(const std::string& itemId) const {
  return SaveData().UnlockedContent().HighestUnlockedLevel(itemId);
}

bool LevelSaveAdapter::IsUnlocked(const std::string& id) const {
  return SaveData().UnlockedContent().IsUnlocked(id);
}

void LevelSaveAdapter::AddSoftCurrency(int amount, const std::string& source) {
  SaveData().Items().AddSoftCurrency(amount, source);
}

void LevelSaveAdapter::AddHardCurrency(int amount, const std::string& source) {
  SaveData().Items().AddHardCurrency(amount, source);
}

void LevelSaveAdapter::AddConsumableItems(const std::string& itemId, int amount,
                                          const std::string& source) {
  SaveData().Items().AddConsumableItems(itemId, amount, source);
}

int LevelSaveAdapter::Lives() const { return SaveData().Items().Lives(); }

void LevelSaveAdapter::SetLives(int lives) { SaveData().Items().SetLives(lives); }

bool LevelSaveAdapter::HasLives() const { return SaveData().Items().HasLives(); }

// Read from the boosters section, whereas Lives, SetLives and HasLives go to the items section.
bool LevelSaveAdapter::IsInifinityLifeEnabled() const {
  return SaveData().Boosters().IsInifinityLifeEnabled();
}

// Feeds the rate-me popup's section only. Progress is recorded by SetLevelCompleted, so a win
// needs both calls.
void LevelSaveAdapter::SetLevelDoneResult(bool won) {
  SaveData().RateMePopup().SetLevelDoneResult(won);
}

bool LevelSaveAdapter::IsLevelCompleted(const std::string& restaurantId, int levelIndex,
                                        bool isFoodFestival) const {
  return SaveData().Restaurants().IsLevelCompleted(restaurantId, levelIndex, isFoodFestival);
}

// Takes the whole level record, while IsLevelCompleted asks by restaurant, index and festival
// flag.
void LevelSaveAdapter::SetLevelCompleted(const Data::LevelData& level) {
  SaveData().Restaurants().SetLevelCompleted(level);
}

std::shared_ptr<Data::LevelData> LevelSaveAdapter::GetLastUnlockedLevelInRestaurant(
    const std::string& restaurantId) const {
  return SaveData().Restaurants().GetLastUnlockedLevelInRestaurant(restaurantId);
}

void LevelSaveAdapter::FoodFestivalRewardClaimed() { SaveData().FoodFestival().RewardClaimed(); }

// Kept in the local section, apart from the food festival section that RewardClaimed writes to.
int LevelSaveAdapter::FoodFestivalFailCoinsGoal() const {
  return SaveData().Local().FoodFestivalFailCoinsGoal();
}

void LevelSaveAdapter::SetFoodFestivalFailCoinsGoal(int value) {
  SaveData().Local().SetFoodFestivalFailCoinsGoal(value);
}

// This is the id as saved. The check through PlayableCityId that InitState makes before entering a
// city is not applied here.
std::string LevelSaveAdapter::LastPlayedCityId() const {
  return SaveData().Cities().LastPlayedCityId();
}

// The one answer in this adapter that comes from the tracking module and not from the save data.
// Without tracking no level counts as an extra job.
bool LevelSaveAdapter::IsExtraJob(const std::string& restaurantId, int levelIndex) const {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking && tracking->ExtraJobs().IsExtraJob(restaurantId, levelIndex);
}

// Turns the state service's change notice into a plain flag, so the level need not know the state
// types. The flag is true when the next state is a RestaurantState, also when one restaurant
// follows another, and false for any other state or for none. The handler captures this, so it is
// tied to lifetime and must not outlast the adapter. The service is looked up only here; if it is
// absent now, no subscription is made later.
LevelFlowAdapter::LevelFlowAdapter() {
  if (Tarvello::States::IStateService* states = Tarvello::Core::States())
    states->ActiveStateWillChange.Connect(
        [this](Tarvello::States::IState*, Tarvello::States::IState* next) {
          activeStateWillChange.Raise(dynamic_cast<RestaurantState*>(next) != nullptr);
        },
        lifetime);
}

std::string LevelFlowAdapter::CurrentCityId() const {
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentCityId() : std::string();
}

// The level names its target by id, while the gameplay module wants the configuration record, so
// the id is resolved first. An unknown id or a missing module is logged and leaves the current
// level as it is. The settings are moved on only after that check.
void LevelFlowAdapter::TransitionToRestaurant(
    const std::string& restaurantId,
    std::shared_ptr<Gameplay::Restaurants::RestaurantSettings> settings,
    TransitionType transitionType) {
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  std::shared_ptr<Data::RestaurantData> restaurant =
      Config().Restaurants()->GetRestaurantData(restaurantId);
  if (!gameplay || !restaurant) {
    Tarvello::Log::Error("Cannot enter restaurant " + restaurantId + ".");
    return;
  }
  gameplay->TransitionToRestaurant(restaurant, std::move(settings), transitionType);
}

void LevelFlowAdapter::TransitionToCity(const std::string& cityId) {
  if (IGameplayModule* gameplay = Modules::Modules::Gameplay()) gameplay->TransitionToCity(cityId);
}

// The gameplay module answers this by raising its LevelEnd signal and does not leave the level;
// that takes a separate transition call.
void LevelFlowAdapter::HandleLevelEnd(LevelEndType type) {
  if (IGameplayModule* gameplay = Modules::Modules::Gameplay()) gameplay->HandleLevelEnd(type);
}

void LevelFlowAdapter::SetLastGameExited(LastGameExitType type) {
  if (IGameplayModule* gameplay = Modules::Modules::Gameplay()) gameplay->SetLastGameExited(type);
}

void LevelFlowAdapter::SetLastFoodFestivalId(const std::string& id) {
  if (IGameplayModule* gameplay = Modules::Modules::Gameplay()) gameplay->SetLastFoodFestivalId(id);
}

// Owned means a count of at least one: a count of 0, or no store at all, gives false.
bool LevelFlowAdapter::IsItemOwned(const std::string& id) const {
  Store::IStoreModule* store = Modules::Modules::Store();
  return store && store->GetItemCount(id) > 0;
}

// False covers both a refusal by the store and a missing store, so the caller must grant the
// item's effect only on true.
bool LevelFlowAdapter::TryConsumeItem(const std::string& id, int amount) {
  Store::IStoreModule* store = Modules::Modules::Store();
  return store && store->TryConsumeItem(id, amount);
}

// An empty key means no sound, so callers may pass an unset key without testing it.
void LevelFlowAdapter::PlayAudio(const std::string& key) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio(); audio && !key.empty())
    audio->Play(key);
}

// Asks about the state that is active now, whereas activeStateWillChange speaks of the one that
// comes next.
bool LevelFlowAdapter::IsRestaurantStateActive() const {
  Tarvello::States::IStateService* states = Tarvello::Core::States();
  return states && dynamic_cast<RestaurantState*>(states->Active()) != nullptr;
}

// Without the localization service the bare key is returned and the values are left out, so there
// is still some text to show.
std::string LevelFlowAdapter::GetStringFormat(const std::string& key,
                                              const std::vector<std::string>& values) const {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetStringFormat(key, values) : key;
}

// Works in two steps: find the bonus control in the level HUD, then find the customer's figure to
// place it over. Without the control nothing is shown; without the figure the bonus still appears,
// only with no object to stand over.
void LevelFlowAdapter::ShowSkillBonus(const Gameplay::Restaurants::Customer& customer,
                                      const std::string& skillName,
                                      const std::string& valueToReplace) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* hud = ui ? ui->GetWindow<UI::UIRestaurantGameHUD>() : nullptr;
  UI::UIRestaurantGameHUDTopBar* bar = hud ? hud->HUDTopBar() : nullptr;
  // The window, its top bar and the control are tested in turn, as each is reached through the one
  // before.
  if (!bar || !bar->specialCustomerBonusControl) return;
  // The pop-up stands over the customer's figure, when the level shows one.
  const ::Engine::GameObject* view = nullptr;
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  // The order matters: HasGame is asked before Game() is used, and CustomerPositionOnScreen must
  // be set before it is called. It may still return null for this customer, and view then stays
  // null.
  if (restaurant && restaurant->HasGame() && restaurant->Game().CustomerPositionOnScreen)
    if (auto* presentation = restaurant->Game().CustomerPositionOnScreen(customer))
      view = &presentation->Object();
  // view may be null here, and it points into the customer's presentation, which this method does
  // not own.
  bar->specialCustomerBonusControl->ShowBonusHolder(view, skillName, valueToReplace);
}

}  // namespace Simmerak::Flow
