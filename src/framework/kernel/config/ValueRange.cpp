/*
 * Checks outside text against an inclusive numeric range and words the message for a refused
 * value. It neither logs nor changes a field; both are left to the caller.
 */
#include "framework/kernel/config/ValueRange.h"

#include <fmt/format.h>

#include <cmath>

#include "base/Number.h"
#include "base/reflection/Type.h"

namespace Tarvello {

bool ValueRange::Allows(const Base::Type& type, std::string_view text) const {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  double number = 0;
  if (!Base::TryParseDouble(text, number)) return false;
  if (!(number >= min && number <= max)) return false;  // NaN fails too
  const Base::Kind kind = type.GetKind();
  // Every kind except these three must be whole. With a range of 0 to 10, 3.5 passes for a Float
  // field but is refused for an Int32 field, because its floor is 3.
  const bool whole =
      kind != Base::Kind::Float && kind != Base::Kind::Double && kind != Base::Kind::Decimal;
  return !whole || std::floor(number) == number;
}

// The caller passes in `kept`, the value the message says the field stays at.
std::string ValueRange::Refusal(const Base::Type& owner, std::string_view field,
                                std::string_view text, std::string_view kept) const {
  return fmt::format("{}.{} is '{}', outside the range {} to {} it allows; it stays {}",
                     owner.FullName(), field, text, min, max, kept);
}

}  // namespace Tarvello
