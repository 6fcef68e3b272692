#pragma once

#include "base/DateTime.h"
#include "base/Signal.h"

namespace Simmerak::Tracking {

/// The game's clock for every day-based feature and every date the save records keep: the
/// framework's server date-time plus the debug day and second offsets, read anew at each use.
class ServerTime {
 public:
  virtual ~ServerTime() = default;
  /// The current server date-time, in UTC.
  virtual Base::DateTime ServerDate() const = 0;

  /// Raised at server midnight.
  Base::Signal<> DayEnded;
};

}  // namespace Simmerak::Tracking
