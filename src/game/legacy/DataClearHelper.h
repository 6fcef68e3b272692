#pragma once

#include <functional>

namespace Simmerak::Legacy {

/// Wipes the player's data: the cloud container's alias, and the local save files and
/// preferences.
class DataClearHelper {
 public:
  static void Clear();
  /// Clears the default cloud container's alias; `onComplete` runs when that ends, whatever the
  /// outcome.
  static void ClearRemote(std::function<void()> onComplete);
  /// Deletes "/playerData.save" and "/stats.dat" under the persistent data folder and every
  /// preference.
  static void ClearLocal();
};

}  // namespace Simmerak::Legacy
