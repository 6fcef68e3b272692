#pragma once

#include <filesystem>
#include <memory>

namespace Engine {
class SceneManager;
}

namespace Desktop {

class AnalyticsStandIn;
class BillingStandIn;
class CallRecord;
class CrossPromoWebViews;
class ConsentPlatform;
class RemoteConfigStandIn;
class MediationStandIn;
class PlayGamesStandIn;
class NotificationCenterStandIn;

/// What the desktop supplies in place of a phone's native libraries: the consent platform with
/// its first-run dialog, the advertising identifier, game services with one local account,
/// runtime permissions, the review flow, the notification centre, the browser, the billing store
/// with its payment sheet, the ad mediation with its adverts, the cross-promotion web views and
/// the phone's SDKs (analytics, remote configuration), which record every call they receive in
/// `sdkCalls`. Each is installed as the bridge the framework's services call; answers come on the
/// main thread, on a later frame, also when they are failures.
struct StandIns {
  std::shared_ptr<ConsentPlatform> consent;
  std::shared_ptr<PlayGamesStandIn> gameServices;
  std::shared_ptr<NotificationCenterStandIn> notifications;
  std::shared_ptr<BillingStandIn> billing;
  std::shared_ptr<MediationStandIn> mediation;
  std::shared_ptr<CallRecord> sdkCalls;
  std::shared_ptr<AnalyticsStandIn> analytics;
  std::shared_ptr<RemoteConfigStandIn> remoteConfig;
  std::shared_ptr<CrossPromoWebViews> crossPromoWebViews;  // none without a screen
};

/// Installs every stand-in; their state lives in `dataFolder`. `scenes` shows the consent
/// dialog (null: no screen, so a consent that must be asked fails). A `headless` game opens no
/// browser on the desktop. Call before the framework starts.
StandIns InstallStandIns(const std::filesystem::path& dataFolder, ::Engine::SceneManager* scenes,
                         bool headless = false);
/// Removes every installed stand-in.
void RemoveStandIns();

}  // namespace Desktop
