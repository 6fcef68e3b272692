/*
 * Describes the test plug-ins' configuration types to the reflection system and fetches the
 * configured node. Each Describe registers a type name and the members that belong to it, and the
 * nested sections come together in TestPluginsConfigNode. The macros derive the registered names
 * from the C++ names, so renaming a type or member here also changes its registered name. Fetch is
 * the way in for the simulated plug-ins and gives them a default node when none is configured.
 */
#include "framework/integrations/testplugins/TestPluginsConfigNode.h"

#include "base/Guid.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::TestPlugins::Configuration {

// Expects a parameter called `type` in the enclosing function. TP_NAMED(SmsConfig) registers
// "Tarvello.TestPlugins.Configuration.SmsConfig" and marks it as a struct.
#define TP_NAMED(T) type.Named("Tarvello.TestPlugins.Configuration." #T).Struct()
// The same naming without Struct(), for the root node, which inherits from ConfigNode.
#define TP_NODE(T) type.Named("Tarvello.TestPlugins.Configuration." #T)
// Starts with a dot and has no semicolon, so calls chain into one expression and the semicolon
// follows the last field. TP_FIELD(SmsConfig, isAvailable) becomes .Field("isAvailable",
// &SmsConfig::isAvailable).
#define TP_FIELD(T, f) .Field(#f, &T::f)

void BannerConfig::Describe(Base::TypeBuilder<BannerConfig> type) {
  TP_NAMED(BannerConfig) TP_FIELD(BannerConfig, showBannerResult);
}
void InterstitialConfig::Describe(Base::TypeBuilder<InterstitialConfig> type) {
  TP_NAMED(InterstitialConfig)
  TP_FIELD(InterstitialConfig, showInterstitialResult)
  TP_FIELD(InterstitialConfig, isMoreGamesAvailable);
}
void InteractiveIconsConfig::Describe(Base::TypeBuilder<InteractiveIconsConfig> type) {
  TP_NAMED(InteractiveIconsConfig) TP_FIELD(InteractiveIconsConfig, isAvailable);
}
void VideoConfig::Describe(Base::TypeBuilder<VideoConfig> type) {
  TP_NAMED(VideoConfig) TP_FIELD(VideoConfig, isAvailable) TP_FIELD(VideoConfig, showVideoResult);
}
// The fields are themselves described types, so a new kind of advertisement needs its own Describe
// as well as a line here.
void AdsConfig::Describe(Base::TypeBuilder<AdsConfig> type) {
  TP_NAMED(AdsConfig)
  TP_FIELD(AdsConfig, banner)
  TP_FIELD(AdsConfig, interstitial)
  TP_FIELD(AdsConfig, interactiveIcons) TP_FIELD(AdsConfig, video);
}
void ConfigurationConfig::Describe(Base::TypeBuilder<ConfigurationConfig> type) {
  TP_NAMED(ConfigurationConfig) TP_FIELD(ConfigurationConfig, isInReview);
}
void SystemConfig::Describe(Base::TypeBuilder<SystemConfig> type) {
  TP_NAMED(SystemConfig)
  TP_FIELD(SystemConfig, deviceLocalization)
  TP_FIELD(SystemConfig, deviceLanguage) TP_FIELD(SystemConfig, deviceTypeString);
}
// One entry of the store's inappPrices list: StoreNative compares `key` with the item id and takes
// `price` from the first match.
void InappConfig::Describe(Base::TypeBuilder<InappConfig> type) {
  TP_NAMED(InappConfig) TP_FIELD(InappConfig, key) TP_FIELD(InappConfig, price);
}
// The results decide which store event is raised, and restoredItemsIds lists the items reported
// after a successful restore. The two format strings each receive the price as their argument.
void StoreNativeConfig::Describe(Base::TypeBuilder<StoreNativeConfig> type) {
  TP_NAMED(StoreNativeConfig)
  TP_FIELD(StoreNativeConfig, initItemsResult)
  TP_FIELD(StoreNativeConfig, purchaseItemResult)
  TP_FIELD(StoreNativeConfig, defaultFormattedPriceFormat)
  TP_FIELD(StoreNativeConfig, defaultFormattedNamePriceFormat)
  TP_FIELD(StoreNativeConfig, defaultPrice)
  TP_FIELD(StoreNativeConfig, inappPrices)
  TP_FIELD(StoreNativeConfig, restoreItemsResult) TP_FIELD(StoreNativeConfig, restoredItemsIds);
}
// Mixes starting state with outcomes: isLoggedIn is also written while the program runs, on a
// successful login and on logout, whereas loginResult only selects which login event follows.
void FacebookConfig::Describe(Base::TypeBuilder<FacebookConfig> type) {
  TP_NAMED(FacebookConfig)
  TP_FIELD(FacebookConfig, isAvailable)
  TP_FIELD(FacebookConfig, isInitialized)
  TP_FIELD(FacebookConfig, isLoggedIn)
  TP_FIELD(FacebookConfig, userId)
  TP_FIELD(FacebookConfig, userName)
  TP_FIELD(FacebookConfig, loginResult)
  TP_FIELD(FacebookConfig, loginResultData)
  TP_FIELD(FacebookConfig, inviteResult) TP_FIELD(FacebookConfig, appRequestResult);
}
void TwitterConfig::Describe(Base::TypeBuilder<TwitterConfig> type) {
  TP_NAMED(TwitterConfig)
  TP_FIELD(TwitterConfig, canTweet)
  TP_FIELD(TwitterConfig, isFollowed)
  TP_FIELD(TwitterConfig, followResult) TP_FIELD(TwitterConfig, followCheckResult);
}
void WhatsappConfig::Describe(Base::TypeBuilder<WhatsappConfig> type) {
  TP_NAMED(WhatsappConfig) TP_FIELD(WhatsappConfig, isAvailable);
}
// Both fields are returned directly by the simulated Sms, with no delay.
void SmsConfig::Describe(Base::TypeBuilder<SmsConfig> type) {
  TP_NAMED(SmsConfig) TP_FIELD(SmsConfig, isAvailable) TP_FIELD(SmsConfig, showComposerResult);
}
// Registers the type with no fields, so that SocialConfig can still hold a mail section.
void MailConfig::Describe(Base::TypeBuilder<MailConfig> type) { TP_NAMED(MailConfig); }
// ratingResult decides between RatingSuccess and RatingFail, and so between true and false for the
// callback of OpenRatePage.
void RatingConfig::Describe(Base::TypeBuilder<RatingConfig> type) {
  TP_NAMED(RatingConfig) TP_FIELD(RatingConfig, isAvailable) TP_FIELD(RatingConfig, ratingResult);
}
// Gathers one section for each social service; the simulated Facebook, Whatsapp, Sms and Rating
// each read their own.
void SocialConfig::Describe(Base::TypeBuilder<SocialConfig> type) {
  TP_NAMED(SocialConfig)
  TP_FIELD(SocialConfig, facebook)
  TP_FIELD(SocialConfig, twitter)
  TP_FIELD(SocialConfig, whatsapp)
  TP_FIELD(SocialConfig, sms) TP_FIELD(SocialConfig, mail) TP_FIELD(SocialConfig, rating);
}
void PushNotificationsConfig::Describe(Base::TypeBuilder<PushNotificationsConfig> type) {
  TP_NAMED(PushNotificationsConfig)
  TP_FIELD(PushNotificationsConfig, notifications) TP_FIELD(PushNotificationsConfig, pushToken);
}
// Pairs an achievement's id with its progress.
void AchievementState::Describe(Base::TypeBuilder<AchievementState> type) {
  TP_NAMED(AchievementState)
  TP_FIELD(AchievementState, achievementId) TP_FIELD(AchievementState, achievementProgress);
}
void GameCenterUserVerificationParameters::Describe(
    Base::TypeBuilder<GameCenterUserVerificationParameters> type) {
  TP_NAMED(GameCenterUserVerificationParameters)
  TP_FIELD(GameCenterUserVerificationParameters, publicKeyURL)
  TP_FIELD(GameCenterUserVerificationParameters, signature)
  TP_FIELD(GameCenterUserVerificationParameters, salt)
  TP_FIELD(GameCenterUserVerificationParameters, timestamp);
}
// Includes nested data: achievementStates and gameCenterUserVerificationParameters rely on the
// descriptions above.
void GameServicesConfig::Describe(Base::TypeBuilder<GameServicesConfig> type) {
  TP_NAMED(GameServicesConfig)
  TP_FIELD(GameServicesConfig, isAvailable)
  TP_FIELD(GameServicesConfig, playerName)
  TP_FIELD(GameServicesConfig, playerUniqueId)
  TP_FIELD(GameServicesConfig, appleGamePlayerId)
  TP_FIELD(GameServicesConfig, appleTeamPlayerId)
  TP_FIELD(GameServicesConfig, isLoggedIn)
  TP_FIELD(GameServicesConfig, autoLoginOnInitialization)
  TP_FIELD(GameServicesConfig, googlePlayGamesServerAuthCode)
  TP_FIELD(GameServicesConfig, loginResult)
  TP_FIELD(GameServicesConfig, achievementStates)
  TP_FIELD(GameServicesConfig, gameCenterUserVerificationParameters);
}

// Gives the three player ids separate new GUIDs, so they differ from each other and from those of
// any other object constructed this way. Code that needs a fixed id must set one.
GameServicesConfig::GameServicesConfig()
    : playerUniqueId(Base::Guid::NewGuid().ToString()),
      appleGamePlayerId(Base::Guid::NewGuid().ToString()),
      appleTeamPlayerId(Base::Guid::NewGuid().ToString()) {}

// Joins the sections into the root node. Inherits adds the ConfigNode base, and a section left out
// of this chain would not be registered as a field.
void TestPluginsConfigNode::Describe(Base::TypeBuilder<TestPluginsConfigNode> type) {
  TP_NODE(TestPluginsConfigNode)
      .Inherits<ConfigNode>() TP_FIELD(TestPluginsConfigNode, gameState)
          TP_FIELD(TestPluginsConfigNode, ads) TP_FIELD(TestPluginsConfigNode, config)
              TP_FIELD(TestPluginsConfigNode, system) TP_FIELD(TestPluginsConfigNode, store)
                  TP_FIELD(TestPluginsConfigNode, social)
                      TP_FIELD(TestPluginsConfigNode, pushNotification)
                          TP_FIELD(TestPluginsConfigNode, gameServices);
}

#undef TP_FIELD
#undef TP_NAMED
#undef TP_NODE

// Turns the parameter list into a flat tree with one property for each named entry. Entries with
// an empty key are skipped: ("a", "1") and ("", "2") give a tree with the single property "a".
std::shared_ptr<PropertyTree> ParametersDictionary::Serialize() const {
  auto tree = std::make_shared<PropertyTree>();
  for (const ConfigParameter& parameter : parameterList)
    if (!parameter.key.empty()) tree->AddProperty(parameter.key, parameter.value);
  return tree;
}

// Never returns null, so callers can use the node without a test once they have fetched it.
std::shared_ptr<TestPluginsConfigNode> TestPluginsConfigNode::Fetch() {
  Config* config = Core::GetConfig();
  // With no configuration loaded the lookup is skipped, and the result is treated like a missing
  // node.
  auto node = config ? config->GetConfigNode<TestPluginsConfigNode>(ConfigKey) : nullptr;
  // Each fallback is a new object. Two plug-ins that both get one do not share state, so a login
  // recorded in one node does not show in the other.
  return node ? node : std::make_shared<TestPluginsConfigNode>();
}

}  // namespace Tarvello::TestPlugins::Configuration
