#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/integrations/facebook/FacebookBridge.h"

namespace Tarvello::Facebook {

/// A social SDK result as the framework hands it on. Its text form masks the tokens it carries.
class Result {
 public:
  explicit Result(const SdkResult& sdk)
      : Error(sdk.error),
        Cancelled(sdk.cancelled),
        ResultDictionary(sdk.resultDictionary),
        RawResult(sdk.rawResult) {}
  virtual ~Result() = default;
  std::string Error;
  bool Cancelled = false;
  std::map<std::string, std::string> ResultDictionary;
  std::string RawResult;
  virtual std::string ToString() const;

 protected:
  std::string BaseText(const std::string& className) const;
};

class LoginResult : public Result {
 public:
  explicit LoginResult(const SdkResult& sdk)
      : Result(sdk),
        IsLoggedIn(sdk.loggedIn),
        UserId(sdk.userId),
        AccessTokenString(sdk.accessToken) {}
  bool IsLoggedIn = false;
  std::string UserId;
  std::string AccessTokenString;
  std::vector<std::string> Permissions;
  std::string ToString() const override;
};

class GraphApiResult : public Result {
 public:
  using Result::Result;
  std::string ToString() const override;
};

class ShareResult : public Result {
 public:
  explicit ShareResult(const SdkResult& sdk) : Result(sdk), PostId(Field(sdk, "postId")) {}
  std::string PostId;
  std::string ToString() const override;

 private:
  static std::string Field(const SdkResult& sdk, const char* key);
};

class InviteResult : public Result {
 public:
  explicit InviteResult(const SdkResult& sdk) : Result(sdk) {
    auto found = sdk.resultDictionary.find("request");
    if (found != sdk.resultDictionary.end()) RequestId = found->second;
  }
  std::string RequestId;
  std::vector<std::string> Recipients;
  std::string ToString() const override;
};

}  // namespace Tarvello::Facebook
