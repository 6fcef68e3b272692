#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

class RuntimeConfig;
class Promotion;
class Store;

/// What the stand-in shares with the game: the signing secret and how the signed text is made.
/// The secret is a setting, never built in.
struct Settings {
  static constexpr std::int64_t DefaultSessionIdleSeconds = 7 * 24 * 60 * 60;
  static constexpr std::size_t DefaultMaxBodyBytes = std::size_t{16} << 20;

  std::string secret;
  std::string authenticationFormat = "a:{0}:{1}";
  /// A session unused for longer than this has expired.
  std::int64_t sessionIdleSeconds = DefaultSessionIdleSeconds;
  /// The largest request body, as sent and once inflated; the listener reads no more than this.
  std::size_t maxBodyBytes = DefaultMaxBodyBytes;
  /// The seeded remote configuration diffs (see `RuntimeConfig`); empty: none.
  std::filesystem::path configDiffs;
  /// The promotion stand-in's creatives and catalogue; empty: it promotes nothing.
  std::filesystem::path promotionFolder;

  /// Reads the game-host client's settings from JSON text: either the "gameHostClient" section
  /// itself or a whole configuration document that holds it. Throws `std::runtime_error` saying
  /// what is missing.
  static Settings FromConfiguration(std::string_view json);
};

/// One HTTP request as the backend sees it; `path` has no query.
struct Request {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  /// The URL's query, without "?".
  std::string query;

  /// The first header of that name, compared without regard to case; empty when absent.
  std::string Header(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  /// Further headers, such as a redirect's "Location".
  std::vector<std::pair<std::string, std::string>> headers;
};

/// The local stand-in for the game's servers, as a function from request to reply over SQLite:
/// the game host ("POST /api/{Endpoint}": sessions and data points, each request signed and, but
/// for the session start, bound to a session this server issued) and the time ("GET /time", the
/// current UTC date-time as text), and the remote configuration's JSON diff routes
/// ("POST /api/v1/runtime/...", see `RuntimeConfig`). A signed request is judged by its newest (r,
/// auth) pair, and a random text this server has already seen since it started is refused, so a
/// pair cannot sign a second request. Refusals are HTTP 200 replies with an error code; only a
/// malformed request or an unknown path gets an error status. Safe to call from several threads.
class Server {
 public:
  Server(Settings settings, const std::filesystem::path& database);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  Reply Handle(const Request& request);
  const Settings& Configuration() const { return settings; }
  /// The promotion stand-in that answers "/api/runtime/queue" and "/promo/...".
  Promotion& Promotions() { return *promotion; }

 private:
  Reply HandleLocked(const Request& request);

  Settings settings;
  std::unique_ptr<Store> store;
  std::unique_ptr<RuntimeConfig> runtimeConfig;
  std::unique_ptr<Promotion> promotion;
  std::mutex mutex;
};

}  // namespace Backend
