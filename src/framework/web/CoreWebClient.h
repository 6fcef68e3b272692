#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Lifetime.h"

namespace Engine {
struct HttpReply;
}

namespace Tarvello::Web {

/// A download client with a time-out: a transfer fails when no data arrives for `Timeout`
/// milliseconds. It remembers the status of the last answer for `StatusCode`. The file appears
/// at its target only once all of it has arrived.
class CoreWebClient {
 public:
  static constexpr int DefaultTimeout = 60'000;

  explicit CoreWebClient(int timeout = DefaultTimeout);
  ~CoreWebClient();
  CoreWebClient(const CoreWebClient&) = delete;
  CoreWebClient& operator=(const CoreWebClient&) = delete;

  int Timeout() const { return timeout; }
  /// Values below 1 are ignored.
  void SetTimeout(int value);
  /// The HTTP status of the last answer, or 400 when none came.
  int StatusCode() const { return lastStatus > 0 ? lastStatus : 400; }
  bool IsBusy() const { return requestId != 0; }

  /// Downloads `url` into `path`; `progress` gets 0..1 and `done` the reply, both on the main
  /// thread. False when no HTTP client is set up.
  bool DownloadFileAsync(const std::string& url, const std::string& path,
                         std::function<void(float)> progress,
                         std::function<void(const ::Engine::HttpReply&)> done);
  void CancelAsync();

 private:
  int timeout;
  int lastStatus = 0;
  std::uint64_t requestId = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Web
