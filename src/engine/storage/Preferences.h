#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Signal.h"
#include "engine/platform/Status.h"

struct sqlite3;

namespace Engine {

/// The key-value preference store, one SQLite file. With local saving it is the save file, so its
/// contract is strict: changes are visible at once and reach the disk only on `Flush`, which writes
/// them in one transaction; a flush that fails says why, leaves the file as it was before, and
/// keeps the changes so the next flush writes them. A process killed mid-flush leaves the old or
/// the new values, never a mix. Values may be of any size. The file is owner-only.
///
/// A key holds one kind of value: reading it as another kind gives the default, and a missing
/// string reads "". Main thread only.
class Preferences {
 public:
  struct Options {
    /// The SQLite file layer; empty for the system's. Tests name `WriteFaults::LayerName()`.
    std::string fileLayer;
  };

  /// Opens or creates the store. A file that is not a store is a failure naming it, and is left
  /// untouched.
  static Result<std::unique_ptr<Preferences>> Open(const std::filesystem::path& path,
                                                   const Options& options);
  static Result<std::unique_ptr<Preferences>> Open(const std::filesystem::path& path);

  /// A store opened over a damaged file, and where that file went.
  struct Reopened {
    std::unique_ptr<Preferences> store;
    /// The damaged file, moved beside the store under a name that says so; empty when the
    /// file could be read.
    std::filesystem::path setAside;
  };
  /// Opens the store as `Open` does; but when the file is damaged past reading, it is not lost
  /// and does not block the start: it is renamed beside (with its journal) and a new, empty
  /// store takes its place. Any other failure is returned as it is, and the file stays.
  static Result<Reopened> OpenSettingAsideDamaged(const std::filesystem::path& path,
                                                  const Options& options = {});
  /// Copies the file as it was last written beside it, under the name a damaged file gets, and
  /// answers where: for a file the store can open but whose values the game cannot read, so the
  /// values it is about to write over are kept. The copy is owner-only; the store is untouched.
  Result<std::filesystem::path> KeepCopyAside();
  ~Preferences();
  Preferences(const Preferences&) = delete;

  /// Raised on the main thread after each flush that had changes to write, foreground or
  /// background, with its outcome: how the game learns that the disk is full or refuses.
  Base::Signal<Status> Flushed;
  Preferences& operator=(const Preferences&) = delete;

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  void DeleteAll();

  /// Writes every change since the last successful flush, atomically. When a background flush
  /// is running, waits for it first, so writes reach the file in the order they were made.
  Status Flush();
  /// The same on a worker thread: the changes so far are taken now, and `done` gets the outcome
  /// on the main thread (unless the store is gone by then). Flushes run one at a time, in order;
  /// a failed one puts its changes back for the next flush.
  void FlushInBackground(std::function<void(Status)> done);
  bool HasUnsavedChanges() const { return clearAll || !changed.empty(); }

  /// Opens a transaction: changes that must reach the file together or not at all (goods and
  /// the record that they were given). Until the outermost transaction ends, a flush writes
  /// nothing and answers success, since its changes are part of the transaction's commit, and a
  /// background flush waits for that commit's outcome. Transactions nest.
  void BeginTransaction() { ++transactionDepth; }
  /// Ends one transaction. The outermost writes every change made until then in one commit,
  /// answers the background flushes it held with that commit's outcome, and returns it; a
  /// failed commit keeps the changes for the next flush, as a failed flush does.
  Status EndTransaction();
  bool InTransaction() const { return transactionDepth > 0; }
  const std::filesystem::path& Path() const { return path; }

 private:
  using Value = std::variant<std::string, int, float>;
  struct Batch;
  struct Background;
  Preferences(std::filesystem::path path, sqlite3* database);
  Status Load();
  Batch TakeChanges();
  void PutBack(const Batch& batch);
  static Status WriteChanges(sqlite3* database, const std::filesystem::path& path,
                             const Batch& batch);
  void WaitForBackground();
  void StartNextBackground();
  void Set(std::string_view key, Value value);

  std::filesystem::path path;
  sqlite3* database;
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, bool, std::less<>> changed;  // key -> still present
  bool clearAll = false;
  int transactionDepth = 0;
  std::vector<std::function<void(Status)>> heldAnswers;  // background flushes in a transaction
  std::shared_ptr<Background> background;
};

}  // namespace Engine
