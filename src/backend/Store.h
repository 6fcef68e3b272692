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
};

/// Thrown by `Store` when its file is not a database or is damaged inside, as opposed to a file
/// that cannot be reached at all. The file is left as it was.
class DamagedStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The backend's tables in one SQLite file: sessions, documents, aliases, access tokens and
/// access codes. Sessions are kept, so a client's session survives a restart of the server.
/// Not thread-safe: the server serializes its calls.
class Store {
 public:
  /// Opens or creates the file (owner-only); ":memory:" keeps everything in memory. Throws
  /// `DamagedStore` when the file holds no readable database, else `std::runtime_error` naming
  /// the file when it cannot be opened.
  explicit Store(const std::filesystem::path& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  void AddSession(const std::string& id);
  bool HasSession(const std::string& id);

  std::optional<DataPointRecord> FindDataPoint(const std::string& id);
  void PutDataPoint(const DataPointRecord& record);

  /// The document carrying the alias, or empty.
  std::string FindAlias(const std::string& type, const std::string& aliasId);
  void SetAlias(const std::string& type, const std::string& aliasId, const std::string& dataPoint);
  void RemoveAlias(const std::string& type, const std::string& aliasId);
  /// Every alias of a document: (type, id) pairs in the order they were added.
  std::vector<std::pair<std::string, std::string>> AliasesOf(const std::string& dataPoint);

  void AddToken(const std::string& token, const std::string& dataPoint);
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

  sqlite3* database = nullptr;
  std::filesystem::path path;
};

}  // namespace Backend
