/*
 * Plays a customer's clips and moves its figure with three routines: idle, linear walk and
 * bouncing walk. Play chooses between starting a clip at once and adding it after the current one,
 * and while the idle routine runs it adds the idle loop behind the new clip. Both kinds of walk
 * share one handle, so a new walk replaces the one under way, and BeginWalk and EndWalk switch the
 * figure's clips to real time and back. Initialize comes first, as it gives the figure its
 * skeleton, skin and mix times.
 */
#include "game/gameplay/views/CustomerAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "engine/animation/Figure.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/gameplay/LevelServices.h"

namespace Simmerak::Gameplay::Views {

using Tarvello::Log;

namespace {

constexpr float FirstIdleWaitMin = 1.3f, IdleWaitMin = 4.3f, IdleWaitMax = 6.7f;
constexpr float BobAmplitude = 0.02f;
// BobFactor turns the sine twice a second and BobPhase starts it at its crest: sin(4π * 0.125) =
// 1. A quarter of a second later it is -1, which BouncingWalk makes 0.02 * -1 - 0.02 = -0.04. The
// figure so dips below its path and comes back to it, but does not rise above it.
constexpr float BobPhase = 0.125f;
constexpr float BobFactor = 4 * std::numbers::pi_v<float>;
constexpr float MinPostMoveDelay = 0.01f;

}  // namespace

const std::map<CustomerAnimation::Type, std::string> CustomerAnimation::AnimationNames{
    {Type::None, ""},
    {Type::Idle, "idle"},
    {Type::IdleLoop, "idle_loop"},
    {Type::Impatient, "impatient"},
    {Type::Served, "served"},
    {Type::SingleDish, "single dish"},
    {Type::NotServed, "unserved"},
    {Type::Walk, "walk"}};

namespace {

/// The clip of `type`; a value outside the enumeration plays nothing.
const std::string& ClipOf(CustomerAnimation::Type type) {
  // Static, because the function returns a reference to it.
  static const std::string none;
  const auto found = CustomerAnimation::AnimationNames.find(type);
  return found != CustomerAnimation::AnimationNames.end() ? found->second : none;
}

}  // namespace

// The answer is 0 when there are no level services or no config; a walk of that length goes
// straight to its end position.
float CustomerAnimation::InitializationDelay() {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  return services && services->config ? services->config->CustomerInitializationDelay() : 0;
}

Engine::Figure* CustomerAnimation::Animation() {
  if (!anim) anim = Object().GetComponent<Engine::Figure>();
  return anim.Get();
}

bool CustomerAnimation::HasWalkingAnimation() {
  Engine::Figure* figure = Animation();
  return figure && figure->HasClip(ClipOf(Type::Walk));
}

bool CustomerAnimation::HasIdleLoopAnimation() {
  Engine::Figure* figure = Animation();
  return figure && figure->HasClip(ClipOf(Type::IdleLoop));
}

bool CustomerAnimation::IsAnimationPlaying() {
  Engine::Figure* figure = Animation();
  if (!figure) return false;
  Engine::TrackEntry* current = figure->Track().Current().Get();
  // The idle loop counts as not playing, so that IdleLoop may put an idle clip over it.
  if (!current || current->ClipName() == ClipOf(Type::IdleLoop)) return false;
  return !current->IsComplete();
}

void CustomerAnimation::Initialize(std::shared_ptr<const Engine::FigureData> skeleton,
                                   Engine::SpriteResolver sprites,
                                   const Data::CustomerAnimationSettings& animationSettings,
                                   const std::string& skinName) {
  settings = animationSettings;
  Engine::Figure* figure = Animation();
  if (!figure) {
    Log::Error("Customer figure " + Object().Name() + " has no figure to animate.");
    return;
  }
  figure->Initialize(std::move(skeleton), std::move(sprites));
  // An empty skin name goes to the random draw without an error; a name the figure does not know
  // is logged first.
  if (const int skins = figure->SkinCount(); skins > 0) {
    bool found = !skinName.empty() && figure->SetSkin(skinName);
    if (!skinName.empty() && !found) Log::Error("No skin " + skinName + " found, using random");
    if (!found) figure->SetSkin(Base::Random::Default().Range(0, skins));
  }
  Engine::FigureTrack& track = figure->Track();
  track.defaultMix = DefaultMix;
  // Idle into idle and a received dish into idle change over without a mix; the other pairs take
  // DefaultMix.
  track.SetMix(ClipOf(Type::Idle), ClipOf(Type::Idle), 0);
  track.SetMix(ClipOf(Type::SingleDish), ClipOf(Type::Idle), 0);
}

// A stopped walk reaches neither its own EndWalk nor its callback, so the clips' time is put back
// here and the callback is dropped.
void CustomerAnimation::Deinitialize() {
  StopAllRoutines();
  idleLoop = {};
  idleLoopRunning = false;
  walk = {};
  EndWalk();
}

void CustomerAnimation::ResetAnimation() {
  if (Engine::Figure* figure = Animation()) figure->Track().SetEmptyAnimation(0);
}

float CustomerAnimation::Play(Type type, bool loop, float delay) {
  Engine::Figure* figure = Animation();
  if (!figure) return 0;
  if (type == Type::Impatient && !loop) loop = settings.loopImpatientAnimation;
  const std::string& clip = ClipOf(type);
  Engine::FigureTrack& track = figure->Track();
  Engine::TrackEntry* current = track.Current().Get();
  float totalDuration = 0;
  if (!current || current->IsComplete()) {
    Engine::TrackEntry* entry = track.SetAnimation(clip, loop).Get();
    if (!entry) return 0;
    entry->delay = delay;
    totalDuration = entry->AnimationEnd() + delay;
  } else if (current->ClipName() == clip) {
    // The clip is already playing and is left to run; the answer is what remains of it. At 0.5 s
    // into a track that ends at 2 s, with a delay of 0.1, that is 1.6 s.
    return current->trackEnd - current->trackTime + delay;
  } else {
    // The entry's delay is reckoned on the current clip's time: 1.5 s into that clip, a delay of
    // 0.1 is passed as 1.6. The answer counts from now, so a new clip of 2 s gives 2.1.
    Engine::TrackEntry* entry = track.AddAnimation(clip, loop, current->trackTime + delay).Get();
    if (!entry) return 0;
    totalDuration = entry->AnimationEnd() + delay;
  }
  // Brings the figure back to its idle loop once the new clip is over. StopIdleLoop must come
  // before a clip that should not be followed by idling.
  if (HasIdleLoopAnimation() && IdleLoopRunning())
    track.AddAnimation(ClipOf(Type::IdleLoop), true, 0);
  return totalDuration;
}

void CustomerAnimation::PlayQueuedLoop(Type type) {
  if (Engine::Figure* figure = Animation()) figure->Track().AddAnimation(ClipOf(type), true, 0);
}

void CustomerAnimation::PlayQueued(Type type) {
  Engine::Figure* figure = Animation();
  if (!figure) return;
  const bool loop = type == Type::Impatient && settings.loopImpatientAnimation;
  figure->Track().AddAnimation(ClipOf(type), loop, 0);
}

void CustomerAnimation::BlendInto(Type type, float blendDuration) {
  Engine::Figure* figure = Animation();
  if (!figure) return;
  Engine::FigureTrack& track = figure->Track();
  // Goes by way of an empty animation, with `blendDuration` as the mix time on both sides in place
  // of the default mix.
  track.SetEmptyAnimation(blendDuration);
  const bool loop = type == Type::Impatient && settings.loopImpatientAnimation;
  if (Engine::TrackEntry* entry = track.AddAnimation(ClipOf(type), loop, 0).Get())
    entry->mixDuration = blendDuration;
}

bool CustomerAnimation::IdleLoopRunning() const {
  // The flag can outlast the routine, as StopIdleLoop leaves it alone on a destroyed component, so
  // the scheduler is asked as well. The object checks come first because the manager is reached
  // through the object.
  return idleLoopRunning && HasObject() && !Destroyed() && Manager().Routines().IsRunning(idleLoop);
}

void CustomerAnimation::StartIdleLoop() {
  StopIdleLoop();
  if (!HasObject() || Destroyed()) return;
  if (HasIdleLoopAnimation())
    PlayLoop(Type::IdleLoop);
  else if (Engine::Figure* figure = Animation())
    figure->Track().SetEmptyAnimation(IdleBlend);
  // Set after PlayLoop, so that Play does not add a second idle loop behind the one it has just
  // started.
  idleLoopRunning = true;
  idleLoop = StartRoutine(IdleLoop());
}

void CustomerAnimation::StopIdleLoop() {
  if (!HasObject() || Destroyed()) return;
  if (idleLoopRunning) StopRoutine(idleLoop);
  idleLoop = {};
  idleLoopRunning = false;
}

// Puts an idle clip in now and then: the first after 1.3 to 6.7 s, later ones after 4.3 to 6.7 s.
// It counts game time, so it stands still while the kitchen does.
Base::Routine CustomerAnimation::IdleLoop() {
  float wait = Base::Random::Default().Range(FirstIdleWaitMin, IdleWaitMax);
  float elapsed = 0;
  SetLocalPosition(settings.localOffset);
  for (;;) {
    co_await Base::NextFrame{};
    elapsed += FrameTime();
    if (elapsed > wait) {
      // A turn that comes up during another clip is skipped, not put off: the wait is drawn anew
      // either way.
      if (!IsAnimationPlaying()) Play(Type::Idle);
      elapsed = 0;
      wait = Base::Random::Default().Range(IdleWaitMin, IdleWaitMax);
    }
  }
}

void CustomerAnimation::MoveIn(glm::vec2 localStartPosition, glm::vec2 localEndPosition,
                               float duration, Callback callback) {
  const glm::vec2 start = localStartPosition + settings.localOffset;
  const glm::vec2 end = localEndPosition + settings.localOffset;
  // The replaced walk ends here without calling its callback.
  if (walk.id) StopRoutine(walk);
  BeginWalk();
  if (HasWalkingAnimation()) {
    Play(Type::Walk);
    const float d = InitializationDelay();
    const float p = settings.postWalkInDelay;
    if (Engine::TrackEntry* current = Animation()->Track().Current().Get()) {
      const float clip = current->AnimationEnd();
      // Fits the end of the clip to the end of the walk and its pause. With d = 1, p = 0.2 and a
      // clip of 2 s, the clip starts at 0.8 and has 1.2 s left to run. A clip of 0.6 s is held
      // back by 0.4 s instead, to end when the walk's 1 s is over.
      if (clip > d + p)
        current->trackTime = clip - d - p;
      else
        current->delay = d - clip;
    }
    walk = StartRoutine(LinearWalk(start, end, duration, std::move(callback), p));
  } else {
    walk = StartRoutine(BouncingWalk(start, end, duration, true, std::move(callback)));
  }
}

void CustomerAnimation::MoveOut(glm::vec2 localStartPosition, glm::vec2 localEndPosition,
                                float duration, Callback callback) {
  const glm::vec2 start = localStartPosition + settings.localOffset;
  const glm::vec2 end = localEndPosition + settings.localOffset;
  if (walk.id) StopRoutine(walk);
  BeginWalk();
  if (settings.skipWalkAnimationOnExit || !HasWalkingAnimation()) {
    walk = StartRoutine(BouncingWalk(start, end, duration, false, std::move(callback)));
  } else {
    PlayLoop(Type::Walk);
    walk = StartRoutine(LinearWalk(start, end, duration, std::move(callback), 0));
  }
}

Base::Routine CustomerAnimation::LinearWalk(glm::vec2 start, glm::vec2 end, float duration,
                                            Callback callback, float postMoveDelay) {
  float elapsed = 0;
  // A duration of 0 skips the loop, and with it the division, and puts the figure at its end at
  // once.
  while (elapsed < duration) {
    elapsed += WalkFrameTime();
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    SetLocalPosition(start + (end - start) * t);
    co_await Base::NextFrame{};
  }
  SetLocalPosition(end);
  if (postMoveDelay > MinPostMoveDelay)
    for (float waited = 0; waited < postMoveDelay;) {
      co_await Base::NextFrame{};
      waited += WalkFrameTime();
    }
  // Comes before the callback, so that what the callback starts, such as the idle loop after a
  // walk in, runs its clips on their former time.
  EndWalk();
  if (Callback done = std::move(callback)) done();
}

Base::Routine CustomerAnimation::BouncingWalk(glm::vec2 start, glm::vec2 end, float duration,
                                              bool matchEnd, Callback callback) {
  const float offset = matchEnd ? 2 * std::fmod(duration, 0.5f) + BobPhase : BobPhase;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += WalkFrameTime();
    const float s = std::sin(BobFactor * (offset + std::clamp(elapsed, 0.0f, duration)));
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const glm::vec2 along = start + (end - start) * t;
    SetLocalPosition({along.x, along.y + BobAmplitude * s - BobAmplitude});
    co_await Base::NextFrame{};
  }
  SetLocalPosition(end);
  EndWalk();
  if (Callback done = std::move(callback)) done();
}

void CustomerAnimation::SetLocalPosition(glm::vec2 position) {
  GetTransform().SetLocalPosition({position.x, position.y, 0});
}

float CustomerAnimation::FrameTime() const { return Manager().Time().deltaTime; }

float CustomerAnimation::WalkFrameTime() const { return Manager().Time().unscaledDeltaTime; }

void CustomerAnimation::BeginWalk() {
  Engine::Figure* figure = Animation();
  if (!figure) return;
  // Saved by the first call alone. BeginLeaving and then MoveOut both come here for one departure,
  // and a second save would record the walk's own setting as the one to go back to.
  if (!walking) clipsWereUnscaled = figure->unscaled;
  walking = true;
  figure->unscaled = true;
}

void CustomerAnimation::EndWalk() {
  if (!walking) return;
  walking = false;
  if (Engine::Figure* figure = Animation()) figure->unscaled = clipsWereUnscaled;
}

}  // namespace Simmerak::Gameplay::Views
