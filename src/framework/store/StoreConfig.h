/*
 * Defines the store's configuration as plain data objects, plus the class that loads and queries
 * them. Currencies and items have public fields that reflection fills by name, and they expose the
 * same values through read-only interfaces for other code. A section owns the lists, an extension
 * can add to them, and StoreConfigData holds the loaded section and passes its external updates on
 * as its own signal. List entries are shared pointers, so a look-up hands out the configured
 * object itself and not a copy; changing it changes the configuration for every holder.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/ui/predefined/MessageDialogContent.h"

namespace Base {
// Forward declarations are enough here because the header only names these types in function
// declarations; the source file includes the full definitions.
template <typename T>
class TypeBuilder;
}
namespace Tarvello {
class Config;
}

namespace RuvexStore {

/// A configured currency as the rest of the system sees it.
class ICurrency {
 public:
  virtual ~ICurrency() = default;
  virtual std::string CurrencyID() const = 0;
  virtual std::string CurrencyNameLocaleKey() const = 0;
  virtual std::string CurrencyPriceFormatLocaleKey() const = 0;
  virtual bool IsConsumable() const = 0;
};

/// A configured store item as the rest of the system sees it.
class IStoreItem {
 public:
  virtual ~IStoreItem() = default;
  virtual std::string ItemID() const = 0;
  virtual std::string ItemNameLocaleKey() const = 0;
  virtual std::string ItemDescriptionLocaleKey() const = 0;
  virtual std::int32_t ValueInCents() const = 0;
  virtual bool IsInapp() const = 0;
  virtual bool IsConsumable() const = 0;
  virtual bool AutoconsumeOnPurchase() const = 0;
  virtual std::vector<std::string> DependentItemIDs() const = 0;
  /// The first price in that currency; 0 when there is none.
  virtual std::int32_t GetCurrencyCost(const std::string& currencyID) const = 0;
  /// The count of the first dependent entry with that id; 0 when there is none.
  virtual std::int32_t GetDependentItemCount(const std::string& itemId) const = 0;
};

// The members are the configured values, and the overrides return copies of them, so strings
// obtained through ICurrency stay valid after the currency is gone.
class Currency : public ICurrency {
 public:
  static void Describe(Base::TypeBuilder<Currency> type);

  std::string currencyID;
  std::string nameLocalizedStringKey;
  std::string priceFormatLocalizedStringKey;
  bool isConsumable = false;
  // Signed here, while the item's initialAmount is unsigned, so code that handles both must mind
  // the conversion.
  std::int32_t initialAmount = 0;

  std::string CurrencyID() const override { return currencyID; }
  std::string CurrencyNameLocaleKey() const override { return nameLocalizedStringKey; }
  std::string CurrencyPriceFormatLocaleKey() const override {
    return priceFormatLocalizedStringKey;
  }
  bool IsConsumable() const override { return isConsumable; }
};

// One link from an item to another item by id, with a count. The id is plain text and nothing in
// this class checks that such an item is defined.
class DependentItem {
 public:
  static void Describe(Base::TypeBuilder<DependentItem> type);
  std::string itemID;
  // Starts at 1, so an entry that gives just an id stands for a single unit.
  std::int32_t itemCount = 1;
};

// One price of an item in one currency. An item can hold several, for example 100 of one currency
// or 5 of another, and the id selects between them.
class ItemCurrencyCost {
 public:
  static void Describe(Base::TypeBuilder<ItemCurrencyCost> type);
  std::int32_t cost = 0;
  std::string currencyID;
};

// A name and value pair whose meaning is decided by the binding that reads it. Both are text, so
// numbers are parsed by the reader: CurrencyPackItemBinding turns a "count" of "250" into 250 and
// reports text it cannot parse.
class BindingParameter {
 public:
  static void Describe(Base::TypeBuilder<BindingParameter> type);
  std::string name;
  std::string value;
};

// Copying an item copies its own fields but only the pointers in its three lists, so a copy and
// its source share dependents, prices and parameters.
class StoreItem : public IStoreItem {
 public:
  static void Describe(Base::TypeBuilder<StoreItem> type);

  std::string itemID;
  std::string nameLocalizedStringKey;
  std::string descriptionLocalizedStringKey;
  std::int32_t valueInCents = 0;
  bool isInapp = false;
  bool isConsumable = false;
  std::uint32_t initialAmount = 0;
  bool autoconsumeOnPurchase = false;
  // Order matters in this list and in the price list: when an id occurs twice, the look-ups use
  // the earlier entry.
  std::vector<std::shared_ptr<DependentItem>> dependentItems;
  std::vector<std::shared_ptr<ItemCurrencyCost>> itemsCurrencyCosts;
  std::string bindingClassName;
  std::vector<std::shared_ptr<BindingParameter>> bindingParameters;

  std::string ItemID() const override { return itemID; }
  std::string ItemNameLocaleKey() const override { return nameLocalizedStringKey; }
  std::string ItemDescriptionLocaleKey() const override { return descriptionLocalizedStringKey; }
  std::int32_t ValueInCents() const override { return valueInCents; }
  bool IsInapp() const override { return isInapp; }
  bool IsConsumable() const override { return isConsumable; }
  bool AutoconsumeOnPurchase() const override { return autoconsumeOnPurchase; }
  std::vector<std::string> DependentItemIDs() const override;
  std::int32_t GetCurrencyCost(const std::string& currencyID) const override;
  std::int32_t GetDependentItemCount(const std::string& itemId) const override;
  /// The first price entry in that currency, or null.
  const ItemCurrencyCost* FindCost(const std::string& currencyID) const;
};

// The numeric values are fixed explicitly; keep them when adding a kind, so that stored numbers
// keep their meaning.
enum class StorePopupType : std::int32_t { MessageDialog = 0, UIWindow = 1, None = 2 };

class StorePopupConfig {
 public:
  static void Describe(Base::TypeBuilder<StorePopupConfig> type);
  // None is the default, so an entry has to name a kind explicitly to be anything else.
  StorePopupType type = StorePopupType::None;
  std::string windowResourcesPrototypePath;
  /// What a MessageDialog popup shows.
  Tarvello::UI::MessageDialogContent dialogContent;
};

class StorePopupsConfig {
 public:
  static void Describe(Base::TypeBuilder<StorePopupsConfig> type);
  // These pointers start null, and an absent popup is distinct from one that is present with type
  // None, so check the pointer before reading the type.
  std::shared_ptr<StorePopupConfig> purchaseQueryPopup;
  std::shared_ptr<StorePopupConfig> purchaseSuccessPopup;
  std::shared_ptr<StorePopupConfig> purchaseFailPopup;
  std::shared_ptr<StorePopupConfig> restoreSuccessPopup;
  std::shared_ptr<StorePopupConfig> restoreFailPopup;
  std::shared_ptr<StorePopupConfig> storeNotReadyPopup;
};

/// The "storeConfig" section: currencies, items with their prices, dependents and bindings, the
/// default currency, two switches and the store popups.
class StoreConfig : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<StoreConfig> type);
  // Serves both as the section's Key and as the name StoreConfigData::Load asks for, which keeps
  // the two in step.
  static constexpr const char* ConfigKey = "storeConfig";

  std::string Key() const override { return ConfigKey; }
  bool SupportsCache() const override { return false; }

  // Holds an id, not a currency; it is resolved against the currencies list at each
  // DefaultCurrency call, so it may name a currency that an extension added.
  std::string defaultCurrency;
  bool enableAggresiveSaving = true;
  bool enterActivityDuringItemRestore = false;
  std::vector<std::shared_ptr<Currency>> currencies;
  std::vector<std::shared_ptr<StoreItem>> storeItems;
  std::shared_ptr<StorePopupsConfig> popups;
};

/// Adds currencies and items from elsewhere to the one "storeConfig" section.
class StoreConfigExtension : public Tarvello::ConfigNodeExtension {
 public:
  static void Describe(Base::TypeBuilder<StoreConfigExtension> type);

  std::vector<std::shared_ptr<Currency>> currencies;
  std::vector<std::shared_ptr<StoreItem>> storeItems;

  std::string ExtendedType() const override;
  // Appends to the node's lists without removing duplicates. Merging the same extension twice
  // would therefore list its entries twice.
  void MergeTo(Tarvello::ConfigNode& node) override;
};

/// The store service's look-ups over the loaded "storeConfig" section. Ids are exact,
/// case-sensitive strings; the first match wins.
class StoreConfigData {
 public:
  /// A remote patch changed the section.
  Base::Signal<> ConfigUpdated;

  // Null until Load finds the section, and again after Unload. Because it is public and shared,
  // code that copies the pointer keeps the old section alive across a reload.
  std::shared_ptr<StoreConfig> configuration;

  void Load(Tarvello::Config& config);
  // Also the first step of Load. It leaves ConfigUpdated itself alone and just drops the link that
  // feeds it.
  void Unload();

  /// The configured default currency, or a blank currency without id.
  std::shared_ptr<Currency> DefaultCurrency() const;
  bool AggresiveSavingEnabled() const;
  bool EnterActivityDuringItemRestore() const;
  // False both for an unknown id and when no section is loaded.
  bool IsItemDefined(const std::string& itemID) const;
  bool IsCurrencyDefined(const std::string& currencyID) const;
  std::shared_ptr<StoreItem> GetStoreItem(const std::string& itemID) const;
  std::shared_ptr<Currency> GetCurrency(const std::string& currencyID) const;
  bool IsItemConsumable(const std::string& itemID) const;
  bool IsCurrencyConsumable(const std::string& currencyID) const;
  const std::vector<std::shared_ptr<StoreItem>>& GetAllItems() const;
  const std::vector<std::shared_ptr<Currency>>& GetAllCurrencies() const;
  std::vector<std::string> GetAllItemIDs() const;
  std::vector<std::string> GetAllCurrencyIDs() const;

 private:
  std::vector<std::shared_ptr<StoreItem>> noItems;
  std::vector<std::shared_ptr<Currency>> noCurrencies;
  // Scope of the connection to the loaded section's update signal, restarted by Unload so that a
  // reload does not leave two connections raising ConfigUpdated.
  Base::Lifetime lifetime;
};

}  // namespace RuvexStore
