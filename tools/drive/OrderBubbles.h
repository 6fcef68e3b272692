#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drive/DriveHost.h"

namespace Engine {
class SceneManager;
}

namespace Drive {

/// What a player must always be able to read in a kitchen: every guest who waits with an open
/// order (patience running, some dish still missing) shows that order's bubble, open for that
/// guest, drawn (the bubble and its dishes active, its cloud with a picture), whole on screen and
/// not covered by anything else of the kitchen drawn above it (another bubble, its dishes); and
/// the bubble shows exactly the dishes still missing, by the graphics of their components. While
/// a served dish is still flying in, its preview may stay until it lands.
///
/// None when the rule holds (or no level is being played), else the breach in words that name
/// the guest's place at the counter and what is wrong. The kitchen bot reads the game's state,
/// not the screen; this is what keeps the two the same.
std::optional<std::string> CheckOrderBubbles(Engine::SceneManager& scenes);

/// A waiting guest's order bubble as drawn: the guest's counter spot and the bubble's cloud, in
/// window pixels from the top left, as the driver's other rectangles.
struct ShownOrder {
  int spot = 0;
  ScreenRect cloud;
};

/// The order bubbles of the guests who wait with an open order in the kitchen being played, where
/// they are drawn; none outside a kitchen.
std::vector<ShownOrder> ShownOrders(Engine::SceneManager& scenes);

/// The heads of the guests shown in the kitchen being played, as drawn, in window pixels from
/// the top left: waiting, walking in, or standing served for their clip. None outside a kitchen.
std::vector<ScreenRect> ShownFaces(Engine::SceneManager& scenes);

/// The heads of the guests waiting with an open order, as drawn, in window pixels
/// from the top left.
std::vector<ScreenRect> WaitingFaces(Engine::SceneManager& scenes);

}  // namespace Drive
