#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/cloud/gamehost/GameHostConfig.h"
#include "framework/cloud/gamehost/GameHostRequest.h"
#include "framework/cloud/gamehost/GameHostResponse.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::GameHost {

/// A backend session: the id the server handed out, and whether a start is under way.
struct SessionState {
  std::string sessionId;
  bool isStartingSession = false;
};

/// The last reply that carried a transport error or an error code.
struct WebResponseData {
  bool isHttpError = false;
  bool isNetworkError = false;
  std::int64_t responseCode = 0;
  std::string error;
  std::string responseText;
};

/// The framework service that talks to the game host: it owns the backend session, holds
/// requests back while the session starts, signs and posts each request, reads the reply
/// envelope, retries transport failures after a delay, and reports session and transport
/// trouble through its events. Every request is answered exactly once, with the server's reply
/// or with one the client makes up for its own failure (success false, code and message set).
class GameHostClient : public AsyncCoreService {
 public:
  using ResponseFactory = std::function<std::shared_ptr<GameHostResponse>()>;
  using ResponseCallback = std::function<void(const std::shared_ptr<GameHostResponse>&)>;

  static void Describe(Base::TypeBuilder<GameHostClient> type);
  GameHostClient();
  ~GameHostClient() override;

  Base::Signal<> WillStartSession;
  Base::Signal<> SessionStartSucceeded;
  Base::Signal<> SessionStartFailed;
  Base::Signal<> WillValidateSession;
  Base::Signal<> SessionValidationFinished;
  Base::Signal<std::string> WillAutoretryRequest;
  Base::Signal<std::string> SessionExpired;
  Base::Signal<std::string> WebRequestError;

  bool IsStartingSession() const { return sessionState->isStartingSession; }
  bool IsValidatingSession() const { return isValidatingSession; }
  const WebResponseData& LastFailedWebRequestData() const { return lastFailedWebRequestData; }
  const SessionState& SharedSession() const { return *sessionState; }
  static std::string StartSessionRequestName();
  static std::string ValidateSessionRequestName();
  /// The configuration of the running client, or null.
  static const std::shared_ptr<GameHostClientConfigNode>& ConfigNode() { return configNode; }

  void StartSession(std::function<void(bool)> callback = {});
  void StartSession(const std::shared_ptr<SessionState>& state, std::function<void(bool)> callback);
  void ValidateSession(std::function<void(bool)> callback = {});
  void ValidateSession(std::function<void(bool, std::int32_t)> callback);

  template <typename T>
  void SendRequest(std::shared_ptr<GameHostRequestArgs> args, std::function<void(T&)> callback) {
    SendRequestErased(std::move(args), nullptr, &Make<T>, Wrap<T>(std::move(callback)));
  }
  template <typename T>
  void SendRequest(std::shared_ptr<GameHostRequestArgs> args, std::shared_ptr<SessionState> state,
                   std::function<void(T&)> callback) {
    SendRequestErased(std::move(args), std::move(state), &Make<T>, Wrap<T>(std::move(callback)));
  }
  /// `state` null: the shared session, or a new one when the request asks for its own.
  void SendRequestErased(std::shared_ptr<GameHostRequestArgs> args,
                         std::shared_ptr<SessionState> state, ResponseFactory make,
                         ResponseCallback callback);
  void AbortRequest();

  /// A reply made up for a failure of the client's own: success false, code and its message.
  static std::shared_ptr<GameHostResponse> MadeUp(const ResponseFactory& make, std::int32_t code,
                                                  const std::string& message = {});

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "Tarvello.GameHost.GameHostClient"; }

 private:
  struct QueuedRequest {
    std::shared_ptr<GameHostRequestArgs> args;
    std::shared_ptr<SessionState> state;
    ResponseFactory make;
    ResponseCallback callback;
  };

  template <typename T>
  static std::shared_ptr<GameHostResponse> Make() {
    return std::make_shared<T>();
  }
  template <typename T>
  static ResponseCallback Wrap(std::function<void(T&)> callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](const std::shared_ptr<GameHostResponse>& reply) {
      callback(static_cast<T&>(*reply));
    };
  }

  std::shared_ptr<SessionState> ResolveSessionState(const GameHostRequestArgs& args) const;
  void SendWithSession(const QueuedRequest& request);
  void SendOut(const QueuedRequest& request, bool autoRetry);
  void OnReply(const QueuedRequest& request, bool autoRetry, const EndpointConfiguration& effective,
               IWebRequest& transport);
  void ReleaseQueue(bool success);
  void SendStartSession(std::shared_ptr<GameHostRequestArgs> args,
                        std::shared_ptr<SessionState> state, std::function<void(bool)> callback);
  void AttachResumeHandler();
  void DetachResumeHandler();
  void OnResume();
  void OnApplicationPause(bool paused);

  static inline std::shared_ptr<GameHostClientConfigNode> configNode;

  std::unique_ptr<GameHostRequest> request;
  std::shared_ptr<SessionState> sessionState = std::make_shared<SessionState>();
  std::int32_t startSessionRetryCounter = 0;
  std::int32_t webRequestErrorRetryCounter = 0;
  /// A request waiting to be sent again, and how its caller is answered if it never is.
  struct RetryEntry {
    Base::Delegate<void()> retry;
    std::function<void()> giveUp;
  };
  void GiveUpPending();

  std::map<GameHostRequestArgs*, RetryEntry> retryRequests;
  /// Requests on the wire, by number: how each caller is answered if no reply comes.
  std::map<std::uint64_t, std::function<void()>> inFlight;
  std::uint64_t lastRequestNumber = 0;
  bool closing = false;  // going down: nothing is sent or retried any more
  std::deque<QueuedRequest> startSessionQueuedRequests;
  bool isValidatingSession = false;
  WebResponseData lastFailedWebRequestData;
  Base::Lifetime resumeHandlers;
  Base::Lifetime retries;   // pending retries end with Deinitialize
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::GameHost
