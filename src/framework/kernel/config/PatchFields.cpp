/*
 * Decides which field a patch key reaches and turns leaf text into that field's value.
 * FindStoredField passes its matches through IsStoredField, so a key naming an excluded field
 * finds nothing unless another stored field answers to it. SetLeaf deals with null text first and
 * leaves the rest to JsonDeserializer. No state is kept between calls.
 */
#include "framework/kernel/config/PatchFields.h"

#include <string>

#include "base/Text.h"
#include "framework/kernel/json/JsonDeserializer.h"

namespace Tarvello {

bool PatchFields::IsNullText(std::string_view text) { return Base::EqualsIgnoreCase(text, "null"); }

bool PatchFields::IsReferenceKind(const Base::Type& type) {
  switch (type.GetKind()) {
    case Base::Kind::String:
    case Base::Kind::Untyped:
      return true;
    case Base::Kind::Object:
    case Base::Kind::Custom:
      return !type.IsValueType();
    default:
      return false;
  }
}

// The markers have a rank: DontSerializeToJson excludes a field even beside SerializeToJson, while
// SerializeToJson overrides both NonSerialized and non-public access. SerializeField admits a
// non-public field, but not one that is also NonSerialized.
bool PatchFields::IsStoredField(const Base::FieldInfo& field) {
  const bool forced = field.markers.Has<Base::SerializeToJson>();
  if (field.markers.Has<Base::DontSerializeToJson>()) return false;
  if (field.markers.Has<Base::NonSerialized>() && !forced) return false;
  return field.IsPublic() || forced || field.markers.Has<Base::SerializeField>();
}

// Each pass covers all fields before the next begins, so a field named "speed" wins over an
// earlier field that only has "speed" as its alias.
const Base::FieldInfo* PatchFields::FindStoredField(const Base::Type& type, std::string_view key) {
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

bool PatchFields::SetLeaf(Base::Ref slot, const std::string& text) {
  const Base::Type& type = *slot.type;
  if (IsNullText(text)) {
    if (type.GetKind() == Base::Kind::String) {
      type.WriteText(slot.slot, nullptr);
      return true;
    }
    if (type.GetKind() == Base::Kind::Nullable) {
      type.ResetNullable(slot.slot);
      return true;
    }
    if (IsReferenceKind(type) && type.GetKind() != Base::Kind::Untyped) {
      type.StoreObject(slot.slot, {});
      return true;
    }
  }
  // Converting into a scratch slot first means that refused text leaves the field's old value in
  // place.
  auto converted = type.NewSlot();
  if (!JsonDeserializer::TryParseValueType(type, text, converted.get(), JsonObjectType::String))
    return false;
  type.CopySlot(slot.slot, converted.get());
  return true;
}

}  // namespace Tarvello
