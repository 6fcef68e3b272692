/*
 * Writes a patch tree into live objects through reflection, changing them in place where it can.
 * UpdateContents is the way in for an object; UpdateComplex matches the tree's keys to fields, and
 * UpdateSlot passes each subtree on by the kind of its target, which leads back here for nested
 * objects, lists and maps. Leaves end in a text conversion, and places that hold nothing to update
 * are deserialized from the subtree. A bad key or value is logged and the rest goes on, except in
 * a sequence, where one bad index refuses the whole update.
 */
#include "framework/kernel/config/LiveUpdate.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <optional>

#include "base/reflection/Registry.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/PatchFields.h"
#include "framework/kernel/config/ValueRange.h"
#include "framework/kernel/json/JsonDeserializer.h"
#include "framework/kernel/json/JsonSchema.h"

namespace Tarvello {

namespace {

// Takes the whole key or nothing: "12" gives 12, while "12a", "-1" and an empty key give none.
// from_chars alone would read "12a" as 12, hence the check of the end pointer.
std::optional<std::size_t> ParseIndex(const std::string& key) {
  std::size_t value = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (key.empty() || error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

// UpdateDictionary checks this before it compares keys, because KeysEqual compares the raw bytes
// of whatever is neither a string nor an enum.
bool IsPrimitiveKey(const Base::Type& type) {
  switch (type.GetKind()) {
    case Base::Kind::Bool:
    case Base::Kind::Char16:
    case Base::Kind::Int8:
    case Base::Kind::UInt8:
    case Base::Kind::Int16:
    case Base::Kind::UInt16:
    case Base::Kind::Int32:
    case Base::Kind::UInt32:
    case Base::Kind::Int64:
    case Base::Kind::UInt64:
    case Base::Kind::Float:
    case Base::Kind::Double:
    case Base::Kind::String:
    case Base::Kind::Enum:
      return true;
    default:
      return false;
  }
}

// Widths for the byte comparison in KeysEqual. The default covers the 64-bit integers and Double;
// strings and enums are compared before a width is needed.
std::size_t ScalarSize(Base::Kind kind) {
  switch (kind) {
    case Base::Kind::Bool:
    case Base::Kind::Int8:
    case Base::Kind::UInt8:
      return 1;
    case Base::Kind::Char16:
    case Base::Kind::Int16:
    case Base::Kind::UInt16:
      return 2;
    case Base::Kind::Int32:
    case Base::Kind::UInt32:
    case Base::Kind::Float:
      return 4;
    default:
      return 8;
  }
}

bool KeysEqual(const Base::Type& type, const void* a, const void* b) {
  switch (type.GetKind()) {
    case Base::Kind::String: {
      const std::string* left = type.ReadText(a);
      const std::string* right = type.ReadText(b);
      // When either text is missing the pointers are compared, so a missing text equals only
      // another missing one.
      return left && right ? *left == *right : left == right;
    }
    case Base::Kind::Enum:
      // Enums differ in their underlying width, so they are read through their description instead
      // of being compared by a fixed size.
      return type.Enumeration()->Read(a) == type.Enumeration()->Read(b);
    default:
      return std::memcmp(a, b, ScalarSize(type.GetKind())) == 0;
  }
}

}  // namespace

void LiveUpdate::UpdateContents(const Base::ObjectRef& object, const PropertyTree& tree) const {
  if (!object) return;
  if (auto* controller = registry.Cast<IExternalUpdateController>(object))
    if (!controller->WantsExternalUpdates()) return;
  // Values held inside an owner are updated at their own place by UpdateSlot, not through an
  // object reference.
  if (object.type->IsValueType()) return;
  UpdateComplex(*object.type, object.object.get(), tree);
  // Comes after all fields are written. Nested objects go through this method too, so they are
  // notified before their owner.
  Notify(object);
}

void LiveUpdate::Notify(const Base::ObjectRef& object) const {
  if (auto* notifier = registry.Cast<IExternalUpdateNotifier>(object))
    notifier->NotifyUpdatedExternally();
}

// False means the subtree was not taken. For list elements and map entries the caller then
// deserializes the subtree over the old value; for fields UpdateComplex moves on.
bool LiveUpdate::UpdateSlot(Base::Ref slot, const std::shared_ptr<PropertyTree>& tree) const {
  const Base::Type& type = *slot.type;
  switch (type.GetKind()) {
    case Base::Kind::Object:
    case Base::Kind::Custom: {
      if (type.IsValueType()) {
        UpdateComplex(type, slot.slot, *tree);
        return true;
      }
      Base::ObjectRef held = type.LoadObject(slot.slot);
      // An empty reference gets an object built from the tree. A held one is changed in place, so
      // others who share it see the new values.
      if (!held) {
        SetTree(slot, tree);
      } else {
        UpdateContents(held, *tree);
      }
      return true;
    }
    case Base::Kind::Struct:
      // Held by value, the record is a place of its own here, so it is updated where it is.
      UpdateComplex(type, slot.slot, *tree);
      return true;
    case Base::Kind::List:
    case Base::Kind::Array:
    case Base::Kind::Bytes:
      return UpdateSequence(slot, *tree);
    case Base::Kind::Map:
      return UpdateDictionary(slot, *tree);
    case Base::Kind::Nullable:
      // A nullable with a value is updated inside it; an empty one has to be created from the
      // tree.
      if (void* inner = type.NullableValue(slot.slot))
        return UpdateSlot({type.ElementType(), inner}, tree);
      SetTree(slot, tree);
      return true;
    default:
      return false;
  }
}

void LiveUpdate::UpdateComplex(const Base::Type& type, void* object,
                               const PropertyTree& tree) const {
  // A tree that names an instance type is passed over whole, and no field of this object changes.
  if (tree.ContainsPropertyKey(PatchFields::InstanceTypeKey)) return;
  // Null tells both loops below to skip the key; the reason is already logged here.
  auto find = [&](const std::string& key) -> const Base::FieldInfo* {
    const Base::FieldInfo* field = PatchFields::FindStoredField(type, key);
    if (!field) {
      Log::Error(
          fmt::format("Could not find field `{}` for object of type <{}>", key, type.Name()));
      return nullptr;
    }
    if (field->markers.Has<JsonDisableRemoteChangesAttribute>()) {
      Log::Warning(fmt::format("Field `{}` of object of type <{}> may not be changed remotely", key,
                               type.Name()));
      return nullptr;
    }
    return field;
  };
  tree.PropertyTrees().ForEach([&](const std::string& key, const auto& subtree) {
    if (const Base::FieldInfo* field = find(key)) UpdateSlot(type.FieldOf(*field, object), subtree);
  });
  tree.Properties().ForEach([&](const std::string& key, const auto& leaf) {
    const Base::FieldInfo* field = find(key);
    if (!field) return;
    // The range is checked against the text before anything is written, so a refused value leaves
    // the field untouched.
    if (const auto* range = field->markers.Find<ValueRange>();
        range && !range->Allows(*type.FieldOf(*field, object).type, leaf->Value())) {
      Log::Error(range->Refusal(type, field->name, leaf->Value(), "as it was"));
      return;
    }
    SetLeaf(type.FieldOf(*field, object), leaf->Value(), field->name.c_str());
  });
}

// Checks every key first, then grows the list, and only then writes, so a bad index leaves the
// sequence unchanged. For a list of 3 and the keys "0" and "4", needed becomes 5: two elements are
// appended, 0 and 4 are written, and 3 stays as Append made it. A patch never shortens a sequence.
bool LiveUpdate::UpdateSequence(Base::Ref slot, const PropertyTree& tree) const {
  const Base::Type& type = *slot.type;
  const bool isList = type.GetKind() == Base::Kind::List;
  // A single index cannot name an element of an array with several dimensions.
  if (!isList && type.Rank() > 1) {
    Log::Error("Can't parse target sequential object to Array!");
    return false;
  }
  const std::size_t count = type.Count(slot.slot);
  std::size_t needed = 0;
  bool valid = true;
  auto check = [&](const std::string& key) {
    auto index = ParseIndex(key);
    if (!index) {
      Log::Error(
          fmt::format("'{}' is not an index of a sequence. Sequence will not be updated!", key));
      valid = false;
      return;
    }
    needed = std::max(needed, *index + 1);
  };
  tree.Properties().ForEach([&](const std::string& key, const auto&) { check(key); });
  tree.PropertyTrees().ForEach([&](const std::string& key, const auto&) { check(key); });
  if (!valid) return false;
  if (needed > count) {
    if (!isList) {
      Log::Error(
          "Dynamic expansion of arrays is not supported through reflection. Array will not "
          "be updated!");
      return false;
    }
    // Limits the added elements, not the total, and does so before the first append.
    if (needed - count > MaxListGrowth) {
      Log::Error(
          fmt::format("A patch may grow a list by {} elements at most, not to {}. List "
                      "will not be updated!",
                      MaxListGrowth, needed));
      return false;
    }
    while (type.Count(slot.slot) < needed) type.Append(slot.slot);
  }
  const Base::Type* element = type.ElementType();
  tree.PropertyTrees().ForEach([&](const std::string& key, const auto& subtree) {
    // The address is taken only now, because appending may move the elements. The first pass
    // accepted every key, so the index is present.
    Base::Ref at{element, type.ElementAt(slot.slot, *ParseIndex(key))};
    if (!UpdateSlot(at, subtree)) SetTree(at, subtree);
  });
  tree.Properties().ForEach([&](const std::string& key, const auto& leaf) {
    SetLeaf({element, type.ElementAt(slot.slot, *ParseIndex(key))}, leaf->Value(), "element");
  });
  return true;
}

// Changes existing entries only. With a map of a=1, a patch a=2, b=3 gives a=2, and b is skipped
// without a message.
bool LiveUpdate::UpdateDictionary(Base::Ref slot, const PropertyTree& tree) const {
  const Base::Type& type = *slot.type;
  const Base::Type& keyType = *type.KeyType();
  if (!IsPrimitiveKey(keyType)) {
    Log::Error(
        fmt::format("Can't update contents in dictionary of type <{}>. The key needs to "
                    "be a string, enum, or a primitive",
                    type.Name()));
    return false;
  }
  auto entry = [&](const std::string& key) -> void* {
    // The key text is converted into a temporary of the key type, so entries are compared as typed
    // values. The result points into the map, not at the temporary, and stays usable after it is
    // gone.
    auto wanted = keyType.NewSlot();
    if (!PatchFields::SetLeaf({&keyType, wanted.get()}, key)) return nullptr;
    void* found = nullptr;
    type.ForEachEntry(slot.slot, [&](const void* existing, void* value) {
      if (!found && KeysEqual(keyType, existing, wanted.get())) found = value;
    });
    return found;
  };
  tree.PropertyTrees().ForEach([&](const std::string& key, const auto& subtree) {
    if (void* value = entry(key)) {
      Base::Ref at{type.ValueType(), value};
      // A value that cannot be updated in place, such as an array of several dimensions, is
      // deserialized anew.
      if (!UpdateSlot(at, subtree)) SetTree(at, subtree);
    }
  });
  tree.Properties().ForEach([&](const std::string& key, const auto& leaf) {
    if (void* value = entry(key)) SetLeaf({type.ValueType(), value}, leaf->Value(), "entry");
  });
  return true;
}

void LiveUpdate::SetLeaf(Base::Ref slot, const std::string& text, const char* what) const {
  if (!PatchFields::SetLeaf(slot, text))
    Log::Error(fmt::format("Could not update {} with '{}': it is not a value of {}", what, text,
                           slot.type->FullName()));
}

void LiveUpdate::SetTree(Base::Ref slot, const std::shared_ptr<PropertyTree>& tree) const {
  // Exceptions stop here, so a bad subtree does not keep the loops that called this from reaching
  // their remaining keys.
  try {
    DeserializationArgs args;
    JsonDeserializer::DeserializeFromPropertyTree(slot.type, tree, slot.slot, args);
  } catch (const std::exception& error) {
    Log::Error(fmt::format("Could not update a value from the patch: {}", error.what()));
  }
}

}  // namespace Tarvello
