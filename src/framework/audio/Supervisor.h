#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Tarvello::Audio {

/// One thing the supervisor watches: done once its test holds, then its action runs.
class IObservationRequest {
 public:
  virtual ~IObservationRequest() = default;
  virtual bool IsCompleted() = 0;
  virtual void ValidateConditionFulfilled() = 0;
};

template <typename T>
class ObservationRequest : public IObservationRequest {
 public:
  ObservationRequest(T objectToObserve, std::function<bool(const T&)> validateFunction,
                     std::function<void()> validateConditionFulfilled)
      : objectToObserve(std::move(objectToObserve)),
        validateConditionFulfilled(std::move(validateConditionFulfilled)),
        validateFunction(std::move(validateFunction)) {}

  bool IsCompleted() override { return !validateFunction || validateFunction(objectToObserve); }
  void ValidateConditionFulfilled() override {
    if (validateConditionFulfilled) validateConditionFulfilled();
  }

 private:
  T objectToObserve;
  std::function<void()> validateConditionFulfilled;
  std::function<bool(const T&)> validateFunction;
};

/// The per-frame watcher of playing sounds, a component on the persistent object "Supervisor":
/// each frame it collects the requests whose test holds, drops them, then runs their actions in
/// order, so an action may start a new observation.
class Supervisor : public ::Engine::Component {
 public:
  /// Creates the object and component on first use; null without an engine scene manager.
  static Supervisor* Instance();
  /// Empties the list and destroys the "Supervisor" object; nothing when there is none.
  static void Deinitialize();

  template <typename T>
  void Observe(T objectToObserve, std::function<bool(const T&)> validateFunction,
               std::function<void()> validateConditionFulfilled) {
    observedObjects.push_back(std::make_shared<ObservationRequest<T>>(
        std::move(objectToObserve), std::move(validateFunction),
        std::move(validateConditionFulfilled)));
  }
  void StopWatchingAll() { observedObjects.clear(); }
  std::size_t ObservedCount() const { return observedObjects.size(); }

  void Update() override;

 private:
  std::vector<std::shared_ptr<IObservationRequest>> observedObjects;
  std::vector<std::shared_ptr<IObservationRequest>> removeList;
};

}  // namespace Tarvello::Audio
