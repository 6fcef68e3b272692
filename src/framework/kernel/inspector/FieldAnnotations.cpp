#include "framework/kernel/inspector/FieldAnnotations.h"

#include <cmath>

#include "base/reflection/Registry.h"

namespace Tarvello {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int Channel(float value) {
  return static_cast<int>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::string> TypeSelectorAttribute::InsertElements() const {
  if (AllTypes) return *AllTypes;
  std::vector<std::string> names;
  if (BaseType) {
    Base::InheritingTypesQuery query;
    query.includeBaseType = IncludeBaseType;
    if (ExcludeDerivingFrom) query.excluding.push_back(ExcludeDerivingFrom);
    for (const Base::Type* type : BaseType->Owner().InheritingTypes(*BaseType, query))
      names.push_back(type->FullName());
  }
  AllTypes = names;
  return names;
}

std::vector<std::string> TypeSelectorAttribute::Elements() const {
  std::vector<std::string> names = InsertElements();
  if (!ShortenTypeNames) return names;
  for (std::string& name : names) {
    // The short name is what follows the last "." outside any generic argument list.
    const std::size_t open = name.find('[');
    const std::size_t dot = name.rfind('.', open);
    const std::string_view tail =
        dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1);
    std::string shortened;
    for (std::size_t i = 0; i < tail.size(); ++i) {
      if (tail.substr(i, 2) == "`1") {
        shortened += "<>";
        ++i;
      } else {
        shortened += tail[i];
      }
    }
    name = std::move(shortened);
  }
  return names;
}

std::string ColoredHeaderAttribute::HexColor() const {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string hex;
  for (float channel : {Color.r, Color.g, Color.b}) {
    const int value = Channel(channel);
    hex += Digits[value >> 4];
    hex += Digits[value & 15];
  }
  return hex;
}

void ColoredHeaderAttribute::SetHexColor(const std::string& text) {
  std::string digits = text.starts_with("#") ? text.substr(1) : text;
  if (digits.size() == 3 || digits.size() == 4) {
    std::string doubled;
    for (char c : digits) doubled += std::string(2, c);
    digits = doubled;
  }
  Color = Engine::Color::Black();
  if (digits.size() != 6 && digits.size() != 8) return;
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < digits.size() / 2; ++i) {
    const int high = HexDigit(digits[2 * i]);
    const int low = HexDigit(digits[2 * i + 1]);
    if (high < 0 || low < 0) return;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  Color = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Tarvello
