#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Cancellation.h"
#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "framework/ads/AdProviders.h"
#include "framework/ads/selectors/ZelkitSelectorConfigNode.h"

namespace Tarvello::Advertisements::Selectors {

/// What the result type of an ad unit decides for the mixing selector: its log preamble, its
/// record in the node and its remote keys. Units other than the three standard ones have none.
struct ZelkitAdUnit {
  std::type_index resultType;
  std::string logPreamble = "[ZelkitSelector";
  std::shared_ptr<ZelkitSelectorAdUnitConfig> ZelkitSelectorConfigNode::*record = nullptr;
  /// The first key of each pair wins when the remote values hold it.
  std::array<const char*, 2> maxNumberKeys{};
  std::array<const char*, 2> intervalKeys{};
  const char* revenueThresholdKey = nullptr;

  template <typename T>
  static ZelkitAdUnit Of() {
    return For(typeid(T));
  }
  static ZelkitAdUnit For(std::type_index resultType);
  /// The registered name of the result type ("IRewardedAdResult").
  std::string ResultName() const;
};

/// Reads the ad unit's numbers from remote configuration into the node's record, once. While the
/// fetch is pending, selections wait for it (bounded by the node). Everything it attaches ends
/// with it, so a fetch that answers after the selector is gone writes nothing.
class ZelkitConfigurationImport : public std::enable_shared_from_this<ZelkitConfigurationImport> {
 public:
  static constexpr const char* ClassName = "ZelkitFirebaseConfigurationImporter`1";

  explicit ZelkitConfigurationImport(ZelkitAdUnit unit) : unit(std::move(unit)) {}
  void ImportConfig(const std::shared_ptr<ZelkitSelectorConfigNode>& node);
  /// Applies the remote values to the record and ends the wait.
  void GetConfiguration(const std::map<std::string, std::string>& remoteConfig);
  bool IsWaitingForFirebaseConfig() const { return isWaitingForFirebaseConfig; }
  /// Every key of the unit, for testers.
  std::vector<std::string> GetFirebaseKeysForAdUnit() const;
  const char* GetFirebaseIntervalKeyForAdUnit() const { return unit.intervalKeys[0]; }

  /// A remote integer or floating-point number in the invariant format, or none when empty or
  /// not one: a remote value means the same whatever the player's language.
  static std::optional<std::int32_t> ParseInteger(const std::string& text);
  static std::optional<double> ParseFloat(const std::string& text);

 private:
  void Fetch();
  /// The value of the first key of the pair that is present.
  std::optional<std::int32_t> ReadPair(const std::map<std::string, std::string>& remoteConfig,
                                       const std::array<const char*, 2>& keys) const;

  ZelkitAdUnit unit;
  std::shared_ptr<ZelkitSelectorAdUnitConfig> adUnitConfig;
  bool isWaitingForFirebaseConfig = false;
  bool fetchRequested = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The importer of one result type.
template <typename T>
class ZelkitFirebaseConfigurationImporter : public ZelkitConfigurationImport {
 public:
  ZelkitFirebaseConfigurationImporter() : ZelkitConfigurationImport(ZelkitAdUnit::Of<T>()) {}
};

/// The mixing selection of one ad unit, shared by the selector's calls in flight: it mixes
/// cross-promotion ads into the mediation stream at the configured interval, caps them, falls
/// back to cross-promotion when mediation's expected revenue is low, its placement capped or it
/// is not ready, and retries in bounded cycles. It counts successful impressions of each kind.
class ZelkitSelection {
 public:
  using Providers = std::vector<std::shared_ptr<IAdUnitProviderBase>>;

  explicit ZelkitSelection(ZelkitAdUnit unit);
  /// The index in `providers` of the chosen provider, or -1.
  static Base::Task<int> SelectProvider(std::shared_ptr<ZelkitSelection> self, Providers providers,
                                        std::string placement, bool immediate,
                                        Base::CancellationToken token);
  void OnFinished(const IAdResult& result);

  int NonCrossPromoAdCounter() const { return nonCrossPromoAdCounter; }
  int CrossPromoAdCounter() const { return crossPromoAdCounter; }
  bool FirstNonCpFired() const { return firstNonCpFired; }
  const std::shared_ptr<ZelkitSelectorAdUnitConfig>& AdUnitConfig() const { return adUnitConfig; }
  const std::shared_ptr<ZelkitConfigurationImport>& Importer() const { return importer; }

 private:
  struct Choice;
  static Base::Task<int> RetryMediationLoop(std::shared_ptr<ZelkitSelection> self,
                                            Providers providers, int mediation,
                                            std::string placement, bool immediate,
                                            Base::CancellationToken token);
  /// True when the provider is ready within `ms` (and the ads configuration's own bound).
  Base::Task<bool> PrepareOrTimeout(std::shared_ptr<IAdUnitProviderBase> provider,
                                    std::string placement, int ms, Base::CancellationToken token);
  void AddCpTrackingParameters(IAdUnitProviderBase& selected, IAdUnitProviderBase& fallback,
                               bool crossPromoNoFillOnly);
  bool CrossPromoMaxImpressionsNotReached() const;
  /// The record, made anew (and logged) should it be missing.
  ZelkitSelectorAdUnitConfig& Config();

  ZelkitAdUnit unit;
  std::string logPreamble;
  int nonCrossPromoAdCounter = 0;
  int crossPromoAdCounter = 0;
  std::shared_ptr<ZelkitSelectorAdUnitConfig> adUnitConfig;
  bool firstNonCpFired = false;
  std::shared_ptr<ZelkitSelectorConfigNode> configNode;
  std::shared_ptr<ZelkitConfigurationImport> importer;
};

/// The selector that mixes mediation and cross-promotion for the ad unit of `T`, with numbers
/// from the "ZelkitSelectorConfigNode" section and remote configuration.
template <typename T>
class ZelkitSelector : public ISelector<T> {
 public:
  using typename ISelector<T>::Provider;
  static void Describe(Base::TypeBuilder<ZelkitSelector> type);

  ZelkitSelector() : selection(std::make_shared<ZelkitSelection>(ZelkitAdUnit::Of<T>())) {}

  Base::Task<Provider> SelectProvider(std::vector<Provider> providers, std::string placement,
                                      bool immediate, Base::CancellationToken token) override {
    ZelkitSelection::Providers erased(providers.begin(), providers.end());
    Base::Task<int> choice = ZelkitSelection::SelectProvider(
        selection, std::move(erased), std::move(placement), immediate, std::move(token));
    return Pick(std::move(choice), std::move(providers));
  }
  void OnFinished(std::shared_ptr<T> result) override {
    if (result) selection->OnFinished(*result);
  }
  const ZelkitSelection& Selection() const { return *selection; }

 private:
  static Base::Task<Provider> Pick(Base::Task<int> choice, std::vector<Provider> providers) {
    const int index = co_await choice;
    co_return index < 0 ? nullptr : providers[static_cast<std::size_t>(index)];
  }
  std::shared_ptr<ZelkitSelection> selection;
};

}  // namespace Tarvello::Advertisements::Selectors
