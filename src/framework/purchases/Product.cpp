/*
 * Keeps one product's details and merges newer descriptions into them without losing what is
 * already known. After a merge the display price is cut down to its numeric part, which is held
 * beside the full text. The provider is reached through a weak pointer, so callers get null once
 * it is gone.
 */
#include "framework/purchases/Product.h"

#include <fmt/format.h>

#include "framework/purchases/InAppPurchasesProvider.h"
#include "framework/purchases/PurchaseNames.h"

namespace Tarvello::InAppPurchases {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The no-break space, U+00A0, in UTF-8.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";

/// Length of the separator at `at` (a space, comma, full stop or no-break space), or 0.
std::size_t SeparatorLength(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c == ' ' || c == ',' || c == '.') return 1;
  // The no-break space takes two bytes, so both must match; substr shortens itself at the end of
  // the text, and a lone first byte there does not match.
  if (text.substr(at, NoBreakSpace.size()) == NoBreakSpace) return NoBreakSpace.size();
  return 0;
}

}  // namespace

Product::Product(std::weak_ptr<InAppPurchasesProvider> owner) : provider(std::move(owner)) {}

Product::Product(std::weak_ptr<InAppPurchasesProvider> owner, std::string productId,
                 std::string storeProductId, ProductType productType)
    : provider(std::move(owner)),
      id(std::move(productId)),
      storeId(std::move(storeProductId)),
      type(productType) {}

std::shared_ptr<IInAppPurchasesProvider> Product::Provider() const { return provider.lock(); }

// None is also the value that Update ignores, so an unresolved type does not replace a known one.
ProductType Product::ResolveProductType(const std::string&) const { return ProductType::None; }

void Product::Update(const IProduct& other) {
  if (std::string value = other.Id(); !value.empty()) id = value;
  if (std::string value = other.StoreId(); !value.empty()) storeId = value;
  if (std::string value = other.Price(); !value.empty()) price = value;
  if (std::string value = other.CurrencyCode(); !value.empty()) currencyCode = value;
  if (std::string value = other.OriginalJson(); !value.empty()) originalJson = value;
  initialized = other.Initialized();
  if (other.PriceAmount() > 0) priceAmount = other.PriceAmount();
  if (other.Type() != ProductType::None) type = other.Type();
  // Must come after the price is merged, since the trimmed text is derived from it.
  TrimPrice();
}

std::optional<std::string> Product::TrimPrice(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t start = 0;
  while (start < text.size() && !IsDigit(text[start])) ++start;
  if (start == text.size()) return std::nullopt;
  // Extend over digits and separators, remembering the last digit: the match ends there.
  std::size_t end = start + 1;
  // Two positions are kept: at scans ahead, end marks the place after the last digit. In
  // "$1,299.00 / mo" the scan passes the space and stops at the slash, but end is still after the
  // final 0, giving "1,299.00".
  std::size_t at = end;
  while (at < text.size()) {
    if (IsDigit(text[at])) {
      end = ++at;
    } else if (std::size_t length = SeparatorLength(text, at)) {
      at += length;
    } else {
      break;
    }
  }
  return std::string(text.substr(start, end - start));
}

void Product::TrimPrice() {
  if (price.empty()) {
    // An empty price gives an empty string, not a missing value.
    trimmedPrice = std::string();
    return;
  }
  std::optional<std::string> trimmed = TrimPrice(price);
  if (trimmed && !trimmed->empty()) trimmedPrice = trimmed;
}

std::string Product::ToString() const {
  return fmt::format(
      "{}:\n  Id={}\n  StoreId={}\n  Type={}\n  Price={}\n  PriceAmount={}\n  CurrencyCode={}",
      ClassName(*this), id, storeId, Name(type), price, priceAmount, currencyCode);
}

}  // namespace Tarvello::InAppPurchases
