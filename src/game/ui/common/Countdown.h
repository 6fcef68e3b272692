#pragma once

#include <string>

namespace Simmerak::UI {

/// A countdown label from `format` ({0} minutes, {1} seconds). Minutes are the total, so an hour
/// and more still reads right (62:05); a negative remaining time shows as 00:00.
std::string FormatCountdown(const std::string& format, double remainingSeconds);

/// Whether a countdown with this much time left still runs: the whole remaining time counts,
/// not its seconds component.
inline bool CountdownRunning(double remainingSeconds) { return remainingSeconds >= 0; }

}  // namespace Simmerak::UI
