#pragma once

namespace Simmerak::City {
class BuildingPresentation;
}

namespace Simmerak::Tutorial {

/// Base of every tutorial object of the tutorial module.
class SpecificTutorialBase {
 public:
  virtual ~SpecificTutorialBase() = default;
  /// The map building that a landmark or album tutorial points at; null for the others.
  virtual City::BuildingPresentation* BuildingPresentation() const { return nullptr; }
};

}  // namespace Simmerak::Tutorial
