#pragma once

#include <vector>

#include "base/Handle.h"
#include "game/gameplay/views/DishProcessorPresentation.h"

namespace Simmerak::Gameplay::Restaurants {
class TransformerRefillable;
class DelayedTransformer;
class DeltaTimer;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay::Views {

class DishTimerPresentation;

/// A station that spends one fill per change and is topped up by a refill machine: a look per
/// fill amount, from empty up.
class TransformerRefillablePresentation
    : public DishProcessorPresentation<Restaurants::TransformerRefillable> {
 public:
  /// Shows every look up to the fill amount, not only the look of that amount.
  bool fillDependedVisualsAllFulfilled = false;
  std::vector<Base::Handle<Engine::GameObject>> fillDependedVisuals;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void OnFillAmountChanged(int amount);
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "TransformerRefillable"; }

 private:
  Base::Lifetime fillSubscriptions;
};

/// A station whose change happens a while after the tap: one ring for the wait.
class DelayedTransformerPresentation
    : public DishProcessorPresentation<Restaurants::DelayedTransformer> {
 public:
  Base::Handle<DishTimerPresentation> timerPresentation;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "DelayedTransformer"; }

 private:
  void OnTimerStatusChanged(Restaurants::DeltaTimer& timer);

  Base::Lifetime delaySubscriptions;
};

}  // namespace Simmerak::Gameplay::Views
