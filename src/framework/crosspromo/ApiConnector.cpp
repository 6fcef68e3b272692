/*
 * Builds URLs from route patterns and sends one-shot GET requests through the shared HTTP client.
 * A request goes out by callback or by coroutine; both pass through Start, which marks it as sent,
 * and both store the reply before they work out HasSucceeded. The sent mark is not cleared here,
 * so a new call needs a new object. Network failures do not throw: they show in HasSucceeded,
 * Error and the log.
 */
#include "framework/crosspromo/ApiConnector.h"

#include <regex>
#include <stdexcept>

#include "base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/Log.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::CrossPromo {

// Copies the text between placeholders and swaps each placeholder for its parameter. The braces
// are part of the key: "games/{id}/ads" with "{id}" set to "42" gives "games/42/ads". A
// placeholder without a parameter throws, and inserted values are not searched for further
// placeholders.
std::string Route::Build() const {
  static const std::regex placeholder(R"(\{\w+\})");
  std::string built;
  auto last = Pattern.cbegin();
  for (auto it = std::sregex_iterator(Pattern.begin(), Pattern.end(), placeholder);
       it != std::sregex_iterator(); ++it) {
    const std::string key = it->str();
    const auto value = Parameters.find(key);
    if (value == Parameters.end())
      throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
    built.append(last, (*it)[0].first);
    built += value->second;
    last = (*it)[0].second;
  }
  built.append(last, Pattern.cend());
  return built;
}

Base::Task<::Engine::HttpReply> AsyncExtensionMethods::GetAwaiter(::Engine::HttpClient& client,
                                                                  ::Engine::HttpRequest request,
                                                                  Base::LifetimeToken owner) {
  // Shared with the callback, so the completion source lives on after this function returns and
  // until the reply arrives.
  auto reply = std::make_shared<Base::TaskCompletionSource<::Engine::HttpReply>>();
  client.Send(std::move(request), std::move(owner),
              [reply](const ::Engine::HttpReply& answer) { reply->TrySetResult(answer); });
  return reply->GetTask();
}

ApiGetRequest::ApiGetRequest(const std::string& baseUrl, const Route& route) {
  request.method = "GET";
  // The slash is added here, so a base URL that already ends in one gives a double slash.
  request.url = baseUrl + "/" + route.ToString();
}

ApiGetRequest::~ApiGetRequest() = default;

void ApiGetRequest::SetTimeout(int seconds) {
  if (seconds < 0)
    throw std::out_of_range(
        "Specified argument was out of the range of valid values. (Parameter "
        "'value')");
  // Must be set before sending, because Start sends a copy of the request. 30 seconds become 30000
  // ms.
  request.timeoutMs = seconds * 1000;
}

// No value means no reply yet; a reply with an empty body gives an empty string.
std::optional<std::string> ApiGetRequest::Body() const {
  if (!reply) return std::nullopt;
  return reply->body;
}

std::optional<std::string> ApiGetRequest::Error() const {
  if (!reply || reply->error.empty()) return std::nullopt;
  return reply->error;
}

std::optional<std::string> ApiGetRequest::DownloadHandlerError() const {
  // Narrower than Error: it reports only replies that arrived but could not be processed.
  if (!reply || reply->outcome != ::Engine::HttpOutcome::DataError) return std::nullopt;
  return reply->error;
}

bool ApiGetRequest::WarnIfSent() const {
  if (!sent) return false;
  Log::WarningFormat(
      "{0} Request has already been sent. To see if the request has been finished check {1} "
      "property.",
      LOGPrefix, "IsDone");
  return true;
}

void ApiGetRequest::Start(std::function<void(const ::Engine::HttpReply&)> done) {
  sent = true;
  progress = std::make_shared<float>(0.0f);
  ::Engine::HttpRequest copy = request;
  // The client may hold this callback longer than the request exists, so it keeps only a weak
  // pointer and late progress is dropped.
  copy.progress = [shown = std::weak_ptr<float>(progress)](float value) {
    if (auto held = shown.lock()) *held = value;
  };
  ::Engine::HttpClient* client = Web::WebClients::Client();
  if (!client) {
    // Answered on a later pump, as the client would, so no caller hears back inside its send.
    Base::MainThread::Post([token = lifetime.GetToken(), done = std::move(done)] {
      // The callback may use the request object, so it must not run once that object's lifetime
      // has ended.
      if (!token.Alive()) return;
      ::Engine::HttpReply none;
      none.error = "no HTTP client";
      done(none);
    });
    return;
  }
  client->Send(std::move(copy), lifetime.GetToken(), std::move(done));
}

void ApiGetRequest::Send(Callback callback) {
  // Checked before anything is marked as sent, so a call with an empty callback does not use the
  // request up.
  if (!callback) throw ArgumentNullException("Cannot be null:requestCallback");
  if (WarnIfSent()) {
    // A repeated call sends nothing. If the reply is there, the callback runs at once, inside this
    // call; if the first send is still under way, the new callback is not kept.
    if (IsDone()) {
      HasSucceeded = RequestSucceeded();
      callback(*this);
    }
    return;
  }
  Start([this, callback = std::move(callback)](const ::Engine::HttpReply& answer) {
    reply = answer;
    HasSucceeded = RequestSucceeded();
    callback(*this);
  });
}

// The reply is written into the members after the await, so the request must outlive the
// coroutine. A repeated call returns at once and does not wait for the first one to finish.
Base::Task<> ApiGetRequest::SendAsync() {
  if (WarnIfSent()) co_return;
  auto answer = std::make_shared<Base::TaskCompletionSource<::Engine::HttpReply>>();
  Start([answer](const ::Engine::HttpReply& got) { answer->TrySetResult(got); });
  reply = co_await answer->GetTask();
  HasSucceeded = RequestSucceeded();
  if (HasSucceeded)
    Log::InfoFormat("{0} Api get request succeeded with code {1}. Full Url: {2}.", LOGPrefix,
                    ResponseCode(), request.url);
}

// Also writes the log line for a failure, so each call on a failed request logs again. The
// connection, timeout and abort outcomes leave the switch to share the message at the end.
bool ApiGetRequest::RequestSucceeded() const {
  if (!reply) {
    Log::ErrorFormat("{0} Request has not finished yet.", LOGPrefix);
    return false;
  }
  switch (reply->outcome) {
    case ::Engine::HttpOutcome::Success:
      return true;
    case ::Engine::HttpOutcome::ProtocolError:
      Log::ErrorFormat(
          "{0} The request succeeded in communicating with the server, but received an error "
          "defined by connection protocol. Error: {1}.",
          LOGPrefix, reply->error);
      return false;
    case ::Engine::HttpOutcome::DataError:
      Log::ErrorFormat(
          "{0} The request succeeded in communicating with the server, but encountered an error "
          "while processing the data. Error: {1}.",
          LOGPrefix, reply->error);
      return false;
    case ::Engine::HttpOutcome::ConnectionError:
    case ::Engine::HttpOutcome::Timeout:
    case ::Engine::HttpOutcome::Aborted:
      break;
  }
  Log::ErrorFormat("{0} A connection error occured during a network call. Error: {1}", LOGPrefix,
                   reply->error);
  return false;
}

}  // namespace Tarvello::CrossPromo
