#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"

namespace Simmerak::Data {
struct AchievementData;
}

namespace Simmerak::Tracking {

class ServerTime;
class DailyLogin;
class ExtraJobs;
class IAchievementSubmodule;
class ICumulativeQuestsSubmodule;

/// The tracking submodules an objective may listen to. Any of them may be missing (tools and
/// tests), and the kinds that need a missing one count nothing.
struct TrackingContext {
  Tracking::ServerTime* serverTime = nullptr;
  Tracking::DailyLogin* dailyLogin = nullptr;
  Tracking::ExtraJobs* extraJobs = nullptr;
  IAchievementSubmodule* achievements = nullptr;
  ICumulativeQuestsSubmodule* cumulativeQuests = nullptr;
};

/// The counter behind one achievement or quest: it listens to one source of game events while
/// tracking, keeps its count saved under the record's id, and reports every tier requirement
/// the count crosses on its way up.
class ObjectiveBase {
 public:
  virtual ~ObjectiveBase() = default;

  /// Raised with the index of a tier whose requirement the count just reached.
  Base::Signal<int> TierCompleted;

  virtual int Progress() const { return progress; }
  /// Stores the count, saves it and reports the tiers crossed.
  virtual void SetProgress(int value);
  /// Keeps `data` (owned by the achievement) and loads the saved count.
  virtual void Initialize(Data::AchievementData& data, const TrackingContext& context);
  virtual float GetNormalizedProgress(int tierIndex) const;
  virtual float GetRawProgressToComplete(int tierIndex) const;
  virtual std::string GetFormattedProgress(int tierIndex) const;
  virtual bool IsTierRequirementMet(int tier) const;
  virtual void StartTracking() = 0;
  virtual void StopTracking() = 0;
  void InvokeTierCompleted(int tier) { TierCompleted.Raise(tier); }

 protected:
  const std::string& Id() const;
  /// The requirement of tier `tierIndex`; 0 for an index outside the tiers.
  int Requirement(int tierIndex) const;
  int TierCount() const;
  void CheckTiers(int previous, int current);

  int progress = 0;
  Data::AchievementData* achievementData = nullptr;
  TrackingContext context;
};

/// The kinds that count inside the running level: attached to its events from the
/// restaurant's initialization to its deinitialization, joining a level already running.
class RestaurantObjectiveBase : public ObjectiveBase {
 public:
  void StartTracking() override;
  void StopTracking() override;

 protected:
  /// Subscribes to the running level; false when the kind refuses this level.
  virtual bool TryAttachRestaurantEvents() = 0;
  /// Unsubscribes and flushes the level counter.
  virtual bool TryDetachRestaurantEvents() = 0;
  /// Adds a level counter to `Progress` when it is at least 1, then clears it.
  void Flush(int& counter);

  bool eventsAttached = false;
  Base::Lifetime levelEvents;  // the running level's handlers

 private:
  void OnRestaurantInitialized(std::string restaurantId);
  void OnRestaurantWillDeinitialize(std::string restaurantId);

  Base::Lifetime gameplayEvents;
};

/// The objective kinds by their configured names; only these can be made from configuration.
class ObjectiveRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ObjectiveBase>()>;
  static const ObjectiveRegistry& Instance();

  /// A new objective of the kind, or null for a name that is not an objective kind.
  std::unique_ptr<ObjectiveBase> Create(const std::string& typeName) const;
  std::vector<std::string> Names() const;

 private:
  ObjectiveRegistry();
  template <typename Kind>
  void Add(const std::string& name);

  std::map<std::string, Factory> factories;
};

}  // namespace Simmerak::Tracking
