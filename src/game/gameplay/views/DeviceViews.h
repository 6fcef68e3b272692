#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "game/gameplay/views/DishProcessorPresentation.h"
#include "game/gameplay/views/FuelViews.h"

namespace Tarvello::Audio {
class ICoreAudioSource;
}

namespace Simmerak::Gameplay::Restaurants {
class Generator;
class Container;
class Transformer;
class TemporalTransformer;
class DeltaTimer;
class Transition;
class TrashBin;
class DishTransferData;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay::Views {

class DishTimerPresentation;
class FuelTimerPresentation;

/// Plays a sound once through the game's audio module; an empty key plays nothing.
void PlayAudioOnce(const std::string& key);

/// Sounds of a device that runs for a while: one in-progress sound at a time, paused with the game
/// and stopped at the level's end.
class DeviceSound {
 public:
  void Play(const std::string& key);
  bool Playing() const;
  void Stop();
  void Pause(bool paused);

 private:
  std::shared_ptr<Tarvello::Audio::ICoreAudioSource> source;
};

/// A generator: production rings, the in-progress and finished sounds, and the empty cup of a
/// drink machine on a free spot.
class GeneratorPresentation : public DishHolderPresentation<Restaurants::Generator> {
 public:
  std::vector<Base::Handle<DishTimerPresentation>> timerPresentations;
  std::string audioGeneratorInProgress;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void RefreshDishSpot(int index, bool triggerEffect) override;
  virtual void OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer);
  /// Rings a generator of this record needs: none at time 0, one per spot when parallel.
  static int TimerCount(const Restaurants::Generator& generator);
  bool EmptyVersionAvailable() const { return emptyVersionAvailable; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "Generator"; }
  void OnGamePaused(bool paused) { cookingAudio.Pause(paused); }

  DeviceSound cookingAudio;
  bool emptyVersionAvailable = false;
  int timerCount = 0;
  Base::Lifetime timerSubscriptions;
};

/// A plate rack or tray. Binding shows the dishes it already holds: a lesson puts its dishes on
/// the plates while the level is set up, before the kitchen's views are bound.
class ContainerPresentation : public DishHolderPresentation<Restaurants::Container> {
 public:
  void Bind(const PresentationContext& context) override;

 protected:
  const char* ExpectedType() const override { return "Container"; }
};

/// A device that changes the dish on another (icing, toppings): every tap is the device's.
class TransformerPresentation : public DishProcessorPresentation<Restaurants::Transformer> {
 protected:
  const char* ExpectedType() const override { return "Transformer"; }
};

/// The timed cooker: a cooking and then burning ring per spot, effects per spot and the
/// in-progress sound shared by all spots; on fuel, a gauge and a look per fuel level.
class TemporalTransformerPresentation
    : public DishHolderPresentation<Restaurants::TemporalTransformer>,
      public IFuelBasedProcessorPresentation {
 public:
  std::vector<Base::Handle<DishTimerPresentation>> timerPresentations;
  Base::Handle<FuelTimerPresentation> fuelTimerPresentation;  // may be empty
  Base::Handle<Engine::GameObject> cookingEffectPrototype;    // may be empty
  Base::Handle<Engine::GameObject> burningEffectPrototype;    // may be empty
  std::string audioDishBurned;
  std::string audioTransformInProgress;
  std::vector<Base::Handle<Engine::GameObject>> fuelLevelsObjects;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void RefreshDishSpot(int index, bool triggerEffect) override;
  void AddFuel() override;
  bool CookingEffectShown(int index) const;
  bool BurningEffectShown(int index) const;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "TemporalTransformer"; }

 private:
  void OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer);
  void OnDishStatusChangedTransition(const Restaurants::Transition& transition);
  void OnFuelStatusChanged(int level);
  void OnGamePaused(bool paused) { cookingAudio.Pause(paused); }
  void RefreshEffect(int index);
  void ToggleCookingEffect(int index, bool on);
  void ToggleBurningEffect(int index, bool on);

  std::vector<Base::Handle<Engine::GameObject>> cookingEffects, burningEffects;
  std::vector<bool> cookingOn, burningOn;
  bool cookingIsParticle = false, burningIsParticle = false;
  std::vector<int> cookingAudioPlaying;
  DeviceSound cookingAudio;
  Base::Lifetime cookerSubscriptions;
};

/// The bin: a trashed dish that leaves a device spot shrinks to half size on its way in.
class TrashBinPresentation : public Engine::Component {
 public:
  void Initialize();
  void Deinitialize();
  glm::vec3 GetSpotPosition() const;
  void OnTransferTriggered(const Restaurants::DishTransferData& transferData);
  /// Binds against a given level; `Start` passes the current one.
  void Bind(const PresentationContext& context);

 protected:
  void Start() override { Initialize(); }
  void OnDestroy() override { Deinitialize(); }

 private:
  PresentationContext context;
  Restaurants::TrashBin* trashBin = nullptr;
  Base::Lifetime subscriptions;
};

}  // namespace Simmerak::Gameplay::Views
