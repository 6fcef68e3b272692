/*
 * Builds named analytics events as ordered key and value lists, turns the values into text and
 * passes them to the plug-in layer's tracking. Every event method first asks Ready, and an event
 * raised too early is dropped, not queued. LevelStarted stores its parameters, which LevelEnded
 * extends, sends and clears, so the two must be called in that order. The start cause and the ad
 * provider tag are set beforehand and read when an event is built.
 */
#include "game/legacy/tracking/DataTrackingHandler.h"

#include <fmt/format.h>

#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "game/config/LevelData.h"
#include "game/flow/IGameplayModule.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tracking/PluginManagerInitialization.h"
#include "game/modules/Modules.h"

namespace Simmerak::Legacy {

// The first instance stays. A later one destroys its whole object, not just this component, and
// returns before it can replace Instance.
void DataTrackingHandler::Awake() {
  if (Instance && Instance.Get() != this) {
    Object().Destroy();
    return;
  }
  Instance = this;
}

namespace {

// The device is reached through the font library's textures. Without a font library the result is
// a default description, so callers need no null check.
Engine::GraphicsDeviceInfo DrawingDevice(const Engine::Component& component) {
  Engine::FontLibrary* fonts = component.Manager().Fonts();
  return fonts ? fonts->Textures().DeviceInfo() : Engine::GraphicsDeviceInfo{};
}

}  // namespace

std::string DataTrackingHandler::GetSupportedTextureFormats() const {
  std::string text;
  // The loop binds to a member of the returned temporary, which keeps the whole temporary alive
  // until the loop ends. An accessor function returning a reference would not give that guarantee
  // before C++23.
  for (const std::string& format : DrawingDevice(*this).textureFormats) text += format + ", ";
  return text;
}

std::string DataTrackingHandler::GetGPUInfo() const {
  const Engine::GraphicsDeviceInfo device = DrawingDevice(*this);
  return fmt::format(
      "Graphic device name: {}, device type: {}, device vendor: {}, device version : {}, memory "
      "size: {}",
      device.name, device.type, device.vendor, device.version, device.memoryMegabytes);
}

// A missing initializer and one that is not ready yet are treated alike: an error is logged and
// the caller gives up its event. The flag is set by PluginManagerInitialization once the plug-in
// service reports that it is initialized.
bool DataTrackingHandler::Ready() {
  PluginManagerInitialization* plugins = PluginManagerInitialization::Instance();
  if (plugins && plugins->pluginManagerIsReady) return true;
  Tarvello::Log::Error("Plugin Manager is not ready!");
  return false;
}

void DataTrackingHandler::LevelStarted() {
  if (!Ready()) return;
  // There may be no current level; the event is still sent, with level number 0 and an empty
  // restaurant name.
  auto level = LevelProgress::CurrentLevel();
  std::string city;
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
    city = gameplay->CurrentCityId();
  std::string first = "none";
  std::string second = "none";
  // The flags make the first customer of each type win, whatever its appearance is called. "none"
  // is sent for a type that has no customer.
  bool firstFound = false;
  bool secondFound = false;
  for (const SpecialCustomer& customer : GetSpecialCustomersAssignedToCurrentCity()) {
    if (!firstFound && customer.Type == SpecialCustomerType::GameplayHelper) {
      first = customer.Appearance;
      firstFound = true;
    }
    if (!secondFound && customer.Type == SpecialCustomerType::EarningBooster) {
      second = customer.Appearance;
      secondFound = true;
    }
  }
  Parameters parameters{{"start_cause", levelStartCause},
                        {"game_mode", std::string("standard")},
                        {"difficulty", 0},
                        {"level_number", level ? level->LevelIndex() : 0},
                        {"city_name", city},
                        {"restaurant_name", level ? level->RestaurantId() : std::string()},
                        {"special_customer_1", first},
                        {"special_customer_2", second}};
  // Keeps a copy for LevelEnded. A second start before any end replaces it, so the end reports the
  // latest start.
  levelStartDictionary = parameters;
  SendEventsToDataTrackingSystems("level_start", parameters);
}

// Sends nothing unless a start is stored. When the plug-in layer is not ready, the method leaves
// before touching the stored start, so a later call can still use it.
void DataTrackingHandler::LevelEnded(const std::string& result) {
  if (!Ready()) return;
  if (!levelStartDictionary) {
    Tarvello::Log::Error("level_end event is tracked before level_start was even tracked!");
    return;
  }
  // Works on a copy, to which the results are appended after the start's own parameters.
  Parameters parameters = *levelStartDictionary;
  LevelProgress* progress = LevelProgress::Instance.Get();
  // Reads one counter through a pointer to member, or gives 0 when there is no progress object, so
  // every key is present in either case.
  auto counter = [progress](int LevelProgress::*field) { return progress ? progress->*field : 0; };
  parameters.emplace_back("result", result);
  parameters.emplace_back("customers_served", counter(&LevelProgress::CustomersCollected));
  parameters.emplace_back("special_customers_served",
                          counter(&LevelProgress::SpecialCustomersCollected));
  parameters.emplace_back("unserved_customers", counter(&LevelProgress::UnservedCustomers));
  parameters.emplace_back("new_stars", 1);
  parameters.emplace_back("special_customer_showed",
                          counter(&LevelProgress::SpecialCustomersShowed));
  parameters.emplace_back("food_served", counter(&LevelProgress::DishesCollected));
  parameters.emplace_back("food_burned", counter(&LevelProgress::DishesBurned));
  parameters.emplace_back("food_trashed", counter(&LevelProgress::DishesTrashed));
  SendEventsToDataTrackingSystems("level_end", parameters);
  // Clearing the start lets it be closed once only. A second call without a new LevelStarted takes
  // the error path above.
  levelStartDictionary.reset();
}

// The step number is sent twice, inside the name and by itself: "intro" with 3 gives the name
// "intro_3" and the number 3.
void DataTrackingHandler::TutorialStep(const std::string& tutorialName, int stepNumber) {
  if (!Ready()) return;
  SendEventsToDataTrackingSystems("tutorial_step",
                                  {{"step_name", tutorialName + "_" + std::to_string(stepNumber)},
                                   {"step_number", stepNumber}});
}

// The reward's name fills both the "name" and the "type" parameter.
void DataTrackingHandler::Reward(const std::string& rewardName, const std::string& rewardSource,
                                 int amount) {
  if (!Ready()) return;
  SendEventsToDataTrackingSystems(
      "reward",
      {{"name", rewardName}, {"source", rewardSource}, {"amount", amount}, {"type", rewardName}});
}

// The arguments go out unchanged; the price travels as an integer until the conversion to text.
void DataTrackingHandler::VirtualPayment(const std::string& itemName, const std::string& buyCause,
                                         int price, const std::string& location,
                                         const std::string& type) {
  if (!Ready()) return;
  SendEventsToDataTrackingSystems("virtual_payment", {{"purchased_item", itemName},
                                                      {"cause", buyCause},
                                                      {"price", price},
                                                      {"location", location},
                                                      {"type", type}});
}

// The ad source is the tag last given to SetNewAdProviderTag, so that call must come before this
// one. Until then the source reads "uninitialized".
void DataTrackingHandler::AdWatched(const std::string& location, const std::string& rewardType,
                                    int rewardAmount) {
  if (!Ready()) return;
  SendEventsToDataTrackingSystems("ad_view", {{"action", std::string("finished")},
                                              {"location", location},
                                              {"reward_type", rewardType},
                                              {"reward_amount", rewardAmount},
                                              {"ad_source", lastAdProviderTag},
                                              {"ad_type", std::string("rewardVideo")}});
}

// Flattens the list into a map of texts, so an integer 0 becomes "0" and the order of the list
// gives way to key order. If a key occurs twice, the later value wins.
std::map<std::string, std::string> DataTrackingHandler::ExponeaDictionaryToAppsFlyerDictionary(
    const Parameters& parameters) {
  std::map<std::string, std::string> text;
  for (const auto& [key, value] : parameters)
    text[key] = std::holds_alternative<std::string>(value)
                    ? std::get<std::string>(value)
                    : std::to_string(std::get<std::int32_t>(value));
  return text;
}

// Does not ask Ready itself; the event methods do that first. Without a plug-in service or its
// tracking, the event is dropped without a log line.
void DataTrackingHandler::SendEventsToDataTrackingSystems(const std::string& eventName,
                                                          const Parameters& parameters) {
  Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins();
  Tarvello::Plugins::ITracking* tracking = plugins ? plugins->Tracking() : nullptr;
  if (tracking) tracking->LogEvent(eventName, ExponeaDictionaryToAppsFlyerDictionary(parameters));
}

}  // namespace Simmerak::Legacy
