#include "app/InProcessBackend.h"

#include <memory>
#include <stdexcept>

#include "backend/Server.h"
#include "framework/cloud/gamehost/GameHostClient.h"

namespace App {
namespace {

constexpr int kUnavailable = 503;

/// The path of a URL, without scheme, host or query.
std::string PathOf(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : url.find('/', start + 3);
  if (start == std::string::npos) return "/";
  std::size_t end = url.find_first_of("?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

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
        *server = std::make_unique<Backend::Server>(std::move(settings), database);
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
