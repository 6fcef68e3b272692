/*
 * Builds objects from property trees by recursion over reflected types. ReadObject creates an
 * instance and hands it to FillFields, which matches keys to fields and calls ReadSlot for each;
 * ReadSlot parses leaves as scalars and sends subtrees back to ReadObject, FillFields,
 * ReadSequence or ReadMap. A value that does not fit raises TreeReadException, which gathers field
 * names on its way out. Slots filled before the failure are not rolled back.
 */
#include "framework/kernel/config/TreeReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>

#include "base/Text.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello {

namespace {

// The whole trimmed text must be one number that fits N, and the slot is written only then. For an
// 8-bit signed field "+5" gives 5, "12abc" is refused because parsing stops before the end, and
// "300" is refused as out of range. The plus sign is removed by hand because std::from_chars does
// not accept one.
template <typename N>
bool ParseNumber(void* slot, std::string_view text) {
  text = Base::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  N value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  *static_cast<N*>(slot) = value;
  return true;
}

bool ParseBool(void* slot, std::string_view text) {
  text = Base::Trim(text);
  if (Base::EqualsIgnoreCase(text, "true")) {
    *static_cast<bool*>(slot) = true;
  } else if (Base::EqualsIgnoreCase(text, "false")) {
    *static_cast<bool*>(slot) = false;
  } else {
    return false;
  }
  return true;
}

// A member name is tried first, then a plain integer. The integer is not compared with the table's
// members, so a number without a name is passed on to Write as well.
bool ParseEnum(const Base::Type& type, void* slot, std::string_view text) {
  const Base::EnumTable* table = type.Enumeration();
  if (!table) return false;
  text = Base::Trim(text);
  if (auto value = table->ValueOf(text)) {
    table->Write(slot, *value);
    return true;
  }
  std::int64_t number = 0;
  if (!ParseNumber<std::int64_t>(&number, text)) return false;
  table->Write(slot, number);
  return true;
}

/// The decimal indices of a sequence's keys, each with its subtree or leaf.
struct Indexed {
  std::shared_ptr<PropertyTree> tree;
  std::shared_ptr<PropertyLeaf> leaf;
};

// The map is ordered, which lets ReadSequence take the highest index from its last entry. A key
// must be entirely decimal digits: "2" is accepted, while "-1" and "2a" raise an exception. An
// index present both as a leaf and as a subtree ends up with both members set, and ReadSlot then
// uses the leaf.
std::map<std::size_t, Indexed> IndexEntries(const PropertyTree& tree) {
  std::map<std::size_t, Indexed> entries;
  auto index = [](const std::string& key) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || key.empty())
      throw TreeReadException(fmt::format("'{}' is not an index of a sequence", key));
    return value;
  };
  tree.Properties().ForEach(
      [&](const std::string& key, const auto& leaf) { entries[index(key)].leaf = leaf; });
  tree.PropertyTrees().ForEach(
      [&](const std::string& key, const auto& subtree) { entries[index(key)].tree = subtree; });
  return entries;
}

}  // namespace

bool TreeReader::IsNullText(std::string_view text) { return Base::EqualsIgnoreCase(text, "null"); }

// Collections count as references here so that ReadSlot accepts null text for them; TryParseValue
// has no case for them and would refuse it.
bool TreeReader::IsReferenceKind(const Base::Type& type) {
  switch (type.GetKind()) {
    case Base::Kind::String:
    case Base::Kind::Object:
    case Base::Kind::Untyped:
    case Base::Kind::Custom:
      return !(type.GetKind() == Base::Kind::Custom && type.IsValueType());
    case Base::Kind::Bytes:
    case Base::Kind::Array:
    case Base::Kind::List:
    case Base::Kind::Map:
      return true;
    default:
      return false;
  }
}

// Null text has no special meaning here: a string slot receives the word itself. ReadSlot
// therefore checks for null before calling this, whereas ReadMap calls it directly, so a text key
// "null" stays an ordinary key.
bool TreeReader::TryParseValue(Base::Ref slot, std::string_view text) {
  const Base::Type& type = *slot.type;
  switch (type.GetKind()) {
    case Base::Kind::Bool:
      return ParseBool(slot.slot, text);
    case Base::Kind::Int8:
      return ParseNumber<std::int8_t>(slot.slot, text);
    case Base::Kind::UInt8:
      return ParseNumber<std::uint8_t>(slot.slot, text);
    case Base::Kind::Int16:
      return ParseNumber<std::int16_t>(slot.slot, text);
    case Base::Kind::UInt16:
      return ParseNumber<std::uint16_t>(slot.slot, text);
    case Base::Kind::Int32:
      return ParseNumber<std::int32_t>(slot.slot, text);
    case Base::Kind::UInt32:
      return ParseNumber<std::uint32_t>(slot.slot, text);
    case Base::Kind::Int64:
      return ParseNumber<std::int64_t>(slot.slot, text);
    case Base::Kind::UInt64:
      return ParseNumber<std::uint64_t>(slot.slot, text);
    case Base::Kind::Float:
      return ParseNumber<float>(slot.slot, text);
    case Base::Kind::Double:
      return ParseNumber<double>(slot.slot, text);
    case Base::Kind::Char16:
      if (text.size() != 1) return false;
      *static_cast<char16_t*>(slot.slot) = static_cast<char16_t>(text.front());
      return true;
    case Base::Kind::String: {
      const std::string value(text);
      type.WriteText(slot.slot, &value);
      return true;
    }
    case Base::Kind::Enum:
      return ParseEnum(type, slot.slot, text);
    case Base::Kind::Nullable: {
      // The inner value must exist before parsing, since the recursive call writes straight into
      // it.
      void* inner = type.EmplaceNullable(slot.slot);
      return TryParseValue({type.ElementType(), inner}, text);
    }
    default:
      return false;
  }
}

// An explicit DontSerializeToJson has the last word; otherwise SerializeToJson admits a field
// whatever its access or NonSerialized marker.
bool TreeReader::IsStoredField(const Base::FieldInfo& field) {
  const bool forced = field.markers.Has<Base::SerializeToJson>();
  if (field.markers.Has<Base::DontSerializeToJson>()) return false;
  if (field.markers.Has<Base::NonSerialized>() && !forced) return false;
  return field.IsPublic() || forced || field.markers.Has<Base::SerializeField>();
}

// The passes run one after another over all fields, so a current name is never shadowed by another
// field's alias, nor an alias by a former name. A match that JSON does not store is passed over
// and the search continues.
const Base::FieldInfo* TreeReader::FindStoredField(const Base::Type& type, std::string_view key) {
  for (const Base::FieldInfo* field : type.AllFields())
    if (field->name == key && IsStoredField(*field)) return field;
  for (const Base::FieldInfo* field : type.AllFields()) {
    const auto* alias = field->markers.Find<Base::SerializeToJsonAs>();
    if (alias && alias->alias == key && IsStoredField(*field)) return field;
  }
  for (const Base::FieldInfo* field : type.AllFields()) {
    for (const auto* former : field->markers.FindAll<Base::FormerFieldName>())
      if (former->previousName == key && IsStoredField(*field)) return field;
  }
  return nullptr;
}

Base::ObjectRef TreeReader::ReadObject(const PropertyTree& tree, const Base::Type& type) const {
  const Base::Type* made = &type;
  // The type tag must resolve to a registered type assignable to the requested one; otherwise the
  // object could not be stored in the field that asked for it.
  if (auto tag = tree.Properties().Find(InstanceTypeKey)) {
    made = registry.Resolve((*tag)->Value());
    if (!made || !made->IsAssignableTo(type))
      throw TreeReadException(
          fmt::format("'{}' is not a known type of {}", (*tag)->Value(), type.FullName()));
  }
  if (!made->CanCreate())
    throw TreeReadException(fmt::format("Cannot create an instance of {}", made->FullName()));
  Base::ObjectRef object = made->CreateInstance();
  FillFields(*object.type, object.object.get(), tree);
  // Notified only after its own fields are filled. Objects nested in those fields came from inner
  // ReadObject calls, so they have been notified already; if filling throws, this object is not
  // notified.
  object.type->NotifyDeserialized(object.object.get());
  return object;
}

void TreeReader::FillFields(const Base::Type& type, void* object, const PropertyTree& tree) const {
  auto fill = [&](const std::string& key, const PropertyTree* subtree, const PropertyLeaf* leaf) {
    if (key == InstanceTypeKey) return;
    const Base::FieldInfo* field = FindStoredField(type, key);
    // Keys that match no stored field are ignored without an error, so a tree may carry extra
    // entries.
    if (!field) return;
    try {
      ReadSlot(type.FieldOf(*field, object), subtree, leaf);
    } catch (const TreeReadException& error) {
      // Each level rethrows with its own field appended, so the message lists the path from the
      // innermost field outwards.
      throw TreeReadException(
          fmt::format("{} (field '{}' of {})", error.what(), field->name, type.FullName()));
    }
  };
  // Leaves go before subtrees, so when one of each reaches the same field, for example by name and
  // by former name, the subtree is read last.
  tree.Properties().ForEach(
      [&](const std::string& key, const auto& leaf) { fill(key, nullptr, leaf.get()); });
  tree.PropertyTrees().ForEach(
      [&](const std::string& key, const auto& subtree) { fill(key, subtree.get(), nullptr); });
}

void TreeReader::ReadSlot(Base::Ref slot, const PropertyTree* tree,
                          const PropertyLeaf* leaf) const {
  const Base::Type& type = *slot.type;
  if (leaf) {
    const std::string& text = leaf->Value();
    // This must come before TryParseValue, which would store the word "null" as a string's
    // content.
    if (IsNullText(text) && IsReferenceKind(type)) {
      switch (type.GetKind()) {
        case Base::Kind::String:
          type.WriteText(slot.slot, nullptr);
          return;
        case Base::Kind::Object:
        case Base::Kind::Custom:
          type.StoreObject(slot.slot, {});
          return;
        default:
          return;  // a null collection keeps its empty value
      }
    }
    if (type.GetKind() == Base::Kind::Nullable && IsNullText(text)) {
      type.ResetNullable(slot.slot);
      return;
    }
    if (!TryParseValue(slot, text))
      throw TreeReadException(fmt::format("'{}' is not a value of {}", text, type.FullName()));
    return;
  }
  if (!tree) return;
  switch (type.GetKind()) {
    case Base::Kind::Object:
    case Base::Kind::Custom:
      // A value type is filled in place, so fields the tree does not name keep their present
      // values. A reference type gets a newly created object instead, and nothing carries over
      // from the one it replaces.
      if (type.IsValueType()) {
        FillFields(type, slot.slot, *tree);
      } else {
        type.StoreObject(slot.slot, ReadObject(*tree, type));
      }
      return;
    case Base::Kind::Struct:
      FillFields(type, slot.slot, *tree);
      return;
    case Base::Kind::List:
    case Base::Kind::Array:
    case Base::Kind::Bytes:
      ReadSequence(slot, *tree);
      return;
    case Base::Kind::Map:
      ReadMap(slot, *tree);
      return;
    case Base::Kind::Nullable: {
      // The inner value is created first, then read by the case for its own type.
      void* inner = type.EmplaceNullable(slot.slot);
      ReadSlot({type.ElementType(), inner}, tree, nullptr);
      return;
    }
    default:
      throw TreeReadException(fmt::format("An object is not a value of {}", type.FullName()));
  }
}

void TreeReader::ReadSequence(Base::Ref slot, const PropertyTree& tree) const {
  const Base::Type& type = *slot.type;
  const auto entries = IndexEntries(tree);
  // The size follows the highest index, not the number of entries: keys 0 and 3 give four
  // elements, and elements 1 and 2 stay as Recreate made them.
  const std::size_t count = entries.empty() ? 0 : entries.rbegin()->first + 1;
  constexpr std::size_t MaxElements = 1 << 20;
  if (count > MaxElements) throw TreeReadException("A sequence index is too large");
  type.Recreate(slot.slot, count);
  for (const auto& [index, entry] : entries) {
    Base::Ref element{type.ElementType(), type.ElementAt(slot.slot, index)};
    ReadSlot(element, entry.tree.get(), entry.leaf.get());
  }
}

void TreeReader::ReadMap(Base::Ref slot, const PropertyTree& tree) const {
  const Base::Type& type = *slot.type;
  // Emptied first, so the map does not keep entries it held before this tree.
  type.Clear(slot.slot);
  auto add = [&](const std::string& key, const PropertyTree* subtree, const PropertyLeaf* leaf) {
    // Keys go through the same conversion as leaf values, so "7" and "07" both become 7 in an
    // integer-keyed map.
    auto keySlot = type.KeyType()->NewSlot();
    if (!TryParseValue({type.KeyType(), keySlot.get()}, key))
      throw TreeReadException(fmt::format("'{}' is not a key of {}", key, type.FullName()));
    // The value is read directly into the slot InsertEntry returns; without a slot, that entry's
    // value is skipped.
    void* value = type.InsertEntry(slot.slot, keySlot.get());
    if (value) ReadSlot({type.ValueType(), value}, subtree, leaf);
  };
  tree.Properties().ForEach(
      [&](const std::string& key, const auto& leaf) { add(key, nullptr, leaf.get()); });
  tree.PropertyTrees().ForEach(
      [&](const std::string& key, const auto& subtree) { add(key, subtree.get(), nullptr); });
}

}  // namespace Tarvello
