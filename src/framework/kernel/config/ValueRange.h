#pragma once

#include <string>
#include <string_view>

namespace Base {
class Type;
}

namespace Tarvello {

/// Field marker: a number that outside data (configuration, patches) may set only within
/// [min, max]. A value outside, or one that is no number, is logged and does not reach the
/// field: a document read afresh gives it `fallback`, a live patch leaves it as it is. So a bad
/// patch can neither break the game nor reach the player's save through it.
struct ValueRange {
  double min;
  double max;
  double fallback;

  /// Whether `text` is a number this range allows for a field of `type`: whole for an integer
  /// field, and never NaN.
  bool Allows(const Base::Type& type, std::string_view text) const;
  /// The error to log for `text` given to `field` of `owner`.
  std::string Refusal(const Base::Type& owner, std::string_view field, std::string_view text,
                      std::string_view kept) const;
};

}  // namespace Tarvello
