#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/plugins/IAds.h"
#include "framework/ui/predefined/MessageDialogContent.h"

namespace Tarvello::Advertisements {

/// What every advert of the older adverts service has: the name the game asks for it by, and
/// the variant handed to the plug-in layer.
struct AdvertConfig {
  static void Describe(Base::TypeBuilder<AdvertConfig> type);
  std::string key;
  std::string pmVariant;
};

struct InterstitialConfig : AdvertConfig {
  static void Describe(Base::TypeBuilder<InterstitialConfig> type);
  /// Shows only every interval-th request; 0 shows every one.
  std::uint32_t interval = 0;
};

struct VideoConfig : AdvertConfig {
  static void Describe(Base::TypeBuilder<VideoConfig> type);
  /// Shows the fail or cancel popup when the video fails or is cancelled.
  bool showFailurePopups = true;
};

/// Where a banner belongs: an application state, by its identifier.
struct AdvertContext {
  static void Describe(Base::TypeBuilder<AdvertContext> type);
  /// Kept with the stored contexts; no rule reads it.
  bool isEnabled = true;
  std::string stateKey;
};

enum class WindowContext : std::int32_t { None = 0, ExcludedWindows = 1, SpecifiedWindows = 2 };

/// A state, and the focused windows above which the banner shows there (all, all but some, or
/// only some).
struct BannerContext : AdvertContext {
  static void Describe(Base::TypeBuilder<BannerContext> type);
  WindowContext uiWindowContext = WindowContext::None;
  std::vector<std::string> excludedWindows;
  std::vector<std::string> specifiedWindows;
};

struct BannerConfig : AdvertConfig {
  static void Describe(Base::TypeBuilder<BannerConfig> type);
  Plugins::Adverts::BannerPlacement bannerPlacement =
      Plugins::Adverts::BannerPlacement::BottomCenter;
  std::vector<BannerContext> contexts;
};

struct BannersConfig {
  static void Describe(Base::TypeBuilder<BannersConfig> type);
  /// In priority order: the first banner with a context that applies is shown.
  std::vector<BannerConfig> configs;
};

struct InterstitialsConfig {
  static void Describe(Base::TypeBuilder<InterstitialsConfig> type);
  InterstitialsConfig();
  std::vector<InterstitialConfig> configs;
};

struct VideosConfig {
  static void Describe(Base::TypeBuilder<VideosConfig> type);
  std::vector<VideoConfig> configs;
  UI::MessageDialogContent failPopup;
  UI::MessageDialogContent cancelPopup;
};

/// The "advertisements" section: the older adverts service's banners, interstitials and videos,
/// and the store item whose purchase turns adverts off.
class AdvertsConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<AdvertsConfigNode> type);
  static constexpr const char* ConfigKey = "advertisements";
  std::string Key() const override { return ConfigKey; }
  /// Converts the two popups' older stored texts.
  bool Validate() override;

  std::string noAdsStoreItem;
  BannersConfig banners;
  InterstitialsConfig interstitials;
  VideosConfig video;
};

}  // namespace Tarvello::Advertisements
