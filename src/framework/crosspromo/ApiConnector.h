#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Lifetime.h"
#include "base/Task.h"
#include "engine/net/Http.h"
#include "framework/crosspromo/JsonRecord.h"
#include "framework/kernel/Errors.h"

namespace Engine {
class HttpClient;
}

namespace Tarvello::CrossPromo {

/// A request path with `{name}` placeholders and their values, keyed by the whole placeholder:
/// "api/Whitelists/{productId}" with "{productId}" = "123" builds "api/Whitelists/123".
class Route {
 public:
  explicit Route(std::string pattern) : Pattern(std::move(pattern)) {}
  Route(std::string pattern, std::map<std::string, std::string> parameters)
      : Pattern(std::move(pattern)), Parameters(std::move(parameters)) {}

  /// The path with every placeholder replaced; throws `std::out_of_range` naming a placeholder
  /// without a value.
  std::string Build() const;
  std::string ToString() const { return Build(); }

  std::string Pattern;
  std::map<std::string, std::string> Parameters;
};

/// Awaits engine operations from task coroutines.
struct AsyncExtensionMethods {
  /// The reply to `request` sent through `client`; the task ends on the main thread when the
  /// reply arrives, and never once `owner` has ended.
  static Base::Task<::Engine::HttpReply> GetAwaiter(::Engine::HttpClient& client,
                                                    ::Engine::HttpRequest request,
                                                    Base::LifetimeToken owner);
};

/// A JSON-less GET of `base URL/route` through the framework's HTTP client, sent once: a second
/// send only warns (and answers at once when the first has finished). Its outcome is read
/// through `RequestSucceeded`, which logs why a request failed. Main thread only; a request
/// destroyed before its reply hears nothing more.
class ApiGetRequest {
 public:
  static constexpr const char* LOGPrefix = "[ApiConnector]";
  using Callback = std::function<void(ApiGetRequest&)>;

  ApiGetRequest(const std::string& baseUrl, const Route& route);
  virtual ~ApiGetRequest();
  ApiGetRequest(const ApiGetRequest&) = delete;
  ApiGetRequest& operator=(const ApiGetRequest&) = delete;

  /// Sends the request and calls `callback` with it once the reply has come; throws
  /// `ArgumentNullException` without a callback.
  void Send(Callback callback);
  /// Sends the request and ends once the reply has come, `HasSucceeded` set.
  Base::Task<> SendAsync();
  /// Whether the finished request got a successful reply; logs the reason when not.
  bool RequestSucceeded() const;

  const std::string& Url() const { return request.url; }
  bool IsSent() const { return sent; }
  bool IsDone() const { return reply.has_value(); }
  /// The reply's HTTP status; 0 before one has come, or when none came.
  std::int64_t ResponseCode() const { return reply ? reply->status : 0; }
  float Progress() const { return progress ? *progress : 0.0f; }
  /// The reply's body, or none before the reply.
  std::optional<std::string> Body() const;
  std::optional<std::string> Error() const;
  /// The body is always kept in memory, so the only handler error is a body that arrived but
  /// could not be read.
  std::optional<std::string> DownloadHandlerError() const;
  /// Seconds the whole exchange may take; 0 for no limit. A negative value throws
  /// `std::out_of_range` for "value".
  int Timeout() const { return request.timeoutMs / 1000; }
  void SetTimeout(int seconds);

  bool HasSucceeded = false;
  /// Asks `SendAsync` to wait on the calling thread. Replies reach the game only through the
  /// main loop's pump, so such a wait would stall the very loop that delivers them: the flag is
  /// kept for callers that set it and `SendAsync` awaits the reply either way.
  bool BlockThread = false;

 protected:
  ::Engine::HttpRequest request;

 private:
  bool WarnIfSent() const;
  /// Sends the request once; `done` hears the reply on a later pump while this request lives.
  void Start(std::function<void(const ::Engine::HttpReply&)> done);

  bool sent = false;
  std::optional<::Engine::HttpReply> reply;
  std::shared_ptr<float> progress;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// An `ApiGetRequest` asking for JSON, whose `Data` is the reply read as the registered record
/// `T` when the request succeeded, and `T`'s default value otherwise.
template <typename T>
class JsonApiGetRequest : public ApiGetRequest {
 public:
  JsonApiGetRequest(const std::string& baseUrl, const Route& route)
      : JsonApiGetRequest(baseUrl, route, {}) {}
  JsonApiGetRequest(const std::string& baseUrl, const Route& route,
                    const std::map<std::string, std::string>& additionalHeaders)
      : ApiGetRequest(baseUrl, route) {
    RequestHeaders["accept"] = "application/json";
    for (const auto& [name, value] : additionalHeaders) RequestHeaders[name] = value;
    for (const auto& [name, value] : RequestHeaders) request.headers.push_back({name, value});
  }

  /// Calls `callback` with `Data` once the reply has come; throws `ArgumentNullException`
  /// without a callback.
  void Send(std::function<void(const T&)> callback) {
    if (!callback) throw ArgumentNullException("Cannot be null:callback");
    ApiGetRequest::Send(
        [this, callback = std::move(callback)](ApiGetRequest&) { callback(Data()); });
  }
  Base::Task<T> SendAsync() { return Awaited(this, ApiGetRequest::SendAsync()); }

  /// The reply as `T`; `T`'s default before the reply, after a failure, or for a body that is
  /// not such a record.
  T Data() const {
    if (!HasSucceeded) return T{};
    std::optional<std::string> body = Body();
    if (!body) return T{};
    try {
      return ReadJsonRecord<T>(*body).value_or(T{});
    } catch (const std::exception&) {
      return T{};
    }
  }

  std::map<std::string, std::string> RequestHeaders;

 private:
  static Base::Task<T> Awaited(JsonApiGetRequest* self, Base::Task<> send) {
    co_await send;
    co_return self->Data();
  }
};

}  // namespace Tarvello::CrossPromo
