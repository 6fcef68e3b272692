#include "framework/kernel/json/JsonSerializer.h"

#include <algorithm>

#include "base/reflection/AnyValue.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonObjects.h"
#include "framework/kernel/json/ScalarText.h"

namespace Tarvello {
namespace {

using Base::Kind;

bool IsAbstractOrInterface(const Base::Type* type) {
  return type && (type->IsAbstract() || type->IsInterface());
}

bool IsNumberKind(Kind kind) {
  switch (kind) {
    case Kind::Int8:
    case Kind::UInt8:
    case Kind::Int16:
    case Kind::UInt16:
    case Kind::Int32:
    case Kind::UInt32:
    case Kind::Int64:
    case Kind::UInt64:
    case Kind::Float:
    case Kind::Double:
    case Kind::Decimal:
      return true;
    default:
      return false;
  }
}

bool IsListOrArray(const Base::Type* type) {
  return type && (type->GetKind() == Kind::List || type->GetKind() == Kind::Array);
}

/// Whether a value held where `declared` is declared (in `field`, when it came from one) is
/// written with its type name. Elements of lists and values of maps whose declared type is
/// abstract are tagged too, so that they can be read back.
bool TagRequired(const Base::Type& declared, const Base::FieldInfo* field) {
  if (field && (field->markers.Has<Base::EncodeInstanceTypeToJson>() ||
                field->markers.Has<Base::GenericObject>()))
    return true;
  if (IsAbstractOrInterface(&declared)) return true;
  return IsListOrArray(&declared) && IsAbstractOrInterface(declared.ElementType());
}

/// The key as written: quoted unless it already carries its own quotes.
void WriteKey(std::string& out, std::string_view key) {
  if (key.empty()) return;
  if (key.find('"') != std::string_view::npos) {
    out += key;
  } else {
    out += '"';
    out += key;
    out += '"';
  }
  out += ':';
}

class Writer {
 public:
  explicit Writer(JsonSerializationArgs args) : args(std::move(args)), out(*this->args.builder) {}

  /// Writes the value of `slot`, held where `declared` is declared. `field` is the field the
  /// value came from (none for roots, elements and map values); `tag` asks for the type name.
  void Value(const Base::Type& declared, const void* slot, std::string_view key,
             const Base::FieldInfo* field, bool tag, int depth) {
    WriteKey(out, key);
    if (depth > JsonSerializer::MaxDepth) {
      Log::Error("The value at '" + args.currentPath + "' nests more than " +
                 std::to_string(JsonSerializer::MaxDepth) +
                 " levels deep; it is written as null (is the data cyclic?)");
      out += "null";
      return;
    }
    const bool asString = field && field->markers.Has<Base::SerializeToJsonAsString>();
    const Kind kind = declared.GetKind();
    switch (kind) {
      case Kind::String: {
        const std::string* text = declared.ReadText(slot);
        if (!text) {
          out += "null";
          return;
        }
        out += '"';
        out += Json::Escape(*text);
        out += '"';
        return;
      }
      case Kind::Enum: {
        const Base::EnumTable& table = *declared.Enumeration();
        const std::int64_t value = table.Read(slot);
        if (asString || declared.Markers().Has<Base::SerializeToJsonAsString>()) {
          out += '"';
          out += Json::Escape(table.Format(value));
          out += '"';
        } else {
          out += std::to_string(value);
        }
        return;
      }
      case Kind::Bool:
      case Kind::Char16:
        return Scalar(declared, slot, asString);
      case Kind::DateTime:
      case Kind::TimeSpan:
      case Kind::Guid:
        return Scalar(declared, slot, true);
      case Kind::Nullable: {
        const void* inner = declared.NullableValue(const_cast<void*>(slot));
        if (!inner) {
          out += "null";
          return;
        }
        return Value(*declared.ElementType(), inner, {}, field, tag, depth);
      }
      case Kind::Bytes:
      case Kind::Array:
        return Array(declared, slot, tag || IsAbstractOrInterface(declared.ElementType()), depth);
      case Kind::List:
        return List(declared, slot, tag || IsAbstractOrInterface(declared.ElementType()), depth);
      case Kind::Map:
        return Map(declared, slot, depth);
      case Kind::Struct:
        return Fields(declared, slot, tag, depth);
      case Kind::Object:
      case Kind::Custom:
        return Object(declared.LoadObject(slot), tag, depth);
      case Kind::Untyped: {
        const auto& any = *static_cast<const Base::AnyValue*>(slot);
        if (!any.GetType()) {
          out += "null";
          return;
        }
        return Value(*any.GetType(), any.Slot(), {}, field, false, depth);
      }
      default:
        if (IsNumberKind(kind)) return Scalar(declared, slot, asString);
        Log::Error("Unable to parse object of type " + declared.FullName() + " with key " +
                   std::string(key));
        out += "null";
        return;
    }
  }

 private:
  void Scalar(const Base::Type& type, const void* slot, bool quoted) {
    if (quoted) out += '"';
    out += JsonText::ScalarToString(type, slot);
    if (quoted) out += '"';
  }

  void Object(const Base::ObjectRef& object, bool tag, int depth) {
    if (!object) {
      out += "null";
      return;
    }
    const Base::Registry& registry = object.type->Owner();
    if (const auto* tree = registry.Cast<PropertyTree>(object)) {
      out += JsonParser::GetJsonFromPropertyTree(*tree);
      return;
    }
    if (const auto* custom = registry.Cast<ICustomJsonSerialization>(object)) {
      auto tree = custom->Serialize();
      out += tree ? JsonParser::GetJsonFromPropertyTree(*tree) : std::string("null");
      return;
    }
    Fields(*object.type, object.object.get(), tag, depth);
  }

  void Fields(const Base::Type& type, const void* object, bool tag, int depth) {
    out += '{';
    bool first = true;
    if (tag || type.Markers().Has<Base::EncodeInstanceTypeToJson>()) {
      out += '"';
      out += JsonSerializer::EncodedTypeKey;
      out += "\":\"";
      out += Json::Escape(type.QualifiedName());
      out += '"';
      first = false;
    }
    const auto* ignore =
        args.dontSerializeFieldAttributesTypes ? &*args.dontSerializeFieldAttributesTypes : nullptr;
    for (const Base::FieldInfo* field : JsonUtility::GetSerializableFields(type, ignore)) {
      if (!first) out += ',';
      first = false;
      const Base::Ref ref = type.FieldOf(*field, const_cast<void*>(object));
      const auto* alias = field->markers.Find<Base::SerializeToJsonAs>();
      Writer deeper(args.GoDeeper(*field));
      deeper.Value(*ref.type, ref.slot, alias ? alias->alias : field->name, field,
                   TagRequired(*ref.type, field), depth + 1);
    }
    out += '}';
  }

  void List(const Base::Type& type, const void* slot, bool tagElements, int depth) {
    out += '[';
    const Base::Type& element = *type.ElementType();
    const std::size_t count = type.Count(slot);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) out += ',';
      Writer deeper(args.GoDeeper(i));
      deeper.Value(element, type.ElementAt(const_cast<void*>(slot), i), {}, nullptr, tagElements,
                   depth + 1);
    }
    out += ']';
  }

  void Array(const Base::Type& type, const void* slot, bool tagElements, int depth) {
    const std::vector<std::size_t> lengths = type.Lengths(slot);
    const std::size_t count = type.Count(slot);
    if (count == 0) {
      out += "[]";
      return;
    }
    const Base::Type& element = *type.ElementType();
    std::vector<std::size_t> index(lengths.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
      // '[' for every dimension this element starts, ']' for every one it ends.
      std::size_t starts = 0;
      while (starts < index.size() && index[index.size() - 1 - starts] == 0) ++starts;
      out.append(starts, '[');
      Writer deeper(args.GoDeeper(i));
      deeper.Value(element, type.ElementAt(const_cast<void*>(slot), i), {}, nullptr, tagElements,
                   depth + 1);
      std::size_t ends = 0;
      while (ends < index.size() &&
             index[index.size() - 1 - ends] + 1 == lengths[index.size() - 1 - ends])
        ++ends;
      out.append(ends, ']');
      if (i + 1 < count) out += ',';
      for (std::size_t d = index.size(); d-- > 0;) {
        if (++index[d] < lengths[d]) break;
        index[d] = 0;
      }
    }
  }

  void Map(const Base::Type& type, const void* slot, int depth) {
    const Base::Type& key = *type.KeyType();
    const Kind keyKind = key.GetKind();
    const bool scalarKey = keyKind == Kind::String || keyKind == Kind::Enum ||
                           keyKind == Kind::Bool || keyKind == Kind::Char16 ||
                           (IsNumberKind(keyKind) && keyKind != Kind::Decimal);
    if (!scalarKey) {
      Log::Error("Type " + key.FullName() + " can't be used as a key in serialized dictionary!");
      out += "null";
      return;
    }
    const Base::Type& value = *type.ValueType();
    const bool tagValues = IsAbstractOrInterface(&value);
    out += '{';
    bool first = true;
    type.ForEachEntry(const_cast<void*>(slot), [&](const void* entryKey, void* entryValue) {
      if (!first) out += ',';
      first = false;
      const std::string keyText = keyKind == Kind::Enum
                                      ? key.Enumeration()->Format(key.Enumeration()->Read(entryKey))
                                      : JsonText::ScalarToString(key, entryKey);
      out += '"';
      out += Json::Escape(keyText);
      out += "\":";
      Value(value, entryValue, {}, nullptr, tagValues, depth + 1);
    });
    out += '}';
  }

  JsonSerializationArgs args;
  std::string& out;
};

}  // namespace

JsonSerializationArgs JsonSerializationArgs::GoDeeper(const Base::FieldInfo& field) const {
  JsonSerializationArgs deeper = *this;
  deeper.currentPath = currentPath.empty() ? field.name : currentPath + "/" + field.name;
  return deeper;
}

JsonSerializationArgs JsonSerializationArgs::GoDeeper(std::size_t index) const {
  JsonSerializationArgs deeper = *this;
  const std::string segment = std::to_string(index);
  deeper.currentPath = currentPath.empty() ? segment : currentPath + "/" + segment;
  return deeper;
}

std::string JsonSerializer::Serialize(const Base::Type& type, const void* slot,
                                      std::string_view key) {
  std::string text;
  JsonSerializationArgs args;
  args.builder = &text;
  Serialize(type, slot, key, args);
  return text;
}

void JsonSerializer::Serialize(const Base::Type& type, const void* slot, std::string_view key,
                               const JsonSerializationArgs& args) {
  Writer(args).Value(type, slot, key, nullptr, TagRequired(type, nullptr), 0);
}

std::vector<const Base::FieldInfo*> JsonUtility::GetSerializableFields(
    const Base::Type& type, const std::vector<std::type_index>* ignoreFieldAttributesTypes) {
  std::vector<const Base::FieldInfo*> selected;
  for (const Base::FieldInfo* field : type.AllFields()) {
    const Base::MarkerSet& markers = field->markers;
    if (markers.Has<Base::DontSerializeToJson>()) continue;
    if (field->IsPublic()) {
      if (markers.Has<Base::NonSerialized>() && !markers.Has<Base::SerializeToJson>()) continue;
    } else if (!markers.Has<Base::SerializeToJson>() && !markers.Has<Base::SerializeField>() &&
               !markers.Has<Base::SerializeReference>()) {
      continue;
    }
    if (ignoreFieldAttributesTypes &&
        std::any_of(ignoreFieldAttributesTypes->begin(), ignoreFieldAttributesTypes->end(),
                    [&](std::type_index kind) { return markers.HasKind(kind); }))
      continue;
    selected.push_back(field);
  }
  return selected;
}

}  // namespace Tarvello
