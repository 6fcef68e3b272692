#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "drive/DriveHost.h"

namespace Drive {

class EngineDriveHost;

/// The driver's `autoplay N`: while a level is being played, the kitchen bot chooses each tap
/// and the driver presses it at its place on screen, at most three times a second, until `stages`
/// more stages are won. Fails, saying why, when no level is played, a level is lost or time runs
/// out. `autoplay 0` only follows a running tutorial, tapping where it points, until its overlay
/// lets go. With `until` set, it also stops, without fault, as soon as that control shows. Each
/// lesson whose marks it taps is named on `output` once, at its first tap: "lesson NAME", the
/// name the state line gives it, so a lesson that begins and ends within one command is seen.
std::optional<std::string> AutoplayKitchen(EngineDriveHost& host, int stages,
                                           const std::string& until, std::ostream& output);

/// Where a running lesson points for its next tap; none while no lesson holds the screen.
std::optional<ScreenRect> LessonTarget(EngineDriveHost& host);

}  // namespace Drive
