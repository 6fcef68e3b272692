#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/cloud/gamehost/GameHostConfig.h"

namespace Tarvello::GameHost {

/// The protocol's field names.
struct GameHostRequestParameter {
  static constexpr const char* SessionId = "sessid";
  static constexpr const char* Contents = "Contents";
  static constexpr const char* ContentsUpdateMode = "UpdateMode";
  static constexpr const char* ReturnMode = "RetMode";
  static constexpr const char* Random = "r";
  static constexpr const char* Authorization = "auth";
};

/// Whether the value of a field must never reach a log: sessions, signatures, tokens and
/// device or account credentials.
bool IsSecretField(std::string_view name);
/// A stand-in for a secret in logs that tells only whether it was empty.
std::string Masked(std::string_view value);
/// A reply text with the values of its secret members masked, for logging.
std::string MaskReplyText(std::string_view text);

/// The ordered text fields of a request body; a field added twice is sent twice. Each field is
/// logged as it is added, with secret values masked.
class GameHostForm {
 public:
  void AddField(const std::string& name, const std::string& value);
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }
  bool Empty() const { return fields.empty(); }
  /// The url-encoded body, fields in the order added.
  std::string Body() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields;
};

/// One request: its endpoint, body and transfer options.
struct GameHostRequestArgs {
  EndpointConfiguration endpointConfiguration;
  std::string requestApiUrlFormat;
  std::shared_ptr<GameHostForm> parameters = std::make_shared<GameHostForm>();
  bool acceptCompressedResponse = false;
  bool compressRequest = false;
  bool useSeparateSession = false;

  const std::string& EndpointName() const { return endpointConfiguration.endpointName; }
  std::int32_t Timeout() const { return endpointConfiguration.timeoutSeconds; }
  std::string CreateRequestUrl() const;
};

/// The transport of one request, made from a prototype created by type name.
class IWebRequest {
 public:
  virtual ~IWebRequest() = default;
  virtual std::int64_t ResponseCode() const = 0;
  virtual std::string Error() const = 0;
  virtual bool IsNetworkError() const = 0;
  virtual bool IsHttpError() const = 0;
  virtual std::string ResponseText() const = 0;
  virtual std::shared_ptr<IWebRequest> Create(const GameHostRequestArgs& args) const = 0;
  virtual void Send(std::function<void(IWebRequest&)> callback) = 0;
  virtual void Abort() = 0;
  virtual std::optional<std::string> GetResponseHeader(const std::string& name) const = 0;
};

/// Whether requests may be compressed here (zlib is always linked in this build).
class GzipDownloadHandler {
 public:
  static bool IsSupported() { return true; }
};

/// The body to send: the form, gzip-compressed when asked and worth it; `compressed` tells
/// whether "Content-Encoding: gzip" must go with it.
std::string RequestBody(const GameHostRequestArgs& args, bool& compressed);

/// Over the engine's HTTP client directly: the default transport. Gzip replies are not decoded.
class GameHostEngineWebRequest : public IWebRequest {
 public:
  static void Describe(Base::TypeBuilder<GameHostEngineWebRequest> type);
  GameHostEngineWebRequest();
  ~GameHostEngineWebRequest() override;

  std::int64_t ResponseCode() const override;
  std::string Error() const override;
  bool IsNetworkError() const override;
  bool IsHttpError() const override;
  std::string ResponseText() const override;
  std::shared_ptr<IWebRequest> Create(const GameHostRequestArgs& args) const override;
  void Send(std::function<void(IWebRequest&)> callback) override;
  void Abort() override;
  std::optional<std::string> GetResponseHeader(const std::string& name) const override;

 private:
  struct State;
  std::unique_ptr<State> state;
};

/// Over the framework's web request.
class GameHostCoreWebRequest : public IWebRequest {
 public:
  static void Describe(Base::TypeBuilder<GameHostCoreWebRequest> type);
  GameHostCoreWebRequest();
  ~GameHostCoreWebRequest() override;

  std::int64_t ResponseCode() const override;
  std::string Error() const override;
  bool IsNetworkError() const override;
  bool IsHttpError() const override;
  std::string ResponseText() const override;
  std::shared_ptr<IWebRequest> Create(const GameHostRequestArgs& args) const override;
  void Send(std::function<void(IWebRequest&)> callback) override;
  void Abort() override;
  std::optional<std::string> GetResponseHeader(const std::string& name) const override;

 private:
  struct State;
  std::unique_ptr<State> state;
};

/// Signs a request ("r", then "auth" = MD5 of the signed text) and hands it to a transport made
/// from the prototype; keeps the transports in flight so they can be aborted.
class GameHostRequest {
 public:
  GameHostRequest(const std::string& webRequestType, std::int32_t randomStringLength,
                  std::string authenticationStringFormat, std::string authenticationStringSecret);

  bool HasTransport() const { return webRequest != nullptr; }
  void Send(GameHostRequestArgs& args, std::function<void(IWebRequest&)> callback);
  void Abort();
  /// The "auth" value for the random text `random`.
  std::string CreateAuthenticationString(const std::string& random) const;

 private:
  std::int32_t randomStringLength;
  std::string authenticationStringFormat;
  std::string authenticationStringSecret;
  std::shared_ptr<IWebRequest> webRequest;
  std::set<std::shared_ptr<IWebRequest>> pendingWebRequests;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::GameHost
