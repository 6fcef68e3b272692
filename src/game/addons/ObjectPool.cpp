/*
 * Logs the misuse error for the pool template, which keeps logging out of its header.
 */
#include "game/addons/ObjectPool.h"

#include "framework/kernel/Log.h"

namespace Simmerak::Addons {

void ReportPoolDoubleRelease() {
  Tarvello::Log::Error(
      "Internal error. Trying to destroy object that is already released to pool.");
}

}  // namespace Simmerak::Addons
