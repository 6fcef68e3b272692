/*
 * Turns the bundle and skeleton names set on the component into a bound figure. Start picks who
 * runs the routine, LoadSkeleton picks the figure, and Dress loads the data and hands it over. A
 * missing figure or missing data ends the routine before any clip is set.
 */
#include "game/legacy/customers/SimpleSkelarSkeletonLoader.h"

#include "engine/animation/Figure.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiFigure.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "game/config/AssetsConfig.h"
#include "game/modules/assets/SkelarBundleLoader.h"

namespace Simmerak::Legacy {

namespace {

using Data::AssetBundles::SkelarBundleLoader;

/// Binds the skeleton to whichever figure the object has; false without one or without data.
template <typename FigureType>
bool Dress(FigureType* figure, const std::string& bundle, const std::string& skeleton) {
  if (!figure) return false;
  Data::SkelarBundleAssetData asset;
  asset.skeletonAssetPath = skeleton;
  auto data = SkelarBundleLoader::Load(bundle, asset);
  if (!data) return false;
  figure->Initialize(std::move(data), SkelarBundleLoader::Sprites());
  return true;
}

}  // namespace

void SimpleSkelarSkeletonLoader::Start() {
  if (Tarvello::Engine::IEngineBehaviourHostService* host = Tarvello::Core::EngineBehaviourHost())
    host->StartRoutine(LoadSkeleton(this));
  else
    StartRoutine(LoadSkeleton(this));
}

// Static, and given a handle instead of `this`, because the host may go on running it after the
// component is destroyed. That is why `self` is tested again after the wait, before its fields are
// read.
Base::Routine SimpleSkelarSkeletonLoader::LoadSkeleton(
    Base::Handle<SimpleSkelarSkeletonLoader> self) {
  Base::Handle<Engine::Figure> world = self->Object().GetComponent<Engine::Figure>();
  // The UI figure is looked up only when there is no world figure, so an object with both gets the
  // world one dressed.
  Base::Handle<Engine::UiFigure> ui =
      world ? nullptr : self->Object().GetComponent<Engine::UiFigure>();
  const bool dressed = world ? Dress(world.Get(), self->assetBundleName, self->skeletonName)
                             : Dress(ui.Get(), self->assetBundleName, self->skeletonName);
  if (!dressed) co_return;
  co_await Base::NextFrame{};
  if (!self || self->animationToSet.empty()) co_return;
  if (world)
    world->Track().SetAnimation(self->animationToSet, self->animationToSetLoop);
  else if (ui)
    ui->Track().SetAnimation(self->animationToSet, self->animationToSetLoop);
}

}  // namespace Simmerak::Legacy
