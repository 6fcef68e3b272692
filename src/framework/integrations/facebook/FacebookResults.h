#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/render/Texture.h"
#include "framework/integrations/facebook/FacebookBridge.h"

namespace Tarvello::Facebook {

/// What every social SDK result offers its receiver: a text form fit for the log.
class IResult {
 public:
  virtual ~IResult() = default;
  virtual std::string ToString() const = 0;
};

/// A social SDK result as the framework hands it on. Its text form masks the raw answer, which
/// may carry tokens.
class Result : public IResult {
 public:
  explicit Result(const SdkResult& sdk)
      : Error(sdk.error),
        Cancelled(sdk.cancelled),
        ResultDictionary(sdk.resultDictionary),
        RawResult(sdk.rawResult) {}
  std::string Error;
  bool Cancelled = false;
  std::map<std::string, std::string> ResultDictionary;
  std::string RawResult;
  std::string ToString() const override { return BaseText("Result"); }

 protected:
  /// "{class} :: Error=..., Cancelled=..." and the raw answer on lines of its own.
  std::string BaseText(const std::string& className) const;
  /// The answer's value under `key`; empty when it has none.
  static std::string DictionaryValue(const SdkResult& sdk, const char* key);
};

class LoginResult : public Result {
 public:
  explicit LoginResult(const SdkResult& sdk)
      : Result(sdk),
        IsLoggedIn(sdk.loggedIn),
        AuthenticationTokenString(sdk.authenticationToken),
        UserId(sdk.userId),
        AccessTokenString(sdk.accessToken),
        ExpirationTime(sdk.expirationTime),
        Permissions(sdk.permissions) {}
  bool IsLoggedIn = false;
  std::string AuthenticationTokenString;
  std::string UserId;
  std::string AccessTokenString;
  Base::DateTime ExpirationTime;
  std::vector<std::string> Permissions;
  std::string ToString() const override { return BaseText("LoginResult"); }
};

class GraphApiResult : public Result {
 public:
  explicit GraphApiResult(const SdkResult& sdk)
      : Result(sdk), ResultList(sdk.resultList), Texture(sdk.texture) {}
  std::vector<std::map<std::string, std::string>> ResultList;
  ::Engine::Texture Texture;
  std::string ToString() const override;
};

class ShareResult : public Result {
 public:
  explicit ShareResult(const SdkResult& sdk)
      : Result(sdk), PostId(DictionaryValue(sdk, "postId")) {}
  std::string PostId;
  std::string ToString() const override { return BaseText("ShareResult"); }
};

class InviteResult : public Result {
 public:
  explicit InviteResult(const SdkResult& sdk)
      : Result(sdk), RequestId(DictionaryValue(sdk, "request")), Recipients(sdk.recipients) {}
  std::string RequestId;
  std::vector<std::string> Recipients;
  std::string ToString() const override;
};

/// The permissions a login may ask for.
namespace FacebookLoginPermissions {
inline constexpr const char* Email = "email";
inline constexpr const char* GamingProfile = "gaming_profile";
inline constexpr const char* GamingUserPicture = "gaming_user_picture";
inline constexpr const char* PublicProfile = "public_profile";
inline constexpr const char* UserAgeRange = "user_age_range";
inline constexpr const char* UserBirthday = "user_birthday";
inline constexpr const char* UserFriends = "user_friends";
inline constexpr const char* UserGender = "user_gender";
inline constexpr const char* UserHometown = "user_hometown";
inline constexpr const char* UserLink = "user_link";
inline constexpr const char* UserLocation = "user_location";
inline constexpr const char* UserMessengerContact = "user_messenger_contact";
}  // namespace FacebookLoginPermissions

}  // namespace Tarvello::Facebook
