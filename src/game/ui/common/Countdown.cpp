/*
 * Turns a remaining time in seconds into total minutes and leftover seconds, and puts both into
 * the caller's format.
 */
#include "game/ui/common/Countdown.h"

#include <cmath>

#include "base/Format.h"

namespace Simmerak::UI {

std::string FormatCountdown(const std::string& format, double remainingSeconds) {
  // Fractions are dropped: 125.9 becomes 125, shown as 2 and 5. NaN fails the comparison and gives
  // 0.
  long long whole = remainingSeconds > 0 ? static_cast<long long>(std::floor(remainingSeconds)) : 0;
  int minutes = static_cast<int>(whole / 60);
  int seconds = static_cast<int>(whole % 60);
  return Base::Format(format, minutes, seconds);
}

}  // namespace Simmerak::UI
