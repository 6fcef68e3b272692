/*
 * Each time its object is enabled, it finds the booster on the card above and writes either that
 * booster's star count or a general word into the label on the same object.
 */
#include "game/ui/shop/BoosterUnlockHint.h"

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "framework/store/StoreConfig.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/ui/shop/ShopSupport.h"
#include "game/ui/shop/UIShopItems.h"

namespace Simmerak::UI {

void BoosterUnlockHint::OnEnable() {
  auto* label = Object().GetComponent<::Engine::Label>();
  if (!label) return;
  const auto* card = Object().GetComponentInParent<UIShopBooster>(true);
  const RuvexStore::DependentItem* booster = card ? card->SingleItemInPack() : nullptr;
  const Data::Configuration* configuration = Data::Configuration::Current();
  Data::IBoostersConfig* boosters = configuration ? configuration->Boosters() : nullptr;
  // Without a card, booster or configuration, or with 0 stars, the general word stays; 12 stars
  // put "12" into the unlocksAtKey text.
  std::int32_t stars = 0;
  if (booster && boosters && boosters->TryGetUnlockRequirement(booster->itemID, stars) &&
      stars > 0) {
    label->SetText(Shop::LocalizedFormat(unlocksAtKey, {std::to_string(stars)}));
    return;
  }
  label->SetText(Shop::Localized(lockedKey));
}

}  // namespace Simmerak::UI
