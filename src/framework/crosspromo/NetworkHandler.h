#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Task.h"

namespace Engine {
struct HttpReply;
struct HttpRequest;
}  // namespace Engine

namespace Tarvello::CrossPromo {

/// A bounded set of tracking links waiting to be sent again; a link is held once.
class CachedRequests {
 public:
  static constexpr std::size_t Size = 15;
  void AddRequest(const std::string& url);
  /// Takes the oldest link out; none when empty.
  std::optional<std::string> ConsumeRequest();
  void RemoveRequest(const std::string& url);
  bool Contains(const std::string& url) const;
  std::size_t Count() const { return requests.size(); }

 private:
  std::vector<std::string> requests;
};

/// The cross-promotion subsystem's HTTP client: JSON posts to the promotion server that retry
/// with growing delays inside time windows, posts without retries, and tracking GETs that retry
/// the same way and resend undelivered links later. It keeps the process-wide `Offline` flag the
/// service reads to serve the "offline" queue. Callers make one handler per request or group of
/// requests and keep it while its operations run; `CancelRequests` or the handler's end stops
/// them.
class NetworkHandler {
 public:
  static constexpr double RetryWindowSeconds = 30;
  static constexpr double ServerFailureWindowSeconds = 1800;
  static constexpr double CoolOffSeconds = 30;
  static constexpr double FirstRetryDelaySeconds = 0.5;

  NetworkHandler();
  ~NetworkHandler();
  NetworkHandler(const NetworkHandler&) = delete;
  NetworkHandler& operator=(const NetworkHandler&) = delete;

  /// The reply body, or none. `payloadJson` is the body as JSON text.
  Base::Task<std::optional<std::string>> SendJsonPostAsync(std::string baseUrl, std::string route,
                                                           std::string payloadJson,
                                                           std::string prefix,
                                                           bool returnEarly = false);
  Base::Task<std::optional<std::string>> SendJsonPostAsyncNoRetries(std::string baseUrl,
                                                                    std::string route,
                                                                    std::string payloadJson,
                                                                    std::string prefix);
  /// True when the link was delivered.
  Base::Task<bool> SendGetAsync(std::string url, std::string prefix);
  /// Resends one cached link, then pauses briefly; a delivery starts the next.
  Base::Task<> CachedRequestsConsumerRoutine();
  /// Ends the retrying operations at the start of their next retry window.
  void CancelRequests() { stopDownload = true; }
  bool Cancelled() const { return stopDownload; }
  const CachedRequests& Cached() const { return cachedRequests; }

  /// Set after a request got no reply (no connection, a time-out or another transport error),
  /// cleared by any reply.
  static bool Offline() { return offline; }
  static void SetOffline(bool value) { offline = value; }
  /// The engine reports the internet unreachable.
  static bool IsNetworkNotReachable();

  /// The URL of `route` on `baseUrl`: the base's path replaced by the route.
  static std::string BuildUrl(const std::string& baseUrl, const std::string& route);
  /// `text` as logs may show it: advertising identifiers in JSON fields and the known
  /// identifier wherever it appears are masked.
  static std::string LogSafe(const std::string& text);
  /// The identifier `LogSafe` hides; the service sets it as it learns it.
  static void SetIdentifierToMask(std::string identifier);
  /// Tracking links of this process not yet delivered. A link stays here until it is delivered,
  /// also when the handler that tried it is gone (its service stopped), so that a restarted
  /// service sends it (`ResendUndelivered`) rather than the impression or click being lost.
  static CachedRequests& Undelivered();
  /// Sends every undelivered link once more, one after another.
  Base::Task<> ResendUndelivered();

 private:
  Base::Task<::Engine::HttpReply> Exchange(::Engine::HttpRequest request);
  Base::Task<> Wait(double seconds);
  void StartConsumer();

  static inline bool offline = false;
  bool stopDownload = false;
  CachedRequests cachedRequests;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::CrossPromo
