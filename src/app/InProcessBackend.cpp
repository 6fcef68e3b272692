#include "app/InProcessBackend.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "backend/Promotion.h"
#include "backend/Server.h"
#include "backend/Store.h"
#include "base/Console.h"
#include "base/DateTime.h"
#include "framework/cloud/gamehost/GameHostClient.h"

namespace App {
namespace {

constexpr int kUnavailable = 503;
/// The remote configuration diffs the in-process server answers with, beside its database.
constexpr const char* ConfigDiffsFile = "remote-config-diffs.json";

/// The path of a URL, without scheme, host or query.
std::string PathOf(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : url.find('/', start + 3);
  if (start == std::string::npos) return "/";
  std::size_t end = url.find_first_of("?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// The query of a URL, without "?" or fragment; empty when none.
std::string QueryOf(const std::string& url) {
  const std::size_t mark = url.find('?');
  if (mark == std::string::npos) return {};
  const std::size_t end = url.find('#', mark);
  return url.substr(mark + 1, end == std::string::npos ? std::string::npos : end - mark - 1);
}

/// The engine's form of a backend reply: an error status makes it a protocol error.
::Engine::HttpReply ToEngine(Backend::Reply reply) {
  ::Engine::HttpReply out;
  out.outcome = ::Engine::HttpOutcome::Success;
  out.status = reply.status;
  out.body = std::move(reply.body);
  out.headers.push_back({"Content-Type", reply.contentType});
  for (auto& [name, value] : reply.headers) out.headers.push_back({name, std::move(value)});
  return out;
}

/// A free name beside `path` that says the file was damaged and when it was put aside.
std::filesystem::path SetAsideName(const std::filesystem::path& path) {
  const std::string stamp = Base::DateTime::UtcNow().ToString("yyyyMMdd-HHmmss");
  std::filesystem::path candidate = path;
  candidate += ".damaged-" + stamp;
  std::error_code error;
  for (int copy = 2; std::filesystem::exists(candidate, error); ++copy) {
    candidate = path;
    candidate += ".damaged-" + stamp + "-" + std::to_string(copy);
  }
  return candidate;
}

/// Opens the backend on `database`. A damaged file is kept under another name beside it and the
/// backend starts on a fresh one, so the game still signs in; any other failure throws.
std::unique_ptr<Backend::Server> OpenServer(Backend::Settings settings,
                                            const std::filesystem::path& database) {
  try {
    return std::make_unique<Backend::Server>(settings, database);
  } catch (const Backend::DamagedStore& damaged) {
    const std::filesystem::path aside = SetAsideName(database);
    std::error_code error;
    std::filesystem::rename(database, aside, error);
    if (error)
      throw std::runtime_error(
          fmt::format("{}; it could not be moved aside: {}", damaged.what(), error.message()));
    std::filesystem::rename(database.string() + "-journal", aside.string() + "-journal", error);
    Base::Console::Error(fmt::format(
        "The local server's database was damaged; it was moved to {} and a new one was started",
        aside.string()));
    return std::make_unique<Backend::Server>(std::move(settings), database);
  }
}

}  // namespace

::Engine::HttpClient::Route InProcessPromotionRoute(std::shared_ptr<Backend::Promotion> promotion) {
  return [promotion](const ::Engine::HttpRequest& in) {
    Backend::Request request;
    request.method = in.method;
    request.path = PathOf(in.url);
    request.query = QueryOf(in.url);
    for (const auto& header : in.headers) request.headers.emplace_back(header.name, header.value);
    request.body = in.body;
    return ToEngine(promotion->Handle(request, request.query));
  };
}

::Engine::HttpClient::Route InProcessBackendRoute(std::filesystem::path database) {
  auto server = std::make_shared<std::unique_ptr<Backend::Server>>();
  return [server, database](const ::Engine::HttpRequest& in) {
    ::Engine::HttpReply out;
    if (!*server) {
      const auto& node = Tarvello::GameHost::GameHostClient::ConfigNode();
      try {
        if (!node || node->authenticationSecretKey.empty())
          throw std::runtime_error("the game-host client has no signing secret configured");
        Backend::Settings settings{node->authenticationSecretKey, node->authenticationStringFormat};
        settings.configDiffs = database.parent_path() / ConfigDiffsFile;
        *server = OpenServer(std::move(settings), database);
      } catch (const std::exception& error) {
        out.outcome = ::Engine::HttpOutcome::ProtocolError;
        out.status = kUnavailable;
        out.error = std::string("the in-process backend is unavailable: ") + error.what();
        return out;
      }
    }
    Backend::Request request;
    request.method = in.method;
    request.path = PathOf(in.url);
    for (const auto& header : in.headers) request.headers.emplace_back(header.name, header.value);
    request.body = in.body;
    Backend::Reply reply = (*server)->Handle(request);
    out.outcome = ::Engine::HttpOutcome::Success;
    out.status = reply.status;
    out.body = std::move(reply.body);
    out.headers.push_back({"Content-Type", reply.contentType});
    return out;
  };
}

}  // namespace App
