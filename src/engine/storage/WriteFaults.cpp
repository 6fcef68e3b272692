/*
 * Wraps SQLite's default file layer in one that can fail or kill the process at a chosen step.
 * Open gives SQLite a FaultFile whose method table forwards to the real file. Writes, truncations,
 * syncs and deletions pass through Fails first, while reads, locks and queries go straight on. One
 * step counter serves all files opened through the layer, and setting or healing a fault restarts
 * it.
 */
#include "engine/storage/WriteFaults.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace Engine {
namespace {

constexpr const char* kLayerName = "simmerak-write-faults";
constexpr int kNever = -1;

int failFrom = kNever;
int killAt = kNever;
int stepsTaken = 0;

/// True when this step must fail; at the step to be killed at, the process ends here.
bool Fails() {
  // The count starts at 0 and includes failed steps: after FailFrom(2), steps 0 and 1 go through
  // and 2, 3 and later fail.
  int step = stepsTaken++;
  // The kill comes before the caller forwards the operation, so this step never reaches the file.
  // SIGKILL cannot be caught, so no cleanup runs.
  if (killAt != kNever && step >= killAt) raise(SIGKILL);
  return failFrom != kNever && step >= failFrom;
}

// `base` must stay first, because SQLite holds a pointer to it and Real casts that pointer back to
// the FaultFile.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (Fails()) return SQLITE_IOERR_WRITE;
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (Fails()) return SQLITE_IOERR_TRUNCATE;
  return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  if (Fails()) return SQLITE_IOERR_FSYNC;
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
  return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// The store keeps a rollback journal, so the shared-memory and mapping methods are never asked
// for: the layer reports version 1 and SQLite does not look for them.
const sqlite3_io_methods kMethods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
};

sqlite3_vfs* RealLayer() { return sqlite3_vfs_find(nullptr); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<FaultFile*>(file);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // SQLite calls xClose whenever the method table is set, even after a failed open, so it stays
  // null until the real open has succeeded.
  shim->base.pMethods = nullptr;
  int result = RealLayer()->xOpen(RealLayer(), name, shim->real, flags, outFlags);
  if (result == SQLITE_OK && shim->real->pMethods) shim->base.pMethods = &kMethods;
  return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  if (Fails()) return SQLITE_IOERR_DELETE;
  return RealLayer()->xDelete(RealLayer(), name, syncFolder);
}

sqlite3_vfs& Layer() {
  static sqlite3_vfs layer = [] {
    sqlite3_vfs copy = *RealLayer();
    copy.iVersion = 1;
    // SQLite allocates this many bytes per file: the FaultFile, then the real layer's own file
    // object, which Open places at `shim + 1`.
    copy.szOsFile = static_cast<int>(sizeof(FaultFile)) + RealLayer()->szOsFile;
    copy.zName = kLayerName;
    copy.pNext = nullptr;
    copy.xOpen = Open;
    copy.xDelete = Delete;
    return copy;
  }();
  return layer;
}

}  // namespace

const char* WriteFaults::LayerName() {
  static std::once_flag registered;
  // The 0 keeps this layer from becoming the default. RealLayer asks for the default, so it would
  // otherwise find this layer and Open would call itself.
  std::call_once(registered, [] { sqlite3_vfs_register(&Layer(), 0); });
  return kLayerName;
}

void WriteFaults::FailFrom(int step) {
  failFrom = step;
  stepsTaken = 0;
}

// A step set by FailFrom stays in force; when both apply to a step, the kill comes first.
void WriteFaults::KillAt(int step) {
  killAt = step;
  stepsTaken = 0;
}

void WriteFaults::Heal() {
  failFrom = kNever;
  killAt = kNever;
  stepsTaken = 0;
}

int WriteFaults::StepsTaken() { return stepsTaken; }

}  // namespace Engine
