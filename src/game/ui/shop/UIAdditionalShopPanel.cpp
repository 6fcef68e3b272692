/*
 * Offers gems packs to a player who is short of gems. Show first picks two indices into the pack
 * list, and OnWillShow then copies the packs they point to onto the cards, so the choice must
 * precede showing. If no pack suffices, the indices keep their former values.
 */
#include "game/ui/shop/UIAdditionalShopPanel.h"

#include "engine/ui/Button.h"
#include "framework/kernel/Log.h"
#include "framework/store/StoreConfig.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/UIShopItems.h"

namespace Simmerak::UI {

namespace {

constexpr const char* CountParameter = "count";

}  // namespace

void UIAdditionalShopPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  if (closeButton)
    closeButton->Clicked.Connect(this, &UIAdditionalShopPanel::Close, closeButton->Life());
}

void UIAdditionalShopPanel::Show(int gemsMissing) {
  GetBestGemsOffers(gemsMissing);
  Tarvello::UI::UIElement::Show();
}

void UIAdditionalShopPanel::GetBestGemsOffers(int gemsMissing) {
  const int packs = static_cast<int>(gemsPacksIds.size());
  for (int i = 0; i < packs; ++i) {
    std::shared_ptr<RuvexStore::StoreItem> item = Shop::StoreItem(gemsPacksIds[i]);
    if (!item) continue;
    std::optional<std::string> count = Shop::BindingParameter(*item, CountParameter);
    std::optional<int> gems = count ? Shop::ParseInt(*count) : std::nullopt;
    // A pack must give more than is missing, not merely as much.
    if (!gems || *gems <= gemsMissing) continue;
    // With packs of 100, 500 and 1200, missing 100 gives indices 1 and 2, and missing 600 gives 2
    // and 2. The first match is the smallest only if the list ascends.
    primaryOfferIndex = i;
    secondaryOfferIndex = i + 1 < packs ? i + 1 : i;
    return;
  }
  Tarvello::Log::Error("Cannot find gems pack to meet gems amount requirements.");
}

void UIAdditionalShopPanel::ApplyOffer(const Base::Handle<UIShopCurrency>& offer, int index) const {
  if (!offer || index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  // Ids and sprites pair up by index; a shorter sprite list leaves the card's sprite as it is.
  if (at < gemsPacksIds.size()) offer->SetID(gemsPacksIds[at]);
  if (at < gemsPacksSprites.size()) offer->SetSprite(gemsPacksSprites[at]);
}

void UIAdditionalShopPanel::OnWillShow() {
  ApplyOffer(primaryOffer, primaryOfferIndex);
  ApplyOffer(secondaryOffer, secondaryOfferIndex);
  UIBaseModalPanel::OnWillShow();
}

}  // namespace Simmerak::UI
