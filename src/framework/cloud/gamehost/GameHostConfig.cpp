#include "framework/cloud/gamehost/GameHostConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/config/ValueRange.h"
#include "framework/kernel/reflection/ReflectionUtility.h"

namespace Tarvello::GameHost {

namespace {

/// The request's random text is made anew for every attempt: a length from a patch is held to
/// what a request can carry without stalling the game.
constexpr double LongestRandomString = 1024;
constexpr double DefaultRandomStringLength = 16;

}  // namespace

void EndpointConfiguration::Describe(Base::TypeBuilder<EndpointConfiguration> type) {
  type.Named("Tarvello.GameHost.EndpointConfiguration")
      .Struct()
      .Field("endpointName", &EndpointConfiguration::endpointName)
      .Field("useCustomConfiguration", &EndpointConfiguration::useCustomConfiguration)
      .Field("timeoutSeconds", &EndpointConfiguration::timeoutSeconds)
      .Field("retryRequestOnFailure", &EndpointConfiguration::retryRequestOnFailure)
      .Field("retryDelaySeconds", &EndpointConfiguration::retryDelaySeconds)
      .Field("retryLimit", &EndpointConfiguration::retryLimit);
}

void RequestConfiguration::Describe(Base::TypeBuilder<RequestConfiguration> type) {
  type.Named("Tarvello.GameHost.RequestConfiguration")
      .Struct()
      .Field("timeoutSeconds", &RequestConfiguration::timeoutSeconds)
      .Field("retryRequestOnFailure", &RequestConfiguration::retryRequestOnFailure)
      .Field("retryDelaySeconds", &RequestConfiguration::retryDelaySeconds)
      .Field("retryLimit", &RequestConfiguration::retryLimit);
}

EndpointConfiguration RequestConfiguration::MergeEndpointConfiguration(
    const EndpointConfiguration& endpoint) const {
  if (endpoint.useCustomConfiguration) return endpoint;
  EndpointConfiguration merged(endpoint.endpointName, true);
  merged.timeoutSeconds = timeoutSeconds;
  merged.retryRequestOnFailure = retryRequestOnFailure;
  merged.retryDelaySeconds = retryDelaySeconds;
  merged.retryLimit = retryLimit;
  return merged;
}

void RequestParameter::Describe(Base::TypeBuilder<RequestParameter> type) {
  type.Named("Tarvello.GameHost.RequestParameter")
      .Struct()
      .Field("key", &RequestParameter::key)
      .Field("value", &RequestParameter::value);
}

void GameHostClientConfigNode::Describe(Base::TypeBuilder<GameHostClientConfigNode> type) {
  type.Named("Tarvello.GameHost.GameHostClientConfigNode")
      .Module("Tarvello.Core")
      .Inherits<ConfigNode>()
      .Field("webRequestType", &GameHostClientConfigNode::webRequestType)
      .Field("serverEndpointUrlFormat", &GameHostClientConfigNode::serverEndpointUrlFormat)
      .Field("startSessionEndpointConfiguration",
             &GameHostClientConfigNode::startSessionEndpointConfiguration)
      .Field("validateSessionEndpointConfiguration",
             &GameHostClientConfigNode::validateSessionEndpointConfiguration)
      .Field("defaultEndpointConfiguration",
             &GameHostClientConfigNode::defaultEndpointConfiguration)
      .Field("authenticationStringFormat", &GameHostClientConfigNode::authenticationStringFormat)
      .Field("randomStringLength", &GameHostClientConfigNode::randomStringLength,
             ValueRange{1, LongestRandomString, DefaultRandomStringLength})
      .Field("authenticationSecretKey", &GameHostClientConfigNode::authenticationSecretKey)
      .Field("startSessionOnInitialize", &GameHostClientConfigNode::startSessionOnInitialize)
      .Field("customParameters", &GameHostClientConfigNode::customParameters)
      .Field("requestTimeoutSeconds", &GameHostClientConfigNode::requestTimeoutSeconds);
}

bool GameHostClientConfigNode::Validate() {
  if (webRequestType.empty() || ReflectionUtility::GetType(webRequestType)) return false;
  const Base::Type* type = ReflectionUtility::GetTypeIncludingFormerNames(webRequestType);
  if (!type) return false;
  webRequestType = std::string(type->FullName());
  return true;
}

bool GameHostClientConfigNode::UpgradeVersion() {
  if (currentVersion == Version) return false;
  if (currentVersion == 0) defaultEndpointConfiguration.timeoutSeconds = requestTimeoutSeconds;
  currentVersion = Version;
  return true;
}

}  // namespace Tarvello::GameHost
