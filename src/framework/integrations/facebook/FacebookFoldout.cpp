/*
 * Builds a tester page whose buttons call the Facebook service by hand, grouped into
 * initialization, login and events. Each button's action goes through one helper that looks up the
 * service when the button is pressed, and answers appear in the log.
 */
#include "framework/integrations/facebook/FacebookFoldout.h"

#include "framework/integrations/facebook/IFacebookService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::Facebook {

namespace Ext = TesterGUI::ElementFactoryExtensions;

namespace {

/// Runs `action` on the social service when one is installed.
template <typename Action>
std::function<void()> OnService(Action action) {
  // The lookup happens at each press, not when the page is built, so a service installed later is
  // found and a missing one makes the button do nothing.
  return [action] {
    if (auto* service = Core::GetService<IFacebookService>()) action(*service);
  };
}

}  // namespace

void FacebookFoldout::FillContent(TesterGUI::IElementFactory& factory) {
  std::shared_ptr<TesterGUI::IElementFactory> initialize =
      Ext::AddSubFactory(factory, "Initialize");
  Ext::AddButton(*initialize, "Initialize",
                 OnService([](IFacebookService& service) { service.InitializeSdk(); }));

  std::shared_ptr<TesterGUI::IElementFactory> login = Ext::AddSubFactory(factory, "Login");
  Ext::AddButton(*login, "Login", OnService([](IFacebookService& service) {
    // The result's text form masks its tokens, so the whole of it may be logged.
    service.FacebookLogin({}, [](const LoginResult& result) {
      // Written when the login answers through its callback, not at the press.
      Log::InfoFormat("FACEBOOK LOGGED IN? :: {0} whole result {1}", result.IsLoggedIn,
                      result.ToString());
    });
  }));
  Ext::AddButton(*login, "Is Login In", OnService([](IFacebookService& service) {
    // Asks the service for its present state, without starting a login.
    Log::InfoFormat("FACEBOOK LOGGED IN? :: {0}", service.IsLoggedIn());
  }));
  Ext::AddButton(*login, "Logout",
                 OnService([](IFacebookService& service) { service.FacebookLogout(); }));

  std::shared_ptr<TesterGUI::IElementFactory> events = Ext::AddSubFactory(factory, "Events");
  Ext::AddButton(*events, "Send test event",
                 OnService([](IFacebookService& service) { service.LogEvent("Test event"); }));
}

}  // namespace Tarvello::Facebook
