#pragma once

#include <string>
#include <typeinfo>

#include "framework/purchases/IPurchase.h"

namespace Tarvello::InAppPurchases {

// The names log lines and debug texts print.

const char* Name(ProductType type);
const char* Name(PurchaseState state);
const char* Name(PurchaseFailureReason reason);
const char* Name(SubscriptionState state);
/// A class in dotted form ("Tarvello.InAppPurchases.Dummy.DummyPurchase").
std::string ClassNameOf(const std::type_info& type);
/// The object's class in dotted form.
template <typename T>
std::string ClassName(const T& object) {
  return ClassNameOf(typeid(object));
}
/// The class name without its namespaces, as the module's log lines print it.
template <typename T>
std::string ShortClassName(const T& object) {
  std::string full = ClassNameOf(typeid(object));
  const auto dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Tarvello::InAppPurchases
