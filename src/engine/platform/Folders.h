#pragma once

#include <filesystem>

#include "engine/platform/Status.h"

namespace Engine {

/// Makes `folder` owner-only and marks it as the game's, or, when it is there already, checks
/// that it is a folder the game made and marked (not a link, a file or a folder of someone else's).
/// Only such a folder may the game empty or change the mode of.
Status MakeOwnFolder(const std::filesystem::path& folder);

/// The folders the game keeps on this machine. The data folder holds the player's data (saves,
/// preferences, purchase ledger) and is the persistent folder; the cache folder holds downloads
/// that can be fetched again; the temporary folder holds files of the current run only. All three
/// are owner-only. The data folder is `$XDG_DATA_HOME/simmerak` (else `~/.local/share/simmerak`)
/// unless the caller names another one. Since a named folder may be any folder of the player's,
/// the cache and temporary folders bear the game's name and its mark, and a named data folder
/// that exists keeps its mode.
class Folders {
 public:
  /// Creates the folders when missing, makes them owner-only, and checks that the data folder can
  /// be written. A folder that cannot be made or written is a failure naming it, never a crash.
  static Result<Folders> Prepare(const std::filesystem::path& dataOverride = {});
  /// The data folder that `Prepare` uses when no other one is named.
  static std::filesystem::path DefaultDataFolder();

  const std::filesystem::path& Data() const { return data; }
  const std::filesystem::path& Persistent() const { return data; }
  const std::filesystem::path& Cache() const { return cache; }
  const std::filesystem::path& Temporary() const { return temporary; }

  /// Empties the temporary folder, which the game made and marked, never following a link. Call
  /// it only while holding the instance lock, since another game on the same folder would still
  /// be using its files.
  Status ClearTemporary() const;

 private:
  std::filesystem::path data;
  std::filesystem::path cache;
  std::filesystem::path temporary;
};

/// Keeps a second game from running on the same data folder. The lock is an advisory lock on a
/// file in the folder, so it ends with the process however the process ends.
class InstanceLock {
 public:
  /// Fails with a message for the player when another game holds the folder.
  static Result<InstanceLock> Acquire(const std::filesystem::path& folder);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

 private:
  explicit InstanceLock(int descriptor) : descriptor(descriptor) {}
  int descriptor = -1;
};

}  // namespace Engine
