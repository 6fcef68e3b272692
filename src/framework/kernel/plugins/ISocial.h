/*
 * Groups the ways a player can share, message, sign in socially or rate the game behind one facade
 * that hands out a sub-interface for each. Requests mostly return nothing; their outcome comes
 * back through signals on the same object, through a completion handler, or both. Connect to the
 * signals before making a request, so that an outcome raised during the call is not missed.
 * Availability queries let callers hide an option before offering it.
 */
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"

namespace Engine {
// Used only through pointers here, so a forward declaration is enough; code that reads the texture
// must include its full definition.
class Texture;
}

namespace Tarvello::Plugins::Social {

struct FacebookAccessToken {
  static void Describe(Base::TypeBuilder<FacebookAccessToken> type);
  std::string tokenString;
  std::string userId;
  // The struct does nothing when this moment passes, so code that keeps a token has to compare the
  // time itself.
  Base::DateTime expirationTime;
  std::vector<std::string> permissions;
};

/// The result of a Facebook login; a new one carries no token.
struct FacebookLoginResult {
  static void Describe(Base::TypeBuilder<FacebookLoginResult> type);
  // Null until a token is assigned, so test it before reading the token, even when the result
  // object itself is present.
  std::shared_ptr<FacebookAccessToken> accessToken;
};

enum class HttpMethod : std::int32_t { Get = 0, Post = 1, Delete = 2 };

/// A reply text (or none) and the reply value (or none).
using CompletionHandler = std::function<void(const std::optional<std::string>&, const std::any&)>;

class IFacebook {
 public:
  virtual ~IFacebook() = default;
  // A handler connected after start-up has finished would wait for an event that is already past;
  // check IsInitialized as well as connecting.
  Base::Signal<> Initialized;
  Base::Signal<const std::shared_ptr<FacebookLoginResult>&> LoginSuccess;
  Base::Signal<> LoginFail;
  Base::Signal<> LogoutSuccess;
  Base::Signal<> InviteSuccess;
  Base::Signal<> InviteFail;
  Base::Signal<> AppRequestSuccess;
  Base::Signal<> AppRequestFail;
  Base::Signal<const std::string&> FacebookUserNameDownloaded;

  virtual bool IsInitialized() const = 0;
  virtual bool IsAvailable() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual std::string GetUserId() = 0;
  // Unlike GetUserId, this returns nothing: the name arrives later as the argument of
  // FacebookUserNameDownloaded.
  virtual void GetUserName() = 0;
  // The outcome has two routes, the AppRequestSuccess and AppRequestFail signals and this call's
  // own handler. The signals carry no arguments, so only the handler can tell which request was
  // answered.
  virtual void AppRequest(const std::string& message, const std::vector<std::string>& to,
                          const std::string& data, const std::string& title,
                          const std::vector<std::string>& excludeIds, std::int32_t maxRecipents,
                          CompletionHandler completionHandler) = 0;
  virtual void Login() = 0;
  virtual void Login(const std::vector<std::string>& permissions) = 0;
  virtual void Logout() = 0;
  virtual void Invite(const std::string& subject, const std::string& inviteMessage,
                      const std::string& inviteLink) = 0;
  virtual void Invite(const std::string& subject, const std::string& inviteMessage,
                      const std::string& inviteLink,
                      const std::vector<std::string>& toFacebookUsers) = 0;
  // A reply can lack its text, its value or both, so a handler tests the optional and calls
  // has_value() on the any before reading either.
  virtual void GraphRequest(const std::string& path, HttpMethod httpMethod,
                            const std::map<std::string, std::string>& parameters,
                            CompletionHandler completionHandler) = 0;
  virtual void GraphRequest(const std::string& path, HttpMethod httpMethod,
                            CompletionHandler completionHandler) = 0;
  virtual void GraphRequest(const std::string& path, CompletionHandler completionHandler) = 0;
  virtual void Share(const std::string& subject, const std::string& link,
                     const std::string& pictureUrl, const std::string& shareMessage) = 0;
  virtual void ShareWithTexture(const std::string& subject, const std::string& link,
                                const ::Engine::Texture* picture,
                                const std::string& shareMessage) = 0;
  virtual void Like() = 0;
};

/// Retired: nothing implements it.
class ITwitter {
 public:
  virtual ~ITwitter() = default;
};

class ISms {
 public:
  virtual ~ISms() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsAvailable() = 0;
  virtual bool ShowComposer(const std::string& body) = 0;
  virtual bool ShowComposer(const std::vector<std::string>& recipients,
                            const std::string& body) = 0;
};

class IMail {
 public:
  virtual ~IMail() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void ShowComposer(const std::string& toAddress, const std::string& subject,
                            const std::string& text, bool isHtml) = 0;
  // Pass the image as a std::string object. A bare literal such as "shot.png" converts to bool in
  // preference to std::string, so it would select the overload above with isHtml set to true.
  virtual void ShowComposer(const std::string& toAddress, const std::string& subject,
                            const std::string& text, const std::string& imageUrl) = 0;
};

class IWhatsapp {
 public:
  virtual ~IWhatsapp() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsAvailable() = 0;
  virtual void SendMessage(const std::string& message) = 0;
};

// An outcome can be followed through the signals or through the callback given to OpenRatePage.
// Since that callback may be empty, an implementation tests it before the call; invoking an empty
// std::function throws bad_function_call.
class IRating {
 public:
  virtual ~IRating() = default;
  Base::Signal<> RatingPageOpened;
  Base::Signal<> RatingSuccess;
  Base::Signal<> RatingFail;

  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsAvailable() = 0;
  /// `callback` (may be empty) learns whether the player rated.
  virtual void OpenRatePage(std::function<void(bool)> callback) = 0;
};

/// The plug-in layer's social networks, composers and the store-rating prompt.
class ISocial {
 public:
  virtual ~ISocial() = default;
  // These accessors return plain pointers, which can be null and pass no ownership by their type:
  // test the result and do not delete it.
  virtual IFacebook* Facebook() = 0;
  // ITwitter has no operations beyond its destructor, so there is nothing to call on the result.
  virtual ITwitter* Twitter() = 0;
  virtual ISms* Sms() = 0;
  virtual IMail* Mail() = 0;
  virtual IWhatsapp* Whatsapp() = 0;
  virtual IRating* Rating() = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void OpenSharePanel(const std::vector<std::string>& messages,
                              const std::string& mailTitle, float screenX, float screenY) = 0;
  virtual void OpenSharePanel(const std::string& message, const ::Engine::Texture* texture,
                              const std::string& mailTitle) = 0;
};

}  // namespace Tarvello::Plugins::Social
