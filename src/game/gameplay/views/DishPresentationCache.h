#pragma once

#include <map>

namespace Simmerak::Gameplay::Restaurants {
class IDishProcessor;
}

namespace Simmerak::Gameplay::Views {

class IClickableProcessorPresentation;

/// Maps each device of the level to the view that shows it, so a flight can start at the spot a
/// dish came from. Entries live as long as the level; a device keeps the first view filed for it.
class DishPresentationCache {
 public:
  void RegisterProcessorPresentation(const Restaurants::IDishProcessor& processor,
                                     IClickableProcessorPresentation& presentation);
  /// Null when the device has no view.
  IClickableProcessorPresentation* GetPresentationForProcessor(
      const Restaurants::IDishProcessor* processor) const;
  /// Forgets a view that goes away before the level does, so no flight reads a dead view.
  void Unregister(const IClickableProcessorPresentation& presentation);

 private:
  std::map<const Restaurants::IDishProcessor*, IClickableProcessorPresentation*> registered;
};

}  // namespace Simmerak::Gameplay::Views
