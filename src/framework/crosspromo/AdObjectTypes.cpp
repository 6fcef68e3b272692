/*
 * Makes the cross-promotion component types known to a reflection registry and sets up the ad
 * classes. The two Describe functions give their types a factory that attaches a new component to
 * a GameObject passed in.
 */
#include "framework/crosspromo/AdObjectTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/crosspromo/BannerAds.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/FullscreenAds.h"
#include "framework/crosspromo/InteractiveIcons.h"
#include "framework/crosspromo/InteractiveIconsUi.h"
#include "framework/crosspromo/InteractiveIconsUiOverlay.h"
#include "framework/crosspromo/MoreGames.h"
#include "framework/crosspromo/SafeArea.h"

namespace Tarvello::CrossPromo {
namespace {

/// The component of type `T` added to `object`, which owns it.
template <typename T>
std::shared_ptr<T> Attach(::Engine::GameObject* object) {
  // The aliasing constructor with an empty owner yields a pointer that owns nothing, so dropping
  // it never deletes the component. An owning pointer would free it a second time. The pointer
  // doesn't keep the component alive, so it must not be used once the object has destroyed it.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object->AddComponent<T>());
}

}  // namespace

void FullScreenHideMoreGamesMock::Describe(Base::TypeBuilder<FullScreenHideMoreGamesMock> type) {
  // The registered name starts with "MockUI", unlike the C++ namespace, so lookups by name need
  // this exact string.
  type.Named("MockUI.FullScreenHideMoreGamesMock")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<FullScreenHideMoreGamesMock>);
}

void EngineNativeAdVideoPlayer::Describe(Base::TypeBuilder<EngineNativeAdVideoPlayer> type) {
  type.Named("Tarvello.CrossPromo.EngineNativeAdVideoPlayer")
      .Inherits<::Engine::Component>()
      .NoFactory()
      .Factory<::Engine::GameObject*>(&Attach<EngineNativeAdVideoPlayer>)
      .Field("placement", &EngineNativeAdVideoPlayer::placement)
      .Field("renderTextureResolution", &EngineNativeAdVideoPlayer::renderTextureResolution);
}

void RegisterAdObjectTypes(Base::Registry& registry) {
  registry.Add<MoreGamesController>();
  registry.Add<InteractiveIconsController>();
  registry.Add<FullScreenHideMoreGamesMock>();
  registry.Add<InteractiveIconsUiSingleDisplay>();
  registry.Add<IconContainer>();
  registry.Add<InteractiveIconsUiOverlay>();
  registry.Add<SafeArea>();
  registry.Add<EngineNativeAdVideoPlayer>();
  // The installers don't receive the registry argument.
  InstallFullscreenAds();
  InstallBannerAds();
  InstallInteractiveIcons();
  CrossPromoService::RegisterAdClass(typeid(MoreGames), AdUnit::MoreGames);
}

}  // namespace Tarvello::CrossPromo
