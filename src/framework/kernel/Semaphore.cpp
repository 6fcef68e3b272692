/*
 * Counts nested holds and signals only at the edges, with the count already updated when listeners
 * run.
 */
#include "framework/kernel/Semaphore.h"

#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello {

void Semaphore::Raise() {
  if (value++ == 0) Locked.Raise();
}

void Semaphore::Release() {
  if (value == 0) {
    Exceptions::Throw(
        InvalidOperationException("Semaphore exception: Value is 0 when trying to release"));
    // Needed when the policy lets `Throw` return: going on would take the count to -1, which reads
    // as locked.
    return;
  }
  if (--value == 0) Unlocked.Raise();
}

}  // namespace Tarvello
