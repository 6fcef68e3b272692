/*
 * Runs three popups on a window hierarchy: the one for lost internet access, the one for
 * initialization errors and the one for bundle downloads. Every popup is wired by hand in one
 * order: key and child widgets first, then AddWindow, BindToHierarchy and TryInitialize, and only
 * then is it shown. For the internet popup, the offline switch of the HTTP client decides what the
 * access service finds, and the popup acts on that. Showing, closing and checking take time, so
 * the tests settle the scene before they read a final state, and they count callbacks to catch one
 * that runs twice or not at all.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/ui/windows/WindowFixture.h"
#include "framework/web/WebRequest.h"
#include "game/modules/InitializationErrorPopupSettings.h"
#include "game/modules/InternetAccessService.h"
#include "game/ui/city/DownloadingBundlesPopup.h"
#include "game/ui/city/InitializationErrorPopup.h"
#include "game/ui/city/UINoInternetAccessPopUp.h"

namespace Simmerak::UI {
namespace {

class StartupPopups : public Tarvello::UI::Testing::WindowFixture {
 protected:
  // Puts the client and the host in place globally but leaves the service uninitialized, so that a
  // test can set the offline switch before the service starts.
  StartupPopups() {
    Tarvello::Web::WebClients::SetClient(&http);
    host.Initialize();
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                            static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
  }
  // The service stops first, while the host and client are still installed. Both globals are then
  // cleared, because they point at members of this fixture that die right after this body. Tests
  // that never initialize the service come through here too.
  ~StartupPopups() override {
    service.Deinitialize();
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
    Tarvello::Web::WebClients::SetClient(nullptr);
  }
  UINoInternetAccessPopUp& NoInternetPopup() {
    ::Engine::GameObject& object = scene.CreateUiObject("NoInternet");
    auto& popup = object.AddComponent<UINoInternetAccessPopUp>();
    popup.key = "NoInternet";
    popup.retryButton = &object.AddChild("Retry").AddComponent<::Engine::Button>();
    // Set before TryInitialize and before any show, since the retry and the check for access both
    // go through this service.
    popup.SetInternetAccessService(&service);
    hierarchy->AddWindow(popup);
    popup.BindToHierarchy(*hierarchy, 5, true);
    popup.TryInitialize();
    return popup;
  }

  ::Engine::HttpClient http;
  Tarvello::Engine::EngineBehaviourHostService host;
  Modules::InternetAccessService service;
};

TEST_F(StartupPopups, NoInternetRetriesUntilAccessIsBackAndThenGoesOnOnce) {
  http.SetOffline(true);
  service.Initialize();
  Step();
  auto& popup = NoInternetPopup();
  int goneOn = 0;
  popup.TryShowIfNeeded([&] { ++goneOn; });
  Settle();
  ASSERT_TRUE(popup.IsVisible());

  // Still offline: the retry checks once, then can be pressed again; nothing goes on.
  popup.retryButton->Press();
  // Read before settling: the press only starts the check, and the pending state with its disabled
  // button lasts until that check ends.
  EXPECT_TRUE(popup.RetryPending());
  EXPECT_FALSE(popup.retryButton->Interactable());
  popup.RetryClicked();  // ignored while the check runs
  Settle(4);
  EXPECT_FALSE(popup.RetryPending());
  EXPECT_TRUE(popup.retryButton->Interactable());
  EXPECT_TRUE(popup.IsVisible());
  EXPECT_EQ(goneOn, 0);

  http.SetOffline(false);
  popup.retryButton->Press();
  Settle();
  EXPECT_EQ(goneOn, 1);
  EXPECT_TRUE(popup.IsHidden());
  // A later check, with the popup closed, runs nothing again.
  service.RequestInternetAccessCheck(nullptr);
  Settle(4);
  EXPECT_EQ(goneOn, 1);

  // With access the action runs at once and the popup stays closed.
  popup.TryShowIfNeeded([&] { ++goneOn; });
  Settle();
  EXPECT_EQ(goneOn, 2);
  EXPECT_TRUE(popup.IsHidden());
}

TEST_F(StartupPopups, NoInternetForgetsItsActionOnEnteringALevelAndObeysAnOverride) {
  http.SetOffline(true);
  service.Initialize();
  Step();
  auto& popup = NoInternetPopup();
  int goneOn = 0;
  popup.TryShowIfNeeded([&] { ++goneOn; });
  Settle();
  // Closing this way also drops the waiting action: the successful check below leaves goneOn at 0,
  // where a kept action would make it 1.
  popup.OnRestaurantStateEnterDisable();
  Settle();
  EXPECT_TRUE(popup.IsHidden());
  http.SetOffline(false);
  service.RequestInternetAccessCheck(nullptr);
  Settle(4);
  EXPECT_EQ(goneOn, 0);

  int overrides = 0;
  // The client is online here, yet the popup is shown. A click then runs the override in place of
  // the retry, so neither the popup nor the service has a check under way.
  popup.ShowWithOnClickOverride([&] { ++overrides; });
  Settle();
  popup.RetryClicked();
  EXPECT_EQ(overrides, 1);
  EXPECT_FALSE(popup.RetryPending());
  EXPECT_FALSE(service.IsCheckingInternetAccess());
}

TEST_F(StartupPopups, TheErrorPopupsButtonRunsOnlyTheLastSettingsAction) {
  ::Engine::GameObject& object = scene.CreateUiObject("Error");
  auto& popup = object.AddComponent<InitializationErrorPopup>();
  popup.key = "Error";
  popup.titleText = &object.AddChild("Title").AddComponent<::Engine::Label>();
  popup.messageText = &object.AddChild("Message").AddComponent<::Engine::Label>();
  popup.button = &object.AddChild("Button").AddComponent<::Engine::Button>();
  hierarchy->AddWindow(popup);
  popup.BindToHierarchy(*hierarchy, 5, true);
  popup.TryInitialize();

  std::vector<std::string> ran;
  auto first = Modules::InitializationErrorPopupSettings::DefaultWithMessage("first");
  first->onClickAction = [&] { ran.push_back("first"); };
  auto second = Modules::InitializationErrorPopupSettings::DefaultWithMessage("second");
  second->onClickAction = [&] { ran.push_back("second"); };
  popup.Show(first);
  Settle();
  // Shown again while the first settings are still up: text and action are both replaced. Had the
  // actions piled up, ran would hold "first" as well.
  popup.Show(second);
  Settle();
  EXPECT_EQ(popup.messageText->Text(), "second");
  popup.button->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(StartupPopups, TheDownloadPopupShowsProgressAndCallsBackOnceAsItCloses) {
  ::Engine::GameObject& object = scene.CreateUiObject("Download");
  auto& popup = object.AddComponent<DownloadingBundlesPopup>();
  popup.key = "Download";
  popup.onProgressText = &object.AddChild("Count").AddComponent<::Engine::Label>();
  popup.progresSlider = &object.AddChild("Bar").AddComponent<::Engine::Slider>();
  hierarchy->AddWindow(popup);
  popup.BindToHierarchy(*hierarchy, 5, true);
  popup.TryInitialize();

  int finished = 0;
  popup.Show([&] { ++finished; });
  Settle();
  EXPECT_TRUE(popup.IsVisible());
  // The bar takes the fraction as given and the label takes the two counts: 2 of 4 would be 0.5,
  // but the slider must read 0.75.
  popup.DownloadUpdate(0.75f, 2, 4);
  EXPECT_FLOAT_EQ(popup.progresSlider->Value(), 0.75f);
  EXPECT_EQ(popup.onProgressText->Text(), "2/4");
  popup.OnDownloadFinish();
  // A repeated finish must be harmless: the callback is spent by the first one, so finished stays
  // at 1.
  popup.OnDownloadFinish();
  Settle();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(popup.IsHidden());
}

}  // namespace
}  // namespace Simmerak::UI
