#pragma once

#include <string>
#include <string_view>

#include "base/Decimal.h"
#include "base/reflection/Type.h"

namespace Tarvello::JsonText {

/// The invariant text of a scalar slot (numbers, booleans, characters as their code, dates as
/// "s", time spans as "c", identifiers, texts), as the object serializer writes it.
std::string ScalarToString(const Base::Type& type, const void* slot);

/// A decimal's digits with its scale: "-12.50" keeps its trailing zero.
std::string DecimalToString(const Base::Decimal& value);
/// Optional sign, digits, '.', ',' group separators, an exponent and surrounding blanks. False
/// when the value does not fit 96 bits with a scale of at most 28.
bool TryParseDecimal(std::string_view text, Base::Decimal& result);

}  // namespace Tarvello::JsonText
