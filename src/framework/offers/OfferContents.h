#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"

namespace Tarvello::LiveOps::Offers {

/// One granted item of an offer. What it means is decided by the game's grant binding.
class GameContentItem {
 public:
  static void Describe(Base::TypeBuilder<GameContentItem> type);
  virtual ~GameContentItem() = default;

  /// A free label for the panels.
  std::string itemType;
};

/// What the player receives for an offer.
class GameContent {
 public:
  static void Describe(Base::TypeBuilder<GameContent> type);
  virtual ~GameContent() = default;
  virtual std::vector<std::shared_ptr<GameContentItem>> Items() const = 0;
};

/// The store item bought for an offer and what it grants.
class OfferContents {
 public:
  static void Describe(Base::TypeBuilder<OfferContents> type);

  const std::string& InAppId() const { return iapId; }
  /// The items of the game content; none without content.
  std::vector<std::shared_ptr<GameContentItem>> Items() const;
  template <typename T>
  std::shared_ptr<T> GetGameContent() const {
    return std::dynamic_pointer_cast<T>(gameContent);
  }

  std::string iapId;
  std::shared_ptr<GameContent> gameContent;
};

}  // namespace Tarvello::LiveOps::Offers

namespace Tarvello::LiveOps::Offers::Presets {

/// Content that is its configured list of items.
class SimpleGameContent : public GameContent {
 public:
  static void Describe(Base::TypeBuilder<SimpleGameContent> type);
  std::vector<std::shared_ptr<GameContentItem>> Items() const override { return items; }

  std::vector<std::shared_ptr<GameContentItem>> items;
};

/// An amount of a currency.
class GameCurrency : public GameContentItem {
 public:
  static void Describe(Base::TypeBuilder<GameCurrency> type);

  std::string identifier;
  std::int32_t amount = 0;
};

}  // namespace Tarvello::LiveOps::Offers::Presets
