#pragma once

#include <functional>

#include "drive/EngineDriveHost.h"

namespace App {
class Application;
}

namespace Drive {

/// The driver's parts over a wired, headless game: its window, scenes, frame loop and events,
/// screenshots, HTTP, bundles and state line, the kitchen bot for `autoplay` and the lessons'
/// pointing. `step` runs one frame; by default the game's own step. The driver and the bench
/// both drive the game through these, so they see the same game.
EngineParts GameParts(App::Application& game, Base::VirtualClock& clock,
                      std::function<void()> step = {});

}  // namespace Drive
