/*
 * Fills the tester pages for game services and rating, imports a cloud messaging setting, and
 * registers these types together with other pages and records. The game services page has login,
 * achievements and rankings sections. It keeps the factories of the first two, so that sign-in
 * signals can rebuild the login section and button presses the achievements. Its button handlers
 * look the service up again at each press instead of holding the pointer seen while the page was
 * built. One lifetime ties the signal connections and the refreshes after a press to the current
 * layout.
 */
#include "framework/integrations/IntegrationTesterPages.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/integrations/businesslogic/BusinessLogicFoldout.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigFoldout.h"
#include "framework/integrations/gameservices/GameServicesConfigNode.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/integrations/gameservices/apple/GameCenterVerification.h"
#include "framework/integrations/metadata/ApplicationMetadataFoldout.h"
#include "framework/integrations/rateme/IRateMeService.h"
#include "framework/integrations/webconfigurator/testing/RemoteConfigTesting.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/purchases/configuration/InAppPurchasesConfig.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello {

namespace Ext = TesterGUI::ElementFactoryExtensions;

namespace GameServices {

IGameServicesService* GameServicesFoldout::Service() const {
  return Core::GetService<IGameServicesService>();
}

void GameServicesFoldout::FillContent(TesterGUI::IElementFactory& factory) {
  // One layout of the page at a time: the sign-in outcomes update this one, once each.
  lifetime.Restart();
  // Connected only after the restart above, which would otherwise end this connection too.
  factory.Destroyed.Connect(
      [this] {
        // Ends the service connections and the tokens held by the buttons. With the factories
        // reset as well, a late call to either update method stops at its null check.
        lifetime.Restart();
        loginFactory.reset();
        achievementsFactory.reset();
      },
      lifetime);
  Config* config = Core::GetConfig();
  // Borrowed from the configuration and possibly null. The page still builds then, but without
  // leaderboard buttons and achievement rows.
  node = config ? config->GetConfigNode<GameServicesConfigNode>(GameServicesConfigNode::ConfigKey)
                : nullptr;
  loginFactory = Ext::AddSubFactory(factory, "Login");
  if (IGameServicesService* service = Service()) {
    // Both outcomes can share one handler because it takes nothing from the signal and asks the
    // service for its state instead.
    service->LogInSuccessful.Connect(this, &GameServicesFoldout::UpdateLoginStatus, lifetime);
    service->LogInFailed.Connect(this, &GameServicesFoldout::UpdateLoginStatus, lifetime);
  }
  UpdateLoginStatus();
  achievementsFactory = Ext::AddSubFactory(factory, "Achievements");
  UpdateAchievements();
  std::shared_ptr<TesterGUI::IElementFactory> rankings = Ext::AddSubFactory(factory, "Rankings");
  if (node)
    for (const GameServicesDataContainer& board : node->androidLeaderboards)
      Ext::AddButton(*rankings, "Open " + board.Name, [name = board.Name] {
        if (auto* service = Core::GetService<IGameServicesService>()) service->GetWorldRank(name);
      });
}

// Rebuilds the login section from the service's present state. A missing service counts as logged
// out, which gives a "Login" button and the label "Logged out"; once logged in, the button gives
// way to the display name and player ID.
void GameServicesFoldout::UpdateLoginStatus() {
  if (!loginFactory) return;
  loginFactory->Clear();
  IGameServicesService* service = Service();
  const bool loggedIn = service && service->IsLoggedIn();
  // Runs on each rebuild while logged in, and the result is not used here.
  if (loggedIn)
    service->GetAchievements();
  else
    Ext::AddButton(*loginFactory, "Login", [] {
      if (auto* running = Core::GetService<IGameServicesService>()) running->LogIn();
    });
  Ext::AddLabel(*loginFactory, loggedIn ? "Logged in" : "Logged out");
  // Past this line `service` cannot be null, since `loggedIn` already includes that test.
  if (!loggedIn) return;
  Ext::AddLabel(*loginFactory, "Name: " + service->DisplayName());
  Ext::AddLabel(*loginFactory, "PlayerID: " + service->PlayerID());
}

void GameServicesFoldout::UpdateAchievements() {
  if (!achievementsFactory) return;
  // Built anew each time, signed in or not: a refresh never stacks buttons.
  achievementsFactory->Clear();
  IGameServicesService* service = Service();
  // Signed out, the section is a single button. Returning here also guarantees a service for the
  // rows below, which query it without another check.
  if (!service || !service->IsLoggedIn()) {
    Ext::AddButton(*achievementsFactory, "Achievements", [] {
      if (auto* running = Core::GetService<IGameServicesService>()) running->ShowAchievements();
    });
    return;
  }
  if (node)
    for (const GameServicesDataContainer& achievement : node->androidAchievements) {
      Ext::AddLabel(
          *achievementsFactory,
          achievement.Name.empty()
              ? std::string("Null key.")
              : fmt::format("{0} Reached: {1}", achievement.Name,
                            service->IsAchievementReached(achievement.Name) ? "True" : "False"));
      std::shared_ptr<TesterGUI::IElementFactory> row = Ext::AddRow(*achievementsFactory);
      // Gives two buttons per achievement: 100 is labelled "Set 100" and 0 is labelled "Set 0",
      // and each handler keeps its own copy of the percentage to report.
      for (float percent : {100.0f, 0.0f})
        Ext::AddButton(*row, percent > 0 ? "Set 100" : "Set 0",
                       [this, alive = lifetime.GetToken(), name = achievement.Name, percent] {
                         if (auto* running = Core::GetService<IGameServicesService>())
                           running->ReportAchievement(name, percent);
                         // Rebuilds the section so that the "Reached" labels are read again after
                         // the report. The token is tested before `this` is used, because the
                         // layout may have been replaced or destroyed in the meantime.
                         if (alive.Alive()) UpdateAchievements();
                       });
    }
  Ext::AddButton(*achievementsFactory, "ShowAchievements", [] {
    if (auto* running = Core::GetService<IGameServicesService>()) running->ShowAchievements();
  });
  Ext::AddButton(*achievementsFactory, "Reset", [this, alive = lifetime.GetToken()] {
    if (auto* running = Core::GetService<IGameServicesService>()) running->ResetAchievements();
    // Same guard as for the report buttons: the reset itself goes ahead in any case, and only the
    // refresh depends on the layout still being there.
    if (alive.Alive()) UpdateAchievements();
  });
}

}  // namespace GameServices

namespace RateMe {

void RateMeFoldout::FillContent(TesterGUI::IElementFactory& factory) {
  Ext::AddButton(factory, "Launch Review Flow", [] {
    // Looked up at press time, so the button is shown even without a rating service and then does
    // nothing.
    if (auto* service = Core::GetService<IRateMeService>()) service->LaunchReviewFlow();
  });
}

}  // namespace RateMe

namespace Firebase::Configuration {

void FirebaseCloudMessagingConfigNode::Describe(
    Base::TypeBuilder<FirebaseCloudMessagingConfigNode> type) {
  type.Named("Tarvello.Firebase.Configuration.FirebaseCloudMessagingConfigNode")
      .Inherits<ConfigNode>()
      .Field("pushManual", &FirebaseCloudMessagingConfigNode::pushManual)
      .Field("developmentForApsEnvironment",
             &FirebaseCloudMessagingConfigNode::developmentForApsEnvironment)
      .Field("requestPermissionOnStart",
             &FirebaseCloudMessagingConfigNode::requestPermissionOnStart);
}

// Gives no value for any key, so the import below rests on the Android value alone.
std::optional<std::string> FirebaseCloudMessagingConfigNode::GetPlistValue(
    const std::string&) const {
  return std::nullopt;
}

// Merges an Android and an iOS setting into one bool. With neither set it returns true and leaves
// `value` as it was, so a default survives. It returns false, again without touching `value`, when
// the two differ or the text is not a bool. For example, "True" on Android and nothing on iOS is
// lowered to "true", sets `value` to true and returns true.
bool FirebaseCloudMessagingConfigNode::TryGetBool(const std::optional<std::string>& android,
                                                  const std::optional<std::string>& ios,
                                                  const std::string& key, bool& value) {
  const bool hasAndroid = android && !android->empty(), hasIos = ios && !ios->empty();
  if (!hasAndroid && !hasIos) return true;
  // Compares the exact text, before any lowering of case, so "True" and "true" count as different
  // here.
  if (hasAndroid && hasIos && *android != *ios) {
    Log::ErrorFormat(
        "{0} error importing configuration from plist. Value of '{1}' in AndroidParameters '{2}' "
        "is not equal to value in iOS plist '{3}'. Make sure they are the same and import again.",
        "FirebaseCloudMessagingConfigNode", key, *android, *ios);
    return false;
  }
  // When both are present they are equal by now, so preferring Android loses nothing. The
  // invariant culture keeps the lowering independent of the user's language settings.
  const std::string chosen =
      Base::ToLower(hasAndroid ? *android : *ios, Base::Culture::Invariant());
  if (chosen != "true" && chosen != "false") return false;
  value = chosen == "true";
  return true;
}

bool FirebaseCloudMessagingConfigNode::ImportConfigurationFromHvsdk(
    const InAppPurchases::Configuration::IHvsdkConfigurationImporter& importer) {
  // `pushManual` is passed by reference and changes only when a valid value is found. The node's
  // other two fields are not imported here.
  return TryGetBool(importer.GetValueAndroid("push_manual"), GetPlistValue("push_manual"),
                    "push_manual", pushManual);
}

}  // namespace Firebase::Configuration

namespace Integrations {

namespace {

// Registers a page type under `name` as a tester foldout. The lambda captures the bare pointer,
// not a copy of the text, so pass a string literal or other text that lives at least as long as
// the registry may use the description.
template <typename T>
void AddPage(Base::Registry& registry, const char* name) {
  registry.Add<T>([name](Base::TypeBuilder<T> type) {
    type.Named(name).template Implements<TesterGUI::ITesterGUIFoldout>();
  });
}

}  // namespace

void RegisterTesterPages(Base::Registry& registry) {
  AddPage<GameServices::GameServicesFoldout>(registry, "Tarvello.GameServices.GameServicesFoldout");
  AddPage<RateMe::RateMeFoldout>(registry, "Tarvello.RateMe.RateMeFoldout");
  AddPage<Firebase::FirebaseCrashlyticsFoldout>(registry,
                                                "Tarvello.Firebase.FirebaseCrashlyticsFoldout");
  AddPage<Firebase::FirebaseRemoteConfigFoldout>(registry,
                                                 "Tarvello.Firebase.FirebaseRemoteConfigFoldout");
  AddPage<BusinessLogic::TesterGUIFoldouts::BusinessLogicFoldout>(
      registry, "Tarvello.BusinessLogic.TesterGUIFoldouts.BusinessLogicFoldout");
  AddPage<TesterGUI::ApplicationMetadataFoldout>(registry,
                                                 "Tarvello.TesterGUI.ApplicationMetadataFoldout");
  registry.Add<WebConfigurator::RemoteConfigTesterGui>(
      [](Base::TypeBuilder<WebConfigurator::RemoteConfigTesterGui> type) {
        type.Named("Tarvello.WebConfigurator.RemoteConfigTesterGui")
            .Implements<TesterGUI::ITesterGUIFoldout>();
      });
}

// No names are passed here; FirebaseCloudMessagingConfigNode, for one, supplies its own name and
// fields in its Describe above.
void RegisterTestingRecords(Base::Registry& registry) {
  registry.Add<Firebase::Configuration::FirebaseCloudMessagingConfigNode>();
  registry.Add<WebConfigurator::Testing::UploadConfigDiffService>();
  registry.Add<WebConfigurator::Testing::TimeDiffPayload>();
}

}  // namespace Integrations

}  // namespace Tarvello
