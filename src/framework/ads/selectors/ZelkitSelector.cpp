/*
 * Decides, for one kind of ad, whether a mediation or a cross-promotion provider is shown next.
 * ZelkitAdUnit maps the result type to a configuration record and its remote keys, and
 * ZelkitConfigurationImport writes fetched values into that record. The selection shares the
 * record, so new values reach even a selection under way. SelectProvider ranks the two providers
 * by interval, counters and impression limit, then tries them in cycles. OnFinished has to be told
 * of finished ads, because the counters it moves decide the next order.
 */
#include "framework/ads/selectors/ZelkitSelector.h"

#include <fmt/format.h>

#include "base/Clock.h"
#include "base/Number.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements::Selectors {

namespace {

// The one tracking key the selector sets on cross-promotion providers; its value tells why the ad
// was offered: pre-fill, no-fill, ecpm-fill or internal-fill.
constexpr const char* kTrackingKey = "af_sub3";

std::string TimeText() {
  return fmt::format("Time since startup {:.3f}s", Base::Clock::Current().RealTimeSinceStart());
}

const char* Text(bool value) { return value ? "True" : "False"; }

// For log texts; a provider whose type the registry does not know is logged as "provider".
std::string ClassName(const IAdUnitProviderBase& provider) {
  const Base::Type* type = TypeRegistry::Current().TypeOfObject(provider);
  return type ? type->Name() : "provider";
}

bool IsCrossPromo(const IAdUnitProviderBase& provider) {
  return dynamic_cast<const ICrossPromoProvider*>(&provider) != nullptr;
}

// Log names for task states. They differ from the enumerators in places: Succeeded is written as
// RanToCompletion.
const char* StatusName(Base::TaskStatus status) {
  switch (status) {
    case Base::TaskStatus::Running:
      return "Running";
    case Base::TaskStatus::Succeeded:
      return "RanToCompletion";
    case Base::TaskStatus::Faulted:
      return "Faulted";
    case Base::TaskStatus::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

/// The provider at `index` when it is or becomes ready within the ads configuration's bound.
Base::Task<int> PrepareAsync(std::shared_ptr<IAdUnitProviderBase> provider, int index,
                             std::string placement, Base::CancellationToken token,
                             std::type_index resultType) {
  // A ready provider is answered at once, without another prepare.
  if (provider->IsReady()) co_return index;
  const bool ready = co_await AdvertisementsExtensions::PrepareOrTimeout(
      provider, std::move(placement), std::move(token), resultType);
  co_return ready ? index : -1;
}

}  // namespace

// The strings name the fields to the reflection layer, so renaming a member here does not change
// them.
void ZelkitSelectorAdUnitConfig::Describe(Base::TypeBuilder<ZelkitSelectorAdUnitConfig> type) {
  type.Named("Tarvello.Advertisements.Selectors.ZelkitSelectorAdUnitConfig")
      .Field("mediationTimeout", &ZelkitSelectorAdUnitConfig::mediationTimeout)
      .Field("retryCount", &ZelkitSelectorAdUnitConfig::retryCount)
      .Field("cpAdInterval", &ZelkitSelectorAdUnitConfig::cpAdInterval)
      .Field("crossPromoMaxNumber", &ZelkitSelectorAdUnitConfig::crossPromoMaxNumber)
      .Field("revenueThreshold", &ZelkitSelectorAdUnitConfig::revenueThreshold)
      .Field("crossPromoAdMode", &ZelkitSelectorAdUnitConfig::crossPromoAdMode);
}

void ZelkitSelectorConfigNode::Describe(Base::TypeBuilder<ZelkitSelectorConfigNode> type) {
  type.Named("Tarvello.Advertisements.Selectors.ZelkitSelectorConfigNode")
      .Inherits<ConfigNode>()
      .Field("importFirebaseConfig", &ZelkitSelectorConfigNode::importFirebaseConfig)
      .Field("firebaseConfigWaitTimeoutMs", &ZelkitSelectorConfigNode::firebaseConfigWaitTimeoutMs)
      .Field("interstitialConfiguration", &ZelkitSelectorConfigNode::interstitialConfiguration)
      .Field("rewardedVideoConfiguration", &ZelkitSelectorConfigNode::rewardedVideoConfiguration)
      .Field("bannerConfiguration", &ZelkitSelectorConfigNode::bannerConfiguration)
      .Field("waitBeforeRetry", &ZelkitSelectorConfigNode::waitBeforeRetry);
}

// A result type other than these three keeps the defaults of the fields, so code that uses record
// or a key tests it for null first.
ZelkitAdUnit ZelkitAdUnit::For(std::type_index resultType) {
  ZelkitAdUnit unit{resultType};
  if (resultType == typeid(IInterstitialAdResult)) {
    unit.logPreamble += ":Interstitial]";
    // A pointer to member: it says which of the node's records belongs to this ad unit, and is
    // applied to a node later.
    unit.record = &ZelkitSelectorConfigNode::interstitialConfiguration;
    // Two names for the same setting, in order of precedence; ReadPair takes the first one
    // present.
    unit.maxNumberKeys = {"CPInterstitialMaxNumber", "VovuInterstitialMaxNumber"};
    unit.intervalKeys = {"CPInterstitialInterval", "VovuInterstitialInterval"};
    unit.revenueThresholdKey = "MediationInterstitialRevenueThreshold";
  } else if (resultType == typeid(IRewardedAdResult)) {
    unit.logPreamble += ":Rewarded]";
    unit.record = &ZelkitSelectorConfigNode::rewardedVideoConfiguration;
    unit.maxNumberKeys = {"CPRewardedMaxNumber", "VovuRewardedMaxNumber"};
    unit.intervalKeys = {"CPRewardedInterval", "VovuRewardedInterval"};
    unit.revenueThresholdKey = "MediationRewardedRevenueThreshold";
  } else if (resultType == typeid(IBannerAdResult)) {
    unit.logPreamble += ":Banner]";
    unit.record = &ZelkitSelectorConfigNode::bannerConfiguration;
    unit.maxNumberKeys = {"CPBannerMaxNumber", "VovuBannerMaxNumber"};
    unit.intervalKeys = {"CPBannerInterval", "VovuBannerInterval"};
    unit.revenueThresholdKey = "MediationBannerRevenueThreshold";
  }
  return unit;
}

std::string ZelkitAdUnit::ResultName() const {
  return AdvertisementsExtensions::TypeName(resultType);
}

// --- Remote configuration -----------------------------------------------------------------

std::optional<std::int32_t> ZelkitConfigurationImport::ParseInteger(const std::string& text) {
  std::int32_t value = 0;
  if (text.empty() || !Base::TryParseInt32(text, value)) return std::nullopt;
  return value;
}

// Parsed with the invariant culture, so "1.5" reads the same whatever the device's locale.
std::optional<double> ZelkitConfigurationImport::ParseFloat(const std::string& text) {
  double value = 0;
  if (text.empty() ||
      !Base::TryParseDouble(text, value, Base::NumberStyle::Float, Base::Culture::Invariant()))
    return std::nullopt;
  return value;
}

void ZelkitConfigurationImport::ImportConfig(
    const std::shared_ptr<ZelkitSelectorConfigNode>& node) {
  // Shares the node's record instead of copying it; what GetConfiguration writes here is what the
  // selection reads.
  adUnitConfig = node && unit.record ? (*node).*unit.record : nullptr;
  if (!adUnitConfig) {
    Log::InfoFormat("[{0}] AdUnitConfig is null.", ClassName);
    return;
  }
  auto* service = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
  if (!service) return;
  // Raised before either path to Fetch. It is lowered when the values are in, when the fetch
  // fails, or when the service is gone. If the service never reports its start it stays up, and
  // the selection's own time limit ends the wait.
  isWaitingForFirebaseConfig = true;
  if (service->IsRemoteConfigInitialized()) {
    Fetch();
    return;
  }
  // The remote-config events outlive a restart of the framework; the handler ends with this
  // import, and fetches once.
  service->Events().FirebaseRemoteConfigInitializedSuccessful.Connect(
      [this] {
        // The event may fire more than once; later ones are ignored.
        if (fetchRequested) return;
        Fetch();
      },
      lifetime);
}

void ZelkitConfigurationImport::Fetch() {
  fetchRequested = true;
  // Looked up again, since this may run from the event long after ImportConfig.
  auto* service = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
  if (!service) {
    isWaitingForFirebaseConfig = false;
    return;
  }
  // The fetch may answer after the selector is gone, so its callbacks hold the import weakly and
  // do nothing then. This needs the import to be owned by a shared_ptr, as the selection's
  // constructor arranges.
  std::weak_ptr<ZelkitConfigurationImport> self = weak_from_this();
  service->FetchRemoteConfig(
      [self](const Firebase::RemoteValues& values) {
        if (auto import = self.lock()) import->GetConfiguration(values);
      },
      [self] {
        if (auto import = self.lock()) import->isWaitingForFirebaseConfig = false;
      });
}

// The first key present decides, even when its text does not parse. With CPBannerInterval set to
// "x" and VovuBannerInterval to "3" the answer is no value, and the second key is not read.
std::optional<std::int32_t> ZelkitConfigurationImport::ReadPair(
    const std::map<std::string, std::string>& remoteConfig,
    const std::array<const char*, 2>& keys) const {
  for (const char* key : keys) {
    if (!key) continue;
    auto found = remoteConfig.find(key);
    if (found != remoteConfig.end()) return ParseInteger(found->second);
  }
  return std::nullopt;
}

// Overwrites just the settings whose remote value is present and parses; the others keep their
// local values.
void ZelkitConfigurationImport::GetConfiguration(
    const std::map<std::string, std::string>& remoteConfig) {
  Log::InfoFormat("[{0}] RemoteConfig fetched.", ClassName);
  if (adUnitConfig) {
    if (std::optional<std::int32_t> maxNumber = ReadPair(remoteConfig, unit.maxNumberKeys))
      adUnitConfig->crossPromoMaxNumber = *maxNumber;
    if (std::optional<std::int32_t> interval = ReadPair(remoteConfig, unit.intervalKeys)) {
      adUnitConfig->cpAdInterval = *interval;
      Log::InfoFormat("[{0}] CrossPromoAdInterval set from firebase for {1} {2}.", ClassName,
                      unit.ResultName(), std::to_string(*interval));
    }
    if (unit.revenueThresholdKey)
      if (auto found = remoteConfig.find(unit.revenueThresholdKey); found != remoteConfig.end())
        if (std::optional<double> threshold = ParseFloat(found->second))
          adUnitConfig->revenueThreshold = *threshold;
  }
  // Lowered last, so a selection that stops waiting finds the new values in place.
  isWaitingForFirebaseConfig = false;
}

// Lists the keys that are set for this ad unit, with both names of each paired setting.
std::vector<std::string> ZelkitConfigurationImport::GetFirebaseKeysForAdUnit() const {
  std::vector<std::string> keys;
  for (const char* key : {unit.maxNumberKeys[0], unit.maxNumberKeys[1], unit.intervalKeys[0],
                          unit.intervalKeys[1], unit.revenueThresholdKey})
    if (key) keys.emplace_back(key);
  return keys;
}

// --- Selection ----------------------------------------------------------------------------

ZelkitSelection::ZelkitSelection(ZelkitAdUnit given)
    : unit(std::move(given)), logPreamble(unit.logPreamble) {
  Tarvello::Config* config = Core::GetConfig();
  configNode =
      config ? config->GetConfigNode<ZelkitSelectorConfigNode>(ZelkitSelectorConfigNode::ConfigKey)
             : nullptr;
  // Keeps configNode non-null from here on; SelectProvider reads its timeout and retry pause
  // without a test.
  if (!configNode) configNode = std::make_shared<ZelkitSelectorConfigNode>();
  importer = std::make_shared<ZelkitConfigurationImport>(unit);
  if (configNode->importFirebaseConfig) importer->ImportConfig(configNode);
  // The same record the importer writes to. When the node has none, the default made below belongs
  // to this selection alone and no remote values reach it, as ImportConfig has already given up.
  if (unit.record) adUnitConfig = (*configNode).*unit.record;
  if (!adUnitConfig) {
    Log::Info("[ZelkitSelector] No configuration found for " + unit.ResultName() +
              ", creating default");
    adUnitConfig = std::make_shared<ZelkitSelectorAdUnitConfig>();
  }
}

ZelkitSelectorAdUnitConfig& ZelkitSelection::Config() {
  if (!adUnitConfig) {
    Log::Error(logPreamble + " No configuration, creating a new one");
    adUnitConfig = std::make_shared<ZelkitSelectorAdUnitConfig>();
  }
  return *adUnitConfig;
}

// A maximum below 1 means no limit. With a maximum of 3 this holds for counts 0 to 2 and fails
// once three cross-promotion ads have succeeded. It reads adUnitConfig directly, so Config() must
// have run before.
bool ZelkitSelection::CrossPromoMaxImpressionsNotReached() const {
  return adUnitConfig->crossPromoMaxNumber < 1 ||
         crossPromoAdCounter < adUnitConfig->crossPromoMaxNumber;
}

// Both are indexes into the provider list: the one tried first and the one tried when it fails.
struct ZelkitSelection::Choice {
  int selected;
  int fallback;
};

// Static, with self taken by value, so that the coroutine keeps the selection alive while
// suspended even if its owner lets go. The answer is an index into providers, or -1 for none.
Base::Task<int> ZelkitSelection::SelectProvider(std::shared_ptr<ZelkitSelection> self,
                                                Providers providers, std::string placement,
                                                bool immediate, Base::CancellationToken token) {
  const std::string& preamble = self->logPreamble;
  if (providers.empty()) {
    Log::Info(preamble + " No providers found, returning null.");
    co_return -1;
  }
  Log::InfoFormat("{0} Selecting from {1} providers, {2}", preamble,
                  std::to_string(providers.size()), TimeText());
  // Called for its effect: it creates the record if there is none, which
  // CrossPromoMaxImpressionsNotReached relies on.
  self->Config();

  int mediation = -1;
  int crossPromo = -1;
  for (std::size_t i = 0; i < providers.size(); ++i) {
    const IAdUnitProviderBase& provider = *providers[i];
    if (IsCrossPromo(provider)) {
      // The first provider of each kind counts. Bidding providers are passed over as mediation, so
      // a list of bidding, mediation, cross-promotion gives mediation 1 and crossPromo 2.
      if (crossPromo < 0) crossPromo = static_cast<int>(i);
    } else if (mediation < 0 && !dynamic_cast<const IBiddingProvider*>(&provider)) {
      mediation = static_cast<int>(i);
    }
  }
  const std::string resultName = self->unit.ResultName();
  if (mediation < 0) {
    Log::Warning(preamble + " No mediation provider found for result " + resultName);
    if (crossPromo < 0) {
      Log::Warning(preamble + " No cross promo provider found for result " + resultName);
      co_return -1;
    }
    // With one kind in the list there is nothing to rank, so interval, limit and threshold play no
    // part.
    co_return co_await PrepareAsync(providers[static_cast<std::size_t>(crossPromo)], crossPromo,
                                    placement, token, self->unit.resultType);
  }
  const auto& mediationProvider = providers[static_cast<std::size_t>(mediation)];
  if (crossPromo < 0) {
    Log::Warning(preamble + " No cross promo provider found for result " + resultName);
    co_return co_await PrepareAsync(mediationProvider, mediation, placement, token,
                                    self->unit.resultType);
  }
  const auto& crossPromoProvider = providers[static_cast<std::size_t>(crossPromo)];

  // An interval of -1 turns cross-promotion off, and mediation gets its retries first. If they all
  // fail, control goes on below, where mediation is ranked first for this interval.
  if (self->Config().cpAdInterval == -1) {
    const int retries = self->Config().retryCount;
    for (int attempt = 0; attempt < retries; ++attempt)
      if (co_await self->PrepareOrTimeout(mediationProvider, placement,
                                          self->Config().mediationTimeout, token))
        co_return mediation;
    Log::InfoFormat(
        "{0} Cross-Promo interval is set to -1, but we failed to prepare non-crosspromo after {1} "
        "retries. ",
        preamble, std::to_string(retries));
  }
  // An interval of 1 asks for cross-promotion every time. Mediation is no fallback here, and the
  // impression limit is not consulted.
  if (self->Config().cpAdInterval == 1)
    co_return co_await PrepareAsync(crossPromoProvider, crossPromo, placement, token,
                                    self->unit.resultType);

  // The order of the two providers holds for the whole selection.
  const ZelkitSelectorAdUnitConfig& ordering = self->Config();
  // Taken once, before the wait below, so values arriving during the selection do not change it.
  const bool maxImpressionsNotReached = self->CrossPromoMaxImpressionsNotReached();
  const bool crossPromoNoFillOnly = ordering.cpAdInterval == 0;
  // With interval N, cross-promotion leads after N - 1 successful other ads: for 3, a count of 2
  // satisfies 2 >= 2, and the next cross-promotion success sets the count back to 0. Interval 0
  // keeps it as a fallback. Before the first successful non-cross-promotion ad it may lead only if
  // the configuration allows that. The subtraction is done in 64 bits because a remote interval
  // can be any 32-bit value, and the smallest one minus 1 would overflow.
  const bool crossPromoFirst =
      ordering.cpAdInterval != 0 && ordering.cpAdInterval != -1 &&
      (ordering.CrossPromoPossibleFirst() || self->firstNonCpFired) &&
      std::int64_t{self->nonCrossPromoAdCounter} >= std::int64_t{ordering.cpAdInterval} - 1 &&
      maxImpressionsNotReached;
  const Choice choice =
      crossPromoFirst ? Choice{crossPromo, mediation} : Choice{mediation, crossPromo};
  const std::shared_ptr<IAdUnitProviderBase> selectedProvider =
      providers[static_cast<std::size_t>(choice.selected)];
  const std::shared_ptr<IAdUnitProviderBase> fallbackProvider =
      providers[static_cast<std::size_t>(choice.fallback)];

  // Asked before the wait, so the provider can use that time to load.
  selectedProvider->Prepare(placement);
  const double waitStart = Base::Clock::Current().RealTimeSinceStart();
  // Ends when the import is finished, the time is up or the caller cancels. Dividing by 1000.0
  // keeps fractions of a second: 1500 ms gives 1.5 s. Yielding lets the import's callbacks run in
  // between.
  while (!token.IsCancellationRequested() && self->importer->IsWaitingForFirebaseConfig() &&
         Base::Clock::Current().RealTimeSinceStart() - waitStart <
             self->configNode->firebaseConfigWaitTimeoutMs / 1000.0)
    co_await Base::Yield();

  // Read again, because the import may have changed the interval during the wait.
  if (self->Config().cpAdInterval == -1)
    co_return co_await RetryMediationLoop(self, providers, choice.selected, placement, immediate,
                                          token);

  const double threshold = self->Config().revenueThreshold;
  // Scales the expected revenue of one ad to a thousand: 0.004 becomes 4, which is below a
  // threshold of 5 and sends the choice to the fallback.
  const double cpm = selectedProvider->ExpectedRevenue() * 1000;
  if (threshold > 0)
    Log::InfoFormat("{0} Ad expected revenue (cpm) is {1}, compared to set revenue threshold {2}.",
                    preamble, Base::FormatNumber(cpm, {}, Base::Culture::Invariant()),
                    Base::FormatNumber(threshold, {}, Base::Culture::Invariant()));
  // The threshold applies to mediation alone. If the fallback does not become ready, the normal
  // procedure follows with mediation still selected.
  if (choice.selected == mediation && cpm < threshold) {
    Log::Info(preamble + " Ad expected revenue (cpm) is below revenue threshold for " +
              ClassName(*selectedProvider) + ", it will now fallback to another provider.");
    if (co_await self->PrepareOrTimeout(fallbackProvider, placement,
                                        self->Config().mediationTimeout, token)) {
      if (auto* tracked = dynamic_cast<ICrossPromoProvider*>(fallbackProvider.get()))
        tracked->AddTrackingParameter(kTrackingKey, "ecpm-fill");
      co_return choice.fallback;
    }
  }

  // Comes before the first return of a provider on the normal path, so the tag is set whichever of
  // the two is chosen.
  self->AddCpTrackingParameters(*selectedProvider, *fallbackProvider, crossPromoNoFillOnly);

  // Takes whichever provider is ready now, the selected one first, without waiting. If neither is,
  // the cycles below run and may wait after all.
  if (immediate) {
    if (selectedProvider->IsReady()) co_return choice.selected;
    if (fallbackProvider->IsReady()) {
      Log::Info(preamble +
                " Immediate call is true, and fallback provider is ready, returning fallback "
                "provider: " +
                TimeText());
      co_return choice.fallback;
    }
    Log::Info(preamble +
              " Immediate call is true, but fallback provider is not ready, proceeding with "
              "normal procedure: " +
              TimeText());
  }

  // The count is read anew for each cycle, so an import can lengthen or shorten the loop. A count
  // of 0 goes straight to -1.
  for (int cycle = 1; cycle <= self->Config().retryCount; ++cycle) {
    if (token.IsCancellationRequested()) {
      Log::Info(preamble + " Cancellation requested, returning null " + TimeText());
      co_return -1;
    }
    Log::InfoFormat("{0} starting cycle {1} of {2} preferred provider is {3} {4} immediate={5}",
                    preamble, std::to_string(cycle), std::to_string(self->Config().retryCount),
                    ClassName(*selectedProvider), TimeText(), Text(immediate));
    if (co_await self->PrepareOrTimeout(selectedProvider, placement,
                                        self->Config().mediationTimeout, token)) {
      // Ready is not enough: the placement may have used up its cap. The fallback then gets one
      // try, and if it fails the capped provider is still answered rather than none.
      auto* capped = dynamic_cast<IPlacementCap*>(selectedProvider.get());
      if (capped && capped->IsCapped(placement)) {
        Log::Info(preamble + " Mediation cap reached for " + ClassName(*selectedProvider) +
                  ", trying callback");
        const bool fallbackReady = co_await self->PrepareOrTimeout(
            fallbackProvider, placement, self->Config().mediationTimeout, token);
        co_return fallbackReady ? choice.fallback : choice.selected;
      }
      co_return choice.selected;
    }
    Log::Info(preamble + " Selected provider was not ready, " + TimeText() +
              ", trying fallback provider");
    const bool fallbackIsMediation = choice.fallback == mediation;
    // Mediation may step in at any time. Cross-promotion may do so while its limit is not reached
    // and either the configuration lets it come first or another ad has already succeeded;
    // otherwise the cycle ends without a fallback.
    if ((maxImpressionsNotReached &&
         (self->Config().CrossPromoPossibleFirst() || self->firstNonCpFired)) ||
        fallbackIsMediation) {
      Log::InfoFormat(
          "{0} conditions crossPromoMaxImpressionsNotReached={1} crossPromoPossibleFirst={2} "
          "firstNonCpFired={3} fallbackProvider == nonCrossPromo {4}",
          preamble, Text(maxImpressionsNotReached), Text(self->Config().CrossPromoPossibleFirst()),
          Text(self->firstNonCpFired), Text(fallbackIsMediation));
      if (co_await self->PrepareOrTimeout(fallbackProvider, placement,
                                          self->Config().mediationTimeout, token)) {
        Log::InfoFormat("{0} Selector returns fallback provider {1}, fallback provider ready: {2}.",
                        preamble, TimeText(), Text(fallbackProvider->IsReady()));
        co_return choice.fallback;
      }
    }
    // The pause follows every failed cycle, the last one included.
    co_await Base::Delay(self->configNode->waitBeforeRetry, token);
  }
  Log::InfoFormat("{0} Selector failed to find a provider after {1} retries, {2}", preamble,
                  std::to_string(self->Config().retryCount), TimeText());
  co_return -1;
}

// Tries one provider without any fallback and answers its index even when no cycle succeeded; -1
// comes only from a cancellation seen at the start of a cycle. Unlike the main loop it does not
// pause between cycles.
Base::Task<int> ZelkitSelection::RetryMediationLoop(std::shared_ptr<ZelkitSelection> self,
                                                    Providers providers, int selected,
                                                    std::string placement, bool immediate,
                                                    Base::CancellationToken token) {
  const std::string& preamble = self->logPreamble;
  const std::shared_ptr<IAdUnitProviderBase> provider =
      providers[static_cast<std::size_t>(selected)];
  Log::Info(preamble + " CrossPromo is disabled " + TimeText());
  for (int cycle = 1; cycle <= self->Config().retryCount; ++cycle) {
    if (token.IsCancellationRequested()) {
      Log::Info(preamble + " Cancellation requested, returning null " + TimeText());
      co_return -1;
    }
    Log::InfoFormat(
        "{0} (CrossPromo is disabled)  starting cycle {1} of {2} preferred provider is {3} {4} "
        "immediate={5}",
        preamble, std::to_string(cycle), std::to_string(self->Config().retryCount),
        ClassName(*provider), TimeText(), Text(immediate));
    if (co_await self->PrepareOrTimeout(provider, placement, self->Config().mediationTimeout,
                                        token))
      co_return selected;
  }
  Log::Info(preamble +
            " (CrossPromo is disabled) Prepare has failed, but we still return mediation, as "
            "Cross-Promo is disbled " +
            TimeText());
  co_return selected;
}

// Races the provider's prepare against a delay of ms. Timeout, fault, cancellation at entry and
// standard exceptions all come back as false, so callers can simply move on to the next provider.
// It uses this after suspending, so the caller must hold the selection, as SelectProvider does
// through self.
Base::Task<bool> ZelkitSelection::PrepareOrTimeout(std::shared_ptr<IAdUnitProviderBase> provider,
                                                   std::string placement, int ms,
                                                   Base::CancellationToken token) {
  if (token.IsCancellationRequested()) {
    Log::Info(logPreamble + " Cancellation requested");
    co_return false;
  }
  try {
    Base::Task<bool> prepare = AdvertisementsExtensions::PrepareOrTimeout(
        provider, std::move(placement), token, unit.resultType);
    // Any negative time is folded to -1 before it reaches Delay, so -250 goes in as -1.
    Base::Task<> delay = Base::Delay(ms < 0 ? -1 : ms, token);
    const std::size_t first = co_await Base::WhenAny(prepare, delay);
    // Index 0 is the prepare task, by the order of the arguments above.
    if (first == 0) {
      if (prepare.IsFaulted()) {
        std::string message = "unknown";
        try {
          // Rethrown to get at the message; an exception not derived from std::exception leaves it
          // as "unknown".
          std::rethrow_exception(prepare.Exception());
        } catch (const std::exception& error) {
          message = error.what();
        } catch (...) {
        }
        Log::Info(logPreamble + " Provider prepare task faulted: " + message + " stack: ");
        co_return false;
      }
      // The provider's present state decides, not the value the task returned.
      co_return provider->IsReady();
    }
    // The token belongs to the caller and is not canceled on a timeout, so a later cycle may find
    // the provider ready.
    Log::InfoFormat(
        "{0} PrepareOrTimeout: Timeout occured after {1} ms for {2} isReady={3}, provider task "
        "{4} ",
        logPreamble, std::to_string(Config().mediationTimeout), ClassName(*provider),
        Text(provider->IsReady()), StatusName(prepare.Status()));
    co_return false;
  } catch (const std::exception& error) {
    Log::Error(logPreamble + " Exception in PrepareOrTimeout: " + error.what() + ". " + TimeText() +
               ", StackTrace: ");
    co_return false;
  }
}

// The cases are tried in order. A cross-promotion ad that leads before any other ad has succeeded
// is pre-fill; one that stands by at interval 0 after such a success is no-fill; the rest is
// internal-fill. At interval 0 with no success yet, the fallback therefore gets internal-fill.
void ZelkitSelection::AddCpTrackingParameters(IAdUnitProviderBase& selected,
                                              IAdUnitProviderBase& fallback,
                                              bool crossPromoNoFillOnly) {
  auto* selectedCrossPromo = dynamic_cast<ICrossPromoProvider*>(&selected);
  auto* fallbackCrossPromo = dynamic_cast<ICrossPromoProvider*>(&fallback);
  const bool possibleFirst = Config().CrossPromoPossibleFirst();
  if (possibleFirst && !firstNonCpFired && selectedCrossPromo) {
    selectedCrossPromo->AddTrackingParameter(kTrackingKey, "pre-fill");
    return;
  }
  if (firstNonCpFired && crossPromoNoFillOnly && fallbackCrossPromo) {
    fallbackCrossPromo->AddTrackingParameter(kTrackingKey, "no-fill");
    return;
  }
  if (selectedCrossPromo) selectedCrossPromo->AddTrackingParameter(kTrackingKey, "internal-fill");
  if (fallbackCrossPromo) fallbackCrossPromo->AddTrackingParameter(kTrackingKey, "internal-fill");
}

void ZelkitSelection::OnFinished(const IAdResult& result) {
  Log::InfoFormat("{0} Selector got Finished signal, result was success: {1}, {2}", logPreamble,
                  Text(result.WasSuccess()), TimeText());
  // A failed ad moves no counter, so the order for the next selection stays as it was.
  if (!result.WasSuccess()) return;
  const Base::Type* provider = result.ProviderType();
  const Base::Type* crossPromo = TypeRegistry::Current().Of<ICrossPromoProvider>();
  // The result carries a type, not the provider itself, so the kind is found through reflection. A
  // result without a provider type counts as non-cross-promotion.
  if (provider && crossPromo &&
      (provider == crossPromo || provider->InheritsOrImplements(*crossPromo))) {
    ++crossPromoAdCounter;
    Log::InfoFormat("{0}  Selector discovered successful Cross-Promo impression (total of {1})",
                    logPreamble, std::to_string(crossPromoAdCounter));
    // The interval is counted from the latest cross-promotion ad.
    nonCrossPromoAdCounter = 0;
    return;
  }
  ++nonCrossPromoAdCounter;
  if (!firstNonCpFired)
    Log::InfoFormat("{0} Selector discovered first successful non-Cross-Promo impression (nr {1})",
                    logPreamble, std::to_string(nonCrossPromoAdCounter));
  // Set after the log line above, which is thereby written for the first such ad only. From here
  // on cross-promotion may lead or step in even if the configuration does not let it come first.
  firstNonCpFired = true;
}

}  // namespace Tarvello::Advertisements::Selectors
