#include "backend/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace Backend {
namespace {

constexpr mode_t kOwnerOnly = 0600;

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

/// A prepared statement with its values bound in order; finalized however the scope is left.
class Query {
 public:
  Query(sqlite3* database, const char* sql) : database(database) {
    if (sqlite3_prepare_v2(database, sql, -1, &handle, nullptr) != SQLITE_OK) Fail();
  }
  ~Query() { sqlite3_finalize(handle); }
  Query& Bind(const std::string& text) {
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
    int descriptor = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0)
      throw std::runtime_error("cannot open the backend database " + path.string());
    ::fchmod(descriptor, kOwnerOnly);
    ::close(descriptor);
  }
  if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) {
    std::string reason = database ? sqlite3_errmsg(database) : "out of memory";
    sqlite3_close(database);
    throw std::runtime_error("cannot open the backend database " + path.string() + ": " + reason);
  }
  sqlite3_busy_timeout(database, 2000);
  try {
    Execute(kSchema);
  } catch (const std::runtime_error& error) {
    // The destructor does not run for a constructor that throws: the handle is closed here.
    const int code = sqlite3_errcode(database) & 0xff;
    sqlite3_close(database);
    database = nullptr;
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

void Store::AddSession(const std::string& id) {
  Query(database, "INSERT OR IGNORE INTO sessions(id) VALUES(?1)").Bind(id).Step();
}

bool Store::HasSession(const std::string& id) {
  return Query(database, "SELECT 1 FROM sessions WHERE id = ?1").Bind(id).Step();
}

std::optional<DataPointRecord> Store::FindDataPoint(const std::string& id) {
  Query query(database,
              "SELECT app_id, contents, last_save, signature FROM datapoints WHERE id = ?1");
  query.Bind(id);
  if (!query.Step()) return std::nullopt;
  return DataPointRecord{id, query.Text(0), query.Text(1), query.Integer(2), query.Text(3)};
}

void Store::PutDataPoint(const DataPointRecord& record) {
  Query(database,
        "INSERT INTO datapoints(id, app_id, contents, last_save, signature)"
        " VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(id) DO UPDATE SET app_id = excluded.app_id,"
        " contents = excluded.contents, last_save = excluded.last_save,"
        " signature = excluded.signature")
      .Bind(record.id)
      .Bind(record.appId)
      .Bind(record.contents)
      .Bind(record.lastSave)
      .Bind(record.signature)
      .Step();
}

std::string Store::FindAlias(const std::string& type, const std::string& aliasId) {
  Query query(database, "SELECT datapoint FROM aliases WHERE type = ?1 AND alias_id = ?2");
  query.Bind(type).Bind(aliasId);
  return query.Step() ? query.Text(0) : std::string();
}

void Store::SetAlias(const std::string& type, const std::string& aliasId,
                     const std::string& dataPoint) {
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

void Store::AddToken(const std::string& token, const std::string& dataPoint) {
  Query(database, "INSERT OR REPLACE INTO tokens(token, datapoint) VALUES(?1, ?2)")
      .Bind(token)
      .Bind(dataPoint)
      .Step();
}

void Store::AddAccessCode(const std::string& code, const std::string& dataPoint) {
  Query(database, "INSERT OR REPLACE INTO access_codes(code, datapoint) VALUES(?1, ?2)")
      .Bind(code)
      .Bind(dataPoint)
      .Step();
}

}  // namespace Backend
