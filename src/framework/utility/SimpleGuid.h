#pragma once

#include <string>
#include <string_view>

namespace Tarvello {

/// Short identifiers over a 62-character alphabet: random ones, or a strict sequence that counts
/// in base 62 with `Chars` as the digits, the last character lowest.
class SimpleGuid {
 public:
  static constexpr std::string_view Chars =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  /// `length` characters drawn from `Base::Random::Default()`.
  static std::string NewGuid(int length);
  static std::string FirstGuid(int length);
  /// The identifier after `previousGuid`; it grows by one character after all 'z'. With a
  /// `maxLength` of at least 1 it may not grow past that: an error says so.
  static std::string NextGuid(std::string_view previousGuid, int maxLength = -1);
  /// `FirstGuid(length)` when the previous one is shorter than `length`.
  static std::string NextGuidOfLength(std::string_view previousGuid, int length);
};

}  // namespace Tarvello
