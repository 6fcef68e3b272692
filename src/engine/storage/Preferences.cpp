/*
 * Loads a whole SQLite table into a map on opening, answers reads from that map and writes back
 * only what changed. Setters and deletes update the map and note the key; a flush takes those
 * notes as a batch and writes it in one transaction, on the calling thread or on a worker, and a
 * batch that fails is put back. Both threads use one connection, so the main thread waits for the
 * worker's write to end before it uses or closes it. The request queue and the transaction depth
 * are touched on the main thread only.
 */
#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/MainThread.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerOnly = 0600;

// The value column has no declared type, so SQLite keeps each value in the class it was bound
// with. That is how Load tells the int 3 from the float 3.0.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

/// Closes a statement however the scope is left.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  // Finalizing a null handle does nothing, so a statement that was never prepared may go out of
  // scope too.
  ~Statement() { sqlite3_finalize(handle); }
};

IoFault FaultOfSqlite(int code) {
  // An extended result code carries its primary code in the low byte: 526, a form of
  // SQLITE_CANTOPEN, masks to 14, which is SQLITE_CANTOPEN itself.
  switch (code & 0xFF) {
    case SQLITE_FULL:
      return IoFault::DiskFull;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
      return IoFault::Denied;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return IoFault::Damaged;
    default:
      return IoFault::Other;
  }
}

// The message comes from the connection's latest call, so this must run before anything else uses
// or closes that connection. Without a connection, the code's general text stands in.
Status SqliteFailure(const std::string& what, sqlite3* database, int code) {
  std::string reason = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
  return Status::Failure(what + ": " + reason, FaultOfSqlite(code));
}

/// Refuses what must not stand where the store and its journal go: a link, which would be written
/// through, a folder in the journal's place, which SQLite reports only as an I/O error, and an
/// empty store, which is a save that lost everything and is handled as a damaged one.
Status CheckPlace(const fs::path& path) {
  const fs::path journal = path.string() + "-journal";
  struct stat info {};
  // lstat looks at the link itself, where stat would report on its target. A path that does not
  // exist passes, as PrepareFile creates the file.
  if (lstat(path.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode))
      return Status::Failure("The save file " + path.string() +
                                 " is a link, and the game writes its save through no link. Put "
                                 "the file itself there, or start with another --data-dir.",
                             IoFault::Denied);
    if (S_ISDIR(info.st_mode))
      return Status::Failure("The save file " + path.string() +
                                 " is a folder. Move it away, or "
                                 "start with another --data-dir.",
                             IoFault::Denied);
    if (S_ISREG(info.st_mode) && info.st_size == 0)
      return Status::Failure("The save file " + path.string() + " is empty", IoFault::Damaged);
  }
  if (lstat(journal.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode))
      return Status::Failure(journal.string() +
                                 ": the save's journal is a link, and the game writes its save "
                                 "through no link. Remove it and start again.",
                             IoFault::Denied);
    if (S_ISDIR(info.st_mode))
      return Status::Failure(
          journal.string() + ": the save's journal is a folder. Move it away and start again.",
          IoFault::Denied);
  }
  return {};
}

/// Makes sure the file exists and is owner-only before SQLite opens it, so it is never readable by
/// others even for a moment; SQLite gives its journal the same mode.
Status PrepareFile(const fs::path& path) {
  // The mode given here counts only when the file is created, and the umask can narrow it. The
  // permissions are therefore read back below, and an existing file with 0644, say, is set to
  // 0600.
  int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
  if (descriptor < 0)
    return ErrnoFailure("Cannot open the preference store " + path.string(), errno);
  struct stat info {};
  bool ownerOnly = fstat(descriptor, &info) == 0 && (info.st_mode & 0777) == kOwnerOnly;
  // The error is saved before close, which may overwrite errno.
  int error = ownerOnly || fchmod(descriptor, kOwnerOnly) == 0 ? 0 : errno;
  close(descriptor);
  if (error) return ErrnoFailure("Cannot make " + path.string() + " owner-only", error);
  return {};
}

}  // namespace

Result<std::unique_ptr<Preferences>> Preferences::Open(const fs::path& path) {
  return Open(path, Options{});
}

Result<std::unique_ptr<Preferences>> Preferences::Open(const fs::path& path,
                                                       const Options& options) {
  if (Status place = CheckPlace(path); !place) return place;
  if (Status prepared = PrepareFile(path); !prepared) return prepared;
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &database,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             options.fileLayer.empty() ? nullptr : options.fileLayer.c_str());
  // The store takes the handle before the code is checked, because SQLite usually hands one out
  // even when opening fails. Every return below then closes it through the destructor.
  std::unique_ptr<Preferences> store(new Preferences(path, database));
  if (code != SQLITE_OK)
    return SqliteFailure("Cannot open the preference store " + path.string(), database, code);
  if (Status loaded = store->Load(); !loaded) return loaded;
  return store;
}

namespace {

/// A name beside `path` that says the file is damaged and when it was put aside; a number is
/// added when that name is taken.
fs::path SetAsideName(const fs::path& path) {
  const std::string stamp = Base::DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
  fs::path candidate = path;
  candidate += ".damaged-" + stamp;
  std::error_code error;
  // A name also counts as taken when its journal name is, since a damaged store's journal is moved
  // along with it. The first retry ends in "-2", the next in "-3".
  for (int copy = 2;
       fs::exists(candidate, error) || fs::exists(candidate.string() + "-journal", error); ++copy) {
    candidate = path;
    candidate += ".damaged-" + stamp + "-" + std::to_string(copy);
  }
  return candidate;
}

}  // namespace

Result<Preferences::Reopened> Preferences::OpenSettingAsideDamaged(const fs::path& path,
                                                                   const Options& options) {
  Result<std::unique_ptr<Preferences>> opened = Open(path, options);
  if (opened) return Reopened{opened.Take(), {}};
  // An empty file comes here as well, since CheckPlace reports it as damaged. The failed Open has
  // already destroyed its store, so this code holds no connection to the file when it is renamed.
  if (opened.GetStatus().Fault() != IoFault::Damaged) return opened.GetStatus();
  const fs::path aside = SetAsideName(path);
  if (rename(path.c_str(), aside.c_str()) != 0)
    return ErrnoFailure("Cannot move the damaged preference store " + path.string() + " aside",
                        errno);
  // A journal left by a write that never ended belongs to the damaged file, not the new one.
  const fs::path journal = path.string() + "-journal";
  std::error_code error;
  if (fs::exists(journal, error) &&
      rename(journal.c_str(), (aside.string() + "-journal").c_str()) != 0)
    return ErrnoFailure(
        "Cannot move the journal of the damaged preference store " + journal.string() + " aside",
        errno);
  Result<std::unique_ptr<Preferences>> fresh = Open(path, options);
  if (!fresh) return fresh.GetStatus();
  return Reopened{fresh.Take(), aside};
}

// Copies what is on disk, so changes that are still unflushed in memory are not in the copy.
Result<fs::path> Preferences::KeepCopyAside() {
  // A background flush in flight is part of the file as last written.
  WaitForBackground();
  const fs::path aside = SetAsideName(path);
  // Creates the file with its owner-only mode first; the open below has no create flag and relies
  // on it being there.
  if (Status prepared = PrepareFile(aside); !prepared) return prepared;
  sqlite3* copy = nullptr;
  int code =
      sqlite3_open_v2(aside.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  Status copied;
  if (code == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", database, "main");
    if (!backup) {
      code = sqlite3_errcode(copy);
    } else {
      // A page count of -1 copies everything in one step. Success is then SQLITE_DONE, not
      // SQLITE_OK, so it is translated for the check below.
      code = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (code == SQLITE_DONE) code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK)
    copied = SqliteFailure("Cannot keep a copy of the preference store at " + aside.string(), copy,
                           code);
  // Closed only now, because the failure message above is read from this connection.
  sqlite3_close(copy);
  if (!copied) {
    // A copy that stopped partway must not stay behind looking like a good one; the copy's own
    // error is what the caller gets.
    std::error_code ignored;
    fs::remove(aside, ignored);
    return copied;
  }
  return aside;
}

/// The changes one flush writes, copied out of the store so a worker can write them while the
/// main thread goes on changing values.
struct Preferences::Batch {
  // Applied before the entries, so keys set after a DeleteAll survive it.
  bool clearAll = false;
  std::vector<std::pair<std::string, std::optional<Value>>> entries;  // no value: deleted
};

/// Background flushes: the queue of requests not started yet, and whether one is running. The
/// worker signals the end of its write here, so a flush on the main thread can wait for it.
struct Preferences::Background {
  std::mutex lock;
  std::condition_variable ended;
  bool writing = false;    // the worker's write, guarded by `lock`
  // Stays true after `writing` goes false, until the posted answer has run, so the next batch is
  // not taken before a failed one is put back. The main thread waits on `writing` instead: waiting
  // on this flag would block the very thread that has to clear it.
  bool answering = false;  // main thread: a flush has started and not yet answered
  std::deque<std::function<void(Status)>> waiting;
  // Its tokens tell a posted answer whether the store still exists.
  Base::Lifetime alive;
};

Preferences::Preferences(fs::path path, sqlite3* database)
    : path(std::move(path)), database(database), background(std::make_shared<Background>()) {}

// Waits for a running write but starts none: changes not flushed by now are not saved.
Preferences::~Preferences() {
  WaitForBackground();
  background->alive.Restart();  // answers still queued for the main thread are dropped
  sqlite3_close(database);
}

void Preferences::WaitForBackground() {
  std::unique_lock lock(background->lock);
  background->ended.wait(lock, [&] { return !background->writing; });
}

// A key marked present is always in `values`, because Set fills both maps, Delete turns the mark
// to false and DeleteAll empties both. The lookup below relies on this and does not check for the
// end.
Preferences::Batch Preferences::TakeChanges() {
  Batch batch;
  batch.clearAll = clearAll;
  for (const auto& [key, present] : changed) {
    if (present)
      batch.entries.emplace_back(key, values.find(key)->second);
    else
      batch.entries.emplace_back(key, std::nullopt);
  }
  changed.clear();
  clearAll = false;
  return batch;
}

// Only the key is queued again, with its present state rather than the batch's value. If a batch
// set a key and DeleteAll ran during the write, `values` no longer has the key, so it is queued as
// a deletion.
void Preferences::PutBack(const Batch& batch) {
  // Keys changed again since hold newer values and are queued already.
  for (const auto& [key, value] : batch.entries)
    if (!changed.contains(key)) changed.emplace(key, values.contains(key));
  if (batch.clearAll) clearAll = true;
}

Status Preferences::EndTransaction() {
  if (!InTransaction())
    return Status::Failure("No transaction is open on the preference store " + path.string());
  // The depth reaches zero before Flush is called, as Flush writes nothing while a transaction is
  // open.
  if (--transactionDepth > 0) return {};
  Status written = Flush();
  // Moved out before posting, so that requests held by a later transaction start from an empty
  // list.
  std::vector<std::function<void(Status)>> answers = std::move(heldAnswers);
  heldAnswers.clear();
  for (auto& done : answers)
    Base::MainThread::Post([done = std::move(done), written, owner = background->alive.GetToken()] {
      if (owner.Alive() && done) done(written);
    });
  // Requests queued before the transaction were held back by it and need this restart. If the
  // commit saved everything, they find nothing to write and are answered with success.
  if (!background->answering) StartNextBackground();
  return written;
}

void Preferences::FlushInBackground(std::function<void(Status)> done) {
  if (InTransaction()) {
    heldAnswers.push_back(std::move(done));
    return;
  }
  // Only the request is queued here; its changes are taken when its turn comes, so a request that
  // waited also carries changes made in the meantime.
  background->waiting.push_back(std::move(done));
  if (!background->answering) StartNextBackground();
}

void Preferences::StartNextBackground() {
  // Inside a transaction the queue waits: its changes belong to the transaction's commit.
  if (background->waiting.empty() || InTransaction()) return;
  std::function<void(Status)> done = std::move(background->waiting.front());
  background->waiting.pop_front();
  // With nothing to write, the answer comes at once, possibly before FlushInBackground returns,
  // and the next request gets its turn.
  if (!HasUnsavedChanges()) {
    if (done) done({});
    return StartNextBackground();
  }
  auto batch = std::make_shared<Batch>(TakeChanges());
  background->answering = true;
  {
    std::lock_guard lock(background->lock);
    // Set before the job is submitted, so a Flush right after this call already finds a write to
    // wait for.
    background->writing = true;
  }
  // The worker holds its own reference, because the destructor may finish as soon as `writing` is
  // false, while the worker still has to signal `ended`.
  std::shared_ptr<Background> state = background;
  Base::ThreadPool::Submit([this, state, batch, done = std::move(done),
                            owner = state->alive.GetToken(), db = database, where = path] {
    // The worker uses only its captured copies and never goes through `this`; the store's members
    // are touched again in the posted answer, once the token says it is alive.
    Status written = WriteChanges(db, where, *batch);
    {
      std::lock_guard lock(state->lock);
      state->writing = false;
    }
    state->ended.notify_all();
    Base::MainThread::Post([this, owner, batch, done, written] {
      if (!owner.Alive()) return;
      background->answering = false;
      if (!written) PutBack(*batch);
      if (done) done(written);
      // The callback may have destroyed the store, so the token is asked again.
      if (!owner.Alive()) return;
      Flushed.Raise(written);
      StartNextBackground();
    });
  });
}

Status Preferences::Load() {
  const std::string where = "Cannot open the preference store " + path.string();
  // A full sync at each commit is what makes a killed flush leave old or new data.
  for (const char* setup : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL", kSchema}) {
    // The schema statement also gives a new file its first content. Without it, the next start
    // would find an empty file and CheckPlace would call it damaged.
    int code = sqlite3_exec(database, setup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return SqliteFailure(where, database, code);
  }
  Statement rows;
  int code =
      sqlite3_prepare_v2(database, "SELECT key, value FROM preferences", -1, &rows.handle, nullptr);
  if (code != SQLITE_OK) return SqliteFailure(where, database, code);
  while ((code = sqlite3_step(rows.handle)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 0));
    // The length comes from SQLite and not from a terminator, so text with a zero byte inside is
    // read whole.
    std::string name(key ? key : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(rows.handle, 0)));
    switch (sqlite3_column_type(rows.handle, 1)) {
      case SQLITE_INTEGER:
        values[name] = static_cast<int>(sqlite3_column_int64(rows.handle, 1));
        break;
      case SQLITE_FLOAT:
        values[name] = static_cast<float>(sqlite3_column_double(rows.handle, 1));
        break;
      case SQLITE_NULL:  // SQLite keeps a NaN as NULL, and only a float can be NaN
        values[name] = std::numeric_limits<float>::quiet_NaN();
        break;
      default: {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 1));
        values[name] = std::string(text ? text : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(rows.handle, 1)));
      }
    }
  }
  // Any other end of the loop is an error, such as damage met halfway, and fails the opening
  // instead of leaving part of the values loaded.
  if (code != SQLITE_DONE) return SqliteFailure(where, database, code);
  return {};
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return std::string(fallback);
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  return std::string(fallback);
}

// Kinds are not converted: after SetFloat with 3, GetInt on that key gives the fallback.
int Preferences::GetInt(std::string_view key, int fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  if (const int* number = std::get_if<int>(&found->second)) return *number;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  if (const float* number = std::get_if<float>(&found->second)) return *number;
  return fallback;
}

// The key is marked even when the value is the same as before, and a value of another kind simply
// replaces the old one.
void Preferences::Set(std::string_view key, Value value) {
  auto found = values.find(key);
  if (found == values.end())
    values.emplace(std::string(key), std::move(value));
  else
    found->second = std::move(value);
  changed.insert_or_assign(std::string(key), true);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}
void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

bool Preferences::Has(std::string_view key) const { return values.find(key) != values.end(); }

void Preferences::Delete(std::string_view key) {
  auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  // Marked even if the key never reached the file; deleting a row that is not there does no harm.
  changed.insert_or_assign(std::string(key), false);
}

void Preferences::DeleteAll() {
  values.clear();
  // Earlier marks are moot once the whole table is cleared. After setting a, DeleteAll and setting
  // b, the batch is a clear followed by b alone.
  changed.clear();
  clearAll = true;
}

Status Preferences::Flush() {
  if (InTransaction()) return {};
  // The worker writes on the same connection, and SQLite refuses a BEGIN inside an open
  // transaction, so its write must be over first.
  WaitForBackground();
  if (!HasUnsavedChanges()) return {};
  Batch batch = TakeChanges();
  Status written = WriteChanges(database, path, batch);
  if (!written) PutBack(batch);
  Flushed.Raise(written);
  return written;
}

// Static, with all it needs passed in, so the worker can run it without reading the store's
// members. The inner function finalizes its statements on each way out, before the rollback below.
Status Preferences::WriteChanges(sqlite3* database, const fs::path& path, const Batch& batch) {
  Status written = [&]() -> Status {
    const std::string where = "Cannot save the preference store " + path.string();
    auto run = [&](const char* sql) -> Status {
      int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
      if (code != SQLITE_OK) return SqliteFailure(where, database, code);
      return {};
    };
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows up before any
    // row is changed.
    if (Status begun = run("BEGIN IMMEDIATE"); !begun) return begun;
    if (batch.clearAll)
      if (Status cleared = run("DELETE FROM preferences"); !cleared) return cleared;

    Statement upsert, remove;
    int code = sqlite3_prepare_v2(database, kUpsert, -1, &upsert.handle, nullptr);
    if (code == SQLITE_OK)
      code = sqlite3_prepare_v2(database, "DELETE FROM preferences WHERE key = ?1", -1,
                                &remove.handle, nullptr);
    if (code != SQLITE_OK) return SqliteFailure(where, database, code);

    for (const auto& [key, entry] : batch.entries) {
      sqlite3_stmt* statement = entry ? upsert.handle : remove.handle;
      // A statement that has been stepped must be reset before it takes new bindings.
      sqlite3_reset(statement);
      // SQLITE_STATIC makes SQLite use these bytes without copying them; the batch outlives the
      // step that reads them.
      sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (entry) {
        const Value& value = *entry;
        if (const auto* text = std::get_if<std::string>(&value))
          sqlite3_bind_text64(statement, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        else if (const int* number = std::get_if<int>(&value))
          sqlite3_bind_int64(statement, 2, *number);
        else
          sqlite3_bind_double(statement, 2, static_cast<double>(std::get<float>(value)));
      }
      code = sqlite3_step(statement);
      if (code != SQLITE_DONE) return SqliteFailure(where, database, code);
    }
    return run("COMMIT");
  }();
  // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is then
  // on again, and a further ROLLBACK would only fail.
  if (!written && !sqlite3_get_autocommit(database))
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
  return written;
}

}  // namespace Engine
