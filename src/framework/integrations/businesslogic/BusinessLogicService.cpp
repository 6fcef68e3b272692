/*
 * Connects the ads, purchase, remote-config and attribution services to the three revenue
 * trackers, and hands the build's module versions to attribution. OnInitialize makes the trackers
 * first and then subscribes; after that, signals bring in impressions, shows, clicks and
 * purchases, and remote values reach the trackers through ApplyConfiguration. The subscriptions
 * share one lifetime, apart from the clicks of rewarded and interstitial ads, which have a shorter
 * one each. OnDeinitialize ends all of these before it destroys the trackers.
 * AttributionLogicService stands apart and sends its data once, at its own start.
 */
#include "framework/integrations/businesslogic/BusinessLogicService.h"

#include <exception>
#include <typeinfo>

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdProviders.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/purchases/IPurchase.h"

namespace Tarvello::BusinessLogic {

namespace {

constexpr const char* ServiceName = "BusinessLogicService";

// A missing controller or provider counts as no cross promotion, so the click is still tracked,
// with false.
template <typename Controller>
bool IsCrossPromotion(Controller* controller) {
  if (!controller) return false;
  auto provider = controller->CurrentProvider();
  return provider && dynamic_cast<const Advertisements::ICrossPromoProvider*>(provider.get());
}

// Names the type of the provider object itself, not of the interface it is held by; "none" stands
// for a missing controller or provider.
template <typename Controller>
std::string ProviderName(Controller* controller) {
  auto provider = controller ? controller->CurrentProvider() : nullptr;
  if (!provider) return "none";
  return DottedTypeName(typeid(*provider));
}

}  // namespace

// OnInitialize looks these services up once and subscribes on the spot, so they have to be up
// before it. One that is missing at that moment is passed over until the next initialization.
void BusinessLogicService::Describe(Base::TypeBuilder<BusinessLogicService> type) {
  type.Named("Tarvello.BusinessLogic.BusinessLogicService")
      .Inherits<CoreService>()
      .Implements<IBusinessLogicService>()
      .Marker(InitializeAfterServices{{"Tarvello.Attribution.IAttributionService",
                                       "Tarvello.Facebook.IFacebookService",
                                       "Tarvello.Firebase.IFirebaseRemoteConfigService",
                                       "Tarvello.InAppPurchases.IInAppPurchasesService",
                                       "Tarvello.Advertisements.IAdvertisementsService"}})
      .Marker(ServiceInitializationConfiguration{true});
}

BusinessLogicService::BusinessLogicService() = default;
BusinessLogicService::~BusinessLogicService() = default;

void BusinessLogicService::OnInitialize() {
  if (Config* config = Core::GetConfig())
    configNode = config->GetConfigNode<BusinessLogicConfigNode>(BusinessLogicConfigNode::ConfigKey);
  // From here on the node exists: without a configured section the defaults declared in the class
  // apply, and ApplyConfiguration can dereference it unchecked.
  if (!configNode) configNode = std::make_shared<BusinessLogicConfigNode>();
  // The handlers connected below use the trackers without a null check, so all three must exist
  // before the first connection.
  iapRevenueTracking = std::make_unique<IapRevenueTracking>(*configNode);
  adImpressionTracking = std::make_unique<AdImpressionTracking>(*configNode);
  analyticsTracking = std::make_unique<BasicAnalyticsTracking>(*configNode);

  auto* purchases = Core::GetService<InAppPurchases::IInAppPurchasesService>();
  auto* remote = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
  auto* attribution = Core::GetService<Attribution::IAttributionService>();

  if (configNode->importFirebaseConfig && remote) {
    // The fetch callbacks are not bound to a lifetime as the connected handlers are, and may come
    // after OnDeinitialize has destroyed the trackers. The token tells them so, and they then
    // touch nothing.
    auto token = lifetime.GetToken();
    remote->FetchRemoteConfig(
        [this, token](const RemoteValues& values) {
          if (!token.Alive()) return;
          remoteConfig = values;
          ApplyConfiguration();
        },
        [this, token] {
          // A failed fetch still applies the configuration, with the remote values held so far or
          // with none.
          if (token.Alive()) ApplyConfiguration();
        });
    remote->Events().RemoteConfigUpdated.Connect(
        [this](const RemoteValues& values, const std::vector<std::string>&) {
          // The new set replaces the old one whole; keys are not merged.
          remoteConfig = values;
          ApplyConfiguration();
        },
        lifetime);
  }
  if (purchases) {
    purchases->PurchaseUpdated.Connect(this, &BusinessLogicService::OnPurchaseUpdated, lifetime);
    purchases->SubscriptionRenewed.Connect(this, &BusinessLogicService::OnSubscriptionRenewed,
                                           lifetime);
  }
  if (attribution) {
    // The status may have been settled before this service was listening, so it is read once here;
    // later results come through the two signals below.
    switch (attribution->ConversionDataStatus()) {
      case Attribution::ConversionStatus::Failed:
        analyticsTracking->ConversionDataFail("Error conversion status have status failed.");
        break;
      case Attribution::ConversionStatus::Received:
        analyticsTracking->ConversionDataReceived(attribution->ConversionData());
        break;
      default:
        // Any status but the two above is reported as a failure. Data that arrives afterwards
        // still reaches the tracker through the signal below.
        analyticsTracking->ConversionDataFail("Unexpected conversion status encountered.");
    }
    attribution->ConversionDataReceived.Connect(
        [this](const Attribution::AttributionData& data) {
          analyticsTracking->ConversionDataReceived(data);
        },
        lifetime);
    attribution->ConversionDataFailed.Connect(
        [this](const std::string& error) { analyticsTracking->ConversionDataFail(error); },
        lifetime);
  }
  SubscribeAds();
}

void BusinessLogicService::SubscribeAds() {
  auto* ads = Core::GetService<Advertisements::IAdvertisementsService>();
  if (!ads) return;
  ads->AdImpression.Connect(
      [this](std::shared_ptr<Advertisements::IAdImpressionInfo> impression) {
        adImpressionTracking->TrackAdImpression(std::move(impression));
      },
      lifetime);
  if (auto* rewarded = ads->GetRewardedController()) {
    rewarded->Ready.Connect([this] { analyticsTracking->TrackAdFill("rewarded"); }, lifetime);
    rewarded->WillShow.Connect(
        [this, rewarded] {
          Log::InfoFormat("{0} :: {1}", ServiceName, "RewardedWillShow");
          // Ends a click handler left over from a show that saw neither a click nor Finished;
          // otherwise it would count next to the new one.
          rewardedClick.Restart();
          rewarded->Clicked.Connect(
              [this, rewarded] {
                // Ends this handler's own connection, so a second tap in the same show is not
                // counted. The next WillShow connects a new one.
                rewardedClick.Restart();
                analyticsTracking->TrackAdClick(IsCrossPromotion(rewarded));
                Log::InfoFormat("{0} :: {1} :: Current Provider Type => {2}", ServiceName,
                                "RewardedClicked", ProviderName(rewarded));
              },
              rewardedClick);
        },
        lifetime);
    rewarded->Finished.Connect(
        [this](std::shared_ptr<Advertisements::IRewardedAdResult> result) {
          Log::InfoFormat("{0} :: {1}", ServiceName, "RewardedFinished");
          // Comes before the null check, so that clicks after the end of the show go uncounted
          // even when there is no result.
          rewardedClick.Restart();
          if (!result) return;
          // A display is counted at the end of the show and not at WillShow, because the outcome
          // is known only here.
          if (result->WasSuccess())
            analyticsTracking->TrackAdDisplay("rewarded", result->Placement());
          else
            analyticsTracking->TrackAdFail("rewarded", result->Placement());
        },
        lifetime);
  }
  // The click scheme is that of rewarded ads, but with a lifetime of its own, so a show of one
  // format does not cut off the clicks of the other. No fill is reported for this format.
  if (auto* interstitial = ads->GetInterstitialController()) {
    interstitial->WillShow.Connect(
        [this, interstitial] {
          Log::InfoFormat("{0} :: {1}", ServiceName, "InterstitialWillShow");
          interstitialClick.Restart();
          interstitial->Clicked.Connect(
              [this, interstitial] {
                interstitialClick.Restart();
                analyticsTracking->TrackAdClick(IsCrossPromotion(interstitial));
                Log::InfoFormat("{0} :: {1} :: Current Provider Type => {2}", ServiceName,
                                "InterstitialClicked", ProviderName(interstitial));
              },
              interstitialClick);
        },
        lifetime);
    interstitial->Finished.Connect(
        [this](std::shared_ptr<Advertisements::IInterstitialAdResult> result) {
          Log::InfoFormat("{0} :: {1}", ServiceName, "InterstitialFinished");
          interstitialClick.Restart();
          if (!result) return;
          if (result->WasSuccess())
            analyticsTracking->TrackAdDisplay("interstitial", result->Placement());
          else
            analyticsTracking->TrackAdFail("interstitial", result->Placement());
        },
        lifetime);
  }
  // Banners get no WillShow and Finished handling here, so this handler stays connected until the
  // service stops and each click counts.
  if (auto* banner = ads->GetBannerController())
    banner->Clicked.Connect(
        [this, banner] {
          analyticsTracking->TrackAdClick(IsCrossPromotion(banner));
          Log::InfoFormat("{0} :: {1} :: Current Provider Type => {2}", ServiceName,
                          "BannerClicked", ProviderName(banner));
        },
        lifetime);
}

// The order matters: ending the lifetime first cuts off the signals and kills the fetch tokens, so
// no handler reaches a tracker that is already gone. Dropping the remote values makes a restart
// begin with the local configuration alone.
void BusinessLogicService::OnDeinitialize() {
  lifetime.Restart();
  rewardedClick.Restart();
  interstitialClick.Restart();
  analyticsTracking.reset();
  adImpressionTracking.reset();
  iapRevenueTracking.reset();
  remoteConfig.reset();
}

void BusinessLogicService::ApplyConfiguration() {
  // Null tells the trackers that no remote values have arrived. Otherwise the pointer leads into
  // the member itself, which a later update overwrites and OnDeinitialize clears.
  const RemoteValues* values = remoteConfig ? &*remoteConfig : nullptr;
  iapRevenueTracking->SetConfiguration(*configNode, values);
  adImpressionTracking->SetConfiguration(*configNode, values);
  analyticsTracking->SetConfiguration(*configNode, values);
}

void BusinessLogicService::OnPurchaseUpdated(std::shared_ptr<InAppPurchases::IPurchase> purchase) {
  // A restored purchase brings in no new money, and one in a state other than Succeeded is not
  // counted as paid.
  if (!purchase || purchase->Restored() ||
      purchase->State() != InAppPurchases::PurchaseState::Succeeded)
    return;
  auto product = purchase->Product();
  // Subscriptions are left to OnSubscriptionRenewed, which takes nothing else, so a purchase
  // reported by both signals is tracked once.
  if (!product || product->Type() == InAppPurchases::ProductType::Subscription) return;
  Log::InfoFormat("{0} :: {1} :: PurchaseUpdated {2}, BaseCost => {3}", ServiceName,
                  "PurchaseUpdated", product->Id(), purchase->BaseCost());
  iapRevenueTracking->TrackPurchase(*purchase);
}

void BusinessLogicService::OnSubscriptionRenewed(
    std::shared_ptr<InAppPurchases::IPurchase> purchase) {
  if (!purchase || purchase->State() != InAppPurchases::PurchaseState::Succeeded) return;
  auto product = purchase->Product();
  // Without a product the purchase cannot be assigned to either handler, so both drop it.
  if (!product || product->Type() != InAppPurchases::ProductType::Subscription) return;
  Log::InfoFormat("{0} :: {1} :: SubscriptionUpdated {2}, BaseCost => {3}", ServiceName,
                  "PurchaseUpdated", product->Id(), purchase->BaseCost());
  iapRevenueTracking->TrackPurchase(*purchase);
}

void BusinessLogicService::TrackCustomAdImpression(
    const Advertisements::IAdImpressionInfo& impression) {
  // The tracker takes a shared pointer while the caller only lends a reference, so the fields are
  // copied into a new object. The trackers exist only between OnInitialize and OnDeinitialize, and
  // calls must fall in that span.
  adImpressionTracking->TrackAdImpression(std::make_shared<Advertisements::AdImpressionInfo>(
      impression.Mediation(), impression.Placement(), impression.Revenue(), impression.AdNetwork(),
      impression.AdFormat(), impression.AdUnitId()));
}

void BusinessLogicService::TrackCustomPurchase(double revenue, const std::string& currency,
                                               const std::string& contentId) {
  iapRevenueTracking->TrackCustomPurchase(revenue, currency, contentId);
}

void AttributionLogicService::Describe(Base::TypeBuilder<AttributionLogicService> type) {
  type.Named("Tarvello.BusinessLogic.AttributionLogicService")
      .Inherits<CoreService>()
      .Marker(InitializeAfterServices{{"Tarvello.Attribution.IAttributionService"}});
}

void AttributionLogicService::OnInitialize() {
  auto* attribution = Core::GetService<Attribution::IAttributionService>();
  // The data is sent only from here, so without an attribution service at this point nothing is
  // sent.
  if (!attribution) return;
  Log::InfoFormat("{0} :: {1}", "AttributionLogicService", "SendAdditionalData");
  attribution->SetAdditionalData(GetAdditionalData());
}

// Reads the module list alone and is static, so the tester page can show the same data without an
// instance.
Attribution::EventParameters AttributionLogicService::GetAdditionalData() {
  Attribution::EventParameters data;
  try {
    auto version = [](const char* id) {
      auto found = CoreModuleInfo::Modules().Find(std::string(id));
      // An absent module gives empty text, not an error.
      return found == CoreModuleInfo::Modules().end() ? std::string()
                                                      : found->second.Version().ToString();
    };
    const bool ironsource = CoreModuleInfo::HasKey("ironsource");
    // ironsource wins when both modules are present: with a version text of "8.1" the entry reads
    // "8.1 IS", whatever applovin_max holds.
    data["ads"] = (ironsource                               ? version("ironsource")
                   : CoreModuleInfo::HasKey("applovin_max") ? version("applovin_max")
                                                            : std::string()) +
                  (ironsource ? " IS" : " AL");
    data["af"] = version("appsflyer_sdk");
    const std::string tag = CoreModuleInfo::HasKey("zelkit_selector")                   ? "zk"
                            : CoreModuleInfo::HasKey("advertisements_pattern_selector") ? "pt"
                                                                                        : "-";
    // With version text "1.2" and tag "zk" this gives "1.2 zk"; without the module and without
    // either selector it gives "- -".
    data["cp"] = CoreModuleInfo::HasKey("tarvello_cross_promotion")
                     ? version("tarvello_cross_promotion") + " " + tag
                     : "- " + tag;
    Log::InfoFormat("{0} :: {1} :: cp :: {2}", "AttributionLogicService", "SendAdditionalData",
                    data["cp"]);
  } catch (const std::exception& error) {
    // An exception ends the collecting but not the start of the service: entries stored before it
    // are still returned.
    Log::ErrorFormat("{0} :: {1} :: Error while sending AppsFlyer Additional Metadata.\n{2}\n{3}",
                     "AttributionLogicService", "SendAdditionalData", error.what(), "");
  }
  return data;
}

}  // namespace Tarvello::BusinessLogic
