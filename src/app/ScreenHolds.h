#pragma once

#include <string>

namespace App {

/// What may keep the screen from answering, as one line for the scripted driver's dead-screen
/// report: the windows that are shown, in transition, focused, in the history or queued (with
/// their flags), the focus queue and history bottom first, the modal lock, the transitions in
/// progress, the window command queue (its locks, the request it runs, those waiting), a state
/// switch, the running lesson, the map's upgrade flight and the kitchen's input lock. A window
/// that is focused or in the history while hidden is the usual culprit, so each is flagged.
std::string DescribeScreenHolds();

}  // namespace App
