#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/web/WebPayload.h"

namespace Engine {
class HttpClient;
struct HttpHeader;
}  // namespace Engine

namespace Tarvello::Web {

/// The result of one request. `code` is 0 when no answer arrived.
struct WebResponse {
  std::optional<std::string> Text;
  std::optional<std::string> message;
  int code = 0;
  bool success = false;
};

/// The HTTP client the framework's requests and downloads go through; the application sets it
/// at start-up and pumps it each frame, so every reply arrives on the main thread.
class WebClients {
 public:
  static void SetClient(::Engine::HttpClient* client) { current = client; }
  static ::Engine::HttpClient* Client() { return current; }

 private:
  static inline ::Engine::HttpClient* current = nullptr;
};

/// One HTTP request to one URL with a payload, custom headers, an optional authorization value,
/// a time-out and optional decompression. It is sent once; transport failures and error statuses
/// end in `Failed` with `success` false and never reach the caller as exceptions. Events run in
/// the order `Succeeded` or `Failed`, `Executed`, then the send's callback; with
/// `DispatchEventsInMainThread` they wait for the next main-thread pump of the engine host.
/// The request must outlive its send: a request destroyed first reports nothing.
class WebRequest {
 public:
  using Callback = std::function<void(WebRequest&)>;

  /// The headers the HTTP client sets through its own settings.
  static const std::vector<std::string_view>& RestrictedHeaders();
  static inline bool DispatchEventsToMainThreadByDefault = false;

  explicit WebRequest(std::string url);
  /// `payload` must not be null.
  WebRequest(std::string url, std::shared_ptr<const IWebRequestPayload> payload);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return url; }
  std::string FullUrl() const;
  /// Adds or replaces a header. A name or value holding a line break, or an empty name, is
  /// refused with an error line: it would start headers of its own.
  bool SetRequestHeader(const std::string& name, const std::string& value);

  std::string ContentType;
  std::string Method;
  int Timeout = 10'000;  // milliseconds
  std::optional<std::string> Authorization;
  bool DispatchEventsInMainThread = DispatchEventsToMainThreadByDefault;
  bool AutomaticDecompression = false;

  const std::shared_ptr<const IWebRequestPayload>& Payload() const { return payload; }
  const std::optional<WebResponse>& Response() const { return response; }
  bool HasResponse() const { return response.has_value(); }
  bool Sent() const { return sent; }
  /// A header of the finished response, compared without regard to case.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;

  void Send(Callback callback = {});
  /// Aborts the current send; it then fails. Nothing happens when nothing is under way.
  void Abort();

  Base::Signal<WebRequest&> Succeeded;
  Base::Signal<WebRequest&> Failed;
  Base::Signal<WebRequest&> Executed;

 private:
  void Finish(WebResponse result);
  void Report(WebResponse result);

  std::string url;
  std::shared_ptr<const IWebRequestPayload> payload;
  std::vector<std::pair<std::string, std::string>> customHeaders;
  std::optional<WebResponse> response;
  std::vector<std::pair<std::string, std::string>> responseHeaders;
  Callback callback;
  std::uint64_t requestId = 0;
  bool sent = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Web
