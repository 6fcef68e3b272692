#pragma once

#include <map>
#include <string>

namespace Tarvello::InAppPurchases {

/// Splits saved purchase text at `separator` and each piece at its first ':'; pieces without a
/// key and a value are skipped, and a later key replaces an earlier one.
std::map<std::string, std::string> SplitEntries(const std::string& text, char separator);

}  // namespace Tarvello::InAppPurchases
