#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Simmerak::Gameplay::Restaurants {
class IFuelBasedProcessor;
}

namespace Simmerak::Gameplay::Views {

/// A cooker view that the fuel button feeds.
class IFuelBasedProcessorPresentation {
 public:
  virtual ~IFuelBasedProcessorPresentation() = default;
  virtual void AddFuel() = 0;
};

/// The fuel button: a tap feeds every cooker view on its objects, whether or not the level's
/// input is locked (a tutorial asks for this very tap). The tap is never passed on.
class FuelPresentation : public Engine::Component, public Engine::PointerClickHandler {
 public:
  /// The processor id the tutorials hear for a tap on the button.
  static constexpr const char* TutorialId = "FuelPresentation";

  std::vector<Base::Handle<Engine::GameObject>> fueledObjects;
  std::string audioFuelSupplied;

  /// Where the tutorials point: the centre of the button's tap area.
  glm::vec3 GetSpotPositionWithColliderOffset(int spotIndex) const;
  void OnPointerClick(Engine::PointerEvent& event) override;
  std::size_t FedViewCount() const { return processorsPresentations.size(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Start() override;

 private:
  std::vector<IFuelBasedProcessorPresentation*> processorsPresentations;
};

/// The fuel gauge of a cooker: its fill follows the fuel left.
class FuelTimerPresentation : public Engine::Component {
 public:
  Base::Handle<Engine::Image> backgroundImage, fillImage, frameImage;

  void SetTimer(const Restaurants::IFuelBasedProcessor* pTimer) { timer = pTimer; }
  const Restaurants::IFuelBasedProcessor* Timer() const { return timer; }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Update() override;

 private:
  const Restaurants::IFuelBasedProcessor* timer = nullptr;
};

}  // namespace Simmerak::Gameplay::Views
