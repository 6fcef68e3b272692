/*
 * Turns a guest's moods and movement into clips on its figure's track, and turns the end of a clip
 * back into game events. Idling runs as a routine kept in idlingRoutine, which is stopped before
 * another mood takes over, while three listener flags decide what OnCompleted does next. The
 * half-patience test reads the timers of the Customer found on the same object. Leaving goes
 * through PlayAnimationAndWalkOut, which lets the current clip run before it sends the guest to
 * the exit.
 */
#include "game/legacy/customers/CustomerAnimator.h"

#include <algorithm>

#include "engine/animation/Figure.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/config/AssetsConfig.h"
#include "game/legacy/customers/Customer.h"
#include "game/modules/assets/SkelarBundleLoader.h"

namespace Simmerak::Legacy {

void CustomerAnimator::Awake() {
  customer = Object().GetComponent<Customer>();
  figure = Object().GetComponentInChildren<Engine::Figure>(true);
  if (figure) figure->Track().Completed.Connect(this, &CustomerAnimator::OnCompleted, lifetime);
}

void CustomerAnimator::Start() {
  if (!HasWalkingAnimation) firstIdleListener = true;
}

void CustomerAnimator::OnCompleted(Engine::TrackEntry&) {
  // A handler may change who listens; each reads the flags as they stand when its turn comes.
  if (readyListener && customer) customer->MakeCustomerReadyForDishes();
  if (firstIdleListener) SetAnimationFrameToFirstIdleFrame();
  if (firstImpatientListener) SetAnimationFrameToFirstImpatientFrame();
}

std::string CustomerAnimator::CurrentAnimation() const {
  if (!figure) return {};
  auto entry = figure->Track().Current();
  return entry ? entry->ClipName() : std::string();
}

void CustomerAnimator::SetAppearance(const CustomerAppearance& newAppearance) {
  appearance = newAppearance;
  HasWalkingAnimation = appearance.HasWalkingAnimation;
  if (!figure) return;
  Data::SkelarBundleAssetData asset;
  asset.skeletonAssetPath = appearance.SkeletonName;
  auto data = Data::AssetBundles::SkelarBundleLoader::Load(appearance.AssetBundleName, asset);
  if (data) {
    figure->Initialize(std::move(data), Data::AssetBundles::SkelarBundleLoader::Sprites());
    if (!appearance.SkinToSet.empty()) figure->SetSkin(appearance.SkinToSet);
  }
  figure->GetTransform().SetLocalPosition(appearance.Offset);
}

void CustomerAnimator::StopIdlingRoutine() {
  if (idlingRoutine) StopRoutine(*idlingRoutine);
  idlingRoutine.reset();
}

void CustomerAnimator::SetNewAnimatingState(const std::string& customerEmotion) {
  StopIdlingRoutine();
  if (customerEmotion == "idle") {
    firstIdleListener = true;
    idlingRoutine = StartRoutine(PlayIdleAnimationWithPauses());
  } else if (customerEmotion == "single dish") {
    idlingRoutine = StartRoutine(PlayIdleAnimationAfterSingleDish());
  } else {
    SetAnimation(customerEmotion);
  }
}

void CustomerAnimator::SetAnimation(const std::string& animationName) {
  if (!figure || !figure->HasData()) return;
  // The figures' clips name a mood with underscores ("single_dish" for "single dish").
  std::string clip = animationName;
  std::replace(clip.begin(), clip.end(), ' ', '_');
  figure->Track().SetAnimation(clip, false);
}

// Has no end of its own, so StopIdlingRoutine must stop it before another clip is to stay. The
// pause counts from the start of the clip, not from its end.
Base::Routine CustomerAnimator::PlayIdleAnimationWithPauses() {
  while (true) {
    SetAnimation("idle");
    co_await Base::WaitForSeconds{pauseBetweenIdles};
  }
}

Base::Routine CustomerAnimator::PlayIdleAnimationAfterSingleDish() {
  SetAnimation("single dish");
  // Patience is tested again after the pause, as it may cross half meanwhile: with a
  // defaultWaitTimer of 30, a waitTimer of 16 enters the loop, and 14 after the pause leaves it
  // without another idle. The flag set below then lets the clip still playing finish before
  // impatience starts.
  while (customer && customer->waitTimer >= 0.5f * customer->defaultWaitTimer) {
    co_await Base::WaitForSeconds{pauseBetweenIdles};
    if (!customer || customer->waitTimer < 0.5f * customer->defaultWaitTimer) break;
    SetAnimation("idle");
  }
  firstImpatientListener = true;
  idlingRoutine.reset();
}

void CustomerAnimator::PlayIdleFirstFrame() {
  if (!figure || !figure->HasData()) return;
  if (auto entry = figure->Track().SetAnimation("idle", false)) entry->timeScale = 0;
}

void CustomerAnimator::SetAnimationFrameToFirstIdleFrame() {
  firstImpatientListener = false;
  PlayIdleFirstFrame();
}

// Plays the whole clip, not one frame. While firstImpatientListener stays set, each completion
// calls this again, so impatience repeats until a walk, an idle frame or the leaving routine
// clears the flag.
void CustomerAnimator::SetAnimationFrameToFirstImpatientFrame() {
  StopIdlingRoutine();
  firstIdleListener = false;
  SetAnimation("impatient");
}

void CustomerAnimator::WalkIn(float walkingTime) {
  StopIdlingRoutine();
  if (HasWalkingAnimation)
    SetAnimationToWalk(walkingTime);
  else
    SetAnimationFrameToFirstIdleFrame();
}

void CustomerAnimator::SetAnimationToWalk(float walkingTime) {
  ShouldWalkOutWithoutWalkingAnimation = false;
  firstIdleListener = false;
  firstImpatientListener = false;
  if (!figure || !figure->HasData()) return;
  if (walkingTime > 0 && appearance.WalkInWithoutLoopAndWithDishAtAnimationEnd) {
    WaitAfterArrivingAtSpot = true;
    readyListener = true;
    auto entry = figure->Track().SetAnimation("walk", false);
    if (!entry) {
      // No walk clip to report the arrival: the guest declares itself ready on arrival.
      WaitAfterArrivingAtSpot = false;
      readyListener = false;
      return;
    }
    // Skips into the clip so that its ending falls after the arrival: a clip of 5 s with a walk of
    // 3 s and an ending of 0.5 s starts at 1.5 s, stands at 4.5 s on arrival, and completes half a
    // second later. A clip too short for this plays from its beginning.
    const float start = entry->AnimationEnd() - walkingTime - appearance.WalkInAnimationEndingTime;
    if (start > 0) entry->trackTime = start;
    return;
  }
  figure->Track().SetAnimation("walk", true);
}

void CustomerAnimator::RemoveListenerAfterArrivingAtSpot() { readyListener = false; }

// The reaction clip must already be on the track, since its length sets the wait; with no clip the
// guest leaves at once. The state change keeps CustomersManager from picking the guest again, and
// the handle is tested anew after the wait because the guest may be gone by then.
Base::Routine CustomerAnimator::PlayAnimationAndWalkOut(bool customerWasServed) {
  if (figure && customer) {
    customer->SetCustomerStateToPlayingServedAnimation();
    firstImpatientListener = false;
    StopIdlingRoutine();
    auto entry = figure->Track().Current();
    const float duration = entry ? entry->AnimationEnd() : 0;
    if (duration > 0) co_await Base::WaitForSeconds{duration};
  }
  if (HasWalkingAnimation) {
    if (!appearance.WalkOutWithoutWalkingAnimation || customerWasServed) {
      ShouldWalkOutWithoutWalkingAnimation = false;
      SetAnimationToWalk(0);
    } else {
      ShouldWalkOutWithoutWalkingAnimation = true;
    }
  }
  if (customer) customer->GoToExit();
}

}  // namespace Simmerak::Legacy
