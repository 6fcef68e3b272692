#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Base {
class Registry;
}

namespace Tarvello::ServerTime {

class ServerDateTimeService;

/// The "core_time" section.
class ServerDateTimeConfigNode : public ConfigNode {
 public:
  static constexpr const char* ConfigKey = "core_time";
  static void Describe(Base::TypeBuilder<ServerDateTimeConfigNode> type);
  std::string Key() const override { return ConfigKey; }
  bool Validate() override;

  bool useNtpServerDateTimeRequest = true;
  std::string httpsRequestURL;
  std::string httpsRequestProcessor = "Tarvello.ServerTime.EngineWebRequestTimeRequest";
  std::string spanSource = "Tarvello.ServerTime.EngineTimeSpanSource";
  float startupRetryInterval = 5.0f;
  std::int32_t startupRetryAttempts = -1;
  float manualRetryInterval = 0.25f;
  std::int32_t manualRequestRetryAttempts = 2;
  std::int32_t timeout = 5;
  bool updateOnBackFromBackground = false;
  std::string ntpRequestProcessor = "Tarvello.ServerTime.NtpServerTimeRequest";
};

/// One request for the time. It completes on the main thread, after `Send` has returned.
class ITimeRequest {
 public:
  virtual ~ITimeRequest() = default;
  Base::Signal<ITimeRequest&> Completed;
  /// The service whose settings the request uses; given before `Send`.
  virtual void Setup(ServerDateTimeService& service) = 0;
  /// False when the request could not go out.
  virtual bool Send() = 0;
  virtual bool IsCompleted() const = 0;
  virtual bool Success() const = 0;
  /// The time received; may throw for an unreadable answer.
  virtual Base::DateTime ReceivedDate() = 0;
};

/// Seconds since a reception, from a monotonic source.
class ISpanSource {
 public:
  virtual ~ISpanSource() = default;
  virtual double SecondsSinceReceived() const = 0;
};

class EngineTimeSpanSource : public ISpanSource {
 public:
  static void Describe(Base::TypeBuilder<EngineTimeSpanSource> type);
  EngineTimeSpanSource();
  double SecondsSinceReceived() const override;

 private:
  float receivedTimestamp = 0;
};

class TickCount : public ISpanSource {
 public:
  static void Describe(Base::TypeBuilder<TickCount> type);
  TickCount();
  double SecondsSinceReceived() const override;

 private:
  std::uint32_t ticksWhenReceived = 0;
};

/// One SNTP exchange with the next server of the list (rotating process-wide), off the main
/// thread; the result is handed back to the main thread. A reply must be 48 bytes, carry a
/// stratum and a non-zero transmit time.
class NtpServerTimeRequest : public ITimeRequest {
 public:
  static void Describe(Base::TypeBuilder<NtpServerTimeRequest> type);
  /// The servers asked in turn, and their port (123 unless a stand-in says otherwise).
  static void SetServers(std::vector<std::string> hosts, std::uint16_t port);
  /// The time an SNTP reply carries, or none for a reply that is no time.
  static std::optional<Base::DateTime> ParseReply(const std::vector<std::uint8_t>& reply,
                                                  std::string& error);
  NtpServerTimeRequest();
  ~NtpServerTimeRequest() override;

  void Setup(ServerDateTimeService& service) override;
  bool Send() override;
  bool IsCompleted() const override { return completed; }
  bool Success() const override { return success; }
  Base::DateTime ReceivedDate() override { return received; }

 private:
  int timeoutMilliseconds = 5000;
  bool completed = false;
  bool success = false;
  Base::DateTime received;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A GET of the configured URL whose body is a date-time text, over the engine's HTTP client.
class EngineWebRequestTimeRequest : public ITimeRequest {
 public:
  static void Describe(Base::TypeBuilder<EngineWebRequestTimeRequest> type);
  EngineWebRequestTimeRequest();
  ~EngineWebRequestTimeRequest() override;

  void Setup(ServerDateTimeService& service) override;
  bool Send() override;
  bool IsCompleted() const override { return completed; }
  bool Success() const override { return success; }
  Base::DateTime ReceivedDate() override;

 protected:
  ServerDateTimeService* service = nullptr;
  std::string url;
  int timeoutSeconds = 5;
  bool completed = false;
  bool success = false;
  int status = 0;
  std::string text;
  std::uint64_t requestId = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The same exchange through the runtime's HTTP client; an unreadable body is a failure.
class HttpClientTimeRequest : public EngineWebRequestTimeRequest {
 public:
  static void Describe(Base::TypeBuilder<HttpClientTimeRequest> type);
  bool Send() override;
  Base::DateTime ReceivedDate() override { return parsed; }

 private:
  Base::DateTime parsed;
};

/// Former name of `HttpClientTimeRequest`.
class CoreWebRequestTimeRequest : public HttpClientTimeRequest {
 public:
  static void Describe(Base::TypeBuilder<CoreWebRequestTimeRequest> type);
};

/// The game's clock independent of the device's: asks a time server once (NTP first, then the
/// HTTP endpoint), and then answers the time received plus the time elapsed on a monotonic
/// source. Failed attempts are retried on the configured schedule until Deinitialize.
class ServerDateTimeService : public CoreService {
 public:
  struct RequestConfiguration {
    float retryInterval = 0.5f;
    std::int32_t retryAttemptsLeft = -1;
    std::function<void()> successCallback;
    std::function<void()> failureCallback;
  };

  static void Describe(Base::TypeBuilder<ServerDateTimeService> type);
  ServerDateTimeService();
  ~ServerDateTimeService() override;

  Base::Signal<std::string> ParseError;
  Base::Signal<> NtpSucceeded;
  Base::Signal<> NtpFailed;
  Base::Signal<> ReceivedSuccessfully;
  Base::Signal<> FailedToReceive;

  /// The node to use instead of the configuration's "core_time" (tools and tests).
  void SetConfigNode(std::shared_ptr<ServerDateTimeConfigNode> node) {
    overrideNode = std::move(node);
  }
  const std::shared_ptr<ServerDateTimeConfigNode>& ConfigNode() const { return configNode; }
  bool WasReceived() const { return wasReceived; }
  Base::DateTime Received() const { return received; }
  Base::DateTime Current() const;
  double SecondsSinceTimeReceived() const;
  bool IsDateTimeRequestPending() const { return pending != nullptr; }
  bool CurrentRequestProcessorIsNtp() const { return currentRequestProcessorIsNtp; }

  void ResendDateTimeSetRequest(std::function<void()> success = {},
                                std::function<void()> failure = {});
  void RefreshDateTimeFromServer(std::function<void()> success = {},
                                 std::function<void()> failure = {});
  void OnParseError(const std::string& message);

  static constexpr const char* LogPrefix = "[ServerDateTime]";

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.ServerTime.ServerDateTimeService";
  }

 private:
  void StartRequest(RequestConfiguration configuration);
  void Attempt();
  void OnCompleted(ITimeRequest& request);
  void Failed();
  void ScheduleRetry();
  void OnApplicationPause(bool paused);

  std::shared_ptr<ServerDateTimeConfigNode> configNode;
  std::shared_ptr<ServerDateTimeConfigNode> overrideNode;
  bool wasReceived = false;
  Base::DateTime received;
  std::unique_ptr<RequestConfiguration> pending;
  bool shouldTryUsingNtpServer = true;
  bool defaultShouldTryUsingNtpServer = true;
  bool currentRequestProcessorIsNtp = false;
  std::shared_ptr<ISpanSource> spanSource;
  std::shared_ptr<ITimeRequest> currentRequest;
  Base::Lifetime requests;  // the attempt and retry under way; ends with Deinitialize
  Base::Lifetime hostEvents;
  Base::Lifetime lifetime;  // last member, so it ends first
};

void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::ServerTime
