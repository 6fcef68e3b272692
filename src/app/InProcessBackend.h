#pragma once

#include <filesystem>
#include <memory>

#include "engine/net/HttpClient.h"

namespace Backend {
class Promotion;
}

namespace App {

/// Answers the game's backend host inside the process: the same code `simmerak-backend` serves
/// on loopback, over a database in the player's data folder. The signing secret is the one the
/// running game-host client was configured with, so client and stand-in share one setting. The
/// remote configuration diffs it serves are seeded in "remote-config-diffs.json" beside the
/// database, and the diff requests it received are recorded beside that.
::Engine::HttpClient::Route InProcessBackendRoute(std::filesystem::path database);

/// Answers the promotion host inside the process with `promotion`, which the caller may keep to
/// count what reached it.
::Engine::HttpClient::Route InProcessPromotionRoute(std::shared_ptr<Backend::Promotion> promotion);

}  // namespace App
