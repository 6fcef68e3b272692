#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Simmerak::Data {

/// What a reward item gives; stored as these numbers.
enum class ItemType : std::int32_t {
  HardCurrency = 0,
  SoftCurrency = 1,
  StoreItem = 2,
  RandomBoost = 3,
};

/// One reward item: currency, a store item with its id, or random boosters to draw.
struct Item {
  static void Describe(Base::TypeBuilder<Item> type);

  Item() = default;
  Item(ItemType type, std::int32_t amount);
  /// The parameter is kept only for store items and soft currency; hard currency and random
  /// boosters always carry "".
  Item(ItemType type, std::int32_t amount, std::string parameter);

  ItemType Type() const { return type; }
  const std::string& Parameter() const { return parameter; }
  std::int32_t Amount() const { return amount; }

  ItemType type = ItemType::HardCurrency;
  std::string parameter;
  std::int32_t amount = 0;
};

/// A named set of items that many rewards share.
struct PredefinedItems {
  static void Describe(Base::TypeBuilder<PredefinedItems> type);

  std::string patternName;
  std::vector<Item> items;
};

/// Where a reward's named sets and random boosters are resolved: the store module's reward
/// manager. The configuration supplies `PredefinedItemsResolver`, which reads the node.
class IRewardItemsResolver {
 public:
  virtual ~IRewardItemsResolver() = default;
  /// The items of the first set named exactly `patternName`.
  virtual bool TryGetPredefinedItems(const std::string& patternName,
                                     std::vector<Item>& items) const = 0;
  /// Replaces every random-booster item with store-item boosters of amount 1, appended.
  virtual void UnpackGenerateBoosters(std::vector<Item>& items) const = 0;
};

/// What a daily login day, an achievement tier, a quest or a video gives: its own items and
/// named item sets, resolved once into `Items` with random boosters drawn.
class Reward {
 public:
  static void Describe(Base::TypeBuilder<Reward> type);

  /// The resolver `InitRewardItems()` uses; the store module installs its reward manager.
  static void SetResolver(std::shared_ptr<const IRewardItemsResolver> resolver);
  static std::shared_ptr<const IRewardItemsResolver> Resolver();

  Reward() = default;
  /// A plain copy keeps the other's resolution (records are copied this way while they are read).
  Reward(const Reward&) = default;
  Reward& operator=(const Reward&) = default;
  Reward(Reward&&) noexcept = default;
  Reward& operator=(Reward&&) noexcept = default;
  Reward(ItemType itemType, std::int32_t amount, std::string parameter);
  /// A new reward with the definition of `other`, resolved anew (its own draw).
  static Reward CopyDefinition(const Reward& other);

  /// Resolves once; a resolved reward keeps its draw.
  void InitRewardItems();
  void InitRewardItems(const IRewardItemsResolver& resolver);
  bool IsResolved() const { return resolved; }

  /// The resolved items.
  const std::vector<Item>& Items() const { return rewardItems; }
  const std::vector<Item>& ItemsDefinition() const { return items; }
  /// "Gems" for hard currency, "Coins" for soft currency, else the parameter; "" out of range.
  std::string GetItemId(std::size_t index) const;
  bool TryGetItem(ItemType type, Item& item) const;
  bool TryGetItems(ItemType type, std::vector<Item>& found) const;

  std::vector<std::string> predefinedItems;
  std::vector<Item> items;

 private:
  std::vector<Item> rewardItems;
  bool resolved = false;
};

/// The configuration's own resolver: sets from the "PredefiniedItemsConfig" node (read when
/// it is made), boosters drawn from the engine's generator seeded from the clock's ticks.
class PredefinedItemsResolver : public IRewardItemsResolver {
 public:
  static const std::vector<std::string>& RandomBoosterPool();

  PredefinedItemsResolver();
  explicit PredefinedItemsResolver(std::vector<PredefinedItems> sets);

  bool TryGetPredefinedItems(const std::string& patternName,
                             std::vector<Item>& items) const override;
  void UnpackGenerateBoosters(std::vector<Item>& items) const override;

 private:
  std::vector<PredefinedItems> sets;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

/// The named item sets, under the key as it has always been spelt.
class PredefinedItemsConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<PredefinedItemsConfigNode> type);
  static constexpr const char* ConfigKey = "PredefiniedItemsConfig";
  std::string Key() const override { return ConfigKey; }

  std::vector<PredefinedItems> predefinedItems;
};

}  // namespace Simmerak::Data::ConfigNodes
