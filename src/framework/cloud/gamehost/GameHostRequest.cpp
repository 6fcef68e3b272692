#include "framework/cloud/gamehost/GameHostRequest.h"

#include <array>
#include <exception>

#include "base/Clock.h"
#include "base/Codec.h"
#include "base/Format.h"
#include "base/Lifetime.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/Log.h"
#include "framework/utility/CryptographyUtility.h"
#include "framework/utility/SimpleGuid.h"
#include "framework/web/WebPayload.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::GameHost {
namespace {

constexpr const char* kContentEncoding = "Content-Encoding";
constexpr const char* kContentType = "Content-Type";
constexpr const char* kGzip = "gzip";
constexpr const char* kFormType = "application/x-www-form-urlencoded";

constexpr std::array kSecretFields = {"sessid",       "auth",      "AccessToken", "Token",
                                      "DeviceId",     "Signature", "Salt",        "GameCenterId",
                                      "PublicKeyURL", "AccessCode"};
// Reply members whose values are secrets; "AccessTokens" is an object of them.
constexpr std::array kSecretReplyMembers = {"sessid", "AccessToken", "AccessCode"};

double RealTimeSinceStartup() {
  return static_cast<double>(Base::Clock::Current().ElapsedTicks()) / Base::Clock::TicksPerSecond;
}

/// The end of the JSON string that opens at `open` (a quote), or npos.
std::size_t StringEnd(std::string_view text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool IsSecretField(std::string_view name) {
  for (const char* secret : kSecretFields)
    if (name == secret) return true;
  return false;
}

std::string Masked(std::string_view value) { return value.empty() ? "" : "***"; }

std::string MaskReplyText(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  int maskDepth = -1;  // inside "AccessTokens": mask every string value at that depth
  int depth = 0;
  bool expectValue = false;
  bool maskNextValue = false;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"') {
      std::size_t end = StringEnd(text, i);
      if (end == std::string_view::npos) {
        out.append(text.substr(i));
        break;
      }
      std::string_view body = text.substr(i + 1, end - i - 1);
      bool isValue = expectValue;
      if (isValue && (maskNextValue || (maskDepth >= 0 && depth == maskDepth))) {
        out += "\"" + Masked(body) + "\"";
      } else {
        out.append(text.substr(i, end - i + 1));
      }
      if (!isValue) {
        maskNextValue = false;
        for (const char* member : kSecretReplyMembers)
          if (body == member) maskNextValue = true;
        if (body == "AccessTokens") maskDepth = depth + 1;
      } else {
        maskNextValue = false;
      }
      i = end + 1;
      continue;
    }
    if (c == ':') expectValue = true;
    if (c == ',' || c == '{' || c == '[') expectValue = (c == '[');
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (maskDepth >= 0 && depth == maskDepth) maskDepth = -1;
      --depth;
    }
    if (c == ',' && maskDepth < 0) maskNextValue = maskNextValue && false;
    out += c;
    ++i;
  }
  return out;
}

void GameHostForm::AddField(const std::string& name, const std::string& value) {
  Log::InfoFormat("Adding request parameter '{0} : {1}'", name,
                  IsSecretField(name) ? Masked(value) : value);
  fields.emplace_back(name, value);
}

std::string GameHostForm::Body() const {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += Web::UrlEncodedPayload::EscapeDataString(name) + "=" +
            Web::UrlEncodedPayload::EscapeDataString(value);
  }
  return body;
}

std::string GameHostRequestArgs::CreateRequestUrl() const {
  return Base::Format(requestApiUrlFormat, EndpointName());
}

std::string RequestBody(const GameHostRequestArgs& args, bool& compressed) {
  compressed = false;
  std::string body = args.parameters ? args.parameters->Body() : std::string();
  if (!args.compressRequest || body.empty() || !GzipDownloadHandler::IsSupported()) return body;
  try {
    Base::Bytes packed = Base::Gzip(body);
    Log::InfoFormat(
        "Compressing request data. Data size after compression is {0:0}% of original size.",
        100.0f * static_cast<float>(packed.size()) / static_cast<float>(body.size()));
    compressed = true;
    return std::string(packed.begin(), packed.end());
  } catch (const std::exception& error) {
    Log::WarningFormat(
        "Exception while compressing request. Will send uncompressed data. For more details see "
        "the exception:\n{0}",
        std::string(error.what()));
    return body;
  }
}

// The engine transport.

struct GameHostEngineWebRequest::State {
  ::Engine::HttpRequest request;
  ::Engine::HttpReply reply;
  ::Engine::HttpClient::RequestId id = 0;
  bool done = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

void GameHostEngineWebRequest::Describe(Base::TypeBuilder<GameHostEngineWebRequest> type) {
  type.Named("Tarvello.GameHost.GameHostEngineWebRequest")
      .Module("Tarvello.Core")
      .Implements<IWebRequest>()
      .FormerName("GameHost.GameHostEngineWebRequest");
}

GameHostEngineWebRequest::GameHostEngineWebRequest() : state(std::make_unique<State>()) {}
GameHostEngineWebRequest::~GameHostEngineWebRequest() { Abort(); }

std::int64_t GameHostEngineWebRequest::ResponseCode() const { return state->reply.status; }
std::string GameHostEngineWebRequest::Error() const { return state->reply.error; }
bool GameHostEngineWebRequest::IsNetworkError() const {
  return state->done && state->reply.outcome != ::Engine::HttpOutcome::Success &&
         state->reply.outcome != ::Engine::HttpOutcome::ProtocolError;
}
bool GameHostEngineWebRequest::IsHttpError() const {
  return state->reply.outcome == ::Engine::HttpOutcome::ProtocolError;
}
std::string GameHostEngineWebRequest::ResponseText() const { return state->reply.body; }

std::shared_ptr<IWebRequest> GameHostEngineWebRequest::Create(
    const GameHostRequestArgs& args) const {
  auto made = std::make_shared<GameHostEngineWebRequest>();
  ::Engine::HttpRequest& request = made->state->request;
  request.method = "POST";
  request.url = args.CreateRequestUrl();
  request.timeoutMs = args.Timeout() * 1000;
  bool compressed = false;
  request.body = RequestBody(args, compressed);
  request.headers.push_back({kContentType, kFormType});
  if (compressed) request.headers.push_back({kContentEncoding, kGzip});
  return made;
}

void GameHostEngineWebRequest::Send(std::function<void(IWebRequest&)> callback) {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  if (!client) {
    state->reply.error = "No HTTP client to send " + state->request.url;
    Base::MainThread::Post([this, token = state->lifetime.GetToken(), callback] {
      if (!token.Alive()) return;
      state->done = true;
      callback(*this);
    });
    return;
  }
  state->id = client->Send(state->request, state->lifetime.GetToken(),
                           [this, callback](const ::Engine::HttpReply& reply) {
                             state->reply = reply;
                             state->done = true;
                             state->id = 0;
                             callback(*this);
                           });
}

void GameHostEngineWebRequest::Abort() {
  if (state->id == 0) return;
  if (::Engine::HttpClient* client = Web::WebClients::Client()) client->Abort(state->id);
}

std::optional<std::string> GameHostEngineWebRequest::GetResponseHeader(
    const std::string& name) const {
  if (!state->done) return std::nullopt;
  return state->reply.Header(name);
}

// The framework transport.

/// The body as it is sent: bytes only.
class RawWebRequestPayload : public Web::IWebRequestPayload {
 public:
  std::optional<std::string> bytes;
  std::string Payload() const override { return {}; }
  std::string ContentType() const override { return kFormType; }
  std::string DefaultMethod() const override { return "POST"; }
  bool AttachToUri() const override { return false; }
  std::optional<std::string> BinaryData() const override { return bytes; }
};

struct GameHostCoreWebRequest::State {
  std::unique_ptr<Web::WebRequest> request;
};

void GameHostCoreWebRequest::Describe(Base::TypeBuilder<GameHostCoreWebRequest> type) {
  type.Named("Tarvello.GameHost.GameHostCoreWebRequest")
      .Module("Tarvello.Core")
      .Implements<IWebRequest>()
      .FormerName("GameHost.GameHostCoreWebRequest");
}

GameHostCoreWebRequest::GameHostCoreWebRequest() : state(std::make_unique<State>()) {}
GameHostCoreWebRequest::~GameHostCoreWebRequest() = default;

std::int64_t GameHostCoreWebRequest::ResponseCode() const {
  return state->request && state->request->Response() ? state->request->Response()->code : 0;
}
std::string GameHostCoreWebRequest::Error() const {
  if (!state->request || !state->request->Response()) return {};
  return state->request->Response()->message.value_or("");
}
bool GameHostCoreWebRequest::IsHttpError() const { return ResponseCode() > 399; }
bool GameHostCoreWebRequest::IsNetworkError() const {
  return state->request && state->request->Response() && ResponseCode() < 400 &&
         !state->request->Response()->success;
}
std::string GameHostCoreWebRequest::ResponseText() const {
  if (!state->request || !state->request->Response()) return {};
  return state->request->Response()->Text.value_or("");
}

std::shared_ptr<IWebRequest> GameHostCoreWebRequest::Create(const GameHostRequestArgs& args) const {
  auto made = std::make_shared<GameHostCoreWebRequest>();
  auto payload = std::make_shared<RawWebRequestPayload>();
  bool compressed = false;
  std::string body = RequestBody(args, compressed);
  if (!body.empty()) payload->bytes = std::move(body);
  made->state->request = std::make_unique<Web::WebRequest>(args.CreateRequestUrl(), payload);
  Web::WebRequest& request = *made->state->request;
  request.DispatchEventsInMainThread = true;
  request.Timeout = args.Timeout() * 1000;
  request.Method = "POST";
  request.ContentType = kFormType;
  request.AutomaticDecompression = args.acceptCompressedResponse;
  if (compressed) request.SetRequestHeader(kContentEncoding, kGzip);
  return made;
}

void GameHostCoreWebRequest::Send(std::function<void(IWebRequest&)> callback) {
  state->request->Send([this, callback](Web::WebRequest&) { callback(*this); });
}

void GameHostCoreWebRequest::Abort() {
  if (state->request) state->request->Abort();
}

std::optional<std::string> GameHostCoreWebRequest::GetResponseHeader(
    const std::string& name) const {
  if (!state->request) return std::nullopt;
  return state->request->GetResponseHeader(name);
}

// The signer.

GameHostRequest::GameHostRequest(const std::string& webRequestType, std::int32_t randomStringLength,
                                 std::string authenticationStringFormat,
                                 std::string authenticationStringSecret)
    : randomStringLength(randomStringLength),
      authenticationStringFormat(std::move(authenticationStringFormat)),
      authenticationStringSecret(std::move(authenticationStringSecret)) {
  try {
    webRequest = Base::Registry::Global().Create<IWebRequest>(webRequestType);
  } catch (const std::exception&) {
    webRequest = nullptr;
  }
  if (!webRequest) Log::ErrorFormat("Invalid Web Request Type '{0}'", webRequestType);
}

std::string GameHostRequest::CreateAuthenticationString(const std::string& random) const {
  return CryptographyUtility::MD5(
      Base::Format(authenticationStringFormat, authenticationStringSecret, random));
}

void GameHostRequest::Send(GameHostRequestArgs& args, std::function<void(IWebRequest&)> callback) {
  std::string random = SimpleGuid::NewGuid(randomStringLength);
  args.parameters->AddField(GameHostRequestParameter::Random, random);
  args.parameters->AddField(GameHostRequestParameter::Authorization,
                            CreateAuthenticationString(random));
  Log::InfoFormat("Sending request '{0}' at '{1}'...", args.EndpointName(), RealTimeSinceStartup());
  if (!webRequest) {
    Log::ErrorFormat("Invalid Web Request Type for '{0}'", args.EndpointName());
    return;
  }
  std::shared_ptr<IWebRequest> transport = webRequest->Create(args);
  pendingWebRequests.insert(transport);
  std::string endpoint = args.EndpointName();
  // An aborted request is forgotten: its late answer reaches nobody.
  transport->Send([this, token = lifetime.GetToken(), transport, endpoint,
                   callback](IWebRequest& done) {
    if (!token.Alive() || pendingWebRequests.erase(transport) == 0) return;
    Log::InfoFormat(
        "Received response for request '{0}' at '{1}' with response code '{2}'.\nRequest error: "
        "'{3}'.",
        endpoint, RealTimeSinceStartup(), done.ResponseCode(), done.Error());
    callback(done);
  });
}

void GameHostRequest::Abort() {
  auto copy = pendingWebRequests;
  for (const auto& transport : copy) transport->Abort();
  pendingWebRequests.clear();
}

}  // namespace Tarvello::GameHost
