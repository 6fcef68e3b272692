#pragma once

#include "framework/cloud/datapoints/aliasing/AliasingService.h"

namespace Tarvello::DataPoints::Aliasing {

/// The game's game-services aliasing service: the account id comes from the framework's
/// game-services service rather than from the plug-in layer.
class SimmerakGameServicesAliasingService : public GameServicesDataPointAliasingService {
 public:
  static void Describe(Base::TypeBuilder<SimmerakGameServicesAliasingService> type);
  explicit SimmerakGameServicesAliasingService(AliasingServiceDefinition definition)
      : GameServicesDataPointAliasingService(std::move(definition)) {}

  std::string UniqueIdentifier() const override;
};

}  // namespace Tarvello::DataPoints::Aliasing
