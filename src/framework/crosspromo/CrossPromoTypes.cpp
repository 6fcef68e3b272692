/*
 * Fills the registry it is given in one pass: enums with the text of their values, then
 * configuration nodes and data records, then interfaces, and last the concrete classes. Enums and
 * interfaces are described inline, while the other types are added without a description here;
 * CrossPromoWaterfallSource, for one, states its name and its interface in its own Describe. No
 * state is kept here, so the registry passed in is the one thing that changes.
 */
#include "framework/crosspromo/CrossPromoTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/AdObjectTypes.h"
#include "framework/crosspromo/ClickTargets.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/CrossPromoWaterfallSource.h"
#include "framework/crosspromo/ImpressionTargets.h"
#include "framework/crosspromo/WaterfallProtocol.h"

namespace Tarvello::CrossPromo {
namespace {

// The lambda copies the name pointer, not the text, so the text must live as long as the registry
// may run the lambda. The calls below pass string literals, which last for the whole program.
template <typename T>
void AddInterface(Base::Registry& registry, const char* name) {
  registry.Add<T>([name](Base::TypeBuilder<T> type) { type.Named(name).Interface(); });
}

}  // namespace

void RegisterTypes(Base::Registry& registry) {
  // The value texts are written out separately from the enumerators. Renaming an enumerator leaves
  // its text unchanged, and a new enumerator stays unlisted until it gets its own Value line.
  registry.Add<AdUnit>([](Base::TypeBuilder<AdUnit> type) {
    type.Named("Tarvello.CrossPromo.AdUnit")
        .Value("EmbeddedSquare", AdUnit::EmbeddedSquare)
        .Value("Banner", AdUnit::Banner)
        .Value("Interstitial", AdUnit::Interstitial)
        .Value("Rewarded", AdUnit::Rewarded)
        .Value("MoreGames", AdUnit::MoreGames)
        .Value("InteractiveIcon", AdUnit::InteractiveIcon);
  });
  registry.Add<EmbeddedSquareBehaviourOnClick>(
      [](Base::TypeBuilder<EmbeddedSquareBehaviourOnClick> type) {
        type.Named("Tarvello.CrossPromo.EmbeddedSquareBehaviourOnClick")
            .Value("DoNothing", EmbeddedSquareBehaviourOnClick::DoNothing)
            .Value("ShowNextVideo", EmbeddedSquareBehaviourOnClick::ShowNextVideo)
            .Value("Hide", EmbeddedSquareBehaviourOnClick::Hide);
      });
  registry.Add<EditorEventBehaviour>([](Base::TypeBuilder<EditorEventBehaviour> type) {
    type.Named("Tarvello.CrossPromo.EditorEventBehaviour")
        .Value("SendSuccessEvents", EditorEventBehaviour::SendSuccessEvents)
        .Value("SendFailedEvents", EditorEventBehaviour::SendFailedEvents)
        .Value("DoNotSendEvents", EditorEventBehaviour::DoNotSendEvents);
  });
  registry.Add<EmulatedStore>([](Base::TypeBuilder<EmulatedStore> type) {
    // The registered name has a WaterfallSource segment that the C++ namespace lacks, so names
    // cannot be derived from the C++ scope.
    type.Named("Tarvello.CrossPromo.WaterfallSource.EmulatedStore")
        .Value("GooglePlay", EmulatedStore::GooglePlay)
        .Value("AmazonApps", EmulatedStore::AmazonApps)
        .Value("SamsungGalaxy", EmulatedStore::SamsungGalaxy);
  });

  registry.Add<AdUnitConfiguration>();
  registry.Add<EmbeddedSquareAdUnitConfiguration>();
  registry.Add<BannerAdUnitConfiguration>();
  registry.Add<InterstitialConfiguration>();
  registry.Add<RewardedConfiguration>();
  registry.Add<MoreGamesConfiguration>();
  registry.Add<InteractiveIconsConfiguration>();
  // CrossPromoWaterfallSourceConfigNode is the node the waterfall source looks up by its
  // ConfigNodeKey.
  registry.Add<CrossPromoConfigNode>();
  registry.Add<CrossPromoWaterfallSourceConfigNode>();

  registry.Add<AssetInfo>();
  registry.Add<Asset>();
  registry.Add<Content>();
  registry.Add<TrackingEvents>();
  registry.Add<SelectorData>();
  registry.Add<WebEventData>();
  registry.Add<WebAppImpressEvent>();
  registry.Add<MoreGamesClickCallbackData>();
  registry.Add<MoreGamesImpressionCallbackData>();

  registry.Add<CrossPromoScreenResolution>();
  // The query is the body posted to the server; CrossPromoWaterfallResponse and MoreGamesResponse
  // are the two replies read back from JSON.
  registry.Add<CrossPromoWaterfallQuery>();
  registry.Add<QueueAsset>();
  registry.Add<CrossPromoAppStoreClickTarget>();
  registry.Add<CrossPromoWebTarget>();
  registry.Add<CrossPromoAndroidTarget>();
  registry.Add<CrossPromoClickTarget>();
  registry.Add<CrossPromoAnalyticsItem>();
  registry.Add<CrossPromoAnalytics>();
  registry.Add<QueueItem>();
  registry.Add<CrossPromoQueue>();
  registry.Add<CrossPromoWaterfallResponse>();
  registry.Add<MoreGamesResponse>();
  registry.Add<SignRequest>();
  registry.Add<SignResponse>();
  registry.Add<PayloadBase>();
  registry.Add<EventPayload>();
  registry.Add<WaterfallEntry>();

  // Interfaces go through the helper because they also need the Interface mark. They come ahead of
  // the classes below, such as CrossPromoWaterfallSource, which names IWaterfallsSource as
  // implemented.
  AddInterface<IAdFilter>(registry, "Tarvello.CrossPromo.IAdFilter");
  AddInterface<IClickTarget>(registry, "Tarvello.CrossPromo.IClickTarget");
  AddInterface<IImpressionTarget>(registry, "Tarvello.CrossPromo.IImpressionTarget");
  AddInterface<IWaterfallsSource>(registry, "Tarvello.CrossPromo.IWaterfallsSource");
  AddInterface<IAdUnitController>(registry, "Tarvello.CrossPromo.IAdUnitController");
  registry.Add<TrackingEventsAndroid>();
  registry.Add<AdFilterAndroid>();
  registry.Add<ClickTargetAndroid>();
  registry.Add<ClickTargetWeb>();
  registry.Add<EngineWebRequestImpressionTarget>();
  registry.Add<DefaultImpressionTarget>();
  registry.Add<CrossPromoWaterfallSource>();
  registry.Add<CrossPromoService>();
  // The ad object types are added by their own function into the same registry, so one
  // RegisterTypes call covers them too.
  RegisterAdObjectTypes(registry);
}

}  // namespace Tarvello::CrossPromo
