#pragma once

#include <string>

namespace App {

/// Where the player is, as one line of JSON for the scripted driver's `state` command:
/// `{"state","city","restaurant","level","stage","coins","gems","lives","tutorial","windows"}`.
/// A field the running game cannot tell yet (before the game's modules have started, outside
/// a level) is null; `windows` lists the keys of the visible windows, bottom first.
std::string DescribeGameState();

}  // namespace App
