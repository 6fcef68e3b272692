/*
 * Starts the mediation SDK for the ad providers and keeps it informed of the user's consent. The
 * first request configures the agent and then waits for two answers, consent and attribution;
 * whichever comes second triggers init. Callers that ask meanwhile are queued and run when the SDK
 * reports completion, after which impression reports are passed on to the advertisements service.
 * The state is static and shared, and the event connections hang on one lifetime, so restarting it
 * cuts them together.
 */
#include "framework/ads/levelplay/LevelPlayUtils.h"

#include <exception>

#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/levelplay/LevelPlayAgent.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/UserJourneyService.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/integrations/attribution/IAttributionService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Advertisements::LevelPlay {

namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;

ILevelPlayAgent* Agent() { return Native::NativeBridge<ILevelPlayAgent>::Get(); }

std::shared_ptr<LevelPlayConfigNode> ReadNode() {
  Config* config = Core::GetConfig();
  auto node =
      config ? config->GetConfigNode<LevelPlayConfigNode>(LevelPlayConfigNode::ConfigKey) : nullptr;
  // Callers get a non-null node; the defaults stand in for a missing config or section.
  return node ? node : std::make_shared<LevelPlayConfigNode>();
}

Privacy::IConsentService* Consent() { return Core::GetService<Privacy::IConsentService>(); }

}  // namespace

Base::Lifetime& LevelPlayUtils::Handlers() {
  // Built on first use, so code that runs during static initialization cannot meet it
  // unconstructed.
  static Base::Lifetime handlers;
  return handlers;
}

bool LevelPlayUtils::IsInitialized() {
  // Checked first, or a start made on an SDK since replaced would still count.
  ForgetReplacedSdk();
  return ironSourceInitialized;
}

void LevelPlayUtils::ForgetReplacedSdk() {
  if (!agentStarted) return;
  const std::shared_ptr<ILevelPlayAgent> started = startedAgent.lock();
  // The weak pointer tells whether the old agent still lives, so a new one at the same address is
  // not mistaken for it.
  if (started && started.get() == Agent()) return;
  // The new SDK has been told nothing yet: not the consent, not the user.
  Handlers().Restart();
  // Queued callers are kept and run when the new SDK has started.
  startedAgent.reset();
  agentStarted = false;
  ironSourceInitialized = false;
  initStarted = false;
  consentKnown = false;
  attributionKnown = false;
}

void LevelPlayUtils::EnsureIronSourceIsInitialized(std::function<void()> onInitialized,
                                                   Base::LifetimeToken owner) {
  ForgetReplacedSdk();
  if (ironSourceInitialized) {
    // After a completed start the callback runs before this call returns.
    if (onInitialized && owner.Alive()) onInitialized();
    return;
  }
  // Queued ahead of the checks below, so a caller that comes during a running start, or without an
  // agent, is served by a later completion.
  if (onInitialized) deferredOnInitialized.push_back({std::move(onInitialized), owner});
  if (initStarted) return;
  initStarted = true;
  ILevelPlayAgent* agent = Agent();
  if (!agent) {
    Log::Error("[LevelPlay] The mediation SDK is not installed; ads cannot start.");
    // Lowered again so that the next request retries.
    initStarted = false;
    return;
  }
  startedAgent = Native::NativeBridge<ILevelPlayAgent>::Watch();
  agentStarted = true;
  // A start that has not finished when the framework stops begins again with the next run's
  // services, rather than wait on handlers of services that are gone.
  Core::WillDeinitialize().Connect(
      [] {
        // A finished start is kept for the next run; ForgetReplacedSdk drops it if the agent
        // changes.
        if (ironSourceInitialized) return;
        Handlers().Restart();
        initStarted = false;
      },
      Handlers());
  agent->validateIntegration();
  const std::shared_ptr<LevelPlayConfigNode> node = ReadNode();
  // Copied before consent is handled, because the consent handlers look up serviceId.
  appKey = node->appKey;
  serviceId = node->serviceId;

  if (Privacy::IConsentService* consent = Consent()) {
    const auto consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
    // No stored consent reads as not decided yet.
    const ConsentStatus status = consents.empty() ? ConsentStatus::Unknown : consents[0].Status();
    if (status != ConsentStatus::Unknown)
      OnAdvertisingIdentifierConsent(ConsentType::AdvertisingIdentifier);
    // Disconnecting first keeps the handler from being connected twice.
    consent->ConsentChanged.Disconnect(&LevelPlayUtils::OnAdvertisingIdentifierConsent);
    consent->ConsentChanged.Connect(OnAdvertisingIdentifierConsent, Handlers());
  } else {
    // No consent service counts as a refusal; without this call the start would go on waiting for
    // an answer.
    ChangeConsent(false);
  }
  if (!node->automaticRewardedLoading) agent->setManualLoadRewardedVideo(true);
  agent->setAdaptersDebug(node->enableMediationLogs);
  if (node->enableTestSuite) agent->setMetaData("is_test_suite", "enable");
  agent->setSegment(node->segmentName);
  agent->shouldTrackNetworkState(node->shouldTrackNetworkState);

  auto* attribution = Core::GetService<Attribution::IAttributionService>();
  // Placed last, so the settings above have reached the agent if this opens the way to init.
  // Without an attribution service there is nothing to wait for.
  if (!attribution || attribution->IsAttributionProviderStarted())
    OnAttribution();
  else
    attribution->AttributionProviderStarted.Connect(OnAttribution, Handlers());
}

void LevelPlayUtils::OnAdvertisingIdentifierConsent(ConsentType type) {
  if (type != ConsentType::AdvertisingIdentifier) return;
  Privacy::IConsentService* consent = Consent();
  if (!consent) return;
  // What counts is the status of this one service, not that of the identifier consent which raised
  // the event.
  const ConsentStatus status = consent->GetConsentStatus(serviceId);
  // Still Unknown after the legal question was asked counts as refused. If it has not been asked,
  // the start waits for the answer or for a failure to ask.
  if (status != ConsentStatus::Unknown || consent->DidAskForConsent(ConsentType::Legal)) {
    ChangeConsent(status == ConsentStatus::Granted);
    return;
  }
  consent->ConsentChanged.Disconnect(&LevelPlayUtils::OnLegalConsent);
  consent->ConsentChanged.Connect(OnLegalConsent, Handlers());
  consent->AskForConsentFailed.Disconnect(&LevelPlayUtils::OnAskForConsentFailed);
  consent->AskForConsentFailed.Connect(OnAskForConsentFailed, Handlers());
}

void LevelPlayUtils::OnLegalConsent(ConsentType type) {
  if (type != ConsentType::Legal) return;
  if (Privacy::IConsentService* consent = Consent())
    ChangeConsent(consent->GetConsentStatus(serviceId) == ConsentStatus::Granted);
}

void LevelPlayUtils::OnAskForConsentFailed(const std::string&) {
  Privacy::IConsentService* consent = Consent();
  // A failure before the legal question was asked decides nothing, and the wait goes on.
  if (consent && consent->DidAskForConsent(ConsentType::Legal))
    ChangeConsent(consent->GetConsentStatus(serviceId) == ConsentStatus::Granted);
}

// Serves later changes as well: once the SDK is initialized, the agent gets the new values without
// another start.
void LevelPlayUtils::ChangeConsent(bool granted) {
  consentKnown = true;
  if (granted) SetFacebookCcpa();
  if (ILevelPlayAgent* agent = Agent()) {
    // The flag is the reverse of the consent: granted sends "false".
    agent->setMetaData("do_not_sell", granted ? "false" : "true");
    agent->setConsent(granted);
  }
  // If attribution is still open, OnAttribution makes the matching check and starts the SDK.
  if (attributionKnown && !ironSourceInitialized) StartSdk();
}

void LevelPlayUtils::OnAttribution() {
  if (auto* attribution = Core::GetService<Attribution::IAttributionService>())
    if (ILevelPlayAgent* agent = Agent()) agent->setUserId(attribution->UniqueDeviceId());
  // Raised even if no user id could be set, so a missing attribution service does not hold up the
  // start.
  attributionKnown = true;
  if (consentKnown && !ironSourceInitialized) StartSdk();
}

void LevelPlayUtils::StartSdk() {
  ILevelPlayAgent* agent = Agent();
  if (!agent) return;
  // A consent change before completion can lead here a second time; disconnecting first keeps
  // OnSdkInitialized connected once.
  agent->onSdkInitializationCompletedEvent.Disconnect(&LevelPlayUtils::OnSdkInitialized);
  agent->onSdkInitializationCompletedEvent.Connect(OnSdkInitialized, Handlers());
  if (auto* journey = Core::GetService<IUserJourneyService>()) journey->StartUserJourney(appKey);
  if (auto* advertisingId = Core::GetService<AdvertisingId::IAdvertisingIdService>())
    (void)advertisingId->GetCachedConsentStatus();
  agent->init(appKey);
}

void LevelPlayUtils::OnSdkInitialized() {
  // Set before the waiters run, so one that asks again is answered at once instead of being
  // queued.
  ironSourceInitialized = true;
  RunWaiters();
  if (ILevelPlayAgent* agent = Agent())
    agent->SetImpressionDataListener(
        [](LevelPlayImpressionData data) { ImpressionDataReadyEvent(data); });
}

void LevelPlayUtils::RunWaiters() {
  // The loop runs over its own list, so a callback that touches the queue cannot invalidate it.
  // Waiters whose owner has ended are dropped.
  std::vector<Waiter> waiters = std::move(deferredOnInitialized);
  deferredOnInitialized.clear();
  for (Waiter& waiter : waiters)
    if (waiter.owner.Alive()) waiter.callback();
}

void LevelPlayUtils::ImpressionDataReadyEvent(const LevelPlayImpressionData& impressionData) {
  // Missing revenue becomes 0. The shared object is captured by value below and so outlives this
  // call.
  auto info = std::make_shared<AdImpressionInfo>(
      MediationName, impressionData.placement, impressionData.revenue.value_or(0),
      impressionData.adNetwork, impressionData.adUnit, impressionData.instanceName);
  // The SDK reports from its own thread; the service and its listeners live on the main one.
  ThreadUtility::ExecuteOnMainThread([info] {
    // Looked up when the task runs, since the service may be gone by then.
    if (auto* ads = Core::GetService<IAdvertisementsService>()) ads->AdImpression.Raise(info);
  });
}

void LevelPlayUtils::UnbindImpressionReadyEvent() {
  if (ILevelPlayAgent* agent = Agent()) agent->SetImpressionDataListener(nullptr);
  // With both flags down, the next request goes through the whole start again.
  ironSourceInitialized = false;
  initStarted = false;
}

void LevelPlayUtils::SetFacebookCcpa() {
  // A std::exception is logged and ends here, so ChangeConsent still passes the consent on to the
  // agent.
  try {
    if (auto* settings = Native::NativeBridge<IAdSettings>::Get())
      settings->setDataProcessingOptions({}, 0, 0);
  } catch (const std::exception& error) {
    Log::Error(std::string("[IronSourceProvider] Exception in SetFacebookCcpa ") + error.what());
  }
}

// Goes beyond the unbinding: it also cuts the handlers, closes both gates and drops queued callers
// without calling them.
void LevelPlayUtils::Reset() {
  UnbindImpressionReadyEvent();
  Handlers().Restart();
  startedAgent.reset();
  agentStarted = false;
  consentKnown = false;
  attributionKnown = false;
  deferredOnInitialized.clear();
}

}  // namespace Tarvello::Advertisements::LevelPlay
