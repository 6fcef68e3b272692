/*
 * Enters the module layer's types in the reflection registry, which is what lets Modules create
 * modules from type names. The common base interface is registered first, then the module
 * interfaces that declare it as their base, then the notification enum and the concrete classes.
 * The strings are lookup keys, so renaming one means changing every place that uses it.
 */
#include "game/modules/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/AudioModule.h"
#include "game/modules/CoreServiceInitializer.h"
#include "game/modules/DataModule.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/InternetAccessService.h"
#include "game/modules/LocalNotificationType.h"
#include "game/modules/SimmerakPluginsRemoteConfigHandler.h"
#include "game/modules/assets/Assets.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"

namespace Simmerak::Modules {

namespace {

// Registers a module interface under a name and links it to IAsyncInit. The lambda keeps only the
// pointer to the name, so callers should pass string literals, which live for the whole program.
// The template keyword is required because the builder's type depends on I.
template <typename I>
void AddInterface(Base::Registry& registry, const char* name) {
  registry.Add<I>([name](Base::TypeBuilder<I> type) {
    type.Named(name).Interface().template Implements<IAsyncInit>();
  });
}

}  // namespace

void RegisterModuleTypes(Base::Registry& registry) {
  registry.Add<IAsyncInit>([](Base::TypeBuilder<IAsyncInit> type) {
    type.Named("Simmerak.Modules.IAsyncInit").Interface();
  });
  AddInterface<IDataModule>(registry, "Simmerak.Modules.IDataModule");
  AddInterface<IAudioModule>(registry, "Simmerak.Modules.IAudioModule");
  AddInterface<Data::AssetBundles::IAssets>(registry, "Simmerak.Data.AssetBundles.IAssets");
  AddInterface<Flow::IGameplayModule>(registry, "Simmerak.Flow.IGameplayModule");
  AddInterface<Tracking::ITrackingModule>(registry, "Simmerak.Tracking.ITrackingModule");
  AddInterface<UI::IUIModule>(registry, "Simmerak.UI.IUIModule");
  AddInterface<Store::IStoreModule>(registry, "Simmerak.Store.IStoreModule");
  AddInterface<Tutorial::ITutorialModule>(registry, "Simmerak.Tutorial.ITutorialModule");
  // Maps each enumerator to a text name; a new enumerator needs its own line here to be known to
  // the registry.
  registry.Add<LocalNotificationType>([](Base::TypeBuilder<LocalNotificationType> type) {
    type.Named("Simmerak.Modules.LocalNotificationType")
        .Value("LifeRefill", LocalNotificationType::LifeRefill)
        .Value("FoodFestival", LocalNotificationType::FoodFestival)
        .Value("CumulativeEvent", LocalNotificationType::CumulativeEvent)
        .Value("DailyReward", LocalNotificationType::DailyReward)
        .Value("WelcomeBack", LocalNotificationType::WelcomeBack);
  });
  registry.Add<InternetAccessService>();
  // The default type definitions name a data and an audio module. If the registry that Modules
  // uses lacks either one, its slot stays null and the start-up reports failure.
  registry.Add<DataModule>();
  registry.Add<AudioModule>();
  registry.Add<Data::AssetBundles::Assets>();
  registry.Add<SimmerakPluginsRemoteConfigHandler>();
  registry.Add<CoreServiceInitializer>();
}

}  // namespace Simmerak::Modules
