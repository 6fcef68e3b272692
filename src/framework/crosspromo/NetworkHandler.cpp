#include "framework/crosspromo/NetworkHandler.h"

#include <algorithm>
#include <regex>

#include "base/Clock.h"
#include "engine/net/HttpClient.h"
#include "framework/integrations/LogMasking.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr const char* kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

std::string& IdentifierToMask() {
  static std::string identifier;
  return identifier;
}

int Milliseconds(double seconds) { return static_cast<int>(seconds * 1000); }

}  // namespace

void CachedRequests::AddRequest(const std::string& url) {
  if (Contains(url) || requests.size() >= Size) return;
  requests.push_back(url);
}

std::optional<std::string> CachedRequests::ConsumeRequest() {
  if (requests.empty()) return std::nullopt;
  std::string url = std::move(requests.front());
  requests.erase(requests.begin());
  return url;
}

void CachedRequests::RemoveRequest(const std::string& url) { std::erase(requests, url); }

bool CachedRequests::Contains(const std::string& url) const {
  return std::find(requests.begin(), requests.end(), url) != requests.end();
}

NetworkHandler::NetworkHandler() = default;
NetworkHandler::~NetworkHandler() = default;

bool NetworkHandler::IsNetworkNotReachable() {
  const ::Engine::HttpClient* client = Web::WebClients::Client();
  return !client || client->Offline();
}

std::string NetworkHandler::BuildUrl(const std::string& baseUrl, const std::string& route) {
  std::size_t hostStart = baseUrl.find("://");
  hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
  const std::size_t pathStart = baseUrl.find_first_of("/?#", hostStart);
  const std::string origin = baseUrl.substr(0, pathStart);
  return origin + (route.starts_with('/') ? route : "/" + route);
}

CachedRequests& NetworkHandler::Undelivered() {
  static CachedRequests undelivered;
  return undelivered;
}

Base::Task<> NetworkHandler::ResendUndelivered() {
  std::vector<std::string> links;
  while (std::optional<std::string> url = Undelivered().ConsumeRequest()) links.push_back(*url);
  for (const std::string& link : links) co_await SendGetAsync(link, "[Undelivered]");
}

void NetworkHandler::SetIdentifierToMask(std::string identifier) {
  IdentifierToMask() = std::move(identifier);
}

std::string NetworkHandler::LogSafe(const std::string& text) {
  static const std::regex fields(R"re("(idfa|gaid|idfv)"\s*:\s*"([^"]*)")re");
  std::string safe;
  auto last = text.cbegin();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), fields);
       it != std::sregex_iterator(); ++it) {
    safe.append(last, text.cbegin() + it->position());
    safe += "\"" + (*it)[1].str() + "\":\"" + Native::Masked((*it)[2].str()) + "\"";
    last = text.cbegin() + it->position() + it->length();
  }
  safe.append(last, text.cend());
  const std::string& identifier = IdentifierToMask();
  if (identifier.empty() || identifier == kZeroIdentifier) return safe;
  const std::string masked = Native::Masked(identifier);
  for (std::size_t at = safe.find(identifier); at != std::string::npos;
       at = safe.find(identifier, at + masked.size()))
    safe.replace(at, identifier.size(), masked);
  return safe;
}

Base::Task<::Engine::HttpReply> NetworkHandler::Exchange(::Engine::HttpRequest request) {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  if (!client) {
    ::Engine::HttpReply none;
    none.outcome = ::Engine::HttpOutcome::ConnectionError;
    none.error = "no HTTP client";
    co_return none;
  }
  auto reply = std::make_shared<Base::TaskCompletionSource<::Engine::HttpReply>>();
  client->Send(std::move(request), lifetime.GetToken(),
               [reply](const ::Engine::HttpReply& answer) { reply->TrySetResult(answer); });
  co_return co_await reply->GetTask();
}

Base::Task<> NetworkHandler::Wait(double seconds) { co_await Base::Delay(Milliseconds(seconds)); }

Base::Task<std::optional<std::string>> NetworkHandler::SendJsonPostAsync(std::string baseUrl,
                                                                         std::string route,
                                                                         std::string payloadJson,
                                                                         std::string prefix,
                                                                         bool returnEarly) {
  Log::InfoFormat("{0} Sent at {1}, payload -> {2}.", prefix, baseUrl, LogSafe(payloadJson));
  const std::string url = BuildUrl(baseUrl, route);
  double window = RetryWindowSeconds;
  int attempt = 0;
  while (true) {
    if (stopDownload) {
      Log::InfoFormat("{0} The request has been cancelled.", prefix);
      co_return std::nullopt;
    }
    Base::Stopwatch stopwatch = Base::Stopwatch::StartNew();
    double delay = FirstRetryDelaySeconds;
    attempt = 0;
    bool serverFailure = false;
    while (stopwatch.ElapsedSeconds() < window) {
      if (serverFailure) window = ServerFailureWindowSeconds;
      ++attempt;
      if (attempt > 1)
        Log::InfoFormat("{0} Querying {1} on retry attempt {2}.", prefix, url, attempt);
      ::Engine::HttpRequest request;
      request.method = "POST";
      request.url = url;
      request.headers.push_back({"Content-Type", "application/json"});
      request.body = payloadJson;
      const ::Engine::HttpReply reply = co_await Exchange(std::move(request));
      const bool answered = reply.status != 0;
      if (!answered) {
        offline = true;
        if (reply.outcome == ::Engine::HttpOutcome::Timeout)
          Log::InfoFormat("{0} The request has timed out.", prefix);
        else if (reply.outcome == ::Engine::HttpOutcome::ConnectionError)
          Log::InfoFormat("{0} No connection to the server.", prefix);
        else {
          Log::WarningFormat("{0} Unknown error: {1}.", prefix, reply.error);
          co_return std::nullopt;
        }
        if (returnEarly) co_return std::nullopt;
        co_await Wait(delay);
        delay *= 2;
        continue;
      }
      offline = false;
      if (reply.status >= 400 && reply.status <= 499) {
        Log::ErrorFormat(
            "{0} Request failed with status code {1}. No retry attempts will be made. Request "
            "sent:{2}. Response received:{3}",
            prefix, reply.status, LogSafe(payloadJson), LogSafe(reply.body));
        co_return std::nullopt;
      }
      if (reply.status >= 500) {
        Log::ErrorFormat(
            "{0} Request failed with status code {1}. This failure is eligible for retry "
            "attempts. Request sent:{2}. Response received:{3}. Waiting {4} seconds to retry.",
            prefix, reply.status, LogSafe(payloadJson), LogSafe(reply.body), delay);
        serverFailure = true;
        co_await Wait(delay);
        delay *= 2;
        continue;
      }
      if (reply.status >= 200 && reply.status <= 299) {
        if (reply.status == 204) {
          Log::InfoFormat("{0} Queue request was successful, but no content has been received.",
                          prefix);
          co_return std::nullopt;
        }
        Log::InfoFormat("{0} JSON RESPONSE {1}", prefix, LogSafe(reply.body));
        co_return reply.body;
      }
      Log::WarningFormat(
          "{0} Could not fetch data from server on attempt {1}. Http return code: {2}. Waiting "
          "{3} seconds to retry.",
          prefix, attempt, reply.status, delay);
      co_await Wait(delay);
      delay *= 2;
    }
    if (serverFailure) {
      Log::ErrorFormat(
          "{0} Could not retrieve data from the server after {1} attempts. No further attempts "
          "will be made.",
          prefix, attempt);
      co_return std::nullopt;
    }
    Log::InfoFormat(
        "{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds to "
        "try again.",
        prefix, attempt, CoolOffSeconds);
    co_await Wait(CoolOffSeconds);
  }
}

Base::Task<std::optional<std::string>> NetworkHandler::SendJsonPostAsyncNoRetries(
    std::string baseUrl, std::string route, std::string payloadJson, std::string prefix) {
  ::Engine::HttpRequest request;
  request.method = "POST";
  request.url = BuildUrl(baseUrl, route);
  request.headers.push_back({"Content-Type", "application/json"});
  request.body = std::move(payloadJson);
  const ::Engine::HttpReply reply = co_await Exchange(std::move(request));
  if (reply.status == 0) {
    if (reply.outcome == ::Engine::HttpOutcome::Timeout) {
      Log::WarningFormat("{0} The request has timed out.", prefix);
      co_return std::nullopt;
    }
    if (reply.outcome == ::Engine::HttpOutcome::ConnectionError) {
      Log::InfoFormat("{0} No connection to the server.", prefix);
      co_return std::nullopt;
    }
    throw std::runtime_error(reply.error);
  }
  if (reply.status >= 200 && reply.status <= 299) co_return reply.body;
  if (reply.status >= 500)
    Log::WarningFormat("{0} Request failed due to server error {1} Status code {2}", prefix,
                       LogSafe(reply.body), reply.status);
  else if (reply.status >= 400)
    Log::ErrorFormat("{0} Request failed due to request error {1} Status code {2}", prefix,
                     LogSafe(reply.body), reply.status);
  else
    Log::ErrorFormat("{0} Request failed due to unknown error {1} Status code {2}", prefix,
                     LogSafe(reply.body), reply.status);
  co_return std::nullopt;
}

Base::Task<bool> NetworkHandler::SendGetAsync(std::string url, std::string prefix) {
  double window = RetryWindowSeconds;
  while (true) {
    if (stopDownload) co_return false;
    Base::Stopwatch stopwatch = Base::Stopwatch::StartNew();
    double delay = FirstRetryDelaySeconds;
    int attempt = 0;
    bool serverFailure = false;
    while (stopwatch.ElapsedSeconds() < window) {
      if (serverFailure) window = ServerFailureWindowSeconds;
      ++attempt;
      ::Engine::HttpRequest request;
      request.url = url;
      const ::Engine::HttpReply reply = co_await Exchange(std::move(request));
      if (reply.status == 0) {
        if (reply.outcome != ::Engine::HttpOutcome::ConnectionError &&
            reply.outcome != ::Engine::HttpOutcome::Timeout)
          throw std::runtime_error(reply.error);
        offline = true;
        cachedRequests.AddRequest(url);
        Undelivered().AddRequest(url);
        if (reply.outcome == ::Engine::HttpOutcome::Timeout)
          Log::WarningFormat("{0} The request has timed out.", prefix);
        else
          Log::Info("No connection to the server.");
        co_await Wait(delay);
        delay *= 2;
        continue;
      }
      offline = false;
      // Delivered now: a copy cached by an earlier failed attempt must not be sent again.
      cachedRequests.RemoveRequest(url);
      Undelivered().RemoveRequest(url);
      StartConsumer();
      if (reply.status < 400) co_return true;
      if (reply.status < 500) co_return false;
      // A server failure, 500 too, is not a delivery: it is tried again.
      serverFailure = true;
      co_await Wait(delay);
      delay *= 2;
    }
    if (serverFailure) {
      Log::ErrorFormat(
          "{0} Could not retrieve data from the server after {1} attempts. No further attempts "
          "will be made.",
          prefix, attempt);
      co_return false;
    }
    Log::InfoFormat(
        "{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds to "
        "try again.",
        prefix, attempt, CoolOffSeconds);
    co_await Wait(CoolOffSeconds);
  }
}

void NetworkHandler::StartConsumer() {
  if (cachedRequests.Count() == 0) return;
  Base::Spawn(CachedRequestsConsumerRoutine(), lifetime);
}

Base::Task<> NetworkHandler::CachedRequestsConsumerRoutine() {
  std::optional<std::string> url = cachedRequests.ConsumeRequest();
  if (!url) co_return;
  co_await SendGetAsync(*url, "[Cached]");
  co_await Wait(FirstRetryDelaySeconds);
}

}  // namespace Tarvello::CrossPromo
