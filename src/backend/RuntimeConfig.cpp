/*
 * Answers the diff routes and the upload test route from one entry point, Handle, which Server
 * calls before it reads a body as a form. A diff request is parsed, recorded, then matched against
 * the seed file, which is read afresh into locals. The mutex guards the two in-memory lists and
 * also spans the append to the requests file, so lines from different threads don't mix; seed
 * reading and matching run outside it.
 */
#include "backend/RuntimeConfig.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backend/Server.h"

namespace Backend {

namespace {

using Json = nlohmann::json;

constexpr std::string_view GetDiff = "runtime/get-diff";
constexpr std::string_view GetDiffByName = "runtime/get-diff-by-name";
constexpr std::string_view UploadConfigDiff = "test/upload-config-diff/";

Reply JsonReply(int status, std::string body) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

// A missing key and a value that isn't a string both give an empty string, so callers need no type
// checks.
std::string Text(const Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Best effort: a failed open or write is dropped and the reply stays the same. O_NOFOLLOW makes
// the open fail if the file itself is a symbolic link.
void AppendLine(const std::filesystem::path& file, const std::string& line) {
  const int descriptor =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return;
  std::size_t done = 0;
  // write may take only part of the line, so the loop resumes after the bytes already written.
  while (done < line.size()) {
    const ssize_t written = ::write(descriptor, line.data() + done, line.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  ::close(descriptor);
}

}  // namespace

// requestsFile is built from the member seedFile, since the parameter is already moved from; this
// relies on seedFile being declared first. An empty seed path turns off file recording.
RuntimeConfig::RuntimeConfig(std::filesystem::path seed)
    : seedFile(std::move(seed)),
      requestsFile(seedFile.empty() ? std::filesystem::path()
                                    : seedFile.parent_path() / RequestsFileName) {}

std::vector<std::string> RuntimeConfig::Requests() const {
  std::lock_guard lock(mutex);
  return requests;
}

std::vector<std::pair<std::string, std::string>> RuntimeConfig::Uploads() const {
  std::lock_guard lock(mutex);
  return uploads;
}

std::optional<Reply> RuntimeConfig::Handle(std::string_view endpoint, const std::string& body) {
  if (endpoint.starts_with("v1/")) endpoint.remove_prefix(3);
  if (endpoint.starts_with(UploadConfigDiff)) {
    const std::string uuid(endpoint.substr(UploadConfigDiff.size()));
    if (uuid.empty() || uuid.find('/') != std::string::npos)
      return JsonReply(404, R"({"error":"no version configuration named"})");
    std::lock_guard lock(mutex);
    uploads.emplace_back(uuid, body);
    // The uuid is raw path text and may not be valid UTF-8, on which a default dump would throw;
    // the replace handler substitutes such bytes.
    if (!requestsFile.empty())
      AppendLine(
          requestsFile,
          Json{{"endpoint", "test/upload-config-diff"}, {"uuid", uuid}, {"bytes", body.size()}}
                  .dump(-1, ' ', false, Json::error_handler_t::replace) +
              "\n");
    return JsonReply(200, "{}");
  }
  const bool byName = endpoint == GetDiffByName;
  // Having no reply lets Server go on to its form endpoints, so this test must precede the JSON
  // check.
  if (!byName && endpoint != GetDiff) return std::nullopt;

  Json request = Json::parse(body, nullptr, false);
  if (request.is_discarded() || !request.is_object())
    return JsonReply(400, R"({"error":"the body is not a JSON object"})");
  {
    std::lock_guard lock(mutex);
    requests.push_back(request.dump());
    if (!requestsFile.empty())
      AppendLine(requestsFile, Json{{"endpoint", endpoint}, {"request", request}}.dump() + "\n");
  }

  Json seeds;
  if (!seedFile.empty()) {
    std::ifstream in(seedFile);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      seeds = Json::parse(text.str(), nullptr, false);
      if (seeds.is_discarded())
        return JsonReply(500, R"({"error":"the seeded diffs are not JSON"})");
    }
  }
  const std::string platform = Text(request, "platform_id");
  const std::string version = Text(request, "version");
  const std::string application = Text(request, "application_id");
  const std::string versionConfig = Text(request, "version_config_uuid");
  if (seeds.is_object() && seeds.contains("diffs") && seeds["diffs"].is_array()) {
    // The first match wins, so an entry for all applications hides later ones for the same
    // platform and version.
    for (const Json& entry : seeds["diffs"]) {
      if (!entry.is_object() || !entry.contains("diff")) continue;
      bool matches = false;
      if (byName) {
        const std::string app = Text(entry, "application");
        matches = Text(entry, "platform") == platform && Text(entry, "version") == version &&
                  (app.empty() || app == application);
      } else {
        // Without the emptiness test, a request naming no configuration would match entries that
        // lack "versionConfig".
        matches = !versionConfig.empty() && Text(entry, "versionConfig") == versionConfig;
      }
      if (matches) return JsonReply(200, entry["diff"].dump());
    }
  }
  return JsonReply(200, "{}");
}

}  // namespace Backend
