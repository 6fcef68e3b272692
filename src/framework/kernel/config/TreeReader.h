#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "base/reflection/Type.h"
#include "framework/kernel/PropertyTree.h"

namespace Base {
class Registry;
}

namespace Tarvello {

/// A value in a property tree that does not fit the field it is read into.
class TreeReadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Fills registered objects from property trees, field by field over the type registry: the
/// small reader that configuration nodes are made with until the JSON object deserializer takes
/// its place behind the same calls. Fields are found by name, JSON alias or former name among
/// those JSON would store (public ones, and others marked to be stored); values the tree does not
/// name keep their declared defaults. A leaf whose text is "null" (any case) empties a reference
/// field. A polymorphic object names its type in a "core_InstanceType" leaf.
class TreeReader {
 public:
  static constexpr std::string_view InstanceTypeKey = "core_InstanceType";

  explicit TreeReader(const Base::Registry& registry) : registry(registry) {}

  /// A new object of `type` (or of the type its tree names) filled from `tree`. Raises
  /// `TreeReadException` for a value that does not fit.
  Base::ObjectRef ReadObject(const PropertyTree& tree, const Base::Type& type) const;
  /// Replaces the value in `slot` by the one `tree` or `leaf` holds.
  void ReadSlot(Base::Ref slot, const PropertyTree* tree, const PropertyLeaf* leaf) const;
  /// Fills the fields of a complete object (or struct slot) of `type` that `tree` names.
  void FillFields(const Base::Type& type, void* object, const PropertyTree& tree) const;

  /// Converts leaf text into a scalar, text or enumeration slot; false when it does not fit.
  static bool TryParseValue(Base::Ref slot, std::string_view text);
  /// Whether the text stands for null, as framework data writes it.
  static bool IsNullText(std::string_view text);
  /// Whether JSON stores the field.
  static bool IsStoredField(const Base::FieldInfo& field);
  /// The stored field of `type` under `key`: by name, then JSON alias, then former name.
  static const Base::FieldInfo* FindStoredField(const Base::Type& type, std::string_view key);
  /// Whether a slot of this type may hold null (objects and texts).
  static bool IsReferenceKind(const Base::Type& type);

 private:
  void ReadSequence(Base::Ref slot, const PropertyTree& tree) const;
  void ReadMap(Base::Ref slot, const PropertyTree& tree) const;
  const Base::Registry& registry;
};

}  // namespace Tarvello
