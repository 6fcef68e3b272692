#pragma once

#include <cstdint>
#include <string>

#include "base/reflection/Reflection.h"

namespace Simmerak::Data {

struct StringIntPair {
  static void Describe(Base::TypeBuilder<StringIntPair> type);

  std::string key;
  std::int32_t value = 0;
};

/// A pair of two texts, read as `First` and `Second`.
struct StringSerializedPair {
  static void Describe(Base::TypeBuilder<StringSerializedPair> type);

  const std::string& First() const { return first; }
  const std::string& Second() const { return second; }

  std::string first;
  std::string second;
};

}  // namespace Simmerak::Data
