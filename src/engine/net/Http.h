#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct HttpHeader {
  std::string name;
  std::string value;
};

/// One HTTP request as the engine's client sends it.
struct HttpRequest {
  static constexpr int kDefaultTimeoutMs = 10'000;

  std::string method = "GET";
  std::string url;
  std::vector<HttpHeader> headers;  // sent in this order; a "User-Agent" replaces the client's own
  std::string body;
  /// The whole exchange must end within this many milliseconds; 0 for no limit.
  int timeoutMs = kDefaultTimeoutMs;
  /// Fails the exchange when no byte arrives for this long (whole seconds count); 0 for no watch.
  int stallTimeoutMs = 0;
  /// Asks for gzip or deflate and hands back the inflated body.
  bool decompress = false;
  /// When false, a redirect is handed back as it is, with its "Location" header.
  bool followRedirects = true;
  /// When set, a successful body goes to this file instead of memory. The file appears only once
  /// the whole body has arrived; an error status keeps its body in memory and leaves the file
  /// alone.
  std::filesystem::path downloadTo;
  /// Called on the main thread as the download advances, in steps of 0.01, ending with 1 on
  /// success.
  std::function<void(float)> progress;
};

enum class HttpOutcome {
  Success,
  ConnectionError,  // no answer: name look-up, connection, TLS, a cut-off body
  ProtocolError,    // the server answered with an error status
  Timeout,
  Aborted,
  DataError,  // the answer arrived but could not be stored or decoded
};

/// How one request ended. `status` is 0 when no answer arrived; `body` also holds error bodies.
struct HttpReply {
  HttpOutcome outcome = HttpOutcome::ConnectionError;
  int status = 0;
  std::string body;
  std::vector<HttpHeader> headers;
  /// Empty on success; otherwise says what went wrong and names the URL.
  std::string error;

  bool Ok() const { return outcome == HttpOutcome::Success; }
  /// The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

/// The name of an HTTP status as the game's logs write it: 404 is "NotFound", 200 "OK". A status
/// without a name gives its number.
std::string HttpStatusName(int status);

}  // namespace Engine
