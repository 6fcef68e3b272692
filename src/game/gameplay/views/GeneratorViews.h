#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "game/gameplay/views/DeviceViews.h"

namespace Simmerak::Gameplay::Restaurants {
class MultiGenerator;
class RefillGenerator;
class AssemblerGenerator;
}  // namespace Simmerak::Gameplay::Restaurants

namespace Simmerak::Gameplay::Views {

/// A generator that looks busy while it produces: one look while any of its timers runs, another
/// while none does.
class AnimatedGeneratorPresentation : public GeneratorPresentation {
 public:
  Base::Handle<Engine::GameObject> inactiveVisuals;  // may be empty
  Base::Handle<Engine::GameObject> activeVisuals;    // may be empty

  void OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// A generator whose free spots always show the empty version of its product, each at a place and
/// scale of its own (an empty cup beside the machine's nozzle).
class EmptySpotOffsetGeneratorPresentation : public GeneratorPresentation {
 public:
  std::vector<Base::Handle<Engine::GameObject>> emptySpots;

  void Bind(const PresentationContext& context) override;
  void RefreshDishSpot(int index, bool triggerEffect) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

class MultiGeneratorPresentation;

/// The button of one variant of a multi-generator; its visuals show while the variant is made.
class MultiGeneratorVariantSpot : public Engine::Component, public Engine::PointerClickHandler {
 public:
  Base::Handle<Engine::GameObject> spotVisuals;  // may be empty

  void Initialize(MultiGeneratorPresentation* parent, int spotIndex);
  void ToggleVisuals(bool state);
  int Index() const { return index; }
  void OnPointerClick(Engine::PointerEvent& event) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  MultiGeneratorPresentation* parentDishHolder = nullptr;
  int index = -1;
};

/// A machine that makes one of several variants, each started on its own button with its own
/// ring; the products wait on the held spots. A tap on a held dish makes no sound of its own.
class MultiGeneratorPresentation : public DishHolderPresentation<Restaurants::MultiGenerator> {
 public:
  std::vector<Base::Handle<DishTimerPresentation>> timerPresentations;
  std::vector<Base::Handle<MultiGeneratorVariantSpot>> variantSpots;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void PlayActionPerformedAudio() override {}
  void RefreshDishSpot(int index, bool triggerEffect) override;
  /// The tap on variant button `index`.
  void VariantSpotClicked(int index);
  Engine::GameObject* VariantButton(int variant) const override;
  bool EmptyVersionAvailable() const { return emptyVersionAvailable; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "MultiGenerator"; }

 private:
  void OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer);

  bool emptyVersionAvailable = false;
  Base::Lifetime generatorSubscriptions;
};

/// A machine that tops up refillable transformers: one ring while it refills, and the in-progress
/// sound from the tap that starts it.
class RefillGeneratorPresentation : public DishProcessorPresentation<Restaurants::RefillGenerator> {
 public:
  std::vector<Base::Handle<DishTimerPresentation>> timerPresentations;
  std::string audioGeneratorInProgress;
  std::string audioProcessFinished;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void PlayActionPerformedAudio() override;
  virtual void OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer);
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "RefillGenerator"; }

 private:
  DeviceSound cookingAudio;
  int timerCount = 0;
  Base::Lifetime refillSubscriptions;
};

/// A station on which one dish is built from the ingredients transformers add, then assembled on
/// a timer (a dim sum steamer, a blender).
class AssemblerGeneratorPresentation
    : public DishHolderPresentation<Restaurants::AssemblerGenerator> {
 public:
  std::vector<Base::Handle<DishTimerPresentation>> timerPresentations;
  std::string audioGeneratorInProgress;

  void Bind(const PresentationContext& context) override;
  void Deinitialize() override;
  void PlayActionPerformedAudio() override;
  void OnTransferTriggered(const Restaurants::DishTransferData& transferData) override;
  void RefreshDishSpot(int index, bool triggerEffect) override;
  virtual void OnTimerStatusChanged(Restaurants::DeltaTimer& timer);
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  const char* ExpectedType() const override { return "AssemblerGenerator"; }

 private:
  DeviceSound cookingAudio;
  int timerCount = 0;
  Base::Lifetime assemblerSubscriptions;
};

}  // namespace Simmerak::Gameplay::Views
