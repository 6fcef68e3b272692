/*
 * Declares the item type table in its two shapes: the node that holds it as a list of entries, and
 * the config object that turns the list into a map for lookup by item id. Callers use the
 * interface, initialize it once and then ask for types.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

struct StoreItemType {
  static void Describe(Base::TypeBuilder<StoreItemType> type);

  std::string itemId;
  // The text that `GetType` returns for this item.
  std::string type;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

class ItemTypesConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<ItemTypesConfigNode> type);
  static constexpr const char* ConfigKey = "ItemTypesConfig";
  // Returns the same constant that `Initialize` reads the node by, so the two cannot drift apart.
  std::string Key() const override { return ConfigKey; }

  std::vector<StoreItemType> itemTypes;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// The analytics type of every store item.
class IItemTypesConfig : public Modules::IAsyncInit {
 public:
  /// The type, or "invalid_item_id" after an error.
  virtual std::string GetType(const std::string& itemId) const = 0;
};

class ItemTypesConfig : public IItemTypesConfig {
 public:
  // Callers that need to notice a failed lookup have to compare with this value, as `GetType` does
  // not throw.
  static constexpr const char* InvalidItemType = "invalid_item_id";

  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  // Only the flag is reset; the map keeps its entries until the next `Initialize` clears them.
  void Deinitialize() override { isInitialized = false; }
  std::string GetType(const std::string& itemId) const override;

 private:
  std::map<std::string, std::string> itemTypes;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
