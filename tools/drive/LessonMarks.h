#pragma once

#include <iosfwd>
#include <string>

namespace Drive {

class EngineDriveHost;

/// The driver's `marks [TARGET [CLEAR...]]`, its words as `request`: one line saying where the
/// running lesson's rings, bubble and tail stand on screen, in window pixels, and an error text
/// when a drawn ring runs off the screen by half its bright line's reach or more (only a ring
/// about a control at the very edge runs off it at all) or the darkening leaves a part of the
/// screen bright. With a target, also an error text unless
///  - a drawn ring is centred on it (its centre inside the ring's bright line) and covers it
///    (the ring's picture around its rectangle, give or take a tenth of its size), or lies on
///    it (a ring on a tray's first doughnut, standing out of it by a quarter of its size at
///    most); a target named in pieces ("A,B", the
///    rectangle round them all) must lie within the ring's bright line, which then crosses none
///    of what it rings;
///  - the bubble stands wholly on screen and covers no part of it (but that tenth at its edge),
///    no waiting guest's order bubble, and no part of any CLEAR, what the step explains beside
///    it (an upgrade's changes);
///  - no drawn ring's bright line runs over a CLEAR written "+NAME": it takes it in whole or
///    passes it by; one written "-NAME" lies wholly outside every ring's bright line, and every
///    ring's bright line lies between the sides of one written "|NAME", and runs off the
///    screen no further than the least ring round one written "^NAME" (or "^A,B") must;
///  - "Faces" stands for the face of every guest shown, which the bubble leaves uncovered, and
///    "Foot" asks for the bubble to stand at the screen's foot;
///  - the bubble's tail, when the bubble does not touch that ring, is drawn, ends on the ring
///    and, run on, passes through the target; drawn, it is no more than four times as long as
///    it is wide at its root, and its wedge runs across no CLEAR but the guests' faces.
std::string CheckLessonMarks(EngineDriveHost& host, const std::string& request,
                             std::ostream& output);

}  // namespace Drive
