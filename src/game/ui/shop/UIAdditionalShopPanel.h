#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/render/Sprite.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
}

namespace Simmerak::UI {

class UIShopCurrency;

/// The popup for a player who lacks gems: the first gems pack that gives more than the gems
/// missing, and the pack after it (the same pack again when it is the last).
class UIAdditionalShopPanel : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  std::vector<std::string> gemsPacksIds;
  std::vector<::Engine::Sprite> gemsPacksSprites;
  Base::Handle<UIShopCurrency> primaryOffer;
  Base::Handle<UIShopCurrency> secondaryOffer;
  int primaryOfferIndex = 0;
  int secondaryOfferIndex = 0;
  /// The close button, wired when the window initializes.
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  /// Picks the offers that cover `gemsMissing` and shows the window.
  void Show(int gemsMissing);
  void GetBestGemsOffers(int gemsMissing);
  void Close() { Tarvello::UI::UIElement::Hide(); }
  void ProcessBackRequest() override { Close(); }

 protected:
  void Initialize() override;
  void OnWillShow() override;

 private:
  void ApplyOffer(const Base::Handle<UIShopCurrency>& offer, int index) const;
};

}  // namespace Simmerak::UI
