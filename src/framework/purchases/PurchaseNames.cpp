/*
 * Turns the purchase enums into fixed English names and a run-time type into its class name, for
 * use in texts such as the ToString output of products and purchases. The overloads share one
 * name, so the argument's type picks the table. The enum names are string literals: they stay
 * valid for the whole run and must not be freed.
 */
#include "framework/purchases/PurchaseNames.h"

#include "framework/kernel/CoreService.h"

namespace Tarvello::InAppPurchases {

const char* Name(ProductType type) {
  switch (type) {
    case ProductType::None:
      return "None";
    case ProductType::Consumable:
      return "Consumable";
    case ProductType::NonConsumable:
      return "NonConsumable";
    case ProductType::Subscription:
      return "Subscription";
  }
  // Reached only by a value outside the cases above, such as a number cast to the enum. With no
  // default label, compilers that check switches can warn when a new enumerator has no case.
  return "Unknown";
}

const char* Name(PurchaseState state) {
  switch (state) {
    case PurchaseState::Unspecified:
      return "Unspecified";
    case PurchaseState::Succeeded:
      return "Succeeded";
    case PurchaseState::Failed:
      return "Failed";
    case PurchaseState::Pending:
      return "Pending";
  }
  return "Unknown";
}

const char* Name(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::None:
      return "None";
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ProductNotConfigured:
      return "ProductNotConfigured";
    case PurchaseFailureReason::AlreadyOwned:
      return "AlreadyOwned";
    case PurchaseFailureReason::AlreadyFinalized:
      return "AlreadyFinalized";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::ConsumeFailed:
      return "ConsumeFailed";
  }
  return "Unknown";
}

const char* Name(SubscriptionState state) {
  switch (state) {
    case SubscriptionState::Inactive:
      return "Inactive";
    case SubscriptionState::Active:
      return "Active";
    case SubscriptionState::FreeTrial:
      return "FreeTrial";
    case SubscriptionState::OnHold:
      return "OnHold";
    case SubscriptionState::GracePeriod:
      return "GracePeriod";
  }
  return "Unknown";
}

std::string ClassNameOf(const std::type_info& type) { return DottedTypeName(type); }

}  // namespace Tarvello::InAppPurchases
