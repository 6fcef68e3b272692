#pragma once

#include <string>

#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/store/StoreService.h"

namespace Simmerak::Store {

/// The store binding of the subscription item: a bought subscription claims what is due and
/// tells analytics when it counts as a trial.
class SubscriptionItemBinding : public RuvexStore::IStoreItemBinding {
 public:
  static void Describe(Base::TypeBuilder<SubscriptionItemBinding> type);

  /// (store item id) of a purchase that counts as a trial.
  static Base::Signal<std::string>& LogSubscriptionTrial();

  void ItemPurchased(const RuvexStore::StoreItem& storeItem,
                     const Tarvello::InAppPurchases::IPurchase& purchaseArgs) override;
  void Bind(const RuvexStore::StoreItem&) override {}
  void Unbind(const RuvexStore::StoreItem&) override {}
};

}  // namespace Simmerak::Store
