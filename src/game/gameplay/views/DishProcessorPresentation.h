#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "game/gameplay/views/IClickableProcessorPresentation.h"

namespace Tarvello {
class Semaphore;
}

namespace Simmerak::Gameplay::Restaurants {
class IDishProcessor;
class IDishHolder;
class DishTransferData;
class Dish;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay::Views {

class DishPresentationCache;
class DishPool;
class DishPresentation;
class DishSpot;

/// What a device view needs of the running level. `FromCurrentRestaurant` reads it from the game
/// flow; tests build their own.
struct PresentationContext {
  std::function<Restaurants::IDishProcessor*(const std::string&)> findProcessor;
  DishPresentationCache* cache = nullptr;
  Tarvello::Semaphore* inputLock = nullptr;
  std::function<void(glm::vec2)> setLastTapPosition;
  float dishMoveSpeed = 1;
  /// The level's pause and end, for the sounds of running devices.
  Base::Signal<bool>* gamePaused = nullptr;
  Base::Signal<bool>* levelFinished = nullptr;
  /// Lists what lies under a screen point, nearest first (the event system's all-hits raycast).
  std::function<std::vector<Engine::GameObject*>(glm::vec2)> raycastAll;

  static PresentationContext FromCurrentRestaurant();
};

/// The view of one kitchen device: binds to the device named by `dishProcessorId` when the level
/// starts, turns taps on its body into the device's actions, and passes a tap the device cannot use
/// to the object below it. Devices without spots use this base as it is.
class ProcessorPresentationBase : public Engine::Component,
                                  public IClickableProcessorPresentation,
                                  public IInitializableComponent,
                                  public Engine::PointerClickHandler {
 public:
  /// The mark a passed-on tap carries in the event's free value: y = this, x = passes so far.
  static constexpr float ForwardMark = 5555;
  static constexpr int MaxForwards = 6;

  std::string dishProcessorId;
  std::string audioActionPerformed;

  void Initialize() override;
  void Deinitialize() override;
  /// Lets go of the device and the level as `Deinitialize` does, but stays on screen with the
  /// dishes it shows: the restaurant goes before its scene does.
  void ReleaseLevel();
  /// Binds against a given level; `Initialize` passes the current one.
  virtual void Bind(const PresentationContext& context);

  bool IsActive() const { return isActive; }
  Restaurants::IDishProcessor* Processor() const { return processor; }
  /// The button that starts the device's variant `variant`; none on a view without such buttons.
  virtual Engine::GameObject* VariantButton(int /*variant*/) const { return nullptr; }

  void Clicked(int index, Engine::PointerEvent& eventData) override;
  glm::vec3 GetSpotPosition(int spotIndex) const override;
  glm::vec3 GetSpotPositionWithColliderOffset(int spotIndex) const override;
  glm::vec3 GetSpotScale(int spotIndex) const override;
  virtual void PlayActionPerformedAudio();

  void OnPointerClick(Engine::PointerEvent& event) override { Clicked(-1, event); }

 protected:
  /// The device when it is of the view's class, else null.
  virtual Restaurants::IDishProcessor* Match(Restaurants::IDishProcessor* found) const = 0;
  virtual const char* ExpectedType() const = 0;
  void Deactivate(const std::string& message);
  bool InputLocked() const;
  /// Passes the tap to the object below `own`; false when there is none.
  bool Forward(Engine::PointerEvent& eventData, const Engine::GameObject& own);
  void OnDestroy() override { Deinitialize(); }

  PresentationContext context;
  Restaurants::IDishProcessor* processor = nullptr;
  bool isActive = false;
  bool keepShown = false;  // inside `ReleaseLevel`
};

/// The view of a device with dish spots: one pooled dish view per shown spot, taps on spots,
/// the double tap that throws a spot's dish away, and the flight of each arriving dish from the
/// spot it came from.
class HolderPresentationBase : public ProcessorPresentationBase {
 public:
  static constexpr float DoubleClickTimeThreshold = 0.6f;

  std::vector<Base::Handle<DishSpot>> dishSpots;
  std::string audioProcessFinished;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;

  void Clicked(int index, Engine::PointerEvent& eventData) override;
  glm::vec3 GetSpotPosition(int spotIndex) const override;
  glm::vec3 GetSpotPositionWithColliderOffset(int spotIndex) const override;
  glm::vec3 GetSpotScale(int spotIndex) const override;

  virtual void OnTransferTriggered(const Restaurants::DishTransferData& transferData);
  virtual void OnDishStatusChanged(int index) { RefreshDishSpot(index, true); }
  virtual void RefreshDishSpot(int index, bool triggerEffect);
  bool IsTransferActive(int index) const;
  Restaurants::IDishHolder* Holder() const { return holder; }
  DishPresentation* SpotDish(int index) const;
  int LastClickedIndex() const { return lastClickedIndex; }
  float TimeSinceLastClick() const { return timeSinceLastClick; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  /// Flies `animatedObject` from start to end at the configured dish speed; `callback` runs when it
  /// lands, and also when the flight is cut short (the object went back to the pool), so no spot
  /// stays in flight for good.
  void StartTransferAnimation(Engine::GameObject& animatedObject, glm::vec3 startPosition,
                              glm::vec3 endPosition, glm::vec3 startScale, glm::vec3 endScale,
                              std::function<void()> callback);
  void EndTransfer(int index);
  /// The arrival on an assembly device: the spot goes back to the dish it held before, the
  /// ingredient flies in from where it came, and the built dish shows when it lands.
  void ReplayAssembly(const Restaurants::DishTransferData& transferData);
  void Update() override;
  void ReleaseSpotDish(int index);
  void PlaceOnSpot(DishPresentation& view, int index);
  /// Whether `dish` has an empty version to show, asked of a view borrowed from the pool.
  bool HasEmptyVersion(const Restaurants::Dish& dish) const;
  /// The generators' spot: the spot's dish, or else `empty` shown as its empty containers; with
  /// neither the spot lets its view go.
  void ShowDishOrEmpty(int index, const Restaurants::Dish* empty, bool triggerEffect);

  Restaurants::IDishHolder* holder = nullptr;
  // Handles: at the end of the level the pool and its views may go before this view does.
  Base::Handle<DishPool> pool;
  std::vector<Base::Handle<DishPresentation>> dishPresentations;
  float timeSinceLastClick = 0;
  int lastClickedIndex = -1;
  std::vector<int> activeTransfers;
  Base::Lifetime subscriptions;
};

/// The thin typed layer: the view answers only to a device of class `T`.
template <typename T, typename Base = ProcessorPresentationBase>
class DishProcessorPresentation : public Base {
 public:
  T* dishProcessor() const { return this->isActive ? dynamic_cast<T*>(this->processor) : nullptr; }

 protected:
  Restaurants::IDishProcessor* Match(Restaurants::IDishProcessor* found) const override {
    return dynamic_cast<T*>(found) ? found : nullptr;
  }
};

template <typename T>
using DishHolderPresentation = DishProcessorPresentation<T, HolderPresentationBase>;

}  // namespace Simmerak::Gameplay::Views
