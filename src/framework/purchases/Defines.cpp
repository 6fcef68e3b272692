/*
 * Builds the two country code lookups, the second by turning the first round, and shortens
 * purchase tokens for logging through the shared masking helper.
 */
#include "framework/purchases/Defines.h"

#include "base/Country.h"
#include "framework/integrations/LogMasking.h"

namespace Tarvello::InAppPurchases {

const std::map<std::string, std::string>& Defines::CountryCodesByAlpha2() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> built;
    for (const Base::CountryCode& code : Base::CountryCodes())
      built.emplace(std::string(code.alpha2), std::string(code.alpha3));
    return built;
  }();
  return table;
}

const std::map<std::string, std::string>& Defines::CountryCodesByAlpha3() {
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> built;
    // The pair "US", "USA" is stored here as "USA", "US".
    for (const auto& [alpha2, alpha3] : CountryCodesByAlpha2()) built.emplace(alpha3, alpha2);
    return built;
  }();
  return table;
}

std::string MaskedToken(const std::string& token) { return Native::Masked(token); }

}  // namespace Tarvello::InAppPurchases
