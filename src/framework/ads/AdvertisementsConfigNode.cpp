/*
 * Registers the ads configuration with reflection and answers which selector class runs an ad
 * unit. Entries are matched to a result interface by its simple name, and the selector name in an
 * entry is resolved to an open generic class through the current type registry. InitializeTypes
 * completes the entry list from the ad-result types that AdvertisementsService finds, and it has
 * to run before the selector lookup when the list starts empty, because that lookup throws for a
 * type without an entry.
 */
#include "framework/ads/AdvertisementsConfigNode.h"

#include <stdexcept>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdResults.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements {

namespace {

/// Selector names of earlier versions, and what they stand for now.
struct LegacySelectorName {
  const char* legacy;
  const char* current;
};
// Compared as whole strings with the arity suffix included, so a name that differs in any
// character is left as it was written.
constexpr LegacySelectorName LegacySelectorNames[] = {
    {"Tarvello.Advertisements.FirstReadySelector`1",
     "Tarvello.Advertisements.Selectors.FirstReadySelector`1"},
    {"Tarvello.Advertisements.CrossPromoFirst`1",
     "Tarvello.Advertisements.Selectors.CrossPromoFirstSelector`1"},
    {"Tarvello.Advertisements.CrossPromoLast`1",
     "Tarvello.Advertisements.Selectors.CrossPromoLastSelector`1"},
};

/// Units whose default is always the first-ready selector.
constexpr const char* FirstReadyUnits[] = {"IMoreGamesAdResult", "IEmbeddedSquareAdResult"};

/// A registered selector definition of that name: a generic class with a form that is a
/// selector. Names of other types are not taken, so configuration cannot make anything else.
const Base::Type* FindSelectorDefinition(std::string_view name) {
  // An empty or unknown name gives null, and the callers choose their own fallback.
  if (name.empty()) return nullptr;
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* marker = registry.Of<ISelectorMarker>();
  const Base::Type* found = registry.Resolve(name);
  if (!marker || !found) return nullptr;
  // A name may resolve to a closed form; stepping back to its definition lets the comparison below
  // work for both spellings.
  if (found->GenericDefinition()) found = found->GenericDefinition();
  if (!found->IsGenericDefinition()) return nullptr;
  // The open class is accepted through its closed forms: at least one registered type that
  // inherits the marker must have it as its definition. A selector class without a registered
  // closed form therefore counts as not found.
  for (const Base::Type* selector : registry.InheritingTypes(*marker))
    if (selector->GenericDefinition() == found) return found;
  return nullptr;
}

}  // namespace

void AdvertisementsAdUnitConfiguration::Describe(
    Base::TypeBuilder<AdvertisementsAdUnitConfiguration> type) {
  // The registered names are plain strings, independent of the C++ identifiers. Renaming a member
  // does not change the name reflection knows it by.
  type.Named("Tarvello.Advertisements.AdvertisementsAdUnitConfiguration")
      .Struct()
      .Field("adUnitName", &AdvertisementsAdUnitConfiguration::adUnitName)
      .Field("adUnitResultType", &AdvertisementsAdUnitConfiguration::adUnitResultType)
      .Field("selectorType", &AdvertisementsAdUnitConfiguration::selectorType)
      .Field("autoPrepare", &AdvertisementsAdUnitConfiguration::autoPrepare)
      .Field("autoPrepareOnFinished", &AdvertisementsAdUnitConfiguration::autoPrepareOnFinished)
      .Field("autoRetryOnPrepareFailed",
             &AdvertisementsAdUnitConfiguration::autoRetryOnPrepareFailed);
}

void AdvertisementsConfigNode::Describe(Base::TypeBuilder<AdvertisementsConfigNode> type) {
  // adUnitTypes and initializeTypesRun are left out on purpose of this list of fields: they are
  // working state that InitializeTypes fills in, not settings.
  type.Named("Tarvello.Advertisements.AdvertisementsConfigNode")
      .Inherits<ConfigNode>()
      .Field("adUnitConfigs", &AdvertisementsConfigNode::adUnitConfigs)
      .Field("bannerRefreshTimeMs", &AdvertisementsConfigNode::bannerRefreshTimeMs)
      .Field("timeoutPrepareAfterMs", &AdvertisementsConfigNode::timeoutPrepareAfterMs)
      .Field("useDummyProvidersOnDevice", &AdvertisementsConfigNode::useDummyProvidersOnDevice)
      .Field("destroyBannersOnFocusLost", &AdvertisementsConfigNode::destroyBannersOnFocusLost)
      .Field("debugProviderStateChanges", &AdvertisementsConfigNode::debugProviderStateChanges);
}

// The first matching entry wins when a type is listed twice. The pointer goes into adUnitConfigs,
// so adding an entry can leave it dangling; use it at once and do not store it.
const AdvertisementsAdUnitConfiguration* AdvertisementsConfigNode::Find(
    const Base::Type& resultType) const {
  for (const AdvertisementsAdUnitConfiguration& entry : adUnitConfigs)
    if (entry.adUnitResultType == resultType.Name()) return &entry;
  return nullptr;
}

AdvertisementsAdUnitConfiguration AdvertisementsConfigNode::GetConfigForAdUnit(
    const Base::Type& resultType) const {
  if (const AdvertisementsAdUnitConfiguration* entry = Find(resultType)) return *entry;
  Log::Info("[AdvertisementsConfigNode] No config found for " + resultType.Name() +
            ", default will be used.");
  // The defaults carry empty names, the pattern selector and the three prepare switches turned on.
  // Since nothing is stored, a later call for the same type logs again.
  return {};
}

const Base::Type* AdvertisementsConfigNode::GetSelectorTypeForAdUnit(
    const Base::Type& resultType) const {
  const AdvertisementsAdUnitConfiguration* entry = Find(resultType);
  // A missing entry and an empty selector name are errors, told apart by the message. A name that
  // is set but does not resolve is milder and falls back below.
  if (!entry || entry->selectorType.empty())
    throw std::runtime_error(
        std::string(entry ? "No selector type set for type " : "No config found for type ") +
        resultType.FullName() + " in " + Key());
  if (const Base::Type* found = FindSelectorDefinition(entry->selectorType)) return found;
  Log::ErrorFormat("[Advertisements:{0}] Could not find selector type {1}, returning default {2}",
                   "GetSelectorTypeForAdUnit", entry->selectorType, DefaultFallbackSelector);
  // Still null when the first-ready selector itself is not registered, so callers have to check
  // the result.
  return FindSelectorDefinition(DefaultFallbackSelector);
}

void AdvertisementsConfigNode::InitializeTypes() {
  if (initializeTypesRun) return;
  initializeTypesRun = true;
  // The pattern selector is the default only if it is registered; otherwise new entries name the
  // first-ready one.
  const std::string defaultSelector =
      FindSelectorDefinition(DefaultSelector) ? DefaultSelector : DefaultFallbackSelector;
  adUnitTypes = AdvertisementsService::GetAdResultTypes();
  for (const Base::Type* resultType : adUnitTypes) {
    bool found = false;
    for (AdvertisementsAdUnitConfiguration& entry : adUnitConfigs) {
      // The loop goes on after a match so that duplicate entries for one type get their legacy
      // names replaced too. Their other settings stay as configured.
      if (entry.adUnitResultType != resultType->Name()) continue;
      found = true;
      for (const LegacySelectorName& name : LegacySelectorNames)
        if (entry.selectorType == name.legacy) entry.selectorType = name.current;
    }
    if (found) continue;
    AdvertisementsAdUnitConfiguration added;
    added.adUnitResultType = resultType->Name();
    added.adUnitName = GetAdUnitName(*resultType);
    added.selectorType = defaultSelector;
    // These units override the default chosen above: IMoreGamesAdResult gets the first-ready
    // selector even when the pattern selector is registered, while IRewardedAdResult keeps
    // defaultSelector.
    for (const char* unit : FirstReadyUnits)
      if (added.adUnitResultType == unit) added.selectorType = DefaultFallbackSelector;
    adUnitConfigs.push_back(std::move(added));
  }
}

}  // namespace Tarvello::Advertisements
