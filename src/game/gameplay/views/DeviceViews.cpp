/*
 * Turns what the kitchen devices report into what a player sees and hears: timer rings, cooking
 * and burning effects, fuel looks, device sounds and dishes flying to the bin. A device view's
 * `Bind` runs the shared holder binding first and goes on only if that left the view active; it
 * then connects to the device's signals and draws the state the device is already in. After that
 * the signal handlers do the work. `Deinitialize` drops the connections before it clears sounds,
 * rings and effects, and ends with the shared part.
 */
#include "game/gameplay/views/DeviceViews.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Tween.h"
#include "engine/animation/TweenShortcuts.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/audio/IAudioService.h"
#include "framework/kernel/Log.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishPresentationCache.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/DishTimerPresentation.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/Modules.h"

namespace Simmerak::Gameplay::Views {

using Tarvello::Log;

namespace {

/// A particle effect plays and stops (its particles die out); any other effect shows and hides.
void SwitchEffect(Engine::GameObject* effect, bool isParticle, bool on) {
  if (!effect) return;
  Engine::ParticleEmitter* emitter =
      isParticle ? effect->GetComponent<Engine::ParticleEmitter>() : nullptr;
  // An effect flagged as a particle whose object has no emitter lands here too, so it is still
  // shown and hidden.
  if (!emitter) {
    effect->SetActive(on);
    return;
  }
  // The object is made active even when switching off: particles already in the air need it active
  // to fade out.
  effect->SetActive(true);
  // Refreshes may ask for the same state repeatedly; an emitter that is already playing is left
  // alone instead of being played again.
  if (on && !emitter->IsPlaying()) emitter->Play();
  if (!on) emitter->Stop();
}

void RemapAll(std::vector<Base::Handle<DishTimerPresentation>>& timers,
              const Engine::CloneMap& map) {
  for (auto& timer : timers) timer = map.Remap(timer);
}

}  // namespace

// Keeps no hold on the sound, so it cannot be stopped or paused from here. An empty key means the
// device has no such sound, and without an audio module nothing happens.
void PlayAudioOnce(const std::string& key) {
  if (key.empty()) return;
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->Play(key);
}

// Keeps the source so that the sound can later be stopped or paused. A second call replaces the
// held source without stopping it, so callers start a sound only when none of theirs is running.
void DeviceSound::Play(const std::string& key) {
  if (key.empty()) return;
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) source = audio->Play(key);
}

bool DeviceSound::Playing() const { return source && source->IsPlaying(); }

// Letting go of the source also makes a later `Pause(false)` do nothing, so the end of a game
// pause cannot bring back a sound that was stopped.
void DeviceSound::Stop() {
  if (source) source->Stop();
  source.reset();
}

void DeviceSound::Pause(bool paused) {
  if (!source) return;
  if (paused)
    source->Pause();
  else
    source->Resume();
}

// --- generator ---

int GeneratorPresentation::TimerCount(const Restaurants::Generator& generator) {
  // The number of rings the view must have. With a capacity of 3, a generator that takes no time
  // needs 0, a parallel one 3 (a ring per spot), and any other type 1.
  if (generator.Time() == 0) return 0;
  return generator.GenerationType() == Data::GenerationType::Parallel ? generator.Capacity() : 1;
}

void GeneratorPresentation::Bind(const PresentationContext& given) {
  HolderPresentationBase::Bind(given);
  if (!isActive) return;
  Restaurants::Generator& generator = *dishProcessor();
  timerCount = TimerCount(generator);
  // Timer indices are used directly as ring indices, so the counts must agree: a parallel
  // generator of capacity 3 with 2 rings is switched off here. The shared binding has already been
  // done by now and is undone first.
  if (timerCount != static_cast<int>(timerPresentations.size())) {
    HolderPresentationBase::Deinitialize();
    Deactivate(dishProcessorId + " - presentation timers don't match capacity.");
    return;
  }
  // Ends the connections of an earlier binding, so that binding again does not have each handler
  // called twice.
  timerSubscriptions.Restart();
  generator.TimerStatusChanged.Connect(this, &GeneratorPresentation::OnTimerStatusChanged,
                                       timerSubscriptions);
  if (context.gamePaused)
    context.gamePaused->Connect(this, &GeneratorPresentation::OnGamePaused, timerSubscriptions);
  if (context.levelFinished)
    context.levelFinished->Connect([this](bool) { cookingAudio.Stop(); }, timerSubscriptions);
  // Must be set before the spots are drawn below, as `RefreshDishSpot` reads it.
  emptyVersionAvailable = HasEmptyVersion(generator.GeneratedDish());
  // The signal tells only of changes, so timers that already exist are passed to the handler by
  // hand to bring rings and sound up to date.
  for (int index = 0; index < timerCount; ++index)
    if (Restaurants::DeltaTimer* timer = generator.GetTimer(index))
      OnTimerStatusChanged(index, *timer);
  for (int spot = 0; spot < generator.Capacity(); ++spot) RefreshDishSpot(spot, false);
}

void GeneratorPresentation::Deinitialize() {
  // Disconnecting comes first, so that no timer change can start the sound or fill a ring again
  // after they are cleared.
  timerSubscriptions.Restart();
  cookingAudio.Stop();
  for (auto& timer : timerPresentations)
    if (DishTimerPresentation* ring = timer.Get()) ring->Clear();
  HolderPresentationBase::Deinitialize();
}

void GeneratorPresentation::OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer) {
  if (index < 0 || index >= static_cast<int>(timerPresentations.size())) return;
  if (DishTimerPresentation* ring = timerPresentations[index].Get())
    ring->UpdateVisuals(timer, DishTransitionType::Default);
  if (timer.IsActive()) {
    // The timers share one cooking sound; a further timer reporting itself active while it plays
    // does not start another.
    if (!cookingAudio.Playing()) cookingAudio.Play(audioGeneratorInProgress);
    return;
  }
  PlayAudioOnce(audioProcessFinished);
  cookingAudio.Stop();
}

void GeneratorPresentation::RefreshDishSpot(int index, bool triggerEffect) {
  Restaurants::Generator* generator = dishProcessor();
  if (!generator) return;
  // The generated dish is handed over for the empty look only if `Bind` found that it has one;
  // otherwise null says there is none.
  ShowDishOrEmpty(index, emptyVersionAvailable ? &generator->GeneratedDish() : nullptr,
                  triggerEffect);
}

// Points a cloned device at the rings cloned with it instead of those of its original.
void GeneratorPresentation::RemapReferences(const Engine::CloneMap& map) {
  HolderPresentationBase::RemapReferences(map);
  RemapAll(timerPresentations, map);
}

// --- plates ---

void ContainerPresentation::Bind(const PresentationContext& given) {
  HolderPresentationBase::Bind(given);
  if (!isActive) return;
  // Comes after the `isActive` check because `dishProcessor()` is dereferenced without a test of
  // its own.
  for (int spot = 0; spot < dishProcessor()->Capacity(); ++spot) RefreshDishSpot(spot, false);
}

// --- timed cooker ---

void TemporalTransformerPresentation::Bind(const PresentationContext& given) {
  HolderPresentationBase::Bind(given);
  if (!isActive) return;
  Restaurants::TemporalTransformer& cooker = *dishProcessor();
  // Lists the spots that keep the shared cooking sound going. A spot left over from an earlier
  // binding would make the list look occupied, and the next spot to cook would stay silent.
  cookingAudioPlaying.clear();
  // Each spot has its own timer here, so a cooker of capacity 4 needs exactly 4 rings.
  if (static_cast<int>(timerPresentations.size()) != cooker.Capacity()) {
    HolderPresentationBase::Deinitialize();
    Deactivate(dishProcessorId + " - presentation timers don't match capacity.");
    return;
  }
  const auto capacity = static_cast<std::size_t>(cooker.Capacity());
  auto isParticle = [](const Base::Handle<Engine::GameObject>& prototype) {
    Engine::GameObject* object = prototype.Get();
    return object && object->GetComponent<Engine::ParticleEmitter>() != nullptr;
  };
  // Read once from the prototypes; the clones made below are of the same kind, so the answer holds
  // for each spot.
  cookingIsParticle = isParticle(cookingEffectPrototype);
  burningIsParticle = isParticle(burningEffectPrototype);
  cookingEffects.assign(capacity, nullptr);
  burningEffects.assign(capacity, nullptr);
  // `RefreshEffect` takes the size of `cookingOn` as its range of valid spots, so these lists must
  // be filled before the first refresh, which the fuel step at the end may trigger.
  cookingOn.assign(capacity, false);
  burningOn.assign(capacity, false);
  for (std::size_t spot = 0; spot < capacity; ++spot) {
    DishSpot* parent = dishSpots[spot].Get();
    // A spot without a `DishSpot` keeps its null effects, which `SwitchEffect` ignores; its on and
    // off state is still tracked.
    if (!parent) continue;
    for (auto [prototype, effects] : {std::pair{&cookingEffectPrototype, &cookingEffects},
                                      std::pair{&burningEffectPrototype, &burningEffects}}) {
      if (Engine::GameObject* original = prototype->Get()) {
        // Each spot gets its own copy as a child of the spot's object, hidden until a refresh
        // switches it on.
        Engine::GameObject& effect = Manager().Clone(*original, &parent->Object(), false);
        effect.SetActive(false);
        (*effects)[spot] = &effect;
      }
    }
  }
  cookerSubscriptions.Restart();
  cooker.TimerStatusChanged.Connect(this, &TemporalTransformerPresentation::OnTimerStatusChanged,
                                    cookerSubscriptions);
  cooker.DishStatusChangedTransition.Connect(
      this, &TemporalTransformerPresentation::OnDishStatusChangedTransition, cookerSubscriptions);
  if (context.gamePaused)
    context.gamePaused->Connect(this, &TemporalTransformerPresentation::OnGamePaused,
                                cookerSubscriptions);
  if (context.levelFinished)
    context.levelFinished->Connect([this](bool) { cookingAudio.Stop(); }, cookerSubscriptions);
  if (cooker.FuelBased()) {
    if (FuelTimerPresentation* gauge = fuelTimerPresentation.Get()) gauge->SetTimer(&cooker);
    cooker.FuelStatusChanged.Connect(this, &TemporalTransformerPresentation::OnFuelStatusChanged,
                                     cookerSubscriptions);
    // Shows the level the cooker starts with, as the signal reports only later changes: 2 when
    // boosted, 1 when filled, 0 when empty. Boosted is tested first so that a cooker both boosted
    // and filled shows 2.
    OnFuelStatusChanged(cooker.IsFuelBoosted() ? 2 : cooker.IsFuelFilled() ? 1 : 0);
  }
}

void TemporalTransformerPresentation::Deinitialize() {
  cookerSubscriptions.Restart();
  cookingAudio.Stop();
  cookingAudioPlaying.clear();
  // These are the clones made by `Bind`, so the view destroys them itself; the prototypes stay for
  // the next binding.
  for (auto* effects : {&cookingEffects, &burningEffects}) {
    for (auto& effect : *effects)
      if (Engine::GameObject* object = effect.Get()) object->Destroy();
    effects->clear();
  }
  for (auto& timer : timerPresentations)
    if (DishTimerPresentation* ring = timer.Get()) ring->Clear();
  // The gauge was given a pointer to the cooker, which it must not keep past this binding.
  if (FuelTimerPresentation* gauge = fuelTimerPresentation.Get()) gauge->SetTimer(nullptr);
  HolderPresentationBase::Deinitialize();
}

void TemporalTransformerPresentation::AddFuel() {
  if (isActive && dishProcessor()) dishProcessor()->AddFuel();
}

void TemporalTransformerPresentation::OnTimerStatusChanged(int index,
                                                           Restaurants::DeltaTimer& timer) {
  if (index < 0 || index >= static_cast<int>(timerPresentations.size())) return;
  // May be null when nothing is under way at the spot; the ring then takes the default look.
  const Restaurants::Transition* transition = dishProcessor()->GetActiveTransition(index);
  const DishTransitionType type =
      transition && transition->TransitionType == Restaurants::Records::DishTransitionType::Burning
          ? DishTransitionType::Burning
          : DishTransitionType::Default;
  if (DishTimerPresentation* ring = timerPresentations[index].Get())
    ring->UpdateVisuals(timer, type);
}

void TemporalTransformerPresentation::OnDishStatusChangedTransition(
    const Restaurants::Transition& transition) {
  // Only a finished default transition sounds here. The sound for a burnt dish comes from
  // `ToggleBurningEffect`.
  if (transition.TransitionType == Restaurants::Records::DishTransitionType::Default)
    PlayAudioOnce(audioProcessFinished);
}

void TemporalTransformerPresentation::OnFuelStatusChanged(int level) {
  // The level is an index into the looks: level 1 shows the second object and hides the others.
  for (std::size_t i = 0; i < fuelLevelsObjects.size(); ++i)
    if (Engine::GameObject* look = fuelLevelsObjects[i].Get())
      look->SetActive(static_cast<int>(i) == level);
  // Effects depend on fuel as well as on the dish, so each spot is judged again.
  for (int spot = 0; spot < static_cast<int>(cookingOn.size()); ++spot) RefreshEffect(spot);
}

void TemporalTransformerPresentation::RefreshDishSpot(int index, bool triggerEffect) {
  HolderPresentationBase::RefreshDishSpot(index, triggerEffect);
  RefreshEffect(index);
}

void TemporalTransformerPresentation::RefreshEffect(int index) {
  // Before `Bind` has sized the lists, `cookingOn` is empty and any index is turned away here.
  if (!isActive || index < 0 || index >= static_cast<int>(cookingOn.size())) return;
  Restaurants::TemporalTransformer& cooker = *dishProcessor();
  const bool transition = cooker.GetActiveTransition(index) != nullptr;
  const bool dish = cooker.GetDish(index) != nullptr;
  // A cooker that needs no fuel counts as supplied.
  const bool fuelOk = !cooker.FuelBased() || cooker.IsFuelFilled();
  const Restaurants::Restaurant* restaurant =
      Restaurants::TryServices() ? Restaurants::TryServices()->currentRestaurant : nullptr;
  // With no services or no current restaurant the boost counts as off.
  const bool dontBurn = restaurant && restaurant->IsBoostActive("BoostDontBurn");
  // A running transition shows cooking, a dish with no transition left shows burning unless the
  // boost forbids it, and an empty spot shows neither. Without fuel both effects stay off: a
  // fuel-based cooker that runs dry in mid-transition loses its cooking effect, and its sound if
  // no other spot cooks.
  if (transition) {
    ToggleCookingEffect(index, fuelOk);
    ToggleBurningEffect(index, false);
  } else if (!dish || dontBurn) {
    ToggleCookingEffect(index, false);
    ToggleBurningEffect(index, false);
  } else {
    ToggleCookingEffect(index, false);
    ToggleBurningEffect(index, fuelOk);
  }
}

void TemporalTransformerPresentation::ToggleCookingEffect(int index, bool on) {
  const auto spot = static_cast<std::size_t>(index);
  if (!audioTransformInProgress.empty()) {
    // One sound serves all spots: it starts with the first and stops with the last. If spots 0 and
    // 2 cook and 0 ends, the list still holds 2 and the sound goes on; when 2 ends it stops.
    // Repeating a spot's present state changes nothing.
    const auto listed = std::find(cookingAudioPlaying.begin(), cookingAudioPlaying.end(), index);
    if (on && listed == cookingAudioPlaying.end()) {
      if (cookingAudioPlaying.empty()) cookingAudio.Play(audioTransformInProgress);
      cookingAudioPlaying.push_back(index);
    } else if (!on && listed != cookingAudioPlaying.end()) {
      cookingAudioPlaying.erase(listed);
      if (cookingAudioPlaying.empty()) cookingAudio.Stop();
    }
  }
  cookingOn[spot] = on;
  SwitchEffect(cookingEffects[spot].Get(), cookingIsParticle, on);
}

void TemporalTransformerPresentation::ToggleBurningEffect(int index, bool on) {
  const auto spot = static_cast<std::size_t>(index);
  if (on) PlayAudioOnce(audioDishBurned);
  burningOn[spot] = on;
  SwitchEffect(burningEffects[spot].Get(), burningIsParticle, on);
}

bool TemporalTransformerPresentation::CookingEffectShown(int index) const {
  // Answers from the state last set, not from the effect object, so it also works for a spot that
  // has no effect. An index out of range gives false.
  return index >= 0 && index < static_cast<int>(cookingOn.size()) && cookingOn[index];
}

bool TemporalTransformerPresentation::BurningEffectShown(int index) const {
  return index >= 0 && index < static_cast<int>(burningOn.size()) && burningOn[index];
}

void TemporalTransformerPresentation::RemapReferences(const Engine::CloneMap& map) {
  HolderPresentationBase::RemapReferences(map);
  RemapAll(timerPresentations, map);
  cookingEffectPrototype = map.Remap(cookingEffectPrototype);
  burningEffectPrototype = map.Remap(burningEffectPrototype);
  fuelTimerPresentation = map.Remap(fuelTimerPresentation);
  for (auto& look : fuelLevelsObjects) look = map.Remap(look);
}

// --- trash bin ---

void TrashBinPresentation::Initialize() { Bind(PresentationContext::FromCurrentRestaurant()); }

void TrashBinPresentation::Bind(const PresentationContext& given) {
  context = given;
  subscriptions.Restart();
  Restaurants::LevelServices* services = Restaurants::TryServices();
  // Null when no level is running; the bin then hides its own object and connects to nothing.
  trashBin =
      services && services->currentRestaurant ? &services->currentRestaurant->TrashBin() : nullptr;
  if (!trashBin) {
    Object().SetActive(false);
    return;
  }
  trashBin->TransferTriggered.Connect(this, &TrashBinPresentation::OnTransferTriggered,
                                      subscriptions);
}

void TrashBinPresentation::Deinitialize() {
  subscriptions.Restart();
  trashBin = nullptr;
}

glm::vec3 TrashBinPresentation::GetSpotPosition() const {
  glm::vec3 position = GetTransform().Position();
  // Flattened to depth 0, the plane the preview flies in.
  position.z = 0;
  return position;
}

void TrashBinPresentation::OnTransferTriggered(const Restaurants::DishTransferData& transferData) {
  // Only a dish leaving a holder with at least one spot has a place to fly from; any other
  // transfer shows nothing.
  auto* sourceHolder = dynamic_cast<Restaurants::IDishHolder*>(transferData.source);
  if (!sourceHolder || sourceHolder->Capacity() == 0 || !context.cache || !transferData.dish)
    return;
  IClickableProcessorPresentation* source =
      context.cache->GetPresentationForProcessor(transferData.source);
  DishPool* pool = DishPool::ActivePool();
  if (!source || !pool) return;
  const glm::vec3 start = source->GetSpotPosition(transferData.sourceSpotIndex);
  const glm::vec3 end = GetSpotPosition();
  // Taken from the pool only after all the checks, since only the end of the flight gives it back.
  DishPresentation& preview = pool->GetDish();
  preview.UpdateVisuals(*transferData.dish, source->GetSpotScale(transferData.sourceSpotIndex),
                        true, -1);
  // A speed of zero or less is replaced by 1, which keeps the division below valid.
  const float speed = context.dishMoveSpeed > 0 ? context.dishMoveSpeed : 1;
  // Depth is left out of the distance. From (0, 0) to (3, 4) at speed 10 the flight takes 5 / 10 =
  // 0.5, and the shrinking to half size lasts just as long.
  const float duration = glm::distance(glm::vec2(start), glm::vec2(end)) / speed;
  Engine::Transform& moved = preview.GetTransform();
  moved.SetPosition({start.x, start.y, 0});
  Engine::Tweens::Scale(moved, glm::vec3(0.5f), duration).SetEase(Engine::Ease::InSine);
  // However the flight ends, the preview goes back to the pool that lent it, if that still exists.
  Engine::Tweens::Move(moved, {end.x, end.y, 0}, duration)
      .SetEase(Engine::Ease::OutSine)
      .OnKill(
          [owner = Base::Handle<DishPool>(pool), view = Base::Handle<DishPresentation>(&preview)] {
            // Both are held as handles, not pointers, because this runs later, when the pool or
            // the preview may already be gone.
            if (DishPool* lender = owner.Get())
              if (DishPresentation* flown = view.Get()) lender->Release(*flown);
          },
          Life());
}

}  // namespace Simmerak::Gameplay::Views
