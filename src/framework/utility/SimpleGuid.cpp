#include "framework/utility/SimpleGuid.h"

#include <stdexcept>

#include "base/Random.h"

namespace Tarvello {

std::string SimpleGuid::NewGuid(int length) {
  std::string guid;
  for (int i = 0; i < length; ++i) guid += Chars[Base::Random::Default().Index(Chars.size())];
  return guid;
}

std::string SimpleGuid::FirstGuid(int length) {
  return std::string(static_cast<std::size_t>(std::max(length, 0)), Chars.front());
}

std::string SimpleGuid::NextGuid(std::string_view previousGuid, int maxLength) {
  if (previousGuid.empty()) return std::string(1, Chars.front());
  std::string next(previousGuid);
  for (std::size_t i = next.size(); i-- > 0;) {
    if (next[i] == Chars.back()) continue;
    const std::size_t digit = Chars.find(next[i]);
    next[i] = digit == std::string_view::npos ? Chars.front() : Chars[digit + 1];
    for (std::size_t j = i + 1; j < next.size(); ++j) next[j] = Chars.front();
    return next;
  }
  if (maxLength >= 1 && previousGuid.size() >= static_cast<std::size_t>(maxLength))
    throw std::runtime_error("Unable to create next guid within provided length.");
  return FirstGuid(static_cast<int>(previousGuid.size()) + 1);
}

std::string SimpleGuid::NextGuidOfLength(std::string_view previousGuid, int length) {
  if (previousGuid.size() < static_cast<std::size_t>(std::max(length, 0))) return FirstGuid(length);
  return NextGuid(previousGuid, length);
}

}  // namespace Tarvello
