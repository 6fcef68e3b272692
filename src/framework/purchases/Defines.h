#pragma once

#include <map>
#include <string>

namespace Tarvello::InAppPurchases {

/// Constants of the purchase module.
class Defines {
 public:
  /// The first argument of every log line of the module.
  static constexpr const char* Tag = "InAppPurchases";
  /// Every officially assigned ISO 3166-1 two-letter code to its three-letter code.
  static const std::map<std::string, std::string>& CountryCodesByAlpha2();
  /// The exact inverse of `CountryCodesByAlpha2`.
  static const std::map<std::string, std::string>& CountryCodesByAlpha3();
};

/// A purchase token as log lines may show it. Tokens prove a payment: never log one whole.
std::string MaskedToken(const std::string& token);

}  // namespace Tarvello::InAppPurchases
