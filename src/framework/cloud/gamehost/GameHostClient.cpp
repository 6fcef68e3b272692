/*
 * Sends requests to the game host over a backend session and turns the outcome into a reply object
 * for the caller. A request enters through SendRequestErased, which sends it, queues it while the
 * shared session starts, or starts a session first. SendOut registers it in inFlight and posts it;
 * OnReply then chooses between a delayed retry, a parsed reply and a made-up one. Session start
 * and validation go out through SendOut too. Shutdown has to answer the callers waiting in the
 * queue, in inFlight and in retryRequests before configNode and request are dropped.
 */
#include "framework/cloud/gamehost/GameHostClient.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::GameHost {
namespace {

constexpr const char* kJsonType = "application/json";

// Falls back to a default-built node when there is no Core config or no node under the key, so
// configNode is non-null once OnInitialize has called this.
std::shared_ptr<GameHostClientConfigNode> ReadNode() {
  if (Config* config = Core::GetConfig())
    if (auto node =
            config->GetConfigNode<GameHostClientConfigNode>(GameHostClientConfigNode::ConfigKey))
      return node;
  return std::make_shared<GameHostClientConfigNode>();
}

/// Whether a failed validation tells that the server no longer knows the session: not when the
/// client could not ask (transport, session start, refused call), and not for 105, whose reply
/// has already reported the expiry.
bool ValidationMeansExpired(std::int32_t error) {
  switch (error) {
    case GameHostRequestError::InvalidGameHostClientState:
    case GameHostRequestError::WebRequestError:
    case GameHostRequestError::EstablishingSessionError:
    case GameHostRequestError::InvalidResponseFormat:
    case GameHostRequestError::InvalidSession:
    case GameHostRequestError::UnableToStartSession:
      return false;
    default:
      return true;
  }
}

/// Whether `text` is written as one JSON object: an empty reply, a list, a bare value or a cut
/// off object is not what any endpoint answers.
bool IsJsonObjectText(std::string_view text) {
  // Looks at the two ends only: " {} " trims to {} and passes, [{}] fails, and what lies between
  // is left to the JSON parser. The size test runs first, so front() and back() are not called on
  // an empty view.
  const std::string_view body = Base::Trim(text);
  return body.size() >= 2 && body.front() == '{' && body.back() == '}';
}

}  // namespace

void GameHostClient::Describe(Base::TypeBuilder<GameHostClient> type) {
  type.Named("Tarvello.GameHost.GameHostClient")
      .Module("Tarvello.Core")
      .Inherits<AsyncCoreService>()
      .Marker(RequiredServices{{"Tarvello.Engine.IEngineBehaviourHostService"}})
      .Marker(InitializeAfterServices{{"Tarvello.Plugins.IPluginsService"}})
      // The client fails its start only when it could send nothing at all, which no retry
      // mends: the game's start fails with it and says so, rather than play on as if offline.
      .Marker(ServiceInitializationConfiguration{true});
}

GameHostClient::GameHostClient() = default;
GameHostClient::~GameHostClient() = default;

std::string GameHostClient::StartSessionRequestName() {
  return configNode ? configNode->startSessionEndpointConfiguration.endpointName : std::string();
}

std::string GameHostClient::ValidateSessionRequestName() {
  return configNode ? configNode->validateSessionEndpointConfiguration.endpointName : std::string();
}

// make builds the reply type the caller asked for, so the cast in Wrap holds for made-up replies
// as well. An empty message falls back to the text for the code, and to an empty string if the
// code has none.
std::shared_ptr<GameHostResponse> GameHostClient::MadeUp(const ResponseFactory& make,
                                                         std::int32_t code,
                                                         const std::string& message) {
  auto reply = make();
  reply->isSuccessful = false;
  reply->error = code;
  reply->errorMessage =
      message.empty() ? GameHostRequestError::GetMessage(code).value_or("") : message;
  return reply;
}

void GameHostClient::OnInitialize(std::function<void(bool)> finished) {
  // Cleared here because OnDeinitialize leaves it true; a client started again would otherwise
  // refuse to send.
  closing = false;
  configNode = ReadNode();
  request = std::make_unique<GameHostRequest>(
      configNode->webRequestType, static_cast<std::int32_t>(configNode->randomStringLength),
      configNode->authenticationStringFormat, configNode->authenticationSecretKey);
  if (!request->HasTransport()) {
    // No request could ever be sent, so none would be answered, and whoever waits on a session
    // would wait for ever: the client fails to start, which the start of the game reports.
    Log::Error("Game Host Client cannot start without a web request type to send with.");
    request.reset();
    configNode.reset();
    finished(false);
    return;
  }
  if (!configNode->startSessionOnInitialize) {
    finished(true);
    return;
  }
  // A failed first start leaves the client up without a session: the next request starts one,
  // rather than start-up waiting for ever.
  StartSession([finished](bool) { finished(true); });
}

void GameHostClient::OnDeinitialize(std::function<void()> finished) {
  // Set before the callers are answered: a callback that sends again is turned away with
  // InvalidGameHostClientState, and a failed session start is not retried.
  closing = true;
  if (request) request->Abort();
  // Whoever still waits on a request is answered now: the client is going away, and a caller
  // left waiting would hold up everything that waits on it, the framework's own shutdown too.
  GiveUpPending();
  // Comes after GiveUpPending, because answering a session start that is on the wire runs the
  // callback from SendStartSession, which reads configNode.
  configNode.reset();
  request.reset();
  DetachResumeHandler();
  // Expires the tokens held by scheduled retries, so one that still fires returns at its first
  // line.
  retries.Restart();
  finished();
}

// Moves the answers out and empties the three containers before calling any of them, so a callback
// that reaches back into the client can't disturb a loop in progress. A reply that arrives later
// finds no inFlight entry and is dropped. Answers go out in this order: waiting retries, requests
// on the wire, queued requests.
void GameHostClient::GiveUpPending() {
  std::vector<std::function<void()>> answers;
  if (auto* host = Core::EngineBehaviourHost())
    for (const auto& [args, entry] : retryRequests) host->CancelInvokeAfter(entry.retry);
  for (auto& [args, entry] : retryRequests) answers.push_back(std::move(entry.giveUp));
  retryRequests.clear();
  for (auto& [number, giveUp] : inFlight) answers.push_back(std::move(giveUp));
  inFlight.clear();
  std::deque<QueuedRequest> queued;
  queued.swap(startSessionQueuedRequests);
  for (QueuedRequest& entry : queued)
    answers.push_back([entry] {
      if (entry.callback && entry.make)
        entry.callback(MadeUp(entry.make, GameHostRequestError::InvalidGameHostClientState));
    });
  for (const auto& answer : answers)
    if (answer) answer();
}

std::shared_ptr<SessionState> GameHostClient::ResolveSessionState(
    const GameHostRequestArgs& args) const {
  // A separate session is a fresh SessionState for this request; the rest share one object, so the
  // id stored by one start serves them all.
  return args.useSeparateSession ? std::make_shared<SessionState>() : sessionState;
}

void GameHostClient::SendRequestErased(std::shared_ptr<GameHostRequestArgs> args,
                                       std::shared_ptr<SessionState> state, ResponseFactory make,
                                       ResponseCallback callback) {
  if (!IsInitialized() || closing) {
    Log::Info("Game Host Client cannot send request while it's not initialized.");
    if (callback) callback(MadeUp(make, GameHostRequestError::InvalidGameHostClientState));
    return;
  }
  if (!args) {
    Exceptions::Throw(std::invalid_argument("requestArgs"));
    return;
  }
  if (args->EndpointName().empty()) {
    Exceptions::Throw(std::invalid_argument("requestArgs.EndpointName"));
    return;
  }
  if (!args->parameters) {
    Exceptions::Throw(std::invalid_argument("requestArgs.parameters"));
    return;
  }
  // Has to come before the moves on the next line, which leave args and state null.
  if (!state) state = ResolveSessionState(*args);
  QueuedRequest queued{std::move(args), std::move(state), std::move(make), std::move(callback)};
  if (!queued.state->sessionId.empty()) {
    SendWithSession(queued);
    return;
  }
  if (sessionState->isStartingSession) {
    startSessionQueuedRequests.push_back(std::move(queued));
    return;
  }
  StartSession(queued.state, [this, queued](bool success) {
    if (success) {
      SendWithSession(queued);
    } else if (queued.callback) {
      queued.callback(MadeUp(queued.make, GameHostRequestError::UnableToStartSession));
    }
    ReleaseQueue(success);
  });
}

void GameHostClient::ReleaseQueue(bool success) {
  // Swapped out first, because SendRequestErased below can push an entry back onto the queue,
  // which would invalidate a loop over the member.
  std::deque<QueuedRequest> queued;
  queued.swap(startSessionQueuedRequests);
  for (QueuedRequest& entry : queued) {
    if (!entry.make) {
      Log::Warning("Queued invalid request.");
      continue;
    }
    if (!success) {
      if (entry.callback)
        entry.callback(MadeUp(entry.make, GameHostRequestError::UnableToStartSession));
      continue;
    }
    // A request that asked for a session of its own starts it now; the others share the
    // session that has just started.
    SendRequestErased(entry.args, entry.state, entry.make, entry.callback);
  }
}

void GameHostClient::SendWithSession(const QueuedRequest& queued) {
  // Must run after the session has an id. Session starts skip this step and go straight to
  // SendOut, so no session id is added to them here.
  queued.args->parameters->AddField(GameHostRequestParameter::SessionId, queued.state->sessionId);
  SendOut(queued, true);
}

// autoRetry lets OnReply schedule another try after a transport failure. Session starts pass
// false, because SendStartSession does its own retrying with its own counter.
void GameHostClient::SendOut(const QueuedRequest& queued, bool autoRetry) {
  GameHostRequestArgs& args = *queued.args;
  if (!request || closing) {
    Log::ErrorFormat(
        "Calling GameHostRequest '{0}' after it was deinitialized. This should never happen.",
        args.EndpointName());
    if (queued.callback)
      queued.callback(MadeUp(queued.make, GameHostRequestError::InvalidGameHostClientState));
    return;
  }
  bool isSessionStart = args.EndpointName() == StartSessionRequestName();
  if (sessionState->isStartingSession && !isSessionStart) {
    Log::WarningFormat("Cannot send request '{0}' while session is being started",
                       args.EndpointName());
    if (queued.callback)
      queued.callback(MadeUp(queued.make, GameHostRequestError::EstablishingSessionError));
    return;
  }
  for (const RequestParameter& parameter : configNode->customParameters)
    args.parameters->AddField(parameter.key, parameter.value);
  EndpointConfiguration effective =
      configNode->defaultEndpointConfiguration.MergeEndpointConfiguration(
          args.endpointConfiguration);
  args.requestApiUrlFormat = configNode->serverEndpointUrlFormat;
  const std::uint64_t number = ++lastRequestNumber;
  // Registered before Send: if the reply came during the call, the handler would otherwise find no
  // entry and drop it. A retry passes here again and gets a new number.
  inFlight[number] = [queued] {
    if (queued.callback)
      queued.callback(MadeUp(queued.make, GameHostRequestError::InvalidGameHostClientState));
  };
  request->Send(args, [this, token = lifetime.GetToken(), number, queued, autoRetry,
                       effective](IWebRequest& transport) {
    // A reply for a request whose caller was already answered (the client went down) is dropped.
    if (!token.Alive() || inFlight.erase(number) == 0) return;
    OnReply(queued, autoRetry, effective, transport);
  });
}

void GameHostClient::OnReply(const QueuedRequest& queued, bool autoRetry,
                             const EndpointConfiguration& effective, IWebRequest& transport) {
  // The address of args stays the same from one try to the next, unlike the request number, so it
  // names the request in retryRequests.
  GameHostRequestArgs* key = queued.args.get();
  std::shared_ptr<GameHostResponse> reply;
  if (transport.IsNetworkError() || transport.IsHttpError()) {
    if (IsInitialized() && !closing && autoRetry && effective.retryRequestOnFailure) {
      ++webRequestErrorRetryCounter;
      // A limit of 0 means no limit. With a limit of 3 and the counter at 0, the first failure
      // counts 1 and the second 2, and both are retried; the third counts 3, fails the test,
      // resets the counter and is answered with WebRequestError.
      if (effective.retryLimit == 0 ||
          webRequestErrorRetryCounter < static_cast<std::int32_t>(effective.retryLimit)) {
        WillAutoretryRequest.Raise(effective.endpointName);
        // The entry is removed before the resend, so GiveUpPending finds the request in inFlight
        // alone and answers it once. The token makes a retry from before a Deinitialize do
        // nothing.
        Base::Delegate<void()> retry = [this, token = retries.GetToken(), queued, autoRetry] {
          if (!token.Alive()) return;
          retryRequests.erase(queued.args.get());
          Log::InfoFormat("Retry request '{0}'", queued.args->EndpointName());
          SendOut(queued, autoRetry);
        };
        // Between tries the request is in no other container, so this entry is what GiveUpPending
        // uses to cancel the delayed call and answer the caller.
        retryRequests[key] = {
            retry, [queued] {
              if (queued.callback)
                queued.callback(
                    MadeUp(queued.make, GameHostRequestError::InvalidGameHostClientState));
            }};
        if (auto* host = Core::EngineBehaviourHost())
          host->InvokeAfterRealtime(retry, effective.retryDelaySeconds, retries.GetToken());
        return;
      }
      webRequestErrorRetryCounter = 0;
      retryRequests.erase(key);
    }
    reply = MadeUp(queued.make, GameHostRequestError::WebRequestError, transport.Error());
  } else {
    webRequestErrorRetryCounter = 0;
    retryRequests.erase(key);
    std::string text = transport.ResponseText();
    Log::InfoFormat("Received data = \n{0}", MaskReplyText(text));
    std::string contentType = transport.GetResponseHeader("Content-Type").value_or("");
    // A substring search, so a header with a parameter, such as application/json; charset=utf-8,
    // is accepted too.
    if (contentType.find(kJsonType) == std::string::npos) {
      Log::ErrorFormat("Invalid response content type '{0}'. Response text is:\n{1}", contentType,
                       MaskReplyText(text));
      reply = MadeUp(queued.make, GameHostRequestError::InvalidResponseFormat);
    } else {
      // Whatever derives from std::exception, be it a reply that is not an object or a throw from
      // Deserialize, becomes an InvalidResponseFormat reply, so the caller still gets an answer.
      try {
        // The reader takes what it can from any text; a reply is a whole object or nothing.
        if (!IsJsonObjectText(text)) throw std::runtime_error("The reply is not a JSON object");
        auto tree = Json::GetPropertyTreeFromJson(text);
        if (!tree) throw std::runtime_error("The reply is not a JSON object");
        reply = queued.make();
        reply->Deserialize(*tree);
        // For codes GetMessage knows, its text replaces what Deserialize read; other codes keep
        // the message they came with.
        if (auto message = GameHostRequestError::GetMessage(reply->error))
          reply->errorMessage = *message;
      } catch (const std::exception& error) {
        Log::Error(std::string(error.what()));
        reply = MadeUp(queued.make, GameHostRequestError::InvalidResponseFormat);
      }
    }
  }
  // Recorded before the callback runs, so the callback and the event handlers can read
  // LastFailedWebRequestData for this reply.
  if (!transport.Error().empty() || reply->error != 0)
    lastFailedWebRequestData = {transport.IsHttpError(), transport.IsNetworkError(),
                                transport.ResponseCode(), transport.Error(),
                                MaskReplyText(transport.ResponseText())};
  if (queued.callback) queued.callback(reply);
  if (reply->error == GameHostRequestError::InvalidSession)
    SessionExpired.Raise(effective.endpointName);
  else if (reply->error == GameHostRequestError::WebRequestError)
    WebRequestError.Raise(effective.endpointName);
}

void GameHostClient::StartSession(std::function<void(bool)> callback) {
  StartSession(sessionState, std::move(callback));
}

// Refuses a second start on the same state at once with false, without queueing it. The resume
// handler is connected while the state has no id, so restarting a session that has one leaves the
// connection as it is.
void GameHostClient::StartSession(const std::shared_ptr<SessionState>& state,
                                  std::function<void(bool)> callback) {
  auto args = std::make_shared<GameHostRequestArgs>();
  args->endpointConfiguration = configNode ? configNode->startSessionEndpointConfiguration
                                           : EndpointConfiguration("StartSession", true);
  if (state->isStartingSession) {
    Log::Warning("Cannot start session while it's being started.");
    if (callback) callback(false);
    return;
  }
  Log::Info("Game Host Client will start session.");
  WillStartSession.Raise();
  if (state->sessionId.empty()) AttachResumeHandler();
  SendStartSession(std::move(args), state, std::move(callback));
}

void GameHostClient::SendStartSession(std::shared_ptr<GameHostRequestArgs> args,
                                      std::shared_ptr<SessionState> state,
                                      std::function<void(bool)> callback) {
  // Checks request and closing but not IsInitialized, so OnInitialize can start the first session
  // before it has reported that it finished.
  if (!request || closing) {
    if (callback) callback(false);
    return;
  }
  // The factory makes a StartSessionResponse for real and made-up replies alike, which the
  // static_cast in the callback relies on.
  QueuedRequest queued{args, state, &Make<StartSessionResponse>, nullptr};
  queued.callback = [this, args, state, callback](const std::shared_ptr<GameHostResponse>& reply) {
    // Lowered before anything else, because SendOut refuses ordinary requests while the shared
    // flag is up, and the callback below may send one right away.
    state->isStartingSession = false;
    const EndpointConfiguration& settings = configNode->startSessionEndpointConfiguration;
    if (IsInitialized() && !closing && !reply->isSuccessful && settings.retryRequestOnFailure) {
      ++startSessionRetryCounter;
      // Counts as in OnReply: from a counter of 0, a limit of 2 allows one retry, and a limit of 0
      // puts no bound on them.
      if (settings.retryLimit == 0 ||
          startSessionRetryCounter < static_cast<std::int32_t>(settings.retryLimit)) {
        WillAutoretryRequest.Raise(settings.endpointName);
        Base::Delegate<void()> retry = [this, token = retries.GetToken(), args, state, callback] {
          if (!token.Alive()) return;
          retryRequests.erase(args.get());
          Log::Info("Retry StartSession request");
          // The same form again; the signer appends a fresh "r" and "auth".
          SendStartSession(args, state, callback);
        };
        retryRequests[args.get()] = {retry, [this, state, callback] {
                                       state->isStartingSession = false;
                                       if (callback) callback(false);
                                       if (state == sessionState) ReleaseQueue(false);
                                     }};
        if (auto* host = Core::EngineBehaviourHost())
          host->InvokeAfterRealtime(retry, settings.retryDelaySeconds, retries.GetToken());
        return;
      }
    }
    retryRequests.erase(args.get());
    startSessionRetryCounter = 0;
    auto& started = static_cast<StartSessionResponse&>(*reply);
    // A reply that claims success without an id counts as a failure, as later requests would have
    // no id to send.
    bool success = reply->isSuccessful && !started.sessionId.empty();
    // The id is stored before the callback, since SendWithSession reads it from the state.
    if (success) state->sessionId = started.sessionId;
    if (callback) callback(success);
    // Requests that waited for the shared session go on whoever started it; the queue is empty
    // when the start came from a request, which has already released it.
    if (state == sessionState) ReleaseQueue(success);
    if (success)
      SessionStartSucceeded.Raise();
    else
      SessionStartFailed.Raise();
  };
  SendOut(queued, false);
  state->isStartingSession = true;
}

void GameHostClient::ValidateSession(std::function<void(bool)> callback) {
  ValidateSession([callback = std::move(callback)](bool active, std::int32_t) {
    if (callback) callback(active);
  });
}

void GameHostClient::ValidateSession(std::function<void(bool, std::int32_t)> callback) {
  WillValidateSession.Raise();
  if (isValidatingSession || sessionState->isStartingSession) {
    Log::Warning(isValidatingSession ? "Cannot validate session while it's being validated."
                                     : "Cannot validate session while it's being started.");
    if (callback) callback(false, GameHostRequestError::InvalidGameHostClientState);
    SessionValidationFinished.Raise();
    return;
  }
  isValidatingSession = true;
  auto args = std::make_shared<GameHostRequestArgs>();
  args->endpointConfiguration = configNode ? configNode->validateSessionEndpointConfiguration
                                           : EndpointConfiguration("ValidateSession", true);
  // Going through SendRequest means that a shared session without an id is started first. If that
  // start fails, the reply carries UnableToStartSession, which ValidationMeansExpired does not
  // take for an expiry.
  SendRequest<ValidateSessionResponse>(
      args, sessionState, [this, callback](ValidateSessionResponse& reply) {
        // Cleared before the callback, so the callback may start another validation.
        isValidatingSession = false;
        if (callback) callback(reply.isSessionActive, reply.error);
        SessionValidationFinished.Raise();
        if (!reply.isSessionActive && ValidationMeansExpired(reply.error))
          SessionExpired.Raise(ValidateSessionRequestName());
      });
}

void GameHostClient::AbortRequest() {
  if (request) request->Abort();
}

void GameHostClient::AttachResumeHandler() {
  DetachResumeHandler();
  Plugins::IPluginsService* plugins = Core::Plugins();
  // One source is connected, not both, so a single return to the game doesn't validate twice.
  if (plugins && plugins->System()) {
    plugins->System()->BackFromBackground.Connect(this, &GameHostClient::OnResume, resumeHandlers);
  } else if (auto* host = Core::EngineBehaviourHost()) {
    host->ApplicationPause().Connect(this, &GameHostClient::OnApplicationPause, resumeHandlers);
  }
}

void GameHostClient::DetachResumeHandler() { resumeHandlers.Restart(); }

void GameHostClient::OnApplicationPause(bool paused) {
  if (!paused) OnResume();
}

// Skips quietly while a start or validation runs, which spares the warning and the two events
// ValidateSession would raise. The argument is typed because a bare {} would be ambiguous between
// the two overloads.
void GameHostClient::OnResume() {
  if (IsInitialized() && !sessionState->isStartingSession && !isValidatingSession)
    ValidateSession(std::function<void(bool)>{});
}

}  // namespace Tarvello::GameHost
