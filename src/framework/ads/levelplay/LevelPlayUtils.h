#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Lifetime.h"

namespace Tarvello::Privacy {
enum class ConsentType;
}

namespace Tarvello::Advertisements::LevelPlay {

struct LevelPlayImpressionData;
class LevelPlayConfigNode;
class ILevelPlayAgent;

/// Starts the mediation SDK at most once per run, once the user's consent for it and the
/// install-attribution provider are known; callers that ask meanwhile are queued. After the
/// start it turns each impression record into an `AdImpressionInfo` for the ads service. The
/// state lives for the whole process, across restarts of the framework.
class LevelPlayUtils {
 public:
  static constexpr const char* MediationName = "LevelPlay";

  /// Runs `onInitialized` once the SDK is started: at once when it is, later otherwise, and
  /// never once `owner` has ended.
  static void EnsureIronSourceIsInitialized(
      std::function<void()> onInitialized,
      Base::LifetimeToken owner = Base::LifetimeToken::Forever());
  /// Whether the installed SDK has reported its start.
  static bool IsInitialized();
  /// Hands an impression record to the ads service, on the main thread.
  static void ImpressionDataReadyEvent(const LevelPlayImpressionData& impressionData);
  /// Detaches the impression handler and allows a later start; consent and attribution stay.
  static void UnbindImpressionReadyEvent();
  static void SetFacebookCcpa();
  /// Forgets everything, as a new process would.
  static void Reset();

 private:
  struct Waiter {
    std::function<void()> callback;
    Base::LifetimeToken owner;
  };
  static void OnAdvertisingIdentifierConsent(Privacy::ConsentType type);
  static void OnLegalConsent(Privacy::ConsentType type);
  static void OnAskForConsentFailed(const std::string& error);
  static void ChangeConsent(bool granted);
  static void OnAttribution();
  static void StartSdk();
  static void OnSdkInitialized();
  static void RunWaiters();

  /// Forgets a start made on an SDK that is no longer the installed one.
  static void ForgetReplacedSdk();

  static inline bool ironSourceInitialized = false;
  /// The SDK the start sequence ran on, held weakly: a new SDK may be made where a freed one
  /// stood, and must still be started.
  static inline std::weak_ptr<ILevelPlayAgent> startedAgent;
  static inline bool agentStarted = false;
  static inline bool consentKnown = false;
  static inline bool attributionKnown = false;
  static inline bool initStarted = false;
  static inline std::vector<Waiter> deferredOnInitialized;
  static inline std::string appKey;
  static inline std::string serviceId;
  /// The handlers this class attaches to services and to the SDK.
  static Base::Lifetime& Handlers();
};

}  // namespace Tarvello::Advertisements::LevelPlay
