#pragma once

#include <string_view>

#include "base/reflection/Type.h"

namespace Tarvello {

/// What a live patch may reach in an object, and how it reads a leaf: the fields JSON stores
/// (public ones and those marked to be stored), found by name, JSON alias or former name; a
/// leaf's text converted as the JSON object deserializer converts it, where "null" in any case
/// (quoted or not) empties a reference.
class PatchFields {
 public:
  static constexpr std::string_view InstanceTypeKey = "core_InstanceType";

  static bool IsStoredField(const Base::FieldInfo& field);
  /// The stored field of `type` under `key`, or null.
  static const Base::FieldInfo* FindStoredField(const Base::Type& type, std::string_view key);
  static bool IsNullText(std::string_view text);
  /// Whether a slot of this type may hold null (objects and texts).
  static bool IsReferenceKind(const Base::Type& type);
  /// Writes the leaf `text` into `slot`; false when it does not convert (the slot is unchanged).
  static bool SetLeaf(Base::Ref slot, const std::string& text);
};

}  // namespace Tarvello
