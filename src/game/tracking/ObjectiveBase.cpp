/*
 * Moves a count along one path: SetProgress stores it, saves it under the record's id and reports
 * the tiers it crossed. The base for level-bound kinds attaches them at a restaurant's
 * initialization and detaches them at its deinitialization, with eventsAttached keeping the two
 * paired. The registry maps configured names to factories, and a created objective has no record
 * until Initialize binds it to one, which has to happen before StartTracking.
 */
#include "game/tracking/ObjectiveBase.h"

#include <algorithm>

#include "base/Console.h"
#include "game/config/AchievementsConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/ObjectiveKinds.h"

namespace Simmerak::Tracking {

const std::string& ObjectiveBase::Id() const {
  static const std::string none;
  return achievementData ? achievementData->id : none;
}

int ObjectiveBase::TierCount() const {
  return achievementData ? static_cast<int>(achievementData->tiers.size()) : 0;
}

int ObjectiveBase::Requirement(int tierIndex) const {
  if (tierIndex < 0 || tierIndex >= TierCount()) return 0;
  return achievementData->tiers[static_cast<std::size_t>(tierIndex)].tierRequirement;
}

// The record and context are set first because SetProgress needs them for the id and the tiers. On
// a fresh objective the loaded count rises from 0, so a saved 12 with tiers 5, 10 and 20 raises
// TierCompleted for tiers 0 and 1 while loading.
void ObjectiveBase::Initialize(Data::AchievementData& data, const TrackingContext& value) {
  achievementData = &data;
  context = value;
  Save::SaveData* save = Save::Current();
  SetProgress(save ? save->Achievements().GetProgress(data.id) : 0);
}

void ObjectiveBase::SetProgress(int value) {
  const int previous = progress;
  progress = value;
  // Saved before the tiers are reported, so a handler of TierCompleted already finds the new count
  // in the save. With no save the count lives in memory only.
  if (Save::SaveData* save = Save::Current()) save->Achievements().UpdateProgress(Id(), progress);
  CheckTiers(previous, progress);
}

void ObjectiveBase::CheckTiers(int previous, int current) {
  for (int tier = 0; tier < TierCount(); ++tier) {
    const int requirement = Requirement(tier);
    // A tier is reported only on the step that crosses it: from 4 to 12 with tiers 5, 10 and 20
    // raises 0 and 1, and from 12 to 13 raises nothing. A count that falls below a requirement and
    // rises past it reports that tier again.
    if (previous < requirement && requirement <= current) TierCompleted.Raise(tier);
  }
}

float ObjectiveBase::GetNormalizedProgress(int tierIndex) const {
  const int requirement = Requirement(tierIndex);
  // Also catches an index outside the tiers, whose requirement is 0, and keeps the division below
  // from dividing by zero.
  if (requirement <= 0) return 1.0f;
  return std::clamp(static_cast<float>(Progress()) / static_cast<float>(requirement), 0.0f, 1.0f);
}

float ObjectiveBase::GetRawProgressToComplete(int tierIndex) const {
  return static_cast<float>(Requirement(tierIndex));
}

std::string ObjectiveBase::GetFormattedProgress(int tierIndex) const {
  const int requirement = Requirement(tierIndex);
  int shown = Progress();
  // Only the last tier is capped: with tiers 10 and 50 and a count of 60, tier 0 shows 60/10 and
  // tier 1 shows 50/50.
  if (tierIndex + 1 == TierCount()) shown = std::min(shown, requirement);
  return std::to_string(shown) + "/" + std::to_string(requirement);
}

bool ObjectiveBase::IsTierRequirementMet(int tier) const { return Progress() >= Requirement(tier); }

void RestaurantObjectiveBase::StartTracking() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay) return;
  gameplay->RestaurantInitialized.Connect(this, &RestaurantObjectiveBase::OnRestaurantInitialized,
                                          gameplayEvents);
  gameplay->RestaurantWillDeinitialize.Connect(
      this, &RestaurantObjectiveBase::OnRestaurantWillDeinitialize, gameplayEvents);
  if (gameplay->CurrentRestaurant() && TryAttachRestaurantEvents()) eventsAttached = true;
}

void RestaurantObjectiveBase::StopTracking() {
  // The gameplay handlers go first so that no new level can attach; detaching then flushes what
  // the running level has counted.
  gameplayEvents.Restart();
  if (eventsAttached && TryDetachRestaurantEvents()) eventsAttached = false;
}

void RestaurantObjectiveBase::OnRestaurantInitialized(std::string) {
  if (eventsAttached) {
    Base::Console::Warning(
        "Achievement " + Id() +
        " is attempting to subscribe to restaurant events without detaching from previous "
        "generation.'");
    // Never listen to two levels at once: the earlier level's count is kept, its events dropped.
    if (TryDetachRestaurantEvents()) eventsAttached = false;
  }
  // When the kind refuses the level the flag stays false, and the matching deinitialization
  // detaches nothing.
  if (TryAttachRestaurantEvents()) eventsAttached = true;
}

void RestaurantObjectiveBase::OnRestaurantWillDeinitialize(std::string) {
  if (eventsAttached && TryDetachRestaurantEvents()) eventsAttached = false;
}

void RestaurantObjectiveBase::Flush(int& counter) {
  if (counter < 1) return;
  const int added = counter;
  // Cleared before SetProgress, whose TierCompleted handlers could lead back here: a second flush
  // then finds 0 and adds nothing twice.
  counter = 0;
  SetProgress(Progress() + added);
}

const ObjectiveRegistry& ObjectiveRegistry::Instance() {
  static const ObjectiveRegistry registry;
  return registry;
}

template <typename Kind>
void ObjectiveRegistry::Add(const std::string& name) {
  factories[name] = [] { return std::unique_ptr<ObjectiveBase>(new Kind()); };
}

ObjectiveRegistry::ObjectiveRegistry() {
  // These strings are what configuration is matched against, so renaming one makes Create return
  // null for records that use the old name.
  Add<AddIngredientsObjective>("AddIngredientsObjective");
  Add<BuyUpgradesObjective>("BuyUpgradesObjective");
  Add<CollectGemsObjective>("CollectGemsObjective");
  Add<CollectGoldObjective>("CollectGoldObjective");
  Add<CollectLikesObjective>("CollectLikesObjective");
  Add<CollectStarsObjective>("CollectStarsObjective");
  Add<CompleteAllAchievementsObjective>("CompleteAllAchievementsObjective");
  Add<CompleteCumulativeEvents>("CompleteCumulativeEvents");
  Add<CompleteLevelsObjective>("CompleteLevelsObjective");
  Add<DummyObjective>("DummyObjective");
  Add<FinishExtraShiftObjective>("FinishExtraShiftObjective");
  Add<FullyUpgradeRestaurantsObjective>("FullyUpgradeRestaurantsObjective");
  Add<LoginDaysObjective>("LoginDaysObjective");
  Add<LoginDaysStreakObjective>("LoginDaysStreakObjective");
  Add<MakeComboObjective>("MakeComboObjective");
  Add<ServeCustomersObjective>("ServeCustomersObjective");
  Add<ServeCustomersStreakObjective>("ServeCustomersStreakObjective");
  Add<ServeDishesObjective>("ServeDishesObjective");
  Add<ServeDishesStreakObjective>("ServeDishesStreakObjective");
  Add<ServeDrinksObjective>("ServeDrinksObjective");
  Add<ServeSpecialCustomersObjective>("ServeSpecialCustomersObjective");
  Add<UnlockLandmarksObjective>("UnlockLandmarksObjective");
  Add<UnlockRestaurantsObjective>("UnlockRestaurantsObjective");
  Add<WinObjective>("WinObjective");
  Add<WinStageObjective>("WinStageObjective");
  Add<WinStreakObjective>("WinStreakObjective");
}

std::unique_ptr<ObjectiveBase> ObjectiveRegistry::Create(const std::string& typeName) const {
  // Configuration may name a kind in full, as the type registry spells it.
  static constexpr std::string_view prefix = "Simmerak.Tracking.";
  std::string name = typeName;
  // "Simmerak.Tracking.WinObjective" becomes "WinObjective"; a name without the prefix is looked
  // up as it is.
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  auto found = factories.find(name);
  return found == factories.end() ? nullptr : found->second();
}

std::vector<std::string> ObjectiveRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories) names.push_back(name);
  return names;
}

}  // namespace Simmerak::Tracking
