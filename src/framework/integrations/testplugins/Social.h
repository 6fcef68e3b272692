/*
 * Declares simulated versions of the social plug-in interfaces and the SocialPlugins object that
 * owns and hands them out. Those that need configured answers share ownership of a
 * TestPluginsConfigNode, which is null until Initialize fetches it. Facebook and Rating report
 * outcomes later, so each also holds a Base::Lifetime whose tokens stop scheduled actions once the
 * object is gone. Callers reach the parts through SocialPlugins, whose Initialize must run before
 * they are used.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/integrations/testplugins/TestEvent.h"
#include "framework/kernel/plugins/ISocial.h"

namespace Tarvello::TestPlugins::Social {

using Configuration::TestPluginsConfigNode;

/// The simulated Facebook client: the login state is the node's `social.facebook.isLoggedIn`.
/// Outcomes reach the handlers attached when they arrive.
class Facebook : public Plugins::Social::IFacebook {
 public:
  // This and IsAvailable may be called before Initialize and answer false then.
  bool IsInitialized() const override;
  bool IsAvailable() const override;
  void Initialize() override;
  // Nothing is released here, so the client keeps its node and its state until it is destroyed.
  void Deinitialize() override {}
  bool IsLoggedIn() override;
  // Needs Initialize first, since the node is used without a null test.
  std::string GetUserId() override;
  // Returns nothing itself: the name arrives through FacebookUserNameDownloaded.
  void GetUserName() override;
  void AppRequest(const std::string& message, const std::vector<std::string>& to,
                  const std::string& data, const std::string& title,
                  const std::vector<std::string>& excludeIds, std::int32_t maxRecipents,
                  Plugins::Social::CompletionHandler completionHandler) override;
  void Login() override;
  // The permissions are only logged; the outcome is that of the plain Login.
  void Login(const std::vector<std::string>& permissions) override;
  void Logout() override;
  void Invite(const std::string& subject, const std::string& inviteMessage,
              const std::string& inviteLink) override;
  // The recipient list is not used; the call forwards to the three-argument overload.
  void Invite(const std::string& subject, const std::string& inviteMessage,
              const std::string& inviteLink,
              const std::vector<std::string>& toFacebookUsers) override;
  void GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                    const std::map<std::string, std::string>& parameters,
                    Plugins::Social::CompletionHandler completionHandler) override;
  void GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                    Plugins::Social::CompletionHandler completionHandler) override;
  void GraphRequest(const std::string& path,
                    Plugins::Social::CompletionHandler completionHandler) override;
  void Share(const std::string& subject, const std::string& link, const std::string& pictureUrl,
             const std::string& shareMessage) override;
  // The picture is never dereferenced, so the pointer need not stay valid after the call.
  void ShareWithTexture(const std::string& subject, const std::string& link,
                        const ::Engine::Texture* picture, const std::string& shareMessage) override;
  void Like() override;

 private:
  // Runs the action after the common outcome delay, unless this object has been destroyed by then.
  void Later(std::function<void()> action);
  // Login and logout write isLoggedIn into this node, so whoever shares the same node sees the
  // change.
  std::shared_ptr<TestPluginsConfigNode> configNode;
  std::shared_ptr<Plugins::Social::FacebookLoginResult> loginResult;
  // The three bindings are filled in Initialize. Performed before that, they would have no action
  // to run and would only log a warning.
  TestConfig::TestEvent loginEvent;
  TestConfig::TestEvent inviteEvent;
  TestConfig::TestEvent appRequestEvent;
  // Members are destroyed in reverse order, so tokens die before the events and the node do. A
  // member added below this one would break that.
  Base::Lifetime lifetime;  // last member, so it ends first
};

// Holds no node because its composers have no result to report: they log their arguments and
// return.
class Mail : public Plugins::Social::IMail {
 public:
  void Initialize() override {}
  void Deinitialize() override {}
  void ShowComposer(const std::string& toAddress, const std::string& subject,
                    const std::string& text, bool isHtml) override;
  void ShowComposer(const std::string& toAddress, const std::string& subject,
                    const std::string& text, const std::string& imageUrl) override;
};

// Answers synchronously, so it needs neither a TestEvent nor a Lifetime. Each query dereferences
// the node and therefore needs Initialize first.
class Sms : public Plugins::Social::ISms {
 public:
  void Initialize() override;
  void Deinitialize() override {}
  bool IsAvailable() override;
  bool ShowComposer(const std::string& body) override;
  bool ShowComposer(const std::vector<std::string>& recipients, const std::string& body) override;

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
};

// Availability comes from the node, but SendMessage does not check it and logs the message either
// way.
class Whatsapp : public Plugins::Social::IWhatsapp {
 public:
  void Initialize() override;
  void Deinitialize() override {}
  bool IsAvailable() override;
  void SendMessage(const std::string& message) override;

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
};

/// The store-rating prompt. Each opening keeps its own callback, so overlapping openings each
/// hear their own outcome.
class Rating : public Plugins::Social::IRating {
 public:
  void Initialize() override;
  void Deinitialize() override {}
  bool IsAvailable() override;
  void OpenRatePage(std::function<void(bool)> callback) override;

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
  // Guards the delayed outcome in OpenRatePage, which uses `this` to read the result and raise
  // events.
  Base::Lifetime lifetime;  // last member, so it ends first
};

// Owns the parts by value, so the pointers it returns live exactly as long as this object and must
// not be deleted by callers.
class SocialPlugins : public Plugins::Social::ISocial {
 public:
  Plugins::Social::IFacebook* Facebook() override { return &facebook; }
  // There is no simulated Twitter client, so callers must test this pointer for null.
  Plugins::Social::ITwitter* Twitter() override { return nullptr; }
  Plugins::Social::ISms* Sms() override { return &sms; }
  Plugins::Social::IMail* Mail() override { return &mail; }
  Plugins::Social::IWhatsapp* Whatsapp() override { return &whatsapp; }
  Plugins::Social::IRating* Rating() override { return &rating; }
  void Initialize() override;
  void Deinitialize() override;
  void OpenSharePanel(const std::vector<std::string>& messages, const std::string& mailTitle,
                      float screenX, float screenY) override;
  void OpenSharePanel(const std::string& message, const ::Engine::Texture* texture,
                      const std::string& mailTitle) override;

 private:
  // The `Social::` prefix is needed because the accessors above have the same names as the classes
  // and hide them within this class.
  Social::Facebook facebook;
  Social::Sms sms;
  Social::Mail mail;
  Social::Whatsapp whatsapp;
  Social::Rating rating;
};

}  // namespace Tarvello::TestPlugins::Social
