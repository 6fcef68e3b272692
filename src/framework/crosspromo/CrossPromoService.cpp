/*
 * Runs cross-promotion: it builds the ad unit controllers, the waterfall source, the filter and
 * the click and impression targets, and routes requests between them. Controllers exist from
 * construction on, while the rest is made by `Initialize`, which returns early with an error log
 * when the configuration or the source cannot be had. `PrepareQueues` then lets the source reach
 * the controllers through a look-up callback. Ad requests go to the unit's controller; clicks and
 * impressions go through the targets, highest priority first, until one reports success.
 * Background work is bound to `lifetime`, which `Deinitialize` restarts.
 */
#include "framework/crosspromo/CrossPromoService.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "base/reflection/TypeBuilder.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/platform/Platform.h"

namespace Tarvello::CrossPromo {
namespace {

// A function-local static is built on first use, so ad classes may register from the static
// initialisers of other source files, whatever order those run in.
std::map<std::type_index, AdUnit>& AdClasses() {
  static std::map<std::type_index, AdUnit> classes;
  return classes;
}

/// Every registered implementation of `B`, made without arguments.
template <typename B>
std::vector<std::shared_ptr<B>> CreateImplementations() {
  // An interface that is not registered gives an empty list, as does one without implementations;
  // types that yield no instance are left out. Callers therefore need to check only for an empty
  // result, never for null entries.
  std::vector<std::shared_ptr<B>> made;
  const Base::Type* base = Base::Registry::Global().Of<B>();
  if (!base) return made;
  for (const Base::Type* type : Base::Registry::Global().InheritingTypes(*base))
    if (auto instance = ReflectionUtility::CreateInstance<B>(*type)) made.push_back(instance);
  return made;
}

// Makes a registered type from its name, current or former. An unknown name, an abstract type or
// one that does not implement `B` gives null rather than an exception, so callers decide whether
// that is fatal: it stops `Initialize` for the waterfall source, but merely leaves a unit without
// a controller in the constructor.
template <typename B>
std::shared_ptr<B> CreateByName(const std::string& typeName) {
  const Base::Type* type = ReflectionUtility::GetTypeIncludingFormerNames(typeName);
  const Base::Type* expected = Base::Registry::Global().Of<B>();
  if (!type || !expected || type->IsAbstract() ||
      !ReflectionUtility::InheritsOrImplements(*type, *expected))
    return nullptr;
  return ReflectionUtility::CreateInstance<B>(*type);
}

// Builds the exception without throwing it, so both unit switches end in a visible `throw` and
// share one text.
std::out_of_range UnitOutOfRange() {
  return std::out_of_range(
      "Specified argument was out of the range of valid values. (Parameter "
      "'adUnit')");
}

}  // namespace

// The order matters to `Initialize`: it looks up the consent service a single time to connect its
// handler, and goes on without one if none is found then.
void CrossPromoService::Describe(Base::TypeBuilder<CrossPromoService> type) {
  type.Named("Tarvello.CrossPromo.CrossPromoService")
      .Implements<ICoreService>()
      .Marker(RequiredServices{{"Tarvello.Assets.IAssetsService"}})
      .Marker(InitializeAfterServices{
          {"Tarvello.Privacy.IConsentService", "Tarvello.AdvertisingId.IAdvertisingIdService",
           "Tarvello.ApplicationMetadata.IApplicationMetadataService"}});
}

// The two controllers made by name come from the type registry, so their types must be registered
// before the service is constructed; otherwise the pointers stay null and each later use has to
// check them.
CrossPromoService::CrossPromoService()
    : embeddedSquareController(std::make_unique<EmbeddedSquareController>()),
      interstitialController(std::make_unique<InterstitialController>()),
      bannerController(std::make_unique<BannerController>()),
      rewardedController(std::make_unique<RewardedController>()),
      moreGamesController(CreateByName<IAdUnitController>(MoreGamesControllerType)),
      interactiveIconsController(CreateByName<IAdUnitController>(InteractiveIconsControllerType)),
      assetsDownloadManager(std::make_unique<AssetsDownloadManager>()) {}

// Defined here because the header only forward-declares `AssetsDownloadManager`, and a
// `unique_ptr` needs the complete type to delete it.
CrossPromoService::~CrossPromoService() {
  if (initialized) Deinitialize();
}

void CrossPromoService::RegisterAdClass(const std::type_info& type, AdUnit unit) {
  // Registering the same class again replaces its unit.
  AdClasses()[std::type_index(type)] = unit;
}

AdUnit CrossPromoService::ConvertTypeToAdUnit(const std::type_info& type) {
  // The match is on the exact type: a class derived from a registered one is not found unless it
  // is registered itself.
  auto found = AdClasses().find(std::type_index(type));
  if (found == AdClasses().end())
    throw std::invalid_argument(std::string("Unsupported ad type: ") + DottedTypeName(type));
  return found->second;
}

void CrossPromoService::Initialize() {
  Config* config = Core::GetConfig();
  configNode =
      config ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigNodeKey)
             : nullptr;
  // Each early return below leaves `initialized` false, so `IsInitialized` reports the failure to
  // the caller. Nothing has been started for the service by then: targets, controllers and the
  // consent handler all come after the last of these checks.
  if (!configNode) {
    Log::ErrorFormat("Config {0} was null. This breaks {1} initialization.", "CrossPromoConfigNode",
                     "CrossPromoService");
    return;
  }
  assetsDownloadManager->SetMaximumActiveDownloads(configNode->maximumConcurrentDownloads);
  if (configNode->waterfallsSource.empty()) {
    Log::Error("Could not initialize Cross-Promotion service. The waterfall source is not set!");
    return;
  }
  // A filter given through `SetAdFilter` beforehand wins over the registered ones. Having none is
  // logged but not fatal, since `CanShowAd` then lets every game through.
  if (!adFilter) {
    std::vector<std::shared_ptr<IAdFilter>> filters = CreateImplementations<IAdFilter>();
    if (filters.empty())
      Log::Error("Could not find IAdFilter type in cross promotion service.");
    else
      adFilter = filters.front();
  }
  waterfallsSource = CreateByName<IWaterfallsSource>(configNode->waterfallsSource);
  if (!waterfallsSource) {
    Log::Error(
        "Could not initialize Cross-Promotion service. The waterfall source instance type is not "
        "assignable to IWaterfallsSource!");
    return;
  }
  for (auto& target : CreateImplementations<IImpressionTarget>()) {
    impressionTargets.push_back(target);
    target->Initialize();
  }
  // The sort is stable, so targets of equal priority keep the order the registry gave them:
  // priorities 0, 10, 10 become the first 10, the second 10, then 0. Dispatch relies on this
  // order, as it stops at the first target that succeeds.
  std::stable_sort(impressionTargets.begin(), impressionTargets.end(),
                   [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  if (adFilter) adFilter->Initialize();
  clickTargets = CreateImplementations<IClickTarget>();
  std::stable_sort(clickTargets.begin(), clickTargets.end(),
                   [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
  if (clickTargets.empty())
    Log::ErrorFormat("The platform {0} does not have a proper implementation of IClickTarget!",
                     Platform::Current());
  for (auto& target : clickTargets) target->Initialize();

  embeddedSquareController->Initialize();
  bannerController->Initialize();
  interstitialController->Initialize();
  rewardedController->Initialize();
  // Needs the sorted list, as `front()` is the target of highest priority, and is done before the
  // controller's own `Initialize`. With no click targets the controller is handed null.
  if (auto* moreGames = dynamic_cast<IMoreGamesController*>(moreGamesController.get()))
    moreGames->SetClickTarget(clickTargets.empty() ? nullptr : clickTargets.front());
  if (moreGamesController) moreGamesController->Initialize();
  if (interactiveIconsController) interactiveIconsController->Initialize();

  // Bound to `lifetime`, so the handler does not outlast a `Deinitialize`.
  if (auto* consent = Core::GetService<Privacy::IConsentService>())
    consent->ConsentChanged.Connect(this, &CrossPromoService::OnConsentChanged, lifetime);

  initialized = true;
  // Tracking links an earlier service of this process could not deliver go out now.
  if (NetworkHandler::Undelivered().Count() > 0) Base::Spawn(ResendUndeliveredTracking(), lifetime);
  if (configNode->prepareQueuesOnInit) {
    Log::Info("[CP] Initialized.");
    PrepareQueues();
  } else {
    Log::Info("[CP] Initialized without queues.");
  }
}

void CrossPromoService::Deinitialize() {
  // Stands before the `initialized` check, so an existing source is told to stop even if
  // initialization did not finish. It also comes before the controllers, whose queues it fills.
  if (waterfallsSource) waterfallsSource->Deinitialize();
  if (!initialized) return;
  for (auto& target : impressionTargets) target->Deinitialize();
  impressionTargets.clear();
  for (auto& target : clickTargets) target->Deinitialize();
  clickTargets.clear();
  embeddedSquareController->Deinitialize();
  bannerController->Deinitialize();
  interstitialController->Deinitialize();
  rewardedController->Deinitialize();
  if (moreGamesController) moreGamesController->Deinitialize();
  if (interactiveIconsController) interactiveIconsController->Deinitialize();
  if (adFilter) adFilter->Deinitialize();
  assetsDownloadManager->StopAllDownloads();
  // Whatever was started for this service (impressions, clicks, consent handlers) ends here.
  lifetime.Restart();
  // From here `GetAdUnitConfiguration` returns null, and calls that name no placement fall back to
  // "default".
  configNode.reset();
  initialized = false;
}

Base::Task<> CrossPromoService::ResendUndeliveredTracking() {
  // The handler is a local of the coroutine, so it stays alive in the coroutine's frame until the
  // resend has finished.
  NetworkHandler handler;
  co_await handler.ResendUndelivered();
}

void CrossPromoService::OnConsentChanged(Privacy::ConsentType type) {
  if (type != Privacy::ConsentType::AdvertisingIdentifier) return;
  auto* consent = Core::GetService<Privacy::IConsentService>();
  if (!consent) return;
  const auto consents = consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
  // No consent entry at all counts as `Unknown`, which clears the identifier just as a refusal
  // does; only `Granted` keeps it.
  const Privacy::ConsentStatus status =
      consents.empty() ? Privacy::ConsentStatus::Unknown : consents.front().Status();
  // A withdrawn consent takes the identifier out of every later query and tracking link.
  if (status != Privacy::ConsentStatus::Granted) ClearAdvertisingId();
}

void CrossPromoService::PrepareQueues() {
  // Without a source this returns before the flag is set, so a call made too early does not use up
  // the single preparation. The flag is set ahead of the calls below, so a nested call returns
  // here.
  if (!waterfallsSource || waterfallsSource->IsInitialized() || areQueuesPrepared) return;
  Log::Info("[CP] Queues preparation has been requested...");
  areQueuesPrepared = true;
  // The callback captures `this`, so the source may call it only while the service exists. It can
  // return null for a unit without a controller.
  waterfallsSource->Initialize([this](AdUnit unit) { return GetAdUnitController(unit); });
  std::vector<std::string> names;
  if (configNode)
    for (const std::string& name : configNode->additionalQueues)
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  // Names keep the order of their first mention: "a", "b", "a" asks for "a" and then "b". These
  // replies are not cached; the offline queue's is, as it has to serve when there is no network.
  for (const std::string& name : names) waterfallsSource->PrepareQueueByName(name, false);
  waterfallsSource->PrepareQueueByName(CrossPromoConfigNode::OfflineQueueName, true);
  auto* moreGames = dynamic_cast<IMoreGamesWaterfallSource*>(waterfallsSource.get());
  auto* controller = dynamic_cast<IMoreGamesController*>(moreGamesController.get());
  // Attaching takes both sides. A source without more-games support is logged, whereas a missing
  // controller is passed over silently.
  if (moreGames && controller)
    moreGames->AttachMoreGamesController(controller);
  else if (!moreGames)
    Log::Info("[CP] current waterfallSource does not support MoreGames.");
}

bool CrossPromoService::IsAdAvailable(AdUnit unit) {
  const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit);
  return IsAdAvailable(unit, configuration ? configuration->defaultPlacementIdentifier : "default");
}

bool CrossPromoService::IsAdAvailable(AdUnit unit, const std::string& placement) {
  if (placement.empty()) return false;
  IAdUnitController* controller = GetAdUnitController(unit);
  if (!controller) return false;
  // When offline, the requested placement is replaced by the offline queue, so the answer concerns
  // that queue and not the one named by the caller.
  return controller->IsAdAvailableForPlacement(
      NetworkHandler::Offline() ? CrossPromoConfigNode::OfflineQueueName : placement);
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit unit) {
  const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit);
  return GetAd(unit, configuration ? configuration->defaultPlacementIdentifier : "default");
}

std::shared_ptr<IAd> CrossPromoService::GetAd(AdUnit unit, const std::string& placement) {
  IAdUnitController* controller = GetAdUnitController(unit);
  // A null result covers a unit without a controller, so callers must check the ad before showing
  // it.
  if (!controller) return nullptr;
  return controller->GetAdForPlacement(
      NetworkHandler::IsNetworkNotReachable() ? CrossPromoConfigNode::OfflineQueueName : placement);
}

IAdUnitController* CrossPromoService::GetAdUnitController(AdUnit unit) {
  // There is no `default` label, so a compiler can warn when a new `AdUnit` value lacks a case.
  // The throw after the switch catches values outside the enumeration, such as a cast integer.
  switch (unit) {
    case AdUnit::EmbeddedSquare:
      return embeddedSquareController.get();
    case AdUnit::Banner:
      return bannerController.get();
    case AdUnit::Interstitial:
      return interstitialController.get();
    case AdUnit::Rewarded:
      return rewardedController.get();
    case AdUnit::MoreGames:
      return moreGamesController.get();
    case AdUnit::InteractiveIcon:
      return interactiveIconsController.get();
  }
  throw UnitOutOfRange();
}

const AdUnitConfiguration* CrossPromoService::GetAdUnitConfiguration(AdUnit unit) const {
  const CrossPromoConfigNode* node = configNode.get();
  // The unit is checked even when there is no configuration, so an unknown value throws before
  // initialization too, instead of returning null.
  switch (unit) {
    case AdUnit::EmbeddedSquare:
      return node ? &node->embeddedSquareConfiguration : nullptr;
    case AdUnit::Banner:
      return node ? &node->bannerConfiguration : nullptr;
    case AdUnit::Interstitial:
      return node ? &node->interstitialConfiguration : nullptr;
    case AdUnit::Rewarded:
      return node ? &node->rewardedConfiguration : nullptr;
    case AdUnit::MoreGames:
      return node ? &node->moreGamesConfiguration : nullptr;
    case AdUnit::InteractiveIcon:
      return node ? &node->interactiveIconsConfiguration : nullptr;
  }
  throw UnitOutOfRange();
}

bool CrossPromoService::CanShowAd(const IAdFilterArgs& args) {
  return !adFilter || adFilter->IsTargetAppNotInstalled(args);
}

bool CrossPromoService::CanShowAd(const AdData& ad) {
  // The flag is tested first, so such an ad is shown even if its game is installed.
  if (ad.ignoreWhitelist) return true;
  return CanShowAd(AdFilterArgs(ad.internalIdentifier, ad.internalIdentifier, ad.name));
}

bool CrossPromoService::IsFullscreenAdCurrentlyDisplayed() {
  for (AdUnit unit : AllAdUnits) {
    // The cast gives null both for a unit without a controller and for a controller that shows no
    // fullscreen ads, so neither needs a check of its own.
    auto* fullscreen = dynamic_cast<IFullscreenAdController*>(GetAdUnitController(unit));
    if (fullscreen && fullscreen->IsCurrentlyDisplayingFullscreenAd()) return true;
  }
  return false;
}

bool CrossPromoService::IsAppOffline() { return NetworkHandler::Offline(); }

Base::Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit unit,
                                                      std::shared_ptr<IAdInfo> adInfo) {
  // A copy, because `Deinitialize` may clear `clickTargets` while this coroutine is suspended; the
  // copied pointers keep the loop valid and the targets alive.
  const auto targets = clickTargets;
  for (const auto& target : targets) {
    try {
      if (co_await target->ExecuteClick(unit, adInfo)) co_return true;
    } catch (const std::exception& error) {
      Log::WarningFormat("[CP] Click aborted with error: {0}", error.what());
    }
  }
  co_return false;
}

Base::Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit unit,
                                                      std::shared_ptr<DisplayedAdInfo> adInfo,
                                                      std::string appId,
                                                      std::vector<std::string> eventEndpoints) {
  const auto targets = clickTargets;
  for (const auto& target : targets) {
    try {
      // Processed afresh for each target, since the list is moved into the call and a second
      // target would otherwise receive an empty one. Without tracking events the links are passed
      // on as they came.
      std::vector<std::string> endpoints = adInfo->trackingEvents
                                               ? adInfo->trackingEvents->ProcessUrls(eventEndpoints)
                                               : eventEndpoints;
      if (co_await target->ExecuteClick(unit, adInfo, appId, std::move(endpoints))) co_return true;
    } catch (const std::exception& error) {
      Log::WarningFormat("[CP] Click aborted with error: {0}", error.what());
    }
  }
  co_return false;
}

void CrossPromoService::ExecuteImpression(AdUnit unit, std::shared_ptr<IAdInfo> adInfo,
                                          bool doAdvanceQueue) {
  Base::Spawn(DispatchImpression(unit, std::move(adInfo), doAdvanceQueue), lifetime);
}

Base::Task<> CrossPromoService::DispatchImpression(AdUnit unit, std::shared_ptr<IAdInfo> adInfo,
                                                   bool doAdvanceQueue) {
  try {
    // The queue moves on before any target is awaited, so a slow or failing target cannot hold it
    // back. `adInfo` must not be null here. An exception from this step is logged below, and no
    // target is then tried.
    if (doAdvanceQueue)
      if (IAdUnitController* controller = GetAdUnitController(unit))
        controller->AdvanceQueue(adInfo->PlacementIdentifier());
    const auto targets = impressionTargets;
    for (const auto& target : targets)
      if (co_await target->ExecuteImpression(unit, adInfo)) break;
  } catch (const std::exception& error) {
    Log::WarningFormat("[cp] Error when processing impression: {0}.", error.what());
  }
}

void CrossPromoService::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                          std::vector<std::string> impressionEndpoints) {
  ExecuteImpression(std::move(adInfo), std::move(impressionEndpoints), true);
}

void CrossPromoService::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                          std::vector<std::string> impressionEndpoints,
                                          bool processUrls) {
  Base::Spawn(
      DispatchEndpointImpression(std::move(adInfo), std::move(impressionEndpoints), processUrls),
      lifetime);
}

Base::Task<> CrossPromoService::DispatchEndpointImpression(
    std::shared_ptr<IAdInfo> adInfo, std::vector<std::string> impressionEndpoints,
    bool processUrls) {
  try {
    const auto targets = impressionTargets;
    // The endpoints are passed without being moved, so the next target gets the full list if this
    // one reports false.
    for (const auto& target : targets)
      if (co_await target->ExecuteImpression(adInfo, impressionEndpoints, processUrls)) break;
  } catch (const std::exception& error) {
    Log::WarningFormat("[CP] Error when processing impression: {0}.", error.what());
  }
}

Base::Task<std::string> CrossPromoService::GetAdvertisingId() {
  auto* service = Core::GetService<AdvertisingId::IAdvertisingIdService>();
  if (!service) {
    Log::Info("[CP] Advertisement service was not available.");
    co_return cachedAdvertisingId;
  }
  const AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
  // Only a supported, error-free and non-empty reply replaces the cached value; after any other,
  // the caller gets the last known identifier. The identifier is handed to `NetworkHandler` in the
  // same step, so the two stay in agreement.
  if (info.IsSupported && info.ErrorMessage.empty() && !info.Id.empty()) {
    cachedAdvertisingId = info.Id;
    NetworkHandler::SetIdentifierToMask(info.Id);
  }
  co_return cachedAdvertisingId;
}

Base::Task<std::optional<SelectorData>> CrossPromoService::GetPatternSelectorDataAsync(
    AdUnit unit, Base::CancellationToken token, std::optional<Base::TimeSpan> timeout) {
  // This is a coroutine, so the exception for an unknown unit reaches the caller through the
  // returned task.
  const AdUnitConfiguration* configuration = GetAdUnitConfiguration(unit);
  co_return co_await GetPatternSelectorDataAsync(
      unit, configuration ? configuration->defaultPlacementIdentifier : "default", token, timeout);
}

Base::Task<std::optional<SelectorData>> CrossPromoService::GetPatternSelectorDataAsync(
    AdUnit unit, std::string queueName, Base::CancellationToken token,
    std::optional<Base::TimeSpan> timeout) {
  if (!waterfallsSource) {
    Log::Error("[CP] Waterfall source is not initialized.");
    co_return std::nullopt;
  }
  // A local owner keeps the source alive across the await, even if `Initialize` replaces the
  // member meanwhile.
  std::shared_ptr<IWaterfallsSource> source = waterfallsSource;
  std::optional<SelectorData> data =
      co_await source->GetPatternSelectorDataAsync(unit, queueName, token, timeout);
  if (!data)
    Log::WarningFormat(
        "[CP] Waterfall source returned null selector data for ad unit {0} and queue {1}.",
        AdUnitName(unit), queueName);
  co_return data;
}

}  // namespace Tarvello::CrossPromo
