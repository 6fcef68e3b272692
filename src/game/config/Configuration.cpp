/*
 * Creates the game's configuration readers and initializes them through an AsyncInitQueue.
 * Initialize makes every reader anew, queues all but the shop and player ones and starts the
 * queue; OnQueueFinished records the result, reports a failure and calls back. The holder makes
 * itself current before the queue runs, because a reader such as the cities one reaches the others
 * through Current().
 */
#include "game/config/Configuration.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/config/AchievementsConfig.h"
#include "game/config/AnimationsConfig.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/DishesConfig.h"
#include "game/config/FoodFestivals.h"
#include "game/config/GlobalConfig.h"
#include "game/config/ItemTypesConfig.h"
#include "game/config/Landmarks.h"
#include "game/config/Restaurants.h"
#include "game/config/RetentionConfig.h"
#include "game/config/ShopConfig.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/config/TutorialsConfig.h"
#include "game/config/UpgradesConfig.h"
#include "game/modules/AsyncInitQueue.h"

namespace Simmerak::Data {

namespace {
constexpr const char* ErrorKey = "errConfiguration";

Configuration*& CurrentHolder() {
  static Configuration* current = nullptr;
  return current;
}

// Built on first use, so a reporter can be set even during the static initialization of another
// source file.
Configuration::ErrorReporter& Reporter() {
  static Configuration::ErrorReporter reporter;
  return reporter;
}
}  // namespace

Configuration* Configuration::Current() { return CurrentHolder(); }

void Configuration::SetCurrent(Configuration* configuration) { CurrentHolder() = configuration; }

void Configuration::SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

Configuration::Configuration() { SetCurrent(this); }

Configuration::~Configuration() {
  // The queue's callback captures this, so the queue goes first, while the readers and the current
  // pointer are still in place.
  initQueue.reset();
  // A newer holder may have become current since; its registration must survive the end of this
  // one.
  if (Current() == this) SetCurrent(nullptr);
}

void Configuration::CreateReaders() {
  shop = std::make_shared<ShopCoreConfig>();
  player = std::make_shared<PlayerConfig>();
  dishProcessors = std::make_shared<DishProcessorsCoreConfig>();
  dishes = std::make_shared<DishesCoreConfig>();
  buildings = std::make_shared<CoreBuildingsConfig>();
  restaurants = std::make_shared<RestaurantsCoreConfig>();
  landmarks = std::make_shared<LandmarksCoreConfig>();
  global = std::make_shared<GlobalCoreConfig>();
  cities = std::make_shared<CitiesCoreConfig>();
  boosters = std::make_shared<BoostersCoreConfig>();
  assets = std::make_shared<AssetsCoreConfig>();
  specialCustomers = std::make_shared<SpecialCustomersCoreConfig>();
  foodFestivals = std::make_shared<FoodFestivalsCoreConfig>();
  achievements = std::make_shared<AchievementsCoreConfig>();
  cumulativeQuests = std::make_shared<Data::CumulativeQuestsConfig>();
  timedBundlesConfig = std::make_shared<Data::TimedBundlesConfig>();
  extraJobsConfig = std::make_shared<Data::ExtraJobsConfig>();
  itemTypes = std::make_shared<ItemTypesConfig>();
  dailyLogin = std::make_shared<DailyLoginCoreConfig>();
  dailyQuests = std::make_shared<Data::DailyQuestsConfig>();
  dataTracking = std::make_shared<DataTrackingCoreConfig>();
  upgrades = std::make_shared<UpgradesCoreConfig>();
  tutorial = std::make_shared<TutorialsCoreConfig>();
  animations = std::make_shared<AnimationsCoreConfig>();
  welcomeBack = std::make_shared<WelcomeBackCoreConfig>();
}

// The order here is the order of initialization. Restaurants and landmarks have to stay ahead of
// cities, whose Initialize copies their data into each city.
std::vector<std::shared_ptr<Modules::IAsyncInit>> Configuration::QueuedReaderObjects() const {
  return {dishProcessors,   dishes,
          buildings,        restaurants,
          landmarks,        global,
          cities,           boosters,
          assets,           specialCustomers,
          foodFestivals,    achievements,
          cumulativeQuests, timedBundlesConfig,
          extraJobsConfig,  itemTypes,
          dailyLogin,       dailyQuests,
          dataTracking,     upgrades,
          tutorial,         animations,
          welcomeBack};
}

// The pointers own nothing, and the next Initialize replaces the readers behind them. Before the
// first Initialize all 23 entries are null.
std::vector<Modules::IAsyncInit*> Configuration::QueuedReaders() const {
  std::vector<Modules::IAsyncInit*> readers;
  for (const auto& reader : QueuedReaderObjects()) readers.push_back(reader.get());
  return readers;
}

void Configuration::Initialize(std::function<void(bool)> done) {
  SetCurrent(this);
  // The callback is stored and the flag cleared before Execute, so both are right even if the
  // queue finishes before that call returns.
  callback = std::move(done);
  isInitialized = false;
  CreateReaders();
  initQueue = std::make_unique<Modules::AsyncInitQueue>();
  for (const auto& reader : QueuedReaderObjects()) initQueue->Add(reader);
  initQueue->Execute([this](bool result) { OnQueueFinished(result); });
}

void Configuration::OnQueueFinished(bool result) {
  isInitialized = result;
  if (!result) {
    auto* localization = Tarvello::Core::Localization();
    // Without a localization service the bare key is reported instead of a text.
    const std::string text = localization ? localization->GetString(ErrorKey) : ErrorKey;
    Tarvello::Log::Error("The game configuration could not be read.");
    if (Reporter()) Reporter()(text);
  }
  // Moved into a local first, so that a callback that starts Initialize again can store a new one
  // without destroying the function being run.
  auto done = std::move(callback);
  if (done) done(result);
}

// Does nothing but clear the flag if Initialize has not run. The reader objects stay, so pointers
// from the getters hold until the next Initialize or the destructor.
void Configuration::Deinitialize() {
  if (initQueue) initQueue->Deinitialize();
  isInitialized = false;
}

}  // namespace Simmerak::Data
