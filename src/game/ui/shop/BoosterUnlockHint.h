#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Simmerak::UI {

/// The word on a locked booster's card that says when the booster comes: at how many of the
/// city's stars it unlocks. It stands on the card's locked plate, next to the label it fills, and
/// reads the booster of the card above it each time the plate is shown; where the configuration
/// names no stars for that booster it keeps the plate's general word.
class BoosterUnlockHint : public ::Engine::Component {
 public:
  /// A text with one parameter, the stars.
  std::string unlocksAtKey = "shop.booster.unlocks_at";
  /// The word without a number.
  std::string lockedKey = "shop.booster.locked";

  void OnEnable() override;
};

}  // namespace Simmerak::UI
