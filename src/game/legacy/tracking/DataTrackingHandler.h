#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "game/legacy/config/ConfigManager.h"

namespace Simmerak::Legacy {

/// The kitchen's analytics: it builds level, lesson, reward, payment and ad events and hands
/// them to the plug-in layer's tracking once that layer is ready. A level's end repeats every
/// parameter of its start.
class DataTrackingHandler : public Engine::Component {
 public:
  using Value = std::variant<std::string, std::int32_t>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  static inline Base::Handle<DataTrackingHandler> Instance;

  std::optional<Parameters> levelStartDictionary;
  std::string levelStartCause = "uninitialized";
  std::string lastAdProviderTag = "uninitialized";

  void SetNewLevelStartCause(std::string newCause) { levelStartCause = std::move(newCause); }
  void SetNewAdProviderTag(std::string tag) { lastAdProviderTag = std::move(tag); }

  void LevelStarted();
  void LevelEnded(const std::string& result);
  void TutorialStep(const std::string& tutorialName, int stepNumber);
  void Reward(const std::string& rewardName, const std::string& rewardSource, int amount);
  void VirtualPayment(const std::string& itemName, const std::string& buyCause, int price,
                      const std::string& location, const std::string& type);
  void AdWatched(const std::string& location, const std::string& rewardType, int rewardAmount);

  /// This layer keeps no list of the special customers assigned to a city.
  std::vector<SpecialCustomer> GetSpecialCustomersAssignedToCurrentCity() const { return {}; }
  int GetStarCountOfCurrentlyPlayedLevel() const { return 0; }
  bool IsFoodFestivalCurrentlyPlayed() const { return false; }
  int GetMaxUnlockedLevelOfRestaurant(const std::string&) const { return 0; }
  std::string GetMaxUnlockedLevel() const { return "1sanfrancisco01"; }
  void UpdateParametersIncludedWithEveryCall() {}
  /// The pixel formats the drawing device takes, each followed by ", ".
  std::string GetSupportedTextureFormats() const;
  /// One line naming the drawing device, its interface, vendor, version and memory.
  std::string GetGPUInfo() const;

  static std::map<std::string, std::string> ExponeaDictionaryToAppsFlyerDictionary(
      const Parameters& parameters);
  void SendEventsToDataTrackingSystems(const std::string& eventName, const Parameters& parameters);

 protected:
  void Awake() override;

 private:
  static bool Ready();
};

}  // namespace Simmerak::Legacy
