#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Base {

/// One officially assigned ISO 3166-1 country code, in its two- and three-letter forms.
struct CountryCode {
  std::string_view alpha2;
  std::string_view alpha3;
};

/// All 249 officially assigned ISO 3166-1 codes, ordered by the two-letter code.
std::span<const CountryCode> CountryCodes();
/// The three-letter code of an upper-case two-letter code ("TR" gives "TUR"); none if unassigned.
std::optional<std::string_view> CountryAlpha3(std::string_view alpha2);
/// The two-letter code of an upper-case three-letter code ("TUR" gives "TR"); none if unassigned.
std::optional<std::string_view> CountryAlpha2(std::string_view alpha3);

}  // namespace Base
