#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/crosspromo/AdData.h"
#include "framework/tester/ITesterGUIService.h"

namespace Base {
class Registry;
}

namespace Tarvello::CrossPromo {
class Banner;
class CrossPromoService;
class IAd;
}  // namespace Tarvello::CrossPromo

namespace Tarvello::Advertisements::CrossPromoProvider {

/// The cross-promotion page: shows each kind of promoted ad for the placement chosen in its
/// drop-down (the banner always at its own default placement), hides the banner and asks
/// whether each kind is available. What it reports lands at the end of the page and in the log.
/// It follows each ad's events once, until the menu hides.
class CrossPromoTesterGUIFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Cross-Promotion"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;

  /// "Banner", "Interstitial", "Rewarded", "More Games"; "Unknown" for the other units.
  static std::string GetAdUnitName(CrossPromo::AdUnit unit);
  const std::string& Placement() const { return placement; }

 private:
  void ShowAd(CrossPromo::AdUnit unit);
  void ShowBanner();
  void HideBanner();
  void CheckAvailability(CrossPromo::AdUnit unit);
  /// Reports each of the ad's events under `caption`, once per ad.
  void Follow(const std::shared_ptr<CrossPromo::IAd>& ad, const std::string& caption);
  void Report(const std::string& message);

  std::string placement = "default";
  CrossPromo::CrossPromoService* service = nullptr;
  std::shared_ptr<CrossPromo::Banner> banner;
  std::vector<std::weak_ptr<CrossPromo::IAd>> followed;
  Tarvello::TesterGUI::IElementFactory* factory = nullptr;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Registers the cross-promotion page.
void RegisterTesterPage(Base::Registry& registry);

}  // namespace Tarvello::Advertisements::CrossPromoProvider
