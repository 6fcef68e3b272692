#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

struct Reply;

/// The remote configuration backend's diff routes: "runtime/get-diff" (by uploaded version
/// configuration) and "runtime/get-diff-by-name" (by application, platform and version), each a
/// JSON POST answered with the diff itself, a configuration patch. The diffs are seeded in a
/// JSON file, read at each request so a test or a person may change it while the server runs:
///
///   {"diffs": [{"platform": "linux", "version": "0.1.0", "application": "", "diff": {...}},
///              {"versionConfig": "uuid", "diff": {...}}]}
///
/// An entry whose "application" is empty or missing serves every application. No matching
/// diff answers with an empty patch "{}". The test route "test/upload-config-diff/{uuid}" takes a
/// tester's stored patch as it is (any bytes) and only records it. Every request is recorded, in
/// memory and as one JSON line in the requests file beside the seed file. Safe to call from
/// several threads.
class RuntimeConfig {
 public:
  static constexpr const char* RequestsFileName = "remote-config-requests.jsonl";

  /// `seedFile` may be missing (then every request gets the empty patch).
  explicit RuntimeConfig(std::filesystem::path seedFile);

  /// The reply for a diff route, or none when `endpoint` is no diff route. `endpoint` is the
  /// path after "/api/", with or without a version prefix ("v1/").
  std::optional<Reply> Handle(std::string_view endpoint, const std::string& body);
  /// The request bodies received, in order.
  std::vector<std::string> Requests() const;
  /// The uploads received on the test route: the uuid as it came in the path, and the body.
  std::vector<std::pair<std::string, std::string>> Uploads() const;

 private:
  std::filesystem::path seedFile;
  std::filesystem::path requestsFile;
  mutable std::mutex mutex;
  std::vector<std::string> requests;
  std::vector<std::pair<std::string, std::string>> uploads;
};

}  // namespace Backend
