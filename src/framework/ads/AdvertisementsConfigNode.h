#pragma once

#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"

namespace Base {
class Type;
}

namespace Tarvello::Advertisements {

/// How one ad unit is run: which selector picks its provider, and when its controller prepares.
struct AdvertisementsAdUnitConfiguration {
  static void Describe(Base::TypeBuilder<AdvertisementsAdUnitConfiguration> type);

  std::string adUnitName;
  /// Simple name of the result interface ("IRewardedAdResult"): the key entries are found by.
  std::string adUnitResultType;
  /// Full name of the open generic selector class, with its "`1".
  std::string selectorType = "Tarvello.Advertisements.Selectors.PatternSelector`1";
  /// Prepare once the controller is up; also turns on both switches below.
  bool autoPrepare = true;
  bool autoPrepareOnFinished = true;
  bool autoRetryOnPrepareFailed = true;

  bool AutoPrepareOnFinished() const { return autoPrepare || autoPrepareOnFinished; }
  bool AutoPrepareOnPrepareFailed() const { return autoPrepare || autoRetryOnPrepareFailed; }
};

/// The "AdvertisementsConfigNode" section: one entry per ad unit and the service-wide settings.
/// With no entries in the document, the default step adds one per ad-result type.
class AdvertisementsConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AdvertisementsConfigNode> type);

  static constexpr const char* ConfigKey = "AdvertisementsConfigNode";
  static constexpr const char* DefaultAssetName = "Advertisements Config Node";
  static constexpr const char* DefaultSelector =
      "Tarvello.Advertisements.Selectors.PatternSelector`1";
  static constexpr const char* DefaultFallbackSelector =
      "Tarvello.Advertisements.Selectors.FirstReadySelector`1";

  std::string Key() const override { return ConfigKey; }

  /// The entry of result interface `resultType`, or a new default one (logged, not stored).
  AdvertisementsAdUnitConfiguration GetConfigForAdUnit(const Base::Type& resultType) const;
  /// The open generic selector class of `resultType`, falling back to the first-ready selector
  /// for a name that is not registered. Throws `std::runtime_error` when `resultType` has no
  /// entry, or an entry without a selector name.
  const Base::Type* GetSelectorTypeForAdUnit(const Base::Type& resultType) const;
  /// Adds an entry for every ad-result type that has none and renames legacy selector names;
  /// once per node.
  void InitializeTypes();

  std::vector<const Base::Type*> adUnitTypes;
  std::vector<AdvertisementsAdUnitConfiguration> adUnitConfigs;
  int bannerRefreshTimeMs = 25000;
  int timeoutPrepareAfterMs = 10000;
  bool useDummyProvidersOnDevice = false;
  bool destroyBannersOnFocusLost = false;
  bool debugProviderStateChanges = false;
  bool initializeTypesRun = false;

 private:
  const AdvertisementsAdUnitConfiguration* Find(const Base::Type& resultType) const;
};

}  // namespace Tarvello::Advertisements
