#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace Backend {

/// One player document as the backend keeps it.
struct DataPointRecord {
  std::string id;
  std::string appId;
  std::string contents = "{}";  // the document's JSON text, exactly as the client sent it
  std::int64_t lastSave = 0;
  std::string signature;
  std::string ownerDevice;  // the device whose login holds it; empty until one logs in
};

/// Thrown by `Store` when its file is not a database or is damaged inside, as opposed to a file
/// that cannot be reached at all. The file is left as it was.
class DamagedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A document id handed out by "GetDatapoint" that nothing has been stored under yet.
struct PendingDataPoint {
  std::string session;
  std::string appId;
};

/// The backend's tables in one SQLite file: sessions, documents, aliases, access tokens, access
/// codes, and document ids handed out but not yet stored; and, for as long as it is open, the
/// random texts of the signed requests it has seen. Sessions are kept, so a client's session
/// survives a restart of the server. Times are UTC ticks. Not thread-safe: the server serializes
/// its calls.
class Store {
 public:
  /// Opens or creates the file (owner-only); ":memory:" keeps everything in memory. Throws
  /// `DamagedStore` when the file holds no readable database, else `std::runtime_error` naming
  /// the file when it cannot be opened.
  explicit Store(const std::filesystem::path& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  void AddSession(const std::string& id, std::int64_t now);
  /// Whether the session was issued and used within `idleTicks` before `now`; a live session is
  /// marked used at `now`.
  bool TouchSession(const std::string& id, std::int64_t now, std::int64_t idleTicks);
  /// Forgets the sessions idle for longer than `idleTicks`, with the document ids they were handed
  /// and never wrote, and the random texts seen before the oldest session left began.
  void ExpireSessions(std::int64_t now, std::int64_t idleTicks);

  /// Records the random text of a signed request; false when it was seen before.
  bool RecordRandom(const std::string& random, std::int64_t now);

  /// Keeps `id` as handed out to `session`; a session keeps its `maxPerSession` newest ones.
  void AddPending(const std::string& id, const PendingDataPoint& pending, std::int64_t now,
                  int maxPerSession);
  std::optional<PendingDataPoint> FindPending(const std::string& id);
  void RemovePending(const std::string& id);

  std::optional<DataPointRecord> FindDataPoint(const std::string& id);
  void PutDataPoint(const DataPointRecord& record);

  /// The document carrying the alias, or empty.
  std::string FindAlias(const std::string& type, const std::string& aliasId);
  void SetAlias(const std::string& type, const std::string& aliasId, const std::string& dataPoint);
  void RemoveAlias(const std::string& type, const std::string& aliasId);
  /// Every alias of a document: (type, id) pairs in the order they were added.
  std::vector<std::pair<std::string, std::string>> AliasesOf(const std::string& dataPoint);

  /// An access token for `dataPoint`, good in `session` alone.
  void AddToken(const std::string& token, const std::string& dataPoint, const std::string& session);
  /// Whether `session` holds `token` for `dataPoint`, or any token for it when `token` is empty.
  bool HasToken(const std::string& session, const std::string& dataPoint, const std::string& token);
  void AddAccessCode(const std::string& code, const std::string& dataPoint);

  /// Runs `work` in one transaction: all of it is stored, or none.
  template <typename F>
  void Transaction(F&& work) {
    Execute("BEGIN IMMEDIATE");
    try {
      work();
    } catch (...) {
      Execute("ROLLBACK");
      throw;
    }
    Execute("COMMIT");
  }

 private:
  void Execute(const char* sql);
  int UserVersion();
  void Migrate();
  bool HasColumn(const char* table, const char* column);

  sqlite3* database = nullptr;
  std::filesystem::path path;
};

}  // namespace Backend
