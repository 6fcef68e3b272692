/*
 * Turns the server's storage calls into statements on one SQLite connection, with failures thrown
 * as exceptions. Opening has a fixed order: the base tables, then the upgrade that adds columns
 * later statements name, then the in-memory table of random texts. Work that takes several
 * statements runs in a transaction. Some answers come from the connection's count of changed rows,
 * which the next write overwrites, so calls must not interleave.
 */
#include "backend/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "base/DateTime.h"

namespace Backend {
namespace {

constexpr mode_t kOwnerOnly = 0600;

// IF NOT EXISTS leaves a table that is already there as it is, so a column added here would not
// reach existing files; it belongs in an upgrade step. The aliases table keeps its rowid because
// AliasesOf sorts by it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS datapoints(id TEXT PRIMARY KEY NOT NULL, app_id TEXT NOT NULL,"
    " contents TEXT NOT NULL, last_save INTEGER NOT NULL, signature TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS aliases(type TEXT NOT NULL, alias_id TEXT NOT NULL,"
    " datapoint TEXT NOT NULL, PRIMARY KEY(type, alias_id));"
    "CREATE TABLE IF NOT EXISTS tokens(token TEXT PRIMARY KEY NOT NULL, datapoint TEXT NOT NULL)"
    " WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS access_codes(code TEXT PRIMARY KEY NOT NULL,"
    " datapoint TEXT NOT NULL) WITHOUT ROWID;";

// Stored with the database's user version; each step below brings a file one version on.
constexpr int kSchemaVersion = 1;

// This table keeps its rowid, since AddPending ranks a session's ids by it to find the newest.
constexpr const char* kVersion1Tables =
    "CREATE TABLE IF NOT EXISTS pending_datapoints(id TEXT PRIMARY KEY NOT NULL,"
    " session TEXT NOT NULL, app_id TEXT NOT NULL, issued INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS pending_by_session ON pending_datapoints(session);";

// The random texts of signed requests are kept for the life of this connection only: a run of
// the game with a given seed draws the same texts again, and must not be taken for a replay of
// the run before it on the same data folder.
constexpr const char* kSeenRandoms =
    "PRAGMA temp_store = MEMORY;"
    "CREATE TEMP TABLE IF NOT EXISTS seen_randoms(random TEXT PRIMARY KEY NOT NULL,"
    " seen_at INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS temp.seen_randoms_by_time ON seen_randoms(seen_at);";

// Columns that version 1 adds to tables of an earlier build: (table, column, declaration).
constexpr const char* kVersion1Columns[][3] = {
    {"sessions", "created", "INTEGER NOT NULL DEFAULT 0"},
    {"sessions", "last_used", "INTEGER NOT NULL DEFAULT 0"},
    {"datapoints", "owner_device", "TEXT NOT NULL DEFAULT ''"},
    // A token of an earlier build is bound to no session and so is good in none: the client
    // asks for a new one.
    {"tokens", "session", "TEXT NOT NULL DEFAULT ''"},
};

/// A prepared statement with its values bound in order; finalized however the scope is left.
class Query {
 public:
  Query(sqlite3* database, const char* sql) : database(database) {
    if (sqlite3_prepare_v2(database, sql, -1, &handle, nullptr) != SQLITE_OK) Fail();
  }
  ~Query() { sqlite3_finalize(handle); }
  Query& Bind(const std::string& text) {
    // SQLite numbers parameters from 1, so the index is raised before use. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the caller's string may go away before the step.
    sqlite3_bind_text(handle, ++index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  Query& Bind(std::int64_t value) {
    sqlite3_bind_int64(handle, ++index, value);
    return *this;
  }
  /// True while a row is there.
  bool Step() {
    int code = sqlite3_step(handle);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) const {
    // The text is fetched before its length, so that the byte count is that of the same UTF-8
    // form. A NULL column reads as empty.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle, column)))
                : std::string();
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(handle, column); }

 private:
  [[noreturn]] void Fail() {
    throw std::runtime_error(std::string("backend storage: ") + sqlite3_errmsg(database));
  }

  sqlite3* database;
  sqlite3_stmt* handle = nullptr;
  int index = 0;
};

}  // namespace

Store::Store(const std::filesystem::path& path) : path(path) {
  if (path != ":memory:") {
    // Making the file here keeps SQLite from creating it with wider permissions. The mode given to
    // open counts only for a new file, hence the fchmod. The descriptor is closed before SQLite
    // opens the file, because closing it later would drop the process's POSIX locks on it.
    int descriptor = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0)
      throw std::runtime_error("cannot open the backend database " + path.string());
    ::fchmod(descriptor, kOwnerOnly);
    ::close(descriptor);
  }
  // A failed open usually still yields a handle, which carries the message and has to be closed;
  // it is null when SQLite could not allocate it.
  if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) {
    std::string reason = database ? sqlite3_errmsg(database) : "out of memory";
    sqlite3_close(database);
    throw std::runtime_error("cannot open the backend database " + path.string() + ": " + reason);
  }
  sqlite3_busy_timeout(database, 2000);
  try {
    Execute(kSchema);
    Migrate();
    Execute(kSeenRandoms);
  } catch (const std::runtime_error& error) {
    // The destructor does not run for a constructor that throws: the handle is closed here.
    const int code = sqlite3_errcode(database) & 0xff;
    sqlite3_close(database);
    database = nullptr;
    // The mask folds extended codes into their primary one: 779, a corrupt index, becomes 11,
    // SQLITE_CORRUPT.
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) throw DamagedStore(error.what());
    throw;
  }
}

Store::~Store() { sqlite3_close(database); }

void Store::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("backend storage " + path.string() + ": " + reason);
  }
}

bool Store::HasColumn(const char* table, const char* column) {
  Query query(database, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  query.Bind(std::string(table)).Bind(std::string(column));
  return query.Step();
}

int Store::UserVersion() {
  Query version(database, "PRAGMA user_version");
  // A new database reports 0, so it goes through the same upgrade as an old file.
  return version.Step() ? static_cast<int>(version.Integer(0)) : 0;
}

void Store::Migrate() {
  if (UserVersion() >= kSchemaVersion) return;
  // Columns, times, tables and the version number are committed together: a failure part-way
  // leaves the old version in place, and the next opening starts the upgrade over.
  Transaction([&] {
    for (const auto& [table, column, declaration] : kVersion1Columns)
      if (!HasColumn(table, column))
        Execute(("ALTER TABLE " + std::string(table) + " ADD COLUMN " + column + " " + declaration)
                    .c_str());
    // Sessions of an earlier build carry no times: they count as begun and used now, so a
    // client that holds one keeps it for a whole idle period.
    Query(database, "UPDATE sessions SET created = ?1, last_used = ?1 WHERE last_used = 0")
        .Bind(Base::DateTime::UtcNow().Ticks())
        .Step();
    Execute(kVersion1Tables);
    Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  });
}

void Store::AddSession(const std::string& id, std::int64_t now) {
  // A repeated id keeps its first row and times.
  Query(database, "INSERT OR IGNORE INTO sessions(id, created, last_used) VALUES(?1, ?2, ?2)")
      .Bind(id)
      .Bind(now)
      .Step();
}

// One statement both tests and renews, so an expired session is not revived. With now 1000 and
// idleTicks 300, a session last used at 700 is renewed and one at 699 is not; ExpireSessions draws
// the line at the same tick.
bool Store::TouchSession(const std::string& id, std::int64_t now, std::int64_t idleTicks) {
  Query(database, "UPDATE sessions SET last_used = ?2 WHERE id = ?1 AND last_used >= ?3")
      .Bind(id)
      .Bind(now)
      .Bind(now - idleTicks)
      .Step();
  return sqlite3_changes(database) > 0;
}

void Store::ExpireSessions(std::int64_t now, std::int64_t idleTicks) {
  Transaction([&] {
    // These run while the expired session rows are still there: the first finds its ids through
    // them and would match nothing once they are gone. The second works from the live sessions, so
    // it also clears tokens whose session is unknown.
    for (const char* sql : {"DELETE FROM pending_datapoints WHERE session IN"
                            " (SELECT id FROM sessions WHERE last_used < ?1)",
                            "DELETE FROM tokens WHERE session NOT IN"
                            " (SELECT id FROM sessions WHERE last_used >= ?1)"})
      Query(database, sql).Bind(now - idleTicks).Step();
    // Done before the random texts are pruned, since that step takes the earliest start among the
    // sessions left. With now 100 and idleTicks 30 the limit is 70: if the oldest session began at
    // 40, texts seen before 40 go; if it began at 90, or none is left, those before 70 go.
    Query(database, "DELETE FROM sessions WHERE last_used < ?1").Bind(now - idleTicks).Step();
    // A random text is kept while any session that could have seen it lives, and for an idle
    // period at least, so that a start-up request is not replayed either.
    Query(database,
          "DELETE FROM seen_randoms WHERE seen_at < ?1 AND seen_at <"
          " (SELECT COALESCE(MIN(created), ?1) FROM sessions)")
        .Bind(now - idleTicks)
        .Step();
  });
}

bool Store::RecordRandom(const std::string& random, std::int64_t now) {
  // The primary key does the check: a known text makes the insert do nothing, its first time is
  // kept, and the change count is 0.
  Query(database, "INSERT OR IGNORE INTO seen_randoms(random, seen_at) VALUES(?1, ?2)")
      .Bind(random)
      .Bind(now)
      .Step();
  return sqlite3_changes(database) > 0;
}

void Store::AddPending(const std::string& id, const PendingDataPoint& pending, std::int64_t now,
                       int maxPerSession) {
  // SQLite does not nest BEGIN, so this must not be called from inside another Transaction.
  Transaction([&] {
    Query(database,
          "INSERT OR IGNORE INTO pending_datapoints(id, session, app_id, issued)"
          " VALUES(?1, ?2, ?3, ?4)")
        .Bind(id)
        .Bind(pending.session)
        .Bind(pending.appId)
        .Bind(now)
        .Step();
    // A new row gets a rowid above the others, so rowid order is age. With maxPerSession 2 and
    // rows 5, 6 and 7, row 5 is deleted; a limit of 0 removes even the row just added.
    Query(database,
          "DELETE FROM pending_datapoints WHERE session = ?1 AND id NOT IN (SELECT id FROM"
          " pending_datapoints WHERE session = ?1 ORDER BY rowid DESC LIMIT ?2)")
        .Bind(pending.session)
        .Bind(static_cast<std::int64_t>(maxPerSession))
        .Step();
  });
}

std::optional<PendingDataPoint> Store::FindPending(const std::string& id) {
  Query query(database, "SELECT session, app_id FROM pending_datapoints WHERE id = ?1");
  query.Bind(id);
  if (!query.Step()) return std::nullopt;
  return PendingDataPoint{query.Text(0), query.Text(1)};
}

void Store::RemovePending(const std::string& id) {
  Query(database, "DELETE FROM pending_datapoints WHERE id = ?1").Bind(id).Step();
}

std::optional<DataPointRecord> Store::FindDataPoint(const std::string& id) {
  // The id is not selected, so column 0 is app_id, and the indexes below must follow the order of
  // this list.
  Query query(database,
              "SELECT app_id, contents, last_save, signature, owner_device FROM datapoints"
              " WHERE id = ?1");
  query.Bind(id);
  if (!query.Step()) return std::nullopt;
  return DataPointRecord{
      id, query.Text(0), query.Text(1), query.Integer(2), query.Text(3), query.Text(4)};
}

void Store::PutDataPoint(const DataPointRecord& record) {
  // An existing document is overwritten in every field but its id, the owner included, so a caller
  // changing one field must pass the others as it read them.
  Query(database,
        "INSERT INTO datapoints(id, app_id, contents, last_save, signature, owner_device)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(id) DO UPDATE SET app_id = excluded.app_id,"
        " contents = excluded.contents, last_save = excluded.last_save,"
        " signature = excluded.signature, owner_device = excluded.owner_device")
      .Bind(record.id)
      .Bind(record.appId)
      .Bind(record.contents)
      .Bind(record.lastSave)
      .Bind(record.signature)
      .Bind(record.ownerDevice)
      .Step();
}

std::string Store::FindAlias(const std::string& type, const std::string& aliasId) {
  Query query(database, "SELECT datapoint FROM aliases WHERE type = ?1 AND alias_id = ?2");
  query.Bind(type).Bind(aliasId);
  return query.Step() ? query.Text(0) : std::string();
}

void Store::SetAlias(const std::string& type, const std::string& aliasId,
                     const std::string& dataPoint) {
  // Pointing an alias at another document updates its row in place, so it keeps its rowid and its
  // position in AliasesOf; deleting and inserting would move it to the end.
  Query(database,
        "INSERT INTO aliases(type, alias_id, datapoint) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(type, alias_id) DO UPDATE SET datapoint = excluded.datapoint")
      .Bind(type)
      .Bind(aliasId)
      .Bind(dataPoint)
      .Step();
}

void Store::RemoveAlias(const std::string& type, const std::string& aliasId) {
  Query(database, "DELETE FROM aliases WHERE type = ?1 AND alias_id = ?2")
      .Bind(type)
      .Bind(aliasId)
      .Step();
}

std::vector<std::pair<std::string, std::string>> Store::AliasesOf(const std::string& dataPoint) {
  Query query(database, "SELECT type, alias_id FROM aliases WHERE datapoint = ?1 ORDER BY rowid");
  query.Bind(dataPoint);
  std::vector<std::pair<std::string, std::string>> aliases;
  while (query.Step()) aliases.emplace_back(query.Text(0), query.Text(1));
  return aliases;
}

void Store::AddToken(const std::string& token, const std::string& dataPoint,
                     const std::string& session) {
  // A token that is already stored is taken over by the new document and session.
  Query(database, "INSERT OR REPLACE INTO tokens(token, datapoint, session) VALUES(?1, ?2, ?3)")
      .Bind(token)
      .Bind(dataPoint)
      .Bind(session)
      .Step();
}

bool Store::HasToken(const std::string& session, const std::string& dataPoint,
                     const std::string& token) {
  // Tokens carried over by the upgrade are bound to no session, and a caller without one must not
  // match them.
  if (session.empty()) return false;
  // Whether the session is still live is not tested here; TouchSession does that.
  return Query(database,
               "SELECT 1 FROM tokens WHERE session = ?1 AND datapoint = ?2"
               " AND (?3 = '' OR token = ?3)")
      .Bind(session)
      .Bind(dataPoint)
      .Bind(token)
      .Step();
}

void Store::AddAccessCode(const std::string& code, const std::string& dataPoint) {
  Query(database, "INSERT OR REPLACE INTO access_codes(code, datapoint) VALUES(?1, ?2)")
      .Bind(code)
      .Bind(dataPoint)
      .Step();
}

}  // namespace Backend
