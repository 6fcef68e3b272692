/*
 * Simulates the social plug-ins by answering from the shared TestPluginsConfigNode instead of a
 * real service. Initialize must come first in each class that holds a node, because that is where
 * the pointer is fetched. Facebook and Rating then schedule their outcomes through
 * Utils::InvokeAfterRealtimeRandom, read the configured result when the delay ends, and let a
 * TestEvent turn it into a raised event. Sms answers at once from the node, while sharing and
 * composing mail only write to the log. SocialPlugins owns one object of each kind and initializes
 * them in turn.
 */
#include "framework/integrations/testplugins/Social.h"

#include "framework/kernel/Log.h"

namespace Tarvello::TestPlugins::Social {

using TestConfig::TestEvent;
using Utilities::Utils;

namespace {
constexpr float OutcomeDelayMin = 0.2f;
constexpr float OutcomeDelayMax = 0.5f;
}  // namespace

// The token is taken now and checked when the delay ends, so an outcome that outlives this client
// is dropped and never touches a destroyed `this`.
void Facebook::Later(std::function<void()> action) {
  Utils::InvokeAfterRealtimeRandom(
      [token = lifetime.GetToken(), action = std::move(action)] {
        if (token.Alive()) action();
      },
      OutcomeDelayMin, OutcomeDelayMax);
}

// A missing node means Initialize has not run yet, and the answer is then false.
bool Facebook::IsInitialized() const {
  return configNode && configNode->social.facebook.isInitialized;
}
bool Facebook::IsAvailable() const { return configNode && configNode->social.facebook.isAvailable; }

void Facebook::Initialize() {
  configNode = TestPluginsConfigNode::Fetch();
  // Taken once here: another result assigned to the node later is not raised until Initialize runs
  // again.
  loginResult = configNode->social.facebook.loginResultData;
  // The events are raised when the outcome arrives, so handlers attached after this call hear
  // it too.
  loginEvent.SuccessAction = [this] {
    // The state changes before the event, so a LoginSuccess handler that asks IsLoggedIn gets
    // true.
    configNode->social.facebook.isLoggedIn = true;
    LoginSuccess.Raise(loginResult);
  };
  // Only a successful login signs the player in.
  loginEvent.FailAction = [this] { LoginFail.Raise(); };
  inviteEvent.SuccessAction = [this] { InviteSuccess.Raise(); };
  inviteEvent.FailAction = [this] { InviteFail.Raise(); };
  appRequestEvent.SuccessAction = [this] { AppRequestSuccess.Raise(); };
  appRequestEvent.FailAction = [this] { AppRequestFail.Raise(); };
  // Unlike the outcomes above, this is raised inside the call, so a handler must be attached
  // before Initialize to hear it.
  if (configNode->social.facebook.isInitialized) Initialized.Raise();
}

bool Facebook::IsLoggedIn() { return configNode && configNode->social.facebook.isLoggedIn; }
std::string Facebook::GetUserId() { return configNode->social.facebook.userId; }

// Schedules on its own, not through Later, because it uses a shorter delay. The name is read when
// the delay ends, so a change made to the node meanwhile is seen.
void Facebook::GetUserName() {
  Utils::InvokeAfterRealtimeRandom(
      [this, token = lifetime.GetToken()] {
        if (token.Alive()) FacebookUserNameDownloaded.Raise(configNode->social.facebook.userName);
      },
      0.1f, 0.2f);
}

// The arguments do not influence the outcome, which is reported through AppRequestSuccess or
// AppRequestFail.
void Facebook::AppRequest(const std::string&, const std::vector<std::string>&, const std::string&,
                          const std::string&, const std::vector<std::string>&, std::int32_t,
                          Plugins::Social::CompletionHandler) {
  Later([this] { appRequestEvent.PerformAction(configNode->social.facebook.appRequestResult); });
}

// Returns before the outcome is known: IsLoggedIn keeps its old value until a configured success
// arrives 0.2 to 0.5 seconds later.
void Facebook::Login() {
  Later([this] { loginEvent.PerformAction(configNode->social.facebook.loginResult); });
}

void Facebook::Login(const std::vector<std::string>& permissions) {
  // The list is captured by value, so the text does not depend on the caller's vector. Permissions
  // "a" and "b" give the heading followed by two lines, one for each.
  Log::Info([permissions] {
    std::string text = "Facebook login with permissions:";
    for (const std::string& permission : permissions) text += "\n" + permission;
    return text;
  });
  Login();
}

void Facebook::Logout() {
  // Logging out is immediate, and the state is cleared first so that LogoutSuccess handlers
  // already see the player signed out.
  configNode->social.facebook.isLoggedIn = false;
  Log::Info("Facebook logout");
  LogoutSuccess.Raise();
}

void Facebook::Invite(const std::string&, const std::string&, const std::string&) {
  Later([this] { inviteEvent.PerformAction(configNode->social.facebook.inviteResult); });
}

void Facebook::Invite(const std::string& subject, const std::string& inviteMessage,
                      const std::string& inviteLink, const std::vector<std::string>&) {
  Invite(subject, inviteMessage, inviteLink);
}

// No request is sent. The handler gets std::nullopt and an empty std::any after the usual delay,
// so callers must cope with a reply that carries no data.
void Facebook::GraphRequest(const std::string&, Plugins::Social::HttpMethod,
                            const std::map<std::string, std::string>&,
                            Plugins::Social::CompletionHandler completionHandler) {
  Later([completionHandler] {
    // An empty std::function would throw when called, hence the test.
    if (completionHandler) completionHandler(std::nullopt, std::any());
  });
}

void Facebook::GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                            Plugins::Social::CompletionHandler completionHandler) {
  GraphRequest(path, httpMethod, {}, std::move(completionHandler));
}

void Facebook::GraphRequest(const std::string& path,
                            Plugins::Social::CompletionHandler completionHandler) {
  // Get is the method when the caller names none.
  GraphRequest(path, Plugins::Social::HttpMethod::Get, {}, std::move(completionHandler));
}

void Facebook::Share(const std::string&, const std::string&, const std::string&,
                     const std::string&) {
  Log::Info("Facebook share");
}

void Facebook::ShareWithTexture(const std::string&, const std::string&, const ::Engine::Texture*,
                                const std::string&) {
  Log::Info("Facebook share with texture");
}

void Facebook::Like() { Log::Info("Facebook like"); }

void Mail::ShowComposer(const std::string& toAddress, const std::string& subject,
                        const std::string& text, bool isHtml) {
  Log::InfoFormat("Show Mail composer. Address: {0}, Subject: {1}, Text: {2}, HTML: {3}", toAddress,
                  subject, text, isHtml);
}

void Mail::ShowComposer(const std::string& toAddress, const std::string& subject,
                        const std::string& text, const std::string& imageUrl) {
  Log::InfoFormat("Show Mail composer. Address: {0}, Subject: {1}, Text: {2}, imageUrl: {3}",
                  toAddress, subject, text, imageUrl);
}

void Sms::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }
bool Sms::IsAvailable() { return configNode->social.sms.isAvailable; }
// The configured answer is returned directly, with no delay and no event.
bool Sms::ShowComposer(const std::string&) { return configNode->social.sms.showComposerResult; }
bool Sms::ShowComposer(const std::vector<std::string>&, const std::string&) {
  return configNode->social.sms.showComposerResult;
}

void Whatsapp::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }
bool Whatsapp::IsAvailable() { return configNode->social.whatsapp.isAvailable; }
void Whatsapp::SendMessage(const std::string& message) {
  Log::Info("Send WhatsApp message: " + message);
}

void Rating::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }
bool Rating::IsAvailable() { return configNode->social.rating.isAvailable; }

// RatingPageOpened is raised before this returns; the outcome follows after the delay. An empty
// callback is allowed, and the events are raised all the same.
void Rating::OpenRatePage(std::function<void(bool)> callback) {
  RatingPageOpened.Raise();
  TestEvent showEvent;
  // The callback is captured by value and runs before the event, so the opener learns the outcome
  // ahead of the general listeners.
  showEvent.SuccessAction = [this, callback] {
    if (callback) callback(true);
    RatingSuccess.Raise();
  };
  showEvent.FailAction = [this, callback] {
    if (callback) callback(false);
    RatingFail.Raise();
  };
  // The event is a local variable, so the scheduled action carries its own copy of it. The token
  // guards `this` in the same way as in Facebook::Later.
  Utils::InvokeAfterRealtimeRandom(
      [this, token = lifetime.GetToken(), showEvent] {
        if (token.Alive()) showEvent.PerformAction(configNode->social.rating.ratingResult);
      },
      OutcomeDelayMin, OutcomeDelayMax);
}

void SocialPlugins::Initialize() {
  // Facebook may raise Initialized here, before the objects below have fetched their nodes. Its
  // handlers must not query Sms, Whatsapp or Rating during the first initialization.
  facebook.Initialize();
  sms.Initialize();
  mail.Initialize();
  whatsapp.Initialize();
  rating.Initialize();
}

// These calls have empty bodies: nodes stay in place and pending outcomes still arrive. Only
// destroying the objects ends their lifetimes.
void SocialPlugins::Deinitialize() {
  facebook.Deinitialize();
  sms.Deinitialize();
  mail.Deinitialize();
  whatsapp.Deinitialize();
  rating.Deinitialize();
}

void SocialPlugins::OpenSharePanel(const std::vector<std::string>&, const std::string&, float,
                                   float) {
  Log::Info("Open Share Panel");
}

void SocialPlugins::OpenSharePanel(const std::string&, const ::Engine::Texture*,
                                   const std::string&) {
  Log::Info("Open Share Panel With Texture");
}

}  // namespace Tarvello::TestPlugins::Social
