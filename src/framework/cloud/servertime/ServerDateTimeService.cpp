/*
 * Obtains a time from an NTP or HTTPS server and extrapolates it with a span source, retrying
 * until an answer arrives or the attempts run out. A request moves from StartRequest to Attempt,
 * which creates the configured request type by name, and comes back through OnCompleted or Failed.
 * `pending` marks a request sequence as under way, including the waits between attempts, and holds
 * its remaining retries and callbacks. Network results are applied on the main thread, and
 * lifetime tokens drop those whose owner has gone. Attempt and the public request calls read
 * `configNode` without a check, so OnInitialize has to run first.
 */
#include "framework/cloud/servertime/ServerDateTimeService.h"

#include <atomic>
#include <mutex>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UdpSocket.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::ServerTime {
namespace {

constexpr std::size_t kPacketSize = 48;
constexpr std::uint8_t kClientRequest = 0x23;  // leap 0, version 4, mode 3
constexpr std::int64_t kNtpEpochTicks = 693'595 * Base::DateTime::TicksPerDay;  // 1900-01-01

// The mutex guards both fields, so Send picks a host and port from the same list even if
// SetServers replaces them meanwhile.
struct NtpServers {
  std::mutex mutex;
  std::vector<std::string> hosts = {"time.google.com", "time.cloudflare.com", "time.windows.com",
                                    "time.apple.com"};
  std::uint16_t port = 123;
};

NtpServers& Servers() {
  static NtpServers servers;
  return servers;
}

// Shared by all requests, so a new request object goes on to the next host instead of starting
// again at the first.
std::atomic<std::size_t> nextServer{0};

// The cast comes before the division, so fractions of a second are kept.
double RealTime() {
  return static_cast<double>(Base::Clock::Current().ElapsedTicks()) / Base::Clock::TicksPerSecond;
}

// Reads four bytes from `at`, most significant first: 00 00 01 02 gives 258. The caller must make
// sure that at + 3 is within the vector.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

// Attempt asks this before either kind of request, so without an HTTP client an NTP attempt is not
// made either.
bool Reachable() {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  return client && !client->Offline();
}

}  // namespace

// The field names are the keys under which the registry knows the settings. The processor and span
// source fields hold type names, which must match the `Named` text of a registered type because
// Attempt and OnCompleted create objects from them.
void ServerDateTimeConfigNode::Describe(Base::TypeBuilder<ServerDateTimeConfigNode> type) {
  using N = ServerDateTimeConfigNode;
  type.Named("Tarvello.ServerTime.ServerDateTimeConfigNode")
      .Module("Tarvello.Core")
      .Inherits<ConfigNode>()
      .Field("useNtpServerDateTimeRequest", &N::useNtpServerDateTimeRequest)
      .Field("httpsRequestURL", &N::httpsRequestURL)
      .Field("httpsRequestProcessor", &N::httpsRequestProcessor)
      .Field("spanSource", &N::spanSource)
      .Field("startupRetryInterval", &N::startupRetryInterval)
      .Field("startupRetryAttempts", &N::startupRetryAttempts)
      .Field("manualRetryInterval", &N::manualRetryInterval)
      .Field("manualRequestRetryAttempts", &N::manualRequestRetryAttempts)
      .Field("timeout", &N::timeout)
      .Field("updateOnBackFromBackground", &N::updateOnBackFromBackground)
      .Field("ntpRequestProcessor", &N::ntpRequestProcessor);
}

// Adjusts older settings in place and returns true only if a value was changed.
bool ServerDateTimeConfigNode::Validate() {
  bool changed = false;
  if (httpsRequestProcessor == "Tarvello.ServerTime.CoreWebRequestTimeRequest") {
    httpsRequestProcessor = "Tarvello.ServerTime.HttpClientTimeRequest";
    changed = true;
  }
  // A URL with "https" anywhere in it is left alone. Otherwise the first "http" is replaced, so
  // "http:" becomes "https:". A URL with neither is warned about but stays as it is and does not
  // count as a change.
  if (!httpsRequestURL.empty() && httpsRequestURL.find("https") == std::string::npos) {
    Log::WarningFormat("{0} Service Date Time does not support http.",
                       ServerDateTimeService::LogPrefix);
    if (auto at = httpsRequestURL.find("http"); at != std::string::npos) {
      httpsRequestURL.replace(at, 4, "https");
      changed = true;
    }
  }
  return changed;
}

// Span sources.

void EngineTimeSpanSource::Describe(Base::TypeBuilder<EngineTimeSpanSource> type) {
  type.Named("Tarvello.ServerTime.EngineTimeSpanSource").Implements<ISpanSource>();
}

// Construction marks the moment of reception, so the object has to be created when the time
// arrives, as OnCompleted does.
EngineTimeSpanSource::EngineTimeSpanSource() : receivedTimestamp(static_cast<float>(RealTime())) {}

double EngineTimeSpanSource::SecondsSinceReceived() const {
  return RealTime() - static_cast<double>(receivedTimestamp);
}

void TickCount::Describe(Base::TypeBuilder<TickCount> type) {
  type.Named("Tarvello.ServerTime.TickCount").Implements<ISpanSource>();
}

static std::uint32_t Milliseconds() {
  return static_cast<std::uint32_t>(Base::Clock::Current().ElapsedTicks() /
                                    Base::Clock::TicksPerMillisecond);
}

TickCount::TickCount() : ticksWhenReceived(Milliseconds()) {}

// Unsigned subtraction stays right when the 32-bit counter wraps: from 4294967000 to 704 is 1000
// ms, so 1 second. The division is on integers, so the result moves in whole seconds: 1999 ms also
// gives 1.
double TickCount::SecondsSinceReceived() const {
  return static_cast<double>(static_cast<std::uint32_t>(Milliseconds() - ticksWhenReceived) / 1000);
}

// NTP.

void NtpServerTimeRequest::Describe(Base::TypeBuilder<NtpServerTimeRequest> type) {
  type.Named("Tarvello.ServerTime.NtpServerTimeRequest").Implements<ITimeRequest>();
}

// Affects requests sent later; one already sent has copied its host and port.
void NtpServerTimeRequest::SetServers(std::vector<std::string> hosts, std::uint16_t port) {
  std::lock_guard lock(Servers().mutex);
  Servers().hosts = std::move(hosts);
  Servers().port = port;
}

// Static and free of shared state, so the worker thread can call it without touching the request.
// `error` is written only when no time is returned.
std::optional<Base::DateTime> NtpServerTimeRequest::ParseReply(
    const std::vector<std::uint8_t>& reply, std::string& error) {
  // The exact size check also makes the fixed offsets below valid, the last byte read being 47.
  if (reply.size() != kPacketSize) {
    error = "Wrong received content length: " + std::to_string(reply.size()) + ".";
    return std::nullopt;
  }
  // Bytes 40 to 47 hold the transmit timestamp: whole seconds since 1900, then a fraction in units
  // of 1/2^32 second.
  std::uint32_t seconds = BigEndian(reply, 40);
  std::uint32_t fraction = BigEndian(reply, 44);
  // A server that is not synchronized answers stratum 0 and no time: that is no time.
  if (reply[1] == 0 || (seconds == 0 && fraction == 0)) {
    error = "The reply carries no time.";
    return std::nullopt;
  }
  // Widening to 64 bits first keeps the products from overflowing. A fraction of 0x80000000 times
  // 1000, shifted right by 32, gives 500 ms; anything below a millisecond is cut off.
  std::uint64_t milliseconds = static_cast<std::uint64_t>(seconds) * 1000 +
                               (static_cast<std::uint64_t>(fraction) * 1000 >> 32);
  return Base::DateTime(kNtpEpochTicks)
      .AddTicks(static_cast<std::int64_t>(milliseconds) * Base::DateTime::TicksPerMillisecond);
}

NtpServerTimeRequest::NtpServerTimeRequest() = default;
NtpServerTimeRequest::~NtpServerTimeRequest() = default;

// The setting is in seconds and the socket wait in milliseconds, so 5 becomes 5000. Without a
// config node the default stays.
void NtpServerTimeRequest::Setup(ServerDateTimeService& service) {
  if (service.ConfigNode()) timeoutMilliseconds = service.ConfigNode()->timeout * 1000;
}

// Returns true in every case: connection, send and timeout errors are reported later through
// Completed with `success` false.
bool NtpServerTimeRequest::Send() {
  std::string host;
  std::uint16_t port = 123;
  {
    std::lock_guard lock(Servers().mutex);
    // The counter only grows and the remainder selects the host: with four hosts, a counter of 5
    // picks index 1. The emptiness check also prevents a remainder by zero.
    if (!Servers().hosts.empty()) host = Servers().hosts[nextServer++ % Servers().hosts.size()];
    port = Servers().port;
  }
  // Copied to a local because the worker must not read members of a request that may be destroyed
  // while it runs.
  int timeout = timeoutMilliseconds;
  // The exchange blocks, so it runs on a worker; its outcome is handed to the main thread,
  // where a request that has gone meanwhile drops it.
  Base::ThreadPool::Submit([this, token = lifetime.GetToken(), host, port, timeout] {
    std::string error;
    std::optional<Base::DateTime> time;
    auto socket = ::Engine::UdpSocket::Connect(host, port);
    if (!socket) {
      error = socket.Error();
    } else {
      std::string packet(kPacketSize, '\0');
      packet[0] = static_cast<char>(kClientRequest);
      if (auto sent = socket->Send(packet); !sent) {
        error = sent.Error();
      } else if (auto reply = socket->Receive(std::chrono::milliseconds(timeout)); !reply) {
        error = "Timeout occurred.";
      } else {
        time = ParseReply(reply->bytes, error);
      }
    }
    // The worker only passes `this` along; it is first used on the main thread, after the token
    // check.
    Base::MainThread::Post([this, token, host, error, time] {
      if (!token.Alive()) return;
      if (!time)
        Log::ErrorFormat("{0} Can't get time from NTP server: '{1}'. {2}",
                         ServerDateTimeService::LogPrefix, host, error);
      // All results are stored before Completed is raised, because the handler reads Success and
      // ReceivedDate at once.
      completed = true;
      success = time.has_value();
      received = time.value_or(Base::DateTime::MinValue());
      Completed.Raise(*this);
    });
  });
  return true;
}

// HTTP.

void EngineWebRequestTimeRequest::Describe(Base::TypeBuilder<EngineWebRequestTimeRequest> type) {
  type.Named("Tarvello.ServerTime.EngineWebRequestTimeRequest").Implements<ITimeRequest>();
}

EngineWebRequestTimeRequest::EngineWebRequestTimeRequest() = default;

// `requestId` is non-zero only while a reply is awaited, so a finished request aborts nothing.
EngineWebRequestTimeRequest::~EngineWebRequestTimeRequest() {
  if (requestId != 0)
    if (::Engine::HttpClient* client = Web::WebClients::Client()) client->Abort(requestId);
}

// Keeps a plain pointer to the service, used later to report parse errors; it does not own it.
void EngineWebRequestTimeRequest::Setup(ServerDateTimeService& owner) {
  service = &owner;
  if (owner.ConfigNode()) {
    url = owner.ConfigNode()->httpsRequestURL;
    timeoutSeconds = owner.ConfigNode()->timeout;
  }
}

// False means that Completed will not be raised, so the caller has to handle the failure itself.
bool EngineWebRequestTimeRequest::Send() {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  if (!client) {
    Log::ErrorFormat("{0} Can't send request. The internal handler failed to create.",
                     ServerDateTimeService::LogPrefix);
    return false;
  }
  ::Engine::HttpRequest request;
  request.url = url;
  request.timeoutMs = timeoutSeconds * 1000;
  requestId = client->Send(request, lifetime.GetToken(), [this](const ::Engine::HttpReply& reply) {
    requestId = 0;
    completed = true;
    // Success here covers only the HTTP exchange. The body is kept as text and parsed in
    // ReceivedDate, which can still fail.
    success = reply.Ok();
    status = reply.status;
    text = reply.body;
    if (reply.error.empty())
      Log::InfoFormat("{0} ServerDateTime request result. Response code: {1}",
                      ServerDateTimeService::LogPrefix, status);
    else
      Log::InfoFormat("{0} ServerDateTime request result. Response code: {1} Error message: {2}",
                      ServerDateTimeService::LogPrefix, status, reply.error);
    Completed.Raise(*this);
  });
  return true;
}

// Parses again on each call. An unreadable body is reported to the service and then thrown;
// OnCompleted catches it and treats the attempt as failed.
Base::DateTime EngineWebRequestTimeRequest::ReceivedDate() {
  if (!completed || !success) return Base::DateTime::MinValue();
  Base::DateTime parsed;
  if (!Base::DateTime::TryParse(text, parsed)) {
    std::string message = "Error with server response when parsing date & time.\nStatusCode: " +
                          std::to_string(status) + "\nReceived data: " + text;
    if (service) service->OnParseError(message);
    throw std::runtime_error(message);
  }
  return parsed;
}

void HttpClientTimeRequest::Describe(Base::TypeBuilder<HttpClientTimeRequest> type) {
  type.Named("Tarvello.ServerTime.HttpClientTimeRequest")
      .Inherits<EngineWebRequestTimeRequest>()
      .Implements<ITimeRequest>();
}

// Unlike the base class, this parses the body inside the reply handler, so an unreadable date
// shows up as `success` false and ReceivedDate does not throw.
bool HttpClientTimeRequest::Send() {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  if (!client) {
    Log::WarningFormat("{0} Failed to create HttpClient.", ServerDateTimeService::LogPrefix);
    // The failure is posted rather than raised here, so that Completed follows the return of Send.
    // Returning true keeps Attempt from also calling Failed, which would count one failure twice.
    Base::MainThread::Post([this, token = lifetime.GetToken()] {
      if (!token.Alive()) return;
      completed = true;
      Completed.Raise(*this);
    });
    return true;
  }
  ::Engine::HttpRequest request;
  request.url = url;
  request.timeoutMs = timeoutSeconds * 1000;
  requestId = client->Send(request, lifetime.GetToken(), [this](const ::Engine::HttpReply& reply) {
    requestId = 0;
    completed = true;
    // Stays false unless the body parses below; an empty body fails without a parse error being
    // reported.
    success = false;
    if (reply.status == 0) {
      Log::WarningFormat("{0} ServerDateTime request result. Response is null. Error message: {1}.",
                         ServerDateTimeService::LogPrefix, reply.error);
    } else if (!reply.Ok()) {
      Log::WarningFormat("{0} ServerDateTime request result. Response code: {1}.",
                         ServerDateTimeService::LogPrefix, reply.status);
    } else if (reply.body.empty()) {
      success = false;
    } else if (Base::DateTime::TryParse(reply.body, parsed)) {
      success = true;
    } else if (service) {
      service->OnParseError(
          "Error with server response when parsing date & time.\n Received "
          "data: " +
          reply.body + ".");
    }
    Completed.Raise(*this);
  });
  return true;
}

void CoreWebRequestTimeRequest::Describe(Base::TypeBuilder<CoreWebRequestTimeRequest> type) {
  type.Named("Tarvello.ServerTime.CoreWebRequestTimeRequest")
      .Inherits<HttpClientTimeRequest>()
      .Implements<ITimeRequest>();
}

// The service.

void ServerDateTimeService::Describe(Base::TypeBuilder<ServerDateTimeService> type) {
  type.Named("Tarvello.ServerTime.ServerDateTimeService")
      .Module("Tarvello.Core")
      .Inherits<CoreService>()
      .Marker(RequiredServices{{"Tarvello.Engine.IEngineBehaviourHostService"}});
}

ServerDateTimeService::ServerDateTimeService() = default;
ServerDateTimeService::~ServerDateTimeService() = default;

// For example, 12:00:00 received and 90.5 seconds elapsed give 12:01:30.5. Without a span source
// the received time is returned unchanged.
Base::DateTime ServerDateTimeService::Current() const {
  return received.AddTicks(
      static_cast<std::int64_t>(SecondsSinceTimeReceived() * Base::DateTime::TicksPerSecond));
}

double ServerDateTimeService::SecondsSinceTimeReceived() const {
  return spanSource ? spanSource->SecondsSinceReceived() : 0.0;
}

// Picks the settings in order: the override node, the "core_time" section, then defaults, so
// `configNode` is never null afterwards.
void ServerDateTimeService::OnInitialize() {
  wasReceived = false;
  received = Base::DateTime::MinValue();
  configNode = overrideNode;
  if (!configNode)
    if (Config* config = Core::GetConfig())
      configNode =
          config->GetConfigNode<ServerDateTimeConfigNode>(ServerDateTimeConfigNode::ConfigKey);
  if (!configNode) configNode = std::make_shared<ServerDateTimeConfigNode>();
  if (configNode->updateOnBackFromBackground)
    if (auto* host = Core::EngineBehaviourHost())
      host->ApplicationPause().Connect(this, &ServerDateTimeService::OnApplicationPause,
                                       hostEvents);
  // The first flag changes when NTP fails; the second keeps the configured choice so it can be
  // restored when a sequence ends.
  shouldTryUsingNtpServer = defaultShouldTryUsingNtpServer =
      configNode->useNtpServerDateTimeRequest;
  StartRequest({configNode->startupRetryInterval, configNode->startupRetryAttempts, {}, {}});
}

// A sequence still under way is dropped without calling its success or failure callback.
void ServerDateTimeService::OnDeinitialize() {
  hostEvents.Restart();
  // A request without a limit would otherwise go on after the service is gone.
  requests.Restart();
  currentRequest.reset();
  pending.reset();
}

// Meant for a time that has not arrived yet. A refused call runs its failure callback before
// returning and leaves the running sequence untouched.
void ServerDateTimeService::ResendDateTimeSetRequest(std::function<void()> success,
                                                     std::function<void()> failure) {
  if (pending) {
    Log::WarningFormat("{0} Another request for is already pending", LogPrefix);
    if (failure) failure();
    return;
  }
  if (wasReceived) {
    Log::WarningFormat(
        "{0} The time was already received. Use `RefreshDateTimeFromServer` to force refresh",
        LogPrefix);
    if (failure) failure();
    return;
  }
  StartRequest({configNode->manualRetryInterval, configNode->manualRequestRetryAttempts,
                std::move(success), std::move(failure)});
}

// Also works when a time is already known. The old time stays in use until a new one arrives, and
// remains if the refresh fails.
void ServerDateTimeService::RefreshDateTimeFromServer(std::function<void()> success,
                                                      std::function<void()> failure) {
  if (pending) {
    Log::WarningFormat("{0} Another request is already pending.", LogPrefix);
    if (failure) failure();
    return;
  }
  StartRequest({configNode->manualRetryInterval, configNode->manualRequestRetryAttempts,
                std::move(success), std::move(failure)});
}

void ServerDateTimeService::OnParseError(const std::string& message) { ParseError.Raise(message); }

void ServerDateTimeService::StartRequest(RequestConfiguration configuration) {
  if (pending) {
    Log::WarningFormat("{0} Another request is already pending.", LogPrefix);
    if (configuration.failureCallback) configuration.failureCallback();
    return;
  }
  // Must be set before Attempt, which can fail immediately; Failed does nothing without a pending
  // sequence.
  pending = std::make_unique<RequestConfiguration>(std::move(configuration));
  Attempt();
}

// Makes one try. Each way it can go wrong before an answer ends in Failed, which decides about the
// next one.
void ServerDateTimeService::Attempt() {
  // Recorded before the first check, so being offline also counts as an NTP failure when NTP was
  // due.
  currentRequestProcessorIsNtp = shouldTryUsingNtpServer;
  if (!Reachable()) {
    Log::WarningFormat("{0} Internet connection is disabled.", LogPrefix);
    return Failed();
  }
  const std::string& name =
      shouldTryUsingNtpServer ? configNode->ntpRequestProcessor : configNode->httpsRequestProcessor;
  std::shared_ptr<ITimeRequest> request;
  try {
    request = TypeRegistry::Current().Create<ITimeRequest>(name);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} {1}", LogPrefix, std::string(error.what()));
    request = nullptr;
  }
  if (!request) {
    Log::ErrorFormat("{0} Could not create request of type '{1}'.", LogPrefix, name);
    return Failed();
  }
  // This reference keeps the request alive after the function returns; otherwise its lifetime
  // would end and the answer would be dropped.
  currentRequest = request;
  request->Setup(*this);
  // Setup and the connection come before Send, which uses the settings and starts the exchange
  // whose end is signalled here.
  request->Completed.Connect(this, &ServerDateTimeService::OnCompleted, requests);
  if (!request->Send()) Failed();
}

void ServerDateTimeService::OnCompleted(ITimeRequest& request) {
  if (!request.Success()) return Failed();
  Base::DateTime date;
  try {
    date = request.ReceivedDate();
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} {1} caught {2} with a message: '{3}'.", LogPrefix,
                     "ServerDateTimeService", "FormatException", std::string(error.what()));
    return Failed();
  }
  received = date;
  // Moved out before any callback runs, so a callback that asks for another refresh is not refused
  // as already pending.
  std::unique_ptr<RequestConfiguration> finished = std::move(pending);
  wasReceived = true;
  // A fresh span source restarts the elapsed time at zero for the new time. If its type cannot be
  // created, the clock stands still at the received time.
  try {
    spanSource = TypeRegistry::Current().Create<ISpanSource>(configNode->spanSource);
  } catch (const std::exception&) {
    spanSource = nullptr;
  }
  // Uses the kind recorded by Attempt. After an HTTPS success the configured preference returns,
  // so the next sequence may start with NTP again.
  if (currentRequestProcessorIsNtp)
    NtpSucceeded.Raise();
  else
    shouldTryUsingNtpServer = defaultShouldTryUsingNtpServer;
  if (finished && finished->successCallback) finished->successCallback();
  ReceivedSuccessfully.Raise();
}

// An NTP failure switches to HTTPS without using up a retry. With 2 retries and NTP first, that
// makes one NTP attempt and up to three over HTTPS.
void ServerDateTimeService::Failed() {
  if (!pending) return;
  if (currentRequestProcessorIsNtp) {
    Log::InfoFormat("{0} NTP request failed. Will retry using HTTPS.", LogPrefix);
    shouldTryUsingNtpServer = false;
    NtpFailed.Raise();
    return ScheduleRetry();
  }
  // -1 means no limit and is not counted down; 0 ends the sequence.
  if (pending->retryAttemptsLeft > 0 || pending->retryAttemptsLeft == -1) {
    if (pending->retryAttemptsLeft > 0) --pending->retryAttemptsLeft;
    return ScheduleRetry();
  }
  std::unique_ptr<RequestConfiguration> finished = std::move(pending);
  Log::InfoFormat("{0} Server Date Time request failed.", LogPrefix);
  shouldTryUsingNtpServer = defaultShouldTryUsingNtpServer;
  if (finished->failureCallback) finished->failureCallback();
  FailedToReceive.Raise();
}

// Needs `pending` to be set, since the wait is read from it.
void ServerDateTimeService::ScheduleRetry() {
  auto* host = Core::EngineBehaviourHost();
  // The delay may outlast the sequence, so the token and `pending` are both checked when it ends.
  // The fallback timer below is given no token and relies on this check.
  Base::Delegate<void()> retry = [this, token = requests.GetToken()] {
    if (token.Alive() && pending) Attempt();
  };
  if (host) {
    host->InvokeAfterRealtime(retry, pending->retryInterval, requests.GetToken());
    return;
  }
  // Converts seconds to clock ticks: 0.25 becomes a quarter of TicksPerSecond.
  Base::MainThread::After(
      static_cast<std::int64_t>(pending->retryInterval * Base::Clock::TicksPerSecond), retry);
}

// Connected only when `updateOnBackFromBackground` is set. Acts on resuming, and leaves a sequence
// already under way to finish.
void ServerDateTimeService::OnApplicationPause(bool paused) {
  if (!paused && !pending) RefreshDateTimeFromServer();
}

// Makes the types known under the names that the settings use. The two interfaces have no Describe
// of their own, so they are described inline.
void RegisterTypes(Base::Registry& registry) {
  registry.Add<ServerDateTimeConfigNode>();
  registry.Add<ITimeRequest>([](Base::TypeBuilder<ITimeRequest> type) {
    type.Named("Tarvello.ServerTime.ITimeRequest").Interface();
  });
  registry.Add<ISpanSource>([](Base::TypeBuilder<ISpanSource> type) {
    type.Named("Tarvello.ServerTime.ISpanSource").Interface();
  });
  registry.Add<EngineTimeSpanSource>();
  registry.Add<TickCount>();
  registry.Add<NtpServerTimeRequest>();
  registry.Add<EngineWebRequestTimeRequest>();
  registry.Add<HttpClientTimeRequest>();
  registry.Add<CoreWebRequestTimeRequest>();
  registry.Add<ServerDateTimeService>();
}

}  // namespace Tarvello::ServerTime
