/*
 * Assigns the player a group for the configured A/B tests and stores the choices by flag name in
 * the save record. Initialize loads that record and the configuration's tests, settles each flag
 * in turn, drops names that are no longer configured, applies the balance patch and saves. The
 * getters then only read the record, so they give empty text before Initialize has loaded it.
 */
#include "game/modules/ABTestModule.h"

#include <algorithm>

#include "base/Console.h"
#include "base/Random.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/storage/Preferences.h"
#include "framework/data/IDataService.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "game/config/MiscNodes.h"
#include "game/save/DeviceRecords.h"
#include "game/save/MetaSections.h"
#include "game/save/RecordLoad.h"

namespace Simmerak::Data {

void ABGroupData::Describe(Base::TypeBuilder<ABGroupData> type) {
  type.Named("Simmerak.Data.ABGroupData")
      .Struct()
      .Field("groupName", &ABGroupData::groupName)
      .Field("percent", &ABGroupData::percent)
      .Field("additionalData", &ABGroupData::additionalData);
}

void ABFlagData::Describe(Base::TypeBuilder<ABFlagData> type) {
  type.Named("Simmerak.Data.ABFlagData")
      .Struct()
      .Field("flagName", &ABFlagData::flagName)
      .Field("countrySpecific", &ABFlagData::countrySpecific)
      .Field("users", &ABFlagData::users)
      .Field("defaultGroup", &ABFlagData::defaultGroup)
      .Field("deployedGroup", &ABFlagData::deployedGroup)
      .Field("groups", &ABFlagData::groups);
}

void RegisterABTestRecords(Base::Registry& registry) {
  registry.Add<ABTestUserGroup>([](Base::TypeBuilder<ABTestUserGroup> type) {
    type.Named("Simmerak.Data.ABTestUserGroup")
        .Value("All", ABTestUserGroup::All)
        .Value("New", ABTestUserGroup::New)
        .Value("Old", ABTestUserGroup::Old);
  });
  registry.Add<ABGroupData>();
  registry.Add<ABFlagData>();
}

}  // namespace Simmerak::Data

namespace Simmerak::Modules {

namespace {

bool HasGroup(const Data::ABFlagData& flag, const std::string& group) {
  return std::any_of(flag.groups.begin(), flag.groups.end(),
                     [&](const Data::ABGroupData& entry) { return entry.groupName == group; });
}

/// The country the platform stored for experiments, or the empty text.
std::string ExperimentCountry() {
  // With no store the country is empty, which matches no country-specific flag; flags without a
  // country still apply.
  const ::Engine::Preferences* preferences = Tarvello::Data::KeyValueStoreDataProvider::Store();
  return preferences ? preferences->GetString(ABTestModule::CountryPreference) : std::string();
}

}  // namespace

void ABTestModule::Initialize(Callback callback) {
  container = Save::LoadRecord<Save::ABTestSaveDataContainer>(SaveKey);
  Data::ABTestData tests;
  if (auto* config = Tarvello::Core::GetConfig())
    if (auto node = config->GetConfigNode<Data::ConfigNodes::ABTestDataExternalConfigNode>(
            Data::ConfigNodes::ABTestDataExternalConfigNode::ConfigKey))
      tests = node->abTestData;
  configVersion = tests.versionAB;
  bool isOld = false;
  if (auto* data = Tarvello::Core::Data()) {
    auto tutorials = data->GetProperty<std::shared_ptr<Save::TutorialsSaveDataContainer>>(
        Save::TutorialsSave::TutorialsDataKey, nullptr);
    // A player counts as old once the save holds a tutorials record. Without a data service the
    // player counts as new.
    isOld = tutorials && tutorials->Value();
  }
  const std::string country = ExperimentCountry();
  auto& groups = container->groupByFlagName;
  for (const Data::ABFlagData& flag : tests.flags) {
    // Skipping leaves a group saved earlier in place, since the clean-up below goes by flag name
    // alone.
    if (!flag.countrySpecific.empty() && flag.countrySpecific != country) continue;
    if (!flag.deployedGroup.empty()) {
      // A deployed group ends the draw for the flag: it replaces any saved group and ignores which
      // users the test is for.
      groups[flag.flagName] = flag.deployedGroup;
      continue;
    }
    const std::string* saved = groups.TryGet(flag.flagName);
    const bool outside = (flag.users == Data::ABTestUserGroup::New && isOld) ||
                         (flag.users == Data::ABTestUserGroup::Old && !isOld);
    // A player outside the test's audience is never drawn. A saved group that the flag still lists
    // is kept, as for someone who joined as a new player and has since become old; otherwise the
    // default group is used.
    if (outside) {
      if (!saved || !HasGroup(flag, *saved)) groups[flag.flagName] = flag.defaultGroup;
      continue;
    }
    // Whoever has a group keeps it, so changed shares affect only players without one.
    if (saved) continue;
    // A draw r of 0..99 falls in the first group whose running share exceeds it, so shares of
    // 50 and 50 split the players in halves and a share of 0 is never drawn.
    const int draw = Base::Random::Default().Range(0, 100);
    // The order of the groups matters. With shares of 20, 30 and 50, a draw of 20 does not fall
    // below the first sum of 20, but it does fall below 50, so the second group is taken. If the
    // shares add up to 80, a draw of 80 to 99 saves no group and the next start draws again.
    int sum = 0;
    for (const Data::ABGroupData& group : flag.groups) {
      sum += group.percent;
      if (sum > draw) {
        groups[flag.flagName] = group.groupName;
        break;
      }
    }
  }
  // The names are collected first because removing entries while looping over the same map could
  // upset the loop.
  std::vector<std::string> stale;
  for (const auto& [name, group] : groups)
    if (std::none_of(tests.flags.begin(), tests.flags.end(),
                     [&](const Data::ABFlagData& flag) { return flag.flagName == name; }))
      stale.push_back(name);
  for (const std::string& name : stale) groups.Remove(name);
  container->version = configVersion;
  // This comes after the clean-up, so a balance group whose flag has left the configuration
  // applies no patch. A group without additional data leaves the configuration as it is.
  if (const std::string* balance = groups.TryGet(BalanceFlag)) {
    for (const Data::ABFlagData& flag : tests.flags) {
      if (flag.flagName != BalanceFlag) continue;
      for (const Data::ABGroupData& group : flag.groups)
        if (group.groupName == *balance && !group.additionalData.empty())
          Tarvello::ConfigTools::ApplyPatch(group.additionalData, false);
    }
  }
  // The groups are saved before the callback runs, so what the callback starts finds them settled.
  Save();
  initialized = true;
  if (callback) callback(true);
}

std::string ABTestModule::GetGroupIdBelongingForFlag(const std::string& flagName) const {
  const std::string* group = container ? container->groupByFlagName.TryGet(flagName) : nullptr;
  if (!group) {
    Base::Console::Error("[ERROR] ABTest not existing flag name " + flagName);
    return "";
  }
  return *group;
}

// Having no balance group is a normal case here, so unlike the getter above this logs no error.
std::string ABTestModule::GetBalanceGroup() const {
  const std::string* group = container ? container->groupByFlagName.TryGet(BalanceFlag) : nullptr;
  return group ? *group : std::string();
}

void ABTestModule::Save() const {
  if (auto* data = Tarvello::Core::Data()) data->SaveProperty(SaveKey);
}

}  // namespace Simmerak::Modules
