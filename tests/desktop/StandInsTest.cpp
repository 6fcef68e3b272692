#include "desktop/StandIns.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "desktop/ConsentDialog.h"
#include "desktop/ConsentPlatform.h"
#include "desktop/DeviceStandIns.h"
#include "desktop/PlayGamesStandIn.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineTypes.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/IntegrationsTypes.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/ConfigStorage.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/privacy/Consent.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/EngineFixture.h"

namespace Desktop {
namespace {

using Tarvello::Core;
using Tarvello::Privacy::ConsentStatus;
using Tarvello::Privacy::ConsentType;
using Tarvello::Privacy::IConsentService;

/// The shipped configuration, held in memory.
class ShippedConfig : public Tarvello::IConfigStorage {
 public:
  std::string config;
  // The transparent comparison lets find and contains take a string_view without building a
  // string. Nothing clears these maps between Stop and Start, so what the framework writes lasts
  // through a restart within one test.
  std::map<std::string, std::string, std::less<>> files, preferences;
  std::optional<std::string> ReadResource(std::string_view path) override {
    if (path == "Core/config") return config;
    return std::nullopt;
  }
  std::optional<std::string> ReadShippedFile(std::string_view) override { return std::nullopt; }
  bool FileExists(std::string_view name) const override { return files.contains(name); }
  std::optional<std::string> ReadFile(std::string_view name) override {
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  ::Engine::Status WriteFile(std::string_view name, std::string_view text) override {
    files[std::string(name)] = std::string(text);
    return {};
  }
  void DeleteFile(std::string_view name) override {
    // Looks up first and erases by iterator, because erase by key would need a std::string; a name
    // that is not there is ignored.
    if (auto found = files.find(name); found != files.end()) files.erase(found);
  }
  // A missing key reads as an empty string, so callers cannot tell it from a stored empty one.
  std::string GetString(std::string_view key) const override {
    auto found = preferences.find(key);
    return found == preferences.end() ? std::string() : found->second;
  }
  void SetString(std::string_view key, std::string_view value) override {
    preferences[std::string(key)] = std::string(value);
  }
  ::Engine::Status Flush() override { return {}; }
};

// Both consent types ask by themselves at start, each with its own view type. With
// manualAuthentication off the sign-in also happens at start, which the game services test relies
// on.
constexpr const char* GameConfig = R"({
  "consent":{"consentTypeViewConfigurations":[
    {"consentType":"Legal","consentViewTypeName":"Tarvello.Privacy.Usercentrics.UsercentricsConsentView",
     "askForConsentAutomatically":true},
    {"consentType":"AdvertisingIdentifier",
     "consentViewTypeName":"Tarvello.Privacy.AdvertisingIdentifierConsentView",
     "askForConsentAutomatically":true}]},
  "GameServices":{"manualAuthentication":false}})";

/// The framework started as the game starts it, on the desktop's stand-ins.
class StandInsTest : public Tarvello::Testing::EngineFixture {
 protected:
  // The registry is filled before it is put to use, and the configuration text is set before the
  // storage is handed over. Resetting the cache afterwards keeps a configuration read by an
  // earlier test from answering here.
  StandInsTest() {
    Tarvello::RegisterKernelTypes(registry);
    Tarvello::Engine::RegisterTypes(registry);
    Tarvello::Integrations::RegisterTypes(registry);
    Tarvello::TypeRegistry::Use(registry);
    storage.config = GameConfig;
    Tarvello::ConfigTools::SetStorage(&storage);
    Tarvello::ConfigTools::ResetConfigCache();
    Core::SetSceneManager(&scenes);
  }
  ~StandInsTest() override {
    Stop();
    RemoveStandIns();
    Core::Bootstrap().ResetConfig();
    Core::SetSlot("Tarvello.Config", nullptr);
    Core::SetSceneManager(nullptr);
    Tarvello::ConfigTools::ResetConfigCache();
    Tarvello::ConfigTools::SetStorage(nullptr);
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }

  void Start(bool withScreen = true) {
    installed = InstallStandIns(folder.Path(), withScreen ? &scenes : nullptr);
    bool started = false;
    // The callback has to run inside this call, since the flag is a local checked on the next
    // line. A failed ASSERT leaves only this helper; the calling test goes on.
    Core::Initialize([&](bool success) { started = success; });
    ASSERT_TRUE(started);
    Frames();
  }
  void Stop() {
    // The check lets the destructor call Stop even if the test never started Core or has already
    // stopped it.
    if (Core::IsInitialized()) Core::Deinitialize();
    Frames();
  }
  // Four frames of a sixtieth, about 0.07 seconds, give queued callbacks and follow-up work time
  // to run.
  void Frames(int count = 4) {
    for (int i = 0; i < count; ++i) Step(1.0 / 60);
  }
  // Needs a successful Start, as the service pointer is used unchecked.
  IConsentService& Consent() { return *Core::GetService<IConsentService>(); }
  ConsentDialog* Dialog() { return installed.consent ? installed.consent->Dialog() : nullptr; }
  // Presses a button by raising its click signal, then runs frames so that the answer reaches the
  // consent service.
  void Choose(bool accept) {
    ConsentDialog* dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->IsShown());
    (accept ? dialog->Accept() : dialog->Decline())->Clicked.Raise();
    Frames();
  }

  Base::Registry registry;
  ShippedConfig storage;
  ::Engine::Testing::ScratchFolder folder;
  StandIns installed;
};

constexpr const char* AdsTemplate = "GqhZxB-iiydzEk";

TEST_F(StandInsTest, ConsentIsAskedOnceRememberedAndCanBeChanged) {
  Start();
  ASSERT_NE(scenes.Find(ConsentDialog::ObjectName), nullptr) << "the first run asks";
  EXPECT_FALSE(Consent().DidAskForConsent(ConsentType::Legal)) << "start-up does not wait for it";
  // The cast is unchecked and relies on a button's transform being a RectTransform.
  const auto size = [](::Engine::Button* button) {
    return static_cast<::Engine::RectTransform&>(button->Object().Transform()).SizeDelta();
  };
  EXPECT_EQ(size(Dialog()->Accept()), size(Dialog()->Decline()));

  Choose(false);
  // One press answers for every type, also for the advertising identifier that the configuration
  // lists with a view of its own.
  EXPECT_TRUE(Consent().DidAskForConsent(ConsentType::All));
  EXPECT_EQ(Consent().GetConsentStatus(AdsTemplate), ConsentStatus::Denied);
  EXPECT_EQ(Consent().GetConsents(ConsentType::AdvertisingIdentifier).at(0).Status(),
            ConsentStatus::Denied);
  EXPECT_FALSE(Dialog()->IsShown());

  // The next start answers from the stored choice, without a dialog.
  Stop();
  RemoveStandIns();
  Start();
  EXPECT_FALSE(Dialog());
  // Searching by name also proves that the first run's dialog object did not stay behind in the
  // scene.
  EXPECT_EQ(scenes.Find(ConsentDialog::ObjectName), nullptr);
  EXPECT_TRUE(Consent().DidAskForConsent(ConsentType::All));
  EXPECT_EQ(Consent().GetConsentStatus(AdsTemplate), ConsentStatus::Denied);

  // The settings reopen it, and the new choice holds from then on.
  auto managed = Consent().OpenConsentManagementAsync();
  // The dialog needs frames to open; Choose asserts that it is shown.
  Frames();
  Choose(true);
  // Checked only after the choice, because the operation is finished by the player's answer.
  EXPECT_TRUE(managed.IsCompletedSuccessfully());
  EXPECT_EQ(Consent().GetConsentStatus(AdsTemplate), ConsentStatus::Granted);
  EXPECT_TRUE(installed.consent->IsAccepted());
}

TEST_F(StandInsTest, WithoutAScreenTheAskFailsAndStartUpGoesOn) {
  Start(false);
  EXPECT_TRUE(Consent().DidAskForConsent(ConsentType::Legal))
      << "a failed ask still wakes the services that wait for it";
  // The ask counts as done although no choice exists, so DidAskForConsent alone does not say that
  // a status is known.
  EXPECT_EQ(Consent().GetConsentStatus(AdsTemplate), ConsentStatus::Unknown);
}

TEST_F(StandInsTest, BothGameServicesNameTheSameStablePlayer) {
  Start();
  auto* gameServices = Core::GetService<Tarvello::GameServices::IGameServicesService>();
  ASSERT_NE(gameServices, nullptr);
  EXPECT_TRUE(gameServices->IsLoggedIn()) << "the silent sign-in at start";
  const std::string id = gameServices->PlayerID();
  EXPECT_EQ(id, installed.gameServices->PlayerId());
  ASSERT_NE(Core::Plugins(), nullptr);
  EXPECT_EQ(Core::Plugins()->GameServices()->GetPlayerUniqueId(), id);

  Stop();
  RemoveStandIns();
  Start();
  EXPECT_EQ(Core::GetService<Tarvello::GameServices::IGameServicesService>()->PlayerID(), id);
}

TEST(DeviceStandIns, AnswerOnALaterPumpAndKeepNotificationsForTheRun) {
  PermissionsStandIn permissions;
  std::string granted;
  Tarvello::Native::Permissions::Android::PermissionCallbacks callbacks;
  callbacks.PermissionGranted = [&](const std::string& name) { granted = name; };
  permissions.RequestUserPermission(PermissionsStandIn::NotificationsPermission, callbacks);
  EXPECT_EQ(granted, "") << "never inside the call";
  // Runs the queued callbacks by hand, as no frame loop is running in this test.
  Tarvello::ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(granted, PermissionsStandIn::NotificationsPermission);

  NotificationCenterStandIn center;
  EXPECT_TRUE(center.GetNotificationChannels().empty());
  Tarvello::Native::Notifications::NotificationChannel channel;
  channel.id = "ember_banquet";
  center.RegisterNotificationChannel(channel);
  // Registering the same id twice must leave one channel.
  center.RegisterNotificationChannel(channel);
  EXPECT_EQ(center.GetNotificationChannels().size(), 1u);
  EXPECT_TRUE(center.GetNotificationChannel("ember_banquet"));
  Tarvello::Native::Notifications::LocalNotification reminder;
  reminder.text = "Your lives are full";
  const auto first = center.SendNotification(reminder, "ember_banquet");
  // Equal text on the same channel still gets a new id, so each reminder can be told apart.
  EXPECT_NE(center.SendNotification(reminder, "ember_banquet"), first);
  center.CancelAllNotifications();
  EXPECT_TRUE(center.Scheduled().empty());
}

TEST(BrowserStandIn, RefusesWhatIsNoWebAddress) {
  BrowserStandIn browser;
  // The list covers other schemes, an address without a host, text that starts like a command-line
  // option and a space inside the host.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "-x http://a",
                          "http://a b", "ftp://example.org"})
    EXPECT_FALSE(browser.OpenURL(url)) << url;
}

}  // namespace
}  // namespace Desktop
