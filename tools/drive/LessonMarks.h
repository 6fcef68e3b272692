#pragma once

#include <iosfwd>
#include <string>

namespace Drive {

class EngineDriveHost;

/// The driver's `marks [TARGET]`: one line saying where the running lesson's rings, bubble and
/// tail stand on screen, in window pixels, and an error text when a drawn ring runs off the
/// screen (out to its faint line) or the darkening leaves a part of the screen bright. With a
/// target, also an error text unless
///  - a drawn ring is centred on it (its centre inside the ring's bright line) and covers it
///    (the ring's picture around its rectangle, give or take a tenth of its size), or lies
///    wholly on it (a ring on a tray's first doughnut); a target named in pieces ("A,B", the
///    rectangle round them all) must lie within the ring's faint line;
///  - the bubble stands wholly on screen and covers no part of it (but that tenth at its edge);
///  - the bubble's tail, when the bubble does not touch that ring, is drawn, ends on the ring
///    and, run on, passes through the target.
std::string CheckLessonMarks(EngineDriveHost& host, const std::string& target,
                             std::ostream& output);

}  // namespace Drive
