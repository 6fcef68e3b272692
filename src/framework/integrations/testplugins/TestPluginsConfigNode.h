/*
 * Holds the settings from which the simulated plug-ins take their answers, as a tree of plain
 * structs under one node. The nested structs are held by value, so a default-built node is
 * complete and its member initializers stand for whatever the configuration leaves out. Outcome
 * fields pick how a simulated operation ends, while availability and login flags describe the
 * state around it. Fetch gives out shared ownership of a node, so a value written through one
 * holder is seen by the others.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/plugins/INotifications.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/plugins/ISocial.h"

namespace Tarvello::TestPlugins::TestConfig {

/// The configured outcome of a simulated operation.
enum class ActionResult : std::int32_t { Success = 0, Fail = 1 };
// Success and Fail keep the numbers they have in ActionResult; Cancel (2) has no counterpart
// there, so converting down to the shorter enum would lose it.
enum class ActionResultExtended : std::int32_t { Success = 0, Fail = 1, Cancel = 2 };

}  // namespace Tarvello::TestPlugins::TestConfig

namespace Tarvello::TestPlugins::Configuration {

using TestConfig::ActionResult;
using TestConfig::ActionResultExtended;

struct BannerConfig {
  static void Describe(Base::TypeBuilder<BannerConfig> type);
  ActionResult showBannerResult = ActionResult::Success;
};
struct InterstitialConfig {
  static void Describe(Base::TypeBuilder<InterstitialConfig> type);
  ActionResult showInterstitialResult = ActionResult::Success;
  bool isMoreGamesAvailable = true;
};
struct InteractiveIconsConfig {
  static void Describe(Base::TypeBuilder<InteractiveIconsConfig> type);
  bool isAvailable = true;
};
struct VideoConfig {
  static void Describe(Base::TypeBuilder<VideoConfig> type);
  // Starts as false although showVideoResult starts as Success: the two are independent, and a
  // default node describes a video that is not available.
  bool isAvailable = false;
  // Uses the extended enum so that a video can also end as Cancel, which the banner and
  // interstitial results cannot express.
  ActionResultExtended showVideoResult = ActionResultExtended::Success;
};
struct AdsConfig {
  static void Describe(Base::TypeBuilder<AdsConfig> type);
  BannerConfig banner;
  InterstitialConfig interstitial;
  InteractiveIconsConfig interactiveIcons;
  VideoConfig video;
};

// A plain pair without a Describe of its own. An entry with an empty key gets no property from
// Serialize.
struct ConfigParameter {
  std::string key;
  std::string value;
};

/// Parameters keep a JSON form of their own: one flat object of strings. Reading the typed node
/// leaves the list empty; the parameters are answered from the raw configuration tree.
struct ParametersDictionary {
  // A vector keeps the entries in list order, and nothing in the type stops two entries from
  // having the same key.
  std::vector<ConfigParameter> parameterList;
  /// One string property per entry with a key, in list order.
  std::shared_ptr<PropertyTree> Serialize() const;
};

struct ConfigurationConfig {
  static void Describe(Base::TypeBuilder<ConfigurationConfig> type);
  bool isInReview = false;
  ParametersDictionary parameters;
};

struct SystemConfig {
  static void Describe(Base::TypeBuilder<SystemConfig> type);
  std::string deviceLocalization = "US";
  std::string deviceLanguage = "en";
  std::string deviceTypeString = "iPhone8,2";
};

struct InappConfig {
  static void Describe(Base::TypeBuilder<InappConfig> type);
  std::string key;
  // Text without a currency sign; the sign belongs to the format strings in StoreNativeConfig.
  std::string price = "0.99";
};

struct StoreNativeConfig {
  static void Describe(Base::TypeBuilder<StoreNativeConfig> type);
  ActionResult initItemsResult = ActionResult::Success;
  ActionResult purchaseItemResult = ActionResult::Success;
  // {0} marks the place of the argument: filled with the default price "0.99" this pattern gives
  // "$0.99", and the pattern below would give "0.99 USD" for the same text.
  std::string defaultFormattedPriceFormat = "${0}";
  std::string defaultFormattedNamePriceFormat = "{0} USD";
  std::string defaultPrice = "0.99";
  // Empty by default, which leaves defaultPrice as the only price in this section.
  std::vector<InappConfig> inappPrices;
  ActionResult restoreItemsResult = ActionResult::Success;
  // Empty while restoreItemsResult is Success, so the defaults describe a restore that succeeds
  // and brings nothing back.
  std::vector<std::string> restoredItemsIds;
};

// The three flags are separate fields, and the type does not tie them together: isLoggedIn can be
// true while isInitialized is false. The outcomes start as Fail, unlike those of the store and the
// ads, so a successful login has to be configured.
struct FacebookConfig {
  static void Describe(Base::TypeBuilder<FacebookConfig> type);
  bool isAvailable = false;
  bool isInitialized = false;
  bool isLoggedIn = false;
  std::string userId = "FacebookUserId";
  std::string userName = "FacebookUser";
  ActionResult loginResult = ActionResult::Fail;
  // Null until set, so test it before reading. Copying the struct copies the pointer, and both
  // copies then share one result object.
  std::shared_ptr<Plugins::Social::FacebookLoginResult> loginResultData;
  ActionResult inviteResult = ActionResult::Fail;
  ActionResult appRequestResult = ActionResult::Fail;
};
/// Read by nothing: the Twitter plug-in is retired.
struct TwitterConfig {
  static void Describe(Base::TypeBuilder<TwitterConfig> type);
  bool canTweet = false;
  bool isFollowed = false;
  ActionResult followResult = ActionResult::Fail;
  ActionResult followCheckResult = ActionResult::Fail;
};
struct WhatsappConfig {
  static void Describe(Base::TypeBuilder<WhatsappConfig> type);
  bool isAvailable = false;
};
struct SmsConfig {
  static void Describe(Base::TypeBuilder<SmsConfig> type);
  bool isAvailable = false;
  bool showComposerResult = false;
};
struct MailConfig {
  static void Describe(Base::TypeBuilder<MailConfig> type);
};
struct RatingConfig {
  static void Describe(Base::TypeBuilder<RatingConfig> type);
  // Starts as true, unlike the availability flags of Facebook, WhatsApp and SMS.
  bool isAvailable = true;
  ActionResult ratingResult = ActionResult::Success;
};
struct SocialConfig {
  static void Describe(Base::TypeBuilder<SocialConfig> type);
  FacebookConfig facebook;
  TwitterConfig twitter;
  WhatsappConfig whatsapp;
  SmsConfig sms;
  MailConfig mail;
  RatingConfig rating;
};

struct PushNotificationsConfig {
  static void Describe(Base::TypeBuilder<PushNotificationsConfig> type);
  std::vector<Plugins::PushNotifications::Push> notifications;
  std::string pushToken;
};

struct AchievementState {
  static void Describe(Base::TypeBuilder<AchievementState> type);
  // Progress runs from 0, the default, to 1, so 0.5 is half way. The field is a bare float and
  // does not clamp what is written to it.
  static constexpr float MaxAchievementProgress = 1;
  std::string achievementId;
  float achievementProgress = 0;
};

// The four values are kept as text, the timestamp included, and are empty until configured.
struct GameCenterUserVerificationParameters {
  static void Describe(Base::TypeBuilder<GameCenterUserVerificationParameters> type);
  std::string publicKeyURL;
  std::string signature;
  std::string salt;
  std::string timestamp;
};

struct GameServicesConfig {
  static void Describe(Base::TypeBuilder<GameServicesConfig> type);
  // A constructor is needed because playerUniqueId differs from object to object and cannot come
  // from a constant initializer. Declaring it also means the struct is no aggregate and cannot be
  // filled with a braced list of its fields.
  GameServicesConfig();
  bool isAvailable = false;
  std::string playerName = "Player1";
  /// A new identifier for every node built without one.
  std::string playerUniqueId;
  std::string appleGamePlayerId;
  std::string appleTeamPlayerId;
  bool isLoggedIn = false;
  bool autoLoginOnInitialization = false;
  std::string googlePlayGamesServerAuthCode;
  ActionResult loginResult = ActionResult::Success;
  std::vector<AchievementState> achievementStates;
  GameCenterUserVerificationParameters gameCenterUserVerificationParameters;
};

/// The "testPlugins" section: what every simulated plug-in answers. Plug-ins share one instance,
/// and the login flags they write into it last as long as it does.
class TestPluginsConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<TestPluginsConfigNode> type);
  // Key() returns this constant, so changing it detaches the node from configuration stored under
  // the present name.
  static constexpr const char* ConfigKey = "testPlugins";
  static constexpr const char* DefaultNodeFileName = "Test Plugins Config";
  std::string Key() const override { return ConfigKey; }
  bool SupportsGoogleSheets() const override { return false; }

  // TestPluginsService::GameState() answers with this value; its SetGameState only logs and leaves
  // the field as it is.
  Plugins::GameState gameState = Plugins::GameState::MainMenu;
  AdsConfig ads;
  ConfigurationConfig config;
  SystemConfig system;
  StoreNativeConfig store;
  SocialConfig social;
  PushNotificationsConfig pushNotification;
  GameServicesConfig gameServices;

  /// The shared node of the loaded configuration; the defaults when there is none.
  static std::shared_ptr<TestPluginsConfigNode> Fetch();
};

}  // namespace Tarvello::TestPlugins::Configuration
