/*
 * Turns a request's settings into one call on the shared HTTP client and reports how it ended.
 * Send builds the client's request, and the reply callback turns the answer into a WebResponse.
 * That passes to Finish, which either reports at once or queues the report, and Report stores it
 * and raises the events. Handlers may destroy the request, so the code after each event checks a
 * lifetime token before it touches a member.
 */
#include "framework/web/WebRequest.h"

#include "base/Text.h"
#include "engine/net/HttpClient.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Web {

namespace {

bool HoldsLineBreak(std::string_view text) {
  // The NUL needs its own search, since the character list is a C string and would end at it.
  return text.find_first_of("\r\n") != std::string_view::npos ||
         text.find('\0') != std::string_view::npos;
}

}  // namespace

const std::vector<std::string_view>& WebRequest::RestrictedHeaders() {
  static const std::vector<std::string_view> headers{
      "Accept", "Connection", "Content-Length",    "Content-Type", "Date",
      "Expect", "Host",       "If-Modified-Since", "Keep-Alive",   "Proxy-Connection",
      "Range",  "Referer",    "Transfer-Encoding", "User-Agent"};
  return headers;
}

WebRequest::WebRequest(std::string url)
    : WebRequest(std::move(url), std::make_shared<UrlEncodedPayload>()) {}

WebRequest::WebRequest(std::string url, std::shared_ptr<const IWebRequestPayload> payload)
    : url(std::move(url)), payload(std::move(payload)) {
  // The parameter of the same name has been moved from by now, so the member has to be named
  // through `this`.
  if (!this->payload) throw ArgumentNullException("payload");
  ContentType = this->payload->ContentType();
  Method = this->payload->DefaultMethod();
}

WebRequest::~WebRequest() {
  if (requestId && WebClients::Client()) WebClients::Client()->Abort(requestId);
}

std::string WebRequest::FullUrl() const {
  return payload->AttachToUri() ? url + payload->Payload() : url;
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (name.empty() || HoldsLineBreak(name) || HoldsLineBreak(value)) {
    Log::Error(Log::Builder([&] {
      return "The header \"" + name + "\" is refused: its name or value holds a line break.";
    }));
    return false;
  }
  for (auto& [existing, existingValue] : customHeaders) {
    // A match keeps the spelling first used: "X-Id" followed by "x-id" leaves one header, "X-Id",
    // with the second value.
    if (Base::EqualsIgnoreCase(existing, name)) {
      existingValue = value;
      return true;
    }
  }
  customHeaders.emplace_back(name, value);
  return true;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  if (!sent || responseHeaders.empty()) return std::nullopt;
  for (const auto& [header, value] : responseHeaders)
    if (Base::EqualsIgnoreCase(header, name)) return value;
  return std::nullopt;
}

void WebRequest::Send(Callback done) {
  callback = std::move(done);
  sent = true;
  ::Engine::HttpClient* client = WebClients::Client();
  // Takes the same path as a failed transfer, so handlers still run, possibly before Send returns.
  if (!client) {
    Finish({std::nullopt, "No HTTP client is set up for web requests.", 0, false});
    return;
  }
  ::Engine::HttpRequest request;
  request.method = Method;
  request.url = FullUrl();
  request.timeoutMs = Timeout;
  request.decompress = AutomaticDecompression;
  bool typedContentType = false;
  for (const auto& [name, value] : customHeaders) {
    // The client works out the length and framing of the body itself.
    if (Base::EqualsIgnoreCase(name, "Content-Length") ||
        Base::EqualsIgnoreCase(name, "Transfer-Encoding"))
      continue;
    // A Content-Type among the custom headers wins over the ContentType field, so the two are not
    // both sent.
    typedContentType |= Base::EqualsIgnoreCase(name, "Content-Type");
    request.headers.push_back({name, value});
  }
  if (!typedContentType && !ContentType.empty() && !HoldsLineBreak(ContentType))
    request.headers.push_back({"Content-Type", ContentType});
  // This public field bypasses SetRequestHeader, hence its own check; a refused value is left out
  // and the request still goes.
  if (Authorization && !Authorization->empty()) {
    if (HoldsLineBreak(*Authorization))
      Log::Error("The authorization value is refused: it holds a line break.");
    else
      request.headers.push_back({"Authorization", *Authorization});
  }
  if (auto body = payload->BinaryData()) request.body = std::move(*body);

  requestId = client->Send(std::move(request), lifetime.GetToken(),
                           [this](const ::Engine::HttpReply& reply) {
                             // Cleared before any handler runs, so that Abort or the destructor
                             // called from one does not abort a finished send.
                             requestId = 0;
                             responseHeaders.clear();
                             for (const auto& header : reply.headers)
                               responseHeaders.emplace_back(header.name, header.value);
                             WebResponse result;
                             result.success = reply.Ok();
                             result.code = reply.status;
                             if (!reply.error.empty()) result.message = reply.error;
                             // Text stays unset when no answer came, which differs from an answer
                             // with an empty body.
                             if (reply.status != 0) result.Text = reply.body;
                             Finish(std::move(result));
                           });
}

void WebRequest::Abort() {
  if (requestId && WebClients::Client()) WebClients::Client()->Abort(requestId);
}

void WebRequest::Finish(WebResponse result) {
  if (!DispatchEventsInMainThread) {
    Report(std::move(result));
    return;
  }
  // The request may be destroyed before the queued call runs, so the token is tested before `this`
  // is used.
  ThreadUtility::QueueForMainThread(
      [this, token = lifetime.GetToken(), result = std::move(result)]() mutable {
        if (token.Alive()) Report(std::move(result));
      });
}

void WebRequest::Report(WebResponse result) {
  // Stored before the events so that handlers can read it through Response.
  response = std::move(result);
  auto token = lifetime.GetToken();
  (response->success ? Succeeded : Failed).Raise(*this);
  if (!token.Alive()) return;
  Executed.Raise(*this);
  if (!token.Alive()) return;
  // Moved to a local so the function outlives a request destroyed inside it, and so a Send made
  // from it can set a new callback.
  Callback done = std::move(callback);
  callback = {};
  if (done) done(*this);
}

}  // namespace Tarvello::Web
