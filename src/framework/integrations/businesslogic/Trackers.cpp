/*
 * Turns ad impressions, purchases, ad activity and attribution results into events for the
 * Firebase, attribution and Facebook services, skipping a service that is not there. The two
 * revenue trackers add to a lifetime total first, then run threshold calculators that share this
 * total and report through callbacks. The trackers also meet in the preferences: basic analytics
 * stores the ad source, and the impression tracker reads it back to filter threshold events.
 * Settings come from the local configuration node, and remote values can refine them when the node
 * allows the import.
 */
#include "framework/integrations/businesslogic/Trackers.h"

#include <cmath>
#include <exception>

#include "base/Number.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/facebook/IFacebookService.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/purchases/IPurchase.h"

namespace Tarvello::BusinessLogic {

using Attribution::AdRevenueMediation;

namespace {

constexpr const char* Usd = "USD";
// Writing and parsing the stored purchase time both use this pattern, so changing it makes times
// that are already stored unreadable. It keeps whole seconds only.
constexpr const char* PurchaseTimeFormat = "MM'/'dd'/'yyyy HH':'mm':'ss";
// Used when a remote threshold is present but is not a number; it equals the member's starting
// value in the header.
constexpr double DefaultDynamicThreshold = 0.05;
constexpr float TabletDiagonalInches = 7.0f;

::Engine::Preferences* Store() { return Data::KeyValueStoreDataProvider::Store(); }

// Firebase event names take letters, digits and underscores but no dots, so a threshold text of
// 0.5 goes into the name as 0_5.
std::string Underscored(float threshold) {
  std::string text = ThresholdText(threshold);
  for (char& c : text)
    if (c == '.') c = '_';
  return text;
}

// Two fixed decimals and the invariant culture guarantee a dot to split at, whatever the device
// language. 0.05 gives ad_revenue_0_05_usd and 1 gives ad_revenue_1_00_usd.
std::string FacebookThresholdText(float threshold) {
  const std::string text = Base::FormatNumber(threshold, "0.00", Base::Culture::Invariant());
  const std::size_t dot = text.find('.');
  return "ad_revenue_" + text.substr(0, dot) + "_" + text.substr(dot + 1) + "_usd";
}

const char* MediationName(AdRevenueMediation mediation) {
  switch (mediation) {
    case AdRevenueMediation::EngineLevelPlay:
      return "EngineLevelPlay";
    case AdRevenueMediation::AppLovinMax:
      return "AppLovinMax";
    case AdRevenueMediation::Custom:
      return "Custom";
    case AdRevenueMediation::Direct:
      return "Direct";
    case AdRevenueMediation::Other:
      return "Other";
  }
  // Reached only by a value outside the enumeration; it then reads like the fallback in
  // MediationOf.
  return "Custom";
}

// The match is exact and case-sensitive, so any other spelling, an empty one included, becomes
// Custom.
AdRevenueMediation MediationOf(const std::string& mediation) {
  if (mediation == "LevelPlay") return AdRevenueMediation::EngineLevelPlay;
  if (mediation == "AlMAX") return AdRevenueMediation::AppLovinMax;
  return AdRevenueMediation::Custom;
}

// Replaces the list instead of adding to it: a key that is gone from the remote values leaves the
// list empty. For a whitelist that means every source not blacklisted passes. Repeated entries
// collapse in the set.
void RefillList(std::set<std::string>& list, const RemoteValues& values, const char* key) {
  list.clear();
  auto found = values.find(key);
  if (found == values.end()) return;
  for (const std::string& piece : SplitList(found->second)) list.insert(piece);
}

// The invariant culture makes the dot the decimal sign on every device, so remote numbers and
// prices read the same everywhere.
bool ParseDouble(const std::string& text, double& value) {
  return Base::TryParseDouble(text, value, Base::NumberStyle::Any, Base::Culture::Invariant());
}

}  // namespace

// --- Ad impressions

AdImpressionTracking::AdImpressionTracking(const BusinessLogicConfigNode& node)
    : lifetimeRevenue(std::make_shared<LifetimeRevenue>("ZK_LIFETIME_REVENUE")),
      firebaseThresholdCalculator(lifetimeRevenue, node.firebaseAdRevenueThresholds),
      mmpThresholdCalculator(lifetimeRevenue, node.mmpAdRevenueThresholds),
      facebookThresholdCalculator(lifetimeRevenue, node.facebookAdRevenueThresholds),
      dynamicAdRevenueReached(lifetimeRevenue->Revenue() >= dynamicAdRevenueThreshold),
      firebaseService(Core::GetService<Firebase::IFirebaseService>()),
      attributionService(Core::GetService<Attribution::IAttributionService>()),
      facebookService(Core::GetService<Facebook::IFacebookService>()) {}

void AdImpressionTracking::TrackAdImpression(
    std::shared_ptr<const Advertisements::IAdImpressionInfo> impression) {
  if (!impression) return;
  // The closure holds a share of the impression, so it still exists when the task runs. The token
  // is tested before any member is touched, because the tracker may have been destroyed in the
  // meantime; the impression is then dropped.
  ThreadUtility::ExecuteOnMainThread([this, token = lifetime.GetToken(), impression] {
    if (token.Alive()) HandleOnMainThread(*impression);
  });
}

void AdImpressionTracking::HandleOnMainThread(const Advertisements::IAdImpressionInfo& impression) {
  // Must come before the calculators and the dynamic check: they all read this shared total, and
  // otherwise a threshold would be noticed one impression late.
  lifetimeRevenue->Increase(impression.Revenue());
  firebaseThresholdCalculator.CalculateThreshold([this](float threshold) {
    if (!firebaseService) return;
    // The history keeps the readable text with its dot, while the event name gets the underscored
    // form.
    eventHistory.AddToHistory("firebase: ad_revenue_over_" + ThresholdText(threshold));
    firebaseService->LogEventOnce("ad_revenue_over_" + Underscored(threshold));
  });
  mmpThresholdCalculator.CalculateThreshold([this](float threshold) {
    // The ad source is looked up again for each reported threshold, so attribution data that
    // arrives during the session takes effect without a new configuration.
    if (!Passes(mmpWhitelist, mmpBlacklist, "IsMmpWhitelisted") || !attributionService) return;
    attributionService->SendEvent("ad_revenue_over_" + Underscored(threshold));
    eventHistory.AddToHistory("ad_revenue_over_" + ThresholdText(threshold));
  });
  facebookThresholdCalculator.CalculateThreshold([this](float threshold) {
    if (!Passes(facebookWhitelist, facebookBlacklist, "IsFbWhitelisted") || !facebookService)
      return;
    const std::string event = FacebookThresholdText(threshold);
    facebookService->LogEvent(event);
    eventHistory.AddToHistory(event);
  });
  // Runs after the threshold events, on the total that already includes this impression.
  CheckDynamicRevenue();

  if (firebaseService)
    firebaseService->LogEvent(
        "ad_impression",
        {{"ad_platform",
          std::string(impression.Mediation() == "LevelPlay" ? "ironSource" : "appLovinMAX")},
         {"ad_source", impression.AdNetwork()},
         {"ad_format", impression.AdFormat()},
         {"ad_unit_name", impression.Placement()},
         {"currency", std::string(Usd)},
         {"value", impression.Revenue()}});
  // The Firebase event above knows two platform names, so everything except LevelPlay is reported
  // there as appLovinMAX. Here an unknown mediation becomes Custom instead.
  const AdRevenueMediation mediation = MediationOf(impression.Mediation());
  if (attributionService)
    attributionService->LogAdRevenue(impression.AdNetwork(), mediation, impression.Revenue(), Usd,
                                     {{"ad_unit", impression.AdFormat()}});
  if (firebaseService || attributionService)
    eventHistory.AddToHistory(fmt::format("ad impression :{} revenue {} ({}/{}) ",
                                          impression.AdFormat(), impression.Revenue(),
                                          MediationName(mediation), impression.AdNetwork()));
}

// Decides whether the stored ad source may trigger revenue events. The blacklist wins over the
// whitelist, and an empty whitelist admits every source that is not blacklisted. The method text
// only labels the log line.
bool AdImpressionTracking::Passes(const std::set<std::string>& whitelist,
                                  const std::set<std::string>& blacklist,
                                  const char* method) const {
  // Without preferences or a stored source the name is "unknown", which is matched like any other:
  // a whitelist holding just "organic" rejects it, an empty one lets it through.
  std::string source = "unknown";
  if (::Engine::Preferences* store = Store())
    source = store->GetString(BasicAnalyticsTracking::AdSourceKey, "unknown");
  const bool passes =
      !blacklist.contains(source) && (whitelist.empty() || whitelist.contains(source));
  Log::InfoFormat("{0} :: {1} :: source=>{2} :: isWhitelisted=>{3}", "AdImpressionTracking", method,
                  source, passes);
  return passes;
}

// Sends the dynamic event at most once for each time the reached flag is cleared. The source lists
// are not consulted here, unlike for the fixed thresholds.
void AdImpressionTracking::CheckDynamicRevenue() {
  if (dynamicAdRevenueReached || !(dynamicAdRevenueFacebook || dynamicAdRevenueMmp)) return;
  if (lifetimeRevenue->Revenue() < dynamicAdRevenueThreshold) return;
  // Set before the services are checked, so a receiver that is switched off or absent at this
  // moment does not get the event on a later impression.
  dynamicAdRevenueReached = true;
  if (dynamicAdRevenueFacebook && facebookService) {
    facebookService->LogEvent("ad_revenue_dynamic_fb");
    eventHistory.AddToHistory("ad_revenue_dynamic_fb");
  }
  if (dynamicAdRevenueMmp && attributionService) {
    attributionService->SendEvent("ad_revenue_dynamic_mmp");
    eventHistory.AddToHistory("ad_revenue_dynamic_mmp");
  }
}

void AdImpressionTracking::SetConfiguration(const BusinessLogicConfigNode& node,
                                            const RemoteValues* remoteValues) {
  // Without the import only the two switches are taken from the node; the source lists and the
  // dynamic threshold stay as they are.
  if (!node.importFirebaseConfig) {
    dynamicAdRevenueFacebook = node.useDynamicRevenueFb;
    dynamicAdRevenueMmp = node.useDynamicRevenueMmp;
    return;
  }
  // An empty set stands in for missing remote values, so the four lists are still cleared before
  // the early return below.
  const RemoteValues none;
  const RemoteValues& values = remoteValues ? *remoteValues : none;
  RefillList(facebookWhitelist, values, "FB_REVENUE_WHITELIST");
  RefillList(facebookBlacklist, values, "FB_REVENUE_BLACKLIST");
  RefillList(mmpWhitelist, values, "AF_REVENUE_WHITELIST");
  RefillList(mmpBlacklist, values, "AF_REVENUE_BLACKLIST");
  if (!remoteValues) return;
  // Remote values can only turn the dynamic switches on here. A missing key, or a value that does
  // not count as true, leaves the switch as it was.
  if (auto found = values.find("AD_REVENUE_DYNAMIC_FB");
      found != values.end() && IsRemoteTrue(found->second))
    dynamicAdRevenueFacebook = true;
  if (auto found = values.find("AD_REVENUE_DYNAMIC_MMP");
      found != values.end() && IsRemoteTrue(found->second))
    dynamicAdRevenueMmp = true;
  if (dynamicAdRevenueFacebook || dynamicAdRevenueMmp) {
    if (auto found = values.find("AD_REVENUE_DYNAMIC_THRESHOLD"); found != values.end()) {
      double parsed = 0;
      // A key that is absent keeps the current threshold; only a present but unreadable one falls
      // back to the default.
      dynamicAdRevenueThreshold =
          ParseDouble(found->second, parsed) ? parsed : DefaultDynamicThreshold;
    }
    // Measured again because the threshold may have moved. With a total of 0.30, a threshold of
    // 0.20 counts as already reached and sends nothing, while 0.50 leaves the event open until the
    // total gets there.
    dynamicAdRevenueReached = lifetimeRevenue->Revenue() >= dynamicAdRevenueThreshold;
  }
  if (auto found = values.find("AF_TRACKING_IMPRESSION");
      found != values.end() && IsRemoteTrue(found->second))
    mmpThresholdCalculator.SetEventsEnabled(true);
}

// --- Purchases

IapRevenueTracking::IapRevenueTracking(const BusinessLogicConfigNode& node)
    : lifetimeRevenue(std::make_shared<LifetimeRevenue>("ZK_LIFETIME_IAP_REVENUE")),
      mmpThresholdCalculator(lifetimeRevenue, node.mmpIapRevenueThresholds),
      facebookThresholdCalculator(lifetimeRevenue, node.facebookIapRevenueThresholds),
      facebookService(Core::GetService<Facebook::IFacebookService>()),
      attributionService(Core::GetService<Attribution::IAttributionService>()) {
  ::Engine::Preferences* store = Store();
  // Without preferences the tracker starts as if no purchase had been made.
  wasPurchaseMade = store && store->GetInt(WasPurchaseMadeKey, 0) != 0;
  const std::string text = store ? store->GetString(LastPurchaseTimeKey) : std::string();
  // A time that cannot be read only causes a warning; the purchase flag loaded above keeps its
  // value.
  if (!Base::DateTime::TryParseExact(text, PurchaseTimeFormat, lastPurchaseTime))
    Log::WarningFormat("Failed to parse last purchase time: {0}.", text);
}

// Three fixed decimals are written first, then dropped when all are zero: 10 becomes 10.000 and
// then 10, while 2.5 becomes 2.500 and then 2_500.
std::string IapRevenueTracking::PurchaseThresholdText(float threshold) {
  const std::string text = Base::FormatNumber(threshold, "0.000", Base::Culture::Invariant());
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || text.substr(dot + 1) == "000") return text.substr(0, dot);
  return text.substr(0, dot) + "_" + text.substr(dot + 1);
}

// A missing key keeps the thresholds the calculator already has. A present key replaces them all,
// even if none of its pieces is usable, in which case only the leading 0 is left.
void IapRevenueTracking::ReplaceThresholds(ThresholdCalculator& calculator,
                                           const RemoteValues& values, const char* key) {
  auto found = values.find(key);
  if (found == values.end()) return;
  ThresholdCalculatorConfiguration configuration;
  configuration.thresholds.push_back(0);
  for (const std::string& piece : SplitList(found->second)) {
    float parsed = 0;
    // Unreadable, zero and negative pieces are skipped, so the leading 0 stays the only one. The
    // pieces 5, x, -1 and 0.5 give 0, 5 and 0.5.
    if (Base::TryParseFloat(piece, parsed, Base::NumberStyle::Any, Base::Culture::Invariant()) &&
        parsed > 0)
      configuration.thresholds.push_back(parsed);
  }
  // The walk needs ascending thresholds; the calculator sorts what it is given.
  calculator.UpdateConfiguration(std::move(configuration));
}

void IapRevenueTracking::SetConfiguration(const BusinessLogicConfigNode& node,
                                          const RemoteValues* remoteValues) {
  // The node's own thresholds were set in the constructor, so there is nothing to do without an
  // import.
  if (!node.importFirebaseConfig || !remoteValues) return;
  ReplaceThresholds(facebookThresholdCalculator, *remoteValues, "IAP_REVENUE_FB_THRESHOLD_LIST");
  ReplaceThresholds(mmpThresholdCalculator, *remoteValues, "IAP_REVENUE_MMP_THRESHOLD_LIST");
}

// Adds the cost to the lifetime total, lets both calculators report what it crossed, and records
// the purchase status last.
void IapRevenueTracking::TrackPurchase(const InAppPurchases::IPurchase& purchase) {
  double cost = 0;
  // A cost that cannot be parsed adds nothing to the total, but the purchase is still reported and
  // recorded.
  if (ParseDouble(purchase.BaseCost(), cost)) lifetimeRevenue->Increase(cost);
  if (facebookService) facebookService->LogEvent("custom_iap_fb_sdk");
  mmpThresholdCalculator.CalculateThreshold([this](float threshold) {
    if (!attributionService) return;
    const std::string event = "iap_revenue_over_" + PurchaseThresholdText(threshold) + "_mmp";
    attributionService->SendEvent(event);
    eventHistory.AddToHistory(event);
  });
  facebookThresholdCalculator.CalculateThreshold([this](float threshold) {
    if (!facebookService) return;
    const std::string event = "iap_revenue_over_" + PurchaseThresholdText(threshold) + "_fb";
    facebookService->LogEvent(event);
    eventHistory.AddToHistory(event);
  });
  RecordPurchaseStatus();
}

// Leaves the lifetime total and the thresholds alone; it records the status and sends one event.
// The status comes first so that it is kept even without the Facebook service.
void IapRevenueTracking::TrackCustomPurchase(double, const std::string&, const std::string&) {
  RecordPurchaseStatus();
  if (!facebookService) return;
  facebookService->LogEvent("custom_iap_fb_sdk");
  eventHistory.AddToHistory("custom_iap_fb_sdk");
  Log::InfoFormat("{0} :: {1}", "BusinessLogicService", "TrackCustomPurchase");
}

// Shared by both kinds of purchase. The members are updated even when there are no preferences,
// but the status then lasts only as long as this object.
void IapRevenueTracking::RecordPurchaseStatus() {
  wasPurchaseMade = true;
  lastPurchaseTime = Base::DateTime::Now();
  if (::Engine::Preferences* store = Store()) {
    store->SetInt(WasPurchaseMadeKey, 1);
    store->SetString(LastPurchaseTimeKey, lastPurchaseTime.ToString(PurchaseTimeFormat));
  }
  // Raised last, so a listener that asks for the purchase flag or time already gets the new
  // values.
  PurchaseMade.Raise();
}

// Resets memory and preferences together, so the old status does not return at the next start. The
// lifetime revenue is kept and PurchaseMade is not raised.
void IapRevenueTracking::ClearPurchaseStatus() {
  wasPurchaseMade = false;
  lastPurchaseTime = Base::DateTime::MinValue();
  if (::Engine::Preferences* store = Store()) {
    store->Delete(WasPurchaseMadeKey);
    store->Delete(LastPurchaseTimeKey);
  }
  Log::InfoFormat("{0} :: {1}", "BusinessLogicService", "ClearPurchaseStatus");
}

// --- Basic analytics

BasicAnalyticsTracking::BasicAnalyticsTracking(const BusinessLogicConfigNode& node)
    : firebaseService(Core::GetService<Firebase::IFirebaseService>()),
      facebookService(Core::GetService<Facebook::IFacebookService>()),
      attributionService(Core::GetService<Attribution::IAttributionService>()) {
  // The desktop has no display metrics to read: as on a phone whose calls fail, it counts as
  // no tablet.
  if (firebaseService) {
    firebaseService->LogEventOnce("no_tablet");
    eventHistory.AddToHistory("firebase: no_tablet");
  }
  // Applies the node's click switches at once, so they hold until remote values are supplied.
  SetConfiguration(node, nullptr);
}

// Turns pixels into inches on each axis and takes the diagonal. 1536 by 2048 at 264 dpi is about
// 5.8 by 7.8 inches, a diagonal of 9.7, so a tablet; 1080 by 1920 at 400 dpi gives 5.5, so not.
bool BasicAnalyticsTracking::IsTablet(float width, float height, float xdpi, float ydpi) {
  // Guards the divisions below; unusable densities count as no tablet.
  if (xdpi <= 0 || ydpi <= 0) return false;
  const float x = width / xdpi;
  const float y = height / ydpi;
  return std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y) >= TabletDiagonalInches;
}

// Starts from the node on every call, so a switch whose remote key has disappeared goes back to
// its local value.
void BasicAnalyticsTracking::SetConfiguration(const BusinessLogicConfigNode& node,
                                              const RemoteValues* remoteValues) {
  facebookMediationClickedEvents = node.facebookMediationClickedEvents;
  mmpMediationClickedEvents = node.mmpMediationClickedEvents;
  facebookCrossPromotionClickedEvents = node.facebookCrossPromotionClickedEvents;
  mmpCrossPromotionClickedEvents = node.mmpCrossPromotionClickedEvents;
  if (!remoteValues || !node.importFirebaseConfig) return;
  // Pairs each remote key with the member it overrides, so a new switch needs one more row here
  // and its node default above.
  const std::pair<const char*, bool*> switches[] = {
      {"MEDIATION_CLICK_FB", &facebookMediationClickedEvents},
      {"MEDIATION_CLICK_MMP", &mmpMediationClickedEvents},
      {"CP_CLICK_FB", &facebookCrossPromotionClickedEvents},
      {"CP_CLICK_MMP", &mmpCrossPromotionClickedEvents}};
  // A key that is present decides in both directions: it can also turn off a switch the node
  // turned on.
  for (const auto& [key, value] : switches)
    if (auto found = remoteValues->find(key); found != remoteValues->end())
      *value = IsRemoteTrue(found->second);
}

// Each part of the data is optional and handled separately, so campaign and creative are still set
// when the status is missing.
void BasicAnalyticsTracking::ConversionDataReceived(const Attribution::AttributionData& data) {
  auto text = [&](const char* key) -> const std::string* {
    auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
  };
  auto setProperty = [&](const char* name, const std::string& value) {
    if (firebaseService) firebaseService->SetUserPropertyString(name, value);
  };
  if (const std::string* status = text("af_status")) {
    const std::string* media = text("media_source");
    // A non-organic status without a media source also counts as organic.
    const std::string source = *status == "Non-organic" && media ? *media : "organic";
    setProperty("ad_network", source);
    // AdImpressionTracking::Passes reads this value, so its spelling has to match the entries in
    // the source lists.
    if (::Engine::Preferences* store = Store()) store->SetString(AdSourceKey, source);
  }
  if (const std::string* campaign = text("campaign")) setProperty("campaign", *campaign);
  if (const std::string* creative = text("af_ad")) setProperty("creative", *creative);
}

void BasicAnalyticsTracking::ConversionDataFail(const std::string& error) {
  Log::WarningFormat("{0} :: {1} :: Fail to received conversion data with error => {2}",
                     "BasicAnalyticsTracking", "ConversionDataFail", error);
  // Only the user property changes. A source stored by an earlier success stays and goes on
  // steering the revenue filters.
  if (firebaseService) firebaseService->SetUserPropertyString("ad_network", std::string("unknown"));
}

void BasicAnalyticsTracking::TrackAdDisplay(const std::string& adType,
                                            const std::string& placement) {
  if (!firebaseService) return;
  firebaseService->LogEvent("ad", {{"ad_type", adType}, {"ad_location", placement}});
  // A rewarded ad sends this second event on top of the general one; the history gets a single
  // entry for both.
  if (adType == "rewarded") firebaseService->LogEvent("ad_video", {{"ad_location", placement}});
  eventHistory.AddToHistory("ad: " + adType + " - " + placement);
}

void BasicAnalyticsTracking::TrackAdFill(const std::string& adType) {
  if (!firebaseService) {
    // Unlike display and failure, a fill without Firebase leaves a trace in the history.
    eventHistory.AddToHistory("No firebase service.");
    return;
  }
  firebaseService->LogEvent("ad_fill", {{"ad_type", adType}});
  eventHistory.AddToHistory("ad_fill: " + adType);
}

void BasicAnalyticsTracking::TrackAdFail(const std::string& adType, const std::string& placement) {
  if (!firebaseService) return;
  firebaseService->LogEvent("ad_fail", {{"ad_type", adType}, {"ad_location", placement}});
  eventHistory.AddToHistory("ad_fail: " + adType + " - " + placement);
}

// Facebook and attribution have separate switches for each kind of click, so one click can reach
// both, one or neither. Both get the same event name, and the history prefix tells them apart.
void BasicAnalyticsTracking::TrackAdClick(bool isCrossPromotion) {
  const char* event = isCrossPromotion ? "cp_click" : "mediation_click";
  const bool toFacebook =
      isCrossPromotion ? facebookCrossPromotionClickedEvents : facebookMediationClickedEvents;
  const bool toMmp = isCrossPromotion ? mmpCrossPromotionClickedEvents : mmpMediationClickedEvents;
  if (toFacebook && facebookService) {
    facebookService->LogEvent(event);
    eventHistory.AddToHistory(std::string("facebook: ") + event);
  }
  if (toMmp && attributionService) {
    attributionService->SendEvent(event);
    eventHistory.AddToHistory(std::string("mmp: ") + event);
  }
}

}  // namespace Tarvello::BusinessLogic
