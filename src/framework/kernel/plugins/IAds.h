/*
 * Declares abstract contracts for showing ads: one facade hands out a banner, an interstitial, a
 * video and an icon unit. A caller connects to a unit's signals, asks for a variant by its text
 * name, and learns the outcome from the signals, since the show calls return nothing. The signals
 * are plain data members, so each implementing object carries its own set and handlers stay tied
 * to that object.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::Plugins::Adverts {

// Values run left to right within a row, bottom row first: row * 3 + column, so TopCenter is 1 * 3
// + 1 = 4. The explicit numbers keep this layout even if the lines are reordered.
enum class BannerPlacement : std::int32_t {
  BottomLeft = 0,
  BottomCenter = 1,
  BottomRight = 2,
  TopLeft = 3,
  TopCenter = 4,
  TopRight = 5,
};

/// What is known of the last finished impression of an ad unit.
class IAdInfo {
 public:
  virtual ~IAdInfo() = default;
  /// None when the impression failed.
  virtual std::optional<std::string> ProviderId() const = 0;
  virtual std::string Variant() const = 0;
  virtual bool WasClicked() const = 0;
};

class IBanner {
 public:
  virtual ~IBanner() = default;
  Base::Signal<const std::string&> BannerShowSuccess;
  Base::Signal<const std::string&> BannerShowFail;
  Base::Signal<> BannerHide;

  // Returned by reference, so the implementation must keep the optional in storage that outlives
  // the call; copy it if the value is needed after a later Show or Hide.
  virtual const std::optional<std::string>& ShownVariant() const = 0;
  virtual bool IsShown() const = 0;
  virtual void Show(const std::string& variant, BannerPlacement bannerPlacement) = 0;
  virtual void Hide() = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

class IInterstitial {
 public:
  virtual ~IInterstitial() = default;
  Base::Signal<const std::string&> InterstitialWillShow;
  Base::Signal<const std::string&> InterstitialShowFail;
  Base::Signal<const std::string&> InterstitialHide;

  /// Null until an interstitial has finished.
  virtual const IAdInfo* LastShown() const = 0;
  virtual const std::optional<std::string>& ShownVariant() const = 0;
  virtual bool IsShown() const = 0;
  virtual void Show(const std::string& variant) = 0;
  virtual void ShowCached(const std::string& variant) = 0;
  virtual void ShowMoreGames() = 0;
  virtual bool IsMoreGamesAvailable() = 0;
  virtual void Cache(const std::string& variant) = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

class IVideo {
 public:
  virtual ~IVideo() = default;
  Base::Signal<const std::string&> ShowingStart;
  Base::Signal<const std::string&> ShowingSuccess;
  Base::Signal<const std::string&> ShowingFail;
  Base::Signal<const std::string&> ShowingCancel;
  Base::Signal<const std::string&, bool> AvailabilityChange;

  virtual const IAdInfo* LastShown() const = 0;
  virtual const std::optional<std::string>& ShownVariant() const = 0;
  virtual bool IsShowing() const = 0;
  virtual void Show() = 0;
  virtual void Show(const std::string& variant) = 0;
  virtual void Show(const std::string& variant, const std::string& placement) = 0;
  virtual void Cache(const std::string& variant) = 0;
  virtual bool IsAvailable(const std::string& variant) = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

class IInteractiveIcons {
 public:
  virtual ~IInteractiveIcons() = default;
  Base::Signal<const std::string&> IconsShown;
  Base::Signal<const std::string&> IconsHidden;

  // A list where the other units hold one optional name: several variants can be up at once, which
  // is why Hide here takes the variant to remove.
  virtual const std::vector<std::string>& ShownVariants() const = 0;
  virtual bool IsShown() const = 0;
  virtual bool IsAvailable() = 0;
  virtual void RegisterSceneInteractiveIcon(std::int32_t iconId) = 0;
  virtual void UnegisterSceneInteractiveIcon(std::int32_t iconId, float timeToHide) = 0;
  virtual void RegisterInteractiveIconPlacement(std::int32_t xPos, std::int32_t yPos,
                                                std::int32_t size) = 0;
  // Registering returns no handle, so a placement is identified by its position alone: (10, 20,
  // size 64) and (10, 20, size 32) are both named by (10, 20) here.
  virtual void UnregisterInteractiveIconPlacement(std::int32_t xPos, std::int32_t yPos,
                                                  float timeToHide) = 0;
  virtual void InitializeCoreUIInteractiveIcon(::Engine::GameObject& object) = 0;
  virtual void Show(const std::string& variant) = 0;
  virtual void Hide(const std::string& variant) = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

/// The plug-in layer's ad units.
class IAds {
 public:
  virtual ~IAds() = default;
  // A reference cannot be null, so the unit object has to exist whenever this is called, even
  // before Initialize.
  virtual IBanner& Banner() = 0;
  virtual IInterstitial& Interstitial() = 0;
  virtual IVideo& Video() = 0;
  virtual IInteractiveIcons& InteractiveIcons() = 0;
  virtual bool IsBackgroundAdActive() const = 0;
  virtual void SetIsBackgroundAdActive(bool value) = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void BlockAdsAfterInapp() = 0;
};

}  // namespace Tarvello::Plugins::Adverts
