/*
 * Sorts errno values into the coarse faults that callers branch on, and pairs each with a readable
 * message.
 */
#include "engine/platform/Status.h"

#include <cerrno>
#include <cstring>

namespace Engine {

IoFault FaultOfErrno(int error) {
  switch (error) {
    case 0:
      return IoFault::None;
    case ENOENT:
    // ENOTDIR means a parent in the path is no folder, so the target cannot exist.
    case ENOTDIR:
      return IoFault::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return IoFault::Denied;
    case ENOSPC:
    case EDQUOT:
      return IoFault::DiskFull;
    default:
      return IoFault::Other;
  }
}

Status ErrnoFailure(const std::string& what, int error) {
  return Status::Failure(what + ": " + std::strerror(error), FaultOfErrno(error));
}

}  // namespace Engine
