/*
 * Writes reflected values as JSON text into one shared string. `Serialize` starts a `Writer` at
 * the root; `Value` chooses the form by kind and recurses through the container methods, which
 * make a new `Writer` with a longer path for each field and each list or array element. When the
 * arguments carry a generic-data provider, fields marked generic and null texts or objects are
 * written by `Generic` instead, from the property tree the provider gives for that path.
 * `GetSerializableFields` selects the fields on both routes. The builder in the arguments must be
 * set before a `Writer` is made.
 */
#include "framework/kernel/json/JsonSerializer.h"

#include <algorithm>

#include "base/Number.h"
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

// A null type gives false, so an element type can be passed without testing it first.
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
  // Only markers on the field are looked at here; the type's own EncodeInstanceTypeToJson marker
  // is honoured later, where the object's members are written.
  if (field && (field->markers.Has<Base::EncodeInstanceTypeToJson>() ||
                field->markers.Has<Base::GenericObject>()))
    return true;
  if (IsAbstractOrInterface(&declared)) return true;
  return IsListOrArray(&declared) && IsAbstractOrInterface(declared.ElementType());
}

/// The key as written: quoted unless it already carries its own quotes.
void WriteKey(std::string& out, std::string_view key) {
  // Elements and map values pass an empty key, and then the colon is left out too.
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
  // `args` is declared before `out`, so it is already built when `out` binds to the string behind
  // its builder. Nested writers copy that pointer and append to the same string, while each has
  // its own path.
  explicit Writer(JsonSerializationArgs args) : args(std::move(args)), out(*this->args.builder) {}

  /// Writes the value of `slot`, held where `declared` is declared. `field` is the field the
  /// value came from (none for roots, elements and map values); `tag` asks for the type name.
  void Value(const Base::Type& declared, const void* slot, std::string_view key,
             const Base::FieldInfo* field, bool tag, int depth) {
    // The key goes out first, so every return below must have written a value, if only null;
    // otherwise the key would stand without one.
    WriteKey(out, key);
    // The root has depth 0, so a value at depth 128 is still written and one at 129 becomes null.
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
        // An enum becomes text through a marker on the field or on the enum type. The other
        // scalars consult the field alone.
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
        // Quoted in every case, because JSON has no literal for dates, spans or ids.
        return Scalar(declared, slot, true);
      case Kind::Nullable: {
        const void* inner = declared.NullableValue(const_cast<void*>(slot));
        if (!inner) {
          out += "null";
          return;
        }
        // The key is already out, so it is empty here. Field, tag and depth pass through as if the
        // value were not nullable.
        return Value(*declared.ElementType(), inner, {}, field, tag, depth);
      }
      case Kind::Bytes:
      case Kind::Array:
        // For arrays and lists the tag is meant for the elements, since a JSON array has no member
        // to hold a type name.
        return Array(declared, slot, tag || IsAbstractOrInterface(declared.ElementType()), depth);
      case Kind::List:
        return List(declared, slot, tag || IsAbstractOrInterface(declared.ElementType()), depth);
      case Kind::Map:
        // The tag is not handed on: `Map` decides from its value type alone.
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
        // The held value is written by its own type. With no tag asked for, a held object gets a
        // type name only if its type carries the marker.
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
    // This form and the next supply a whole tree, so the tag and the field selection do not apply
    // to them. An object that is both is written as a property tree.
    if (const auto* tree = registry.Cast<PropertyTree>(object)) {
      out += JsonParser::GetJsonFromPropertyTree(*tree);
      return;
    }
    if (const auto* custom = registry.Cast<ICustomJsonSerialization>(object)) {
      auto tree = custom->Serialize();
      out += tree ? JsonParser::GetJsonFromPropertyTree(*tree) : std::string("null");
      return;
    }
    // Uses the object's runtime type, not the declared one, so the fields of a derived type are
    // written too.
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
      const bool generic = field->markers.Has<Base::GenericObject>();
      // Tested before the comma is written, so that a skipped member leaves no stray comma behind.
      if (generic && !args.dataProvider) {
        Log::Error("Could not serialize generic data of the " + field->type->FullName());
        continue;
      }
      if (!first) out += ',';
      first = false;
      const Base::Ref ref = type.FieldOf(*field, const_cast<void*>(object));
      const auto* alias = field->markers.Find<Base::SerializeToJsonAs>();
      // The alias changes only the written key. The path below grows by the real field name, and
      // generic data is looked up by that path.
      const std::string& name = alias ? alias->alias : field->name;
      Writer deeper(args.GoDeeper(*field));
      // Hides the parameter of the same name: that one concerned this object, this one concerns
      // the member.
      const bool tag = TagRequired(*ref.type, field);
      // A generic field without a provider was skipped above, so the provider is set whenever this
      // branch is taken.
      if (generic || (args.dataProvider && HeldInGenericData(*ref.type, ref.slot))) {
        WriteKey(out, name);
        // The temporary behind `get()` lives until the end of the statement, which covers the
        // whole call.
        deeper.Generic(*ref.type, args.dataProvider->GetGenericData(deeper.args.currentPath).get(),
                       field, name, tag, depth + 1);
        continue;
      }
      deeper.Value(*ref.type, ref.slot, name, field, tag, depth + 1);
    }
    out += '}';
  }

  /// A null list, map, text or object under a root that keeps generic data.
  static bool HeldInGenericData(const Base::Type& type, const void* slot) {
    // Only texts and objects are tested; every other kind goes on to `Value`.
    switch (type.GetKind()) {
      case Kind::String:
        return type.ReadText(slot) == nullptr;
      case Kind::Object:
        return !type.LoadObject(slot);
      default:
        return false;
    }
  }

  // A missing leaf and an empty one look the same to the callers, which pick the default for their
  // kind.
  static std::string InstanceValue(const PropertyTree& node) {
    auto leaf = node.GetProperty(JsonSerializer::EncodedValueKey);
    return leaf ? leaf->Value() : std::string();
  }

  /// Writes a value of `declared` from its generic-data node.
  void Generic(const Base::Type& declared, const PropertyTree* node, const Base::FieldInfo* field,
               std::string_view key, bool tag, int depth) {
    const Base::Type& type =
        declared.GetKind() == Kind::Nullable ? *declared.ElementType() : declared;
    // Data missing at this path gives null. The depth limit is that of `Value`, but nothing is
    // logged here.
    if (!node || depth > JsonSerializer::MaxDepth) {
      out += "null";
      return;
    }
    const bool asString = (field && field->markers.Has<Base::SerializeToJsonAsString>()) ||
                          type.Markers().Has<Base::SerializeToJsonAsString>();
    const Kind kind = type.GetKind();
    if (kind == Kind::Bool || IsNumberKind(kind)) {
      const std::string text = InstanceValue(*node);
      // The stored text is copied without quotes or parsing. An empty one needs a default, because
      // a key with nothing after it is not valid JSON.
      out += text.empty() ? (kind == Kind::Bool ? "false" : "0") : text;
      return;
    }
    if (kind == Kind::Enum) {
      const std::string text = InstanceValue(*node);
      const Base::EnumTable& table = *type.Enumeration();
      std::int64_t value = 0;
      // An entry name is tried first, then a number: for an entry High with value 2, both "High"
      // and "2" give 2. An empty text that names no entry stays 0 without a message.
      if (auto named = table.ValueOf(text)) {
        value = *named;
      } else if (!text.empty() && !Base::TryParseInt64(text, value)) {
        Log::Error("Unable to serialize generic object object " + std::string(key) + " of type " +
                   type.FullName());
      }
      if (asString)
        out += "\"" + Json::Escape(table.Format(value)) + "\"";
      else
        out += std::to_string(value);
      return;
    }
    if (kind == Kind::String || kind == Kind::Char16 || kind == Kind::DateTime ||
        kind == Kind::TimeSpan || kind == Kind::Guid) {
      std::string text = InstanceValue(*node);
      // An empty character is written as the NUL character; the other kinds here are written as an
      // empty string.
      if (text.empty() && kind == Kind::Char16) text = std::string(1, '\0');
      out += "\"" + Json::Escape(text) + "\"";
      return;
    }
    if (kind == Kind::Map) {
      out += '{';
      bool first = true;
      // The names of the child nodes become the keys. The same writer goes on with the values,
      // because the subtree is already at hand and no path has to be looked up.
      node->PropertyTrees().ForEach(
          [&](const std::string& entry, const std::shared_ptr<PropertyTree>& value) {
            if (!first) out += ',';
            first = false;
            out += "\"" + Json::Escape(entry) + "\":";
            Generic(*type.ValueType(), value.get(), nullptr, entry,
                    IsAbstractOrInterface(type.ValueType()), depth + 1);
          });
      out += '}';
      return;
    }
    if (kind == Kind::List || kind == Kind::Array || kind == Kind::Bytes) {
      out += '[';
      // Elements are the children named "0", "1" and so on, and the first gap ends the list: with
      // 0, 1 and 3 present, two elements are written.
      for (std::size_t i = 0;; ++i) {
        auto element = node->GetPropertyTree(std::to_string(i));
        if (!element) break;
        if (i > 0) out += ',';
        Generic(*type.ElementType(), element.get(), nullptr, {},
                IsAbstractOrInterface(type.ElementType()), depth + 1);
      }
      out += ']';
      return;
    }
    if (kind != Kind::Object && kind != Kind::Struct) {
      Log::Error("Unable to serialize generic object object " + std::string(key) + " of type " +
                 type.FullName());
      out += "null";
      return;
    }
    const Base::Type* concrete = &type;
    auto tagLeaf = node->GetProperty(JsonSerializer::EncodedTypeKey);
    if (tagLeaf) {
      const Base::Type* named = type.Owner().Resolve(tagLeaf->Value());
      // A stored name counts only if it resolves to a type assignable to the declared one;
      // otherwise the declared type stays in use.
      if (named && named->IsAssignableTo(type)) concrete = named;
    } else if (tag) {
      out += "null";
      return;
    }
    const bool writeTag = tag || concrete->Markers().Has<Base::EncodeInstanceTypeToJson>();
    out += '{';
    bool first = true;
    if (writeTag) {
      out += "\"" + std::string(JsonSerializer::EncodedTypeKey) + "\":\"" +
             Json::Escape(concrete->QualifiedName()) + "\"";
      first = false;
    }
    for (const Base::FieldInfo* member : JsonUtility::GetSerializableFields(*concrete)) {
      auto sub = node->GetPropertyTree(member->name);
      // A member without a node is left out rather than written as null, and this comes before the
      // comma for that reason.
      if (!sub) continue;
      if (!first) out += ',';
      first = false;
      WriteKey(out, member->name);
      Generic(*member->type, sub.get(), member, member->name, TagRequired(*member->type, member),
              depth + 1);
    }
    out += '}';
  }

  void List(const Base::Type& type, const void* slot, bool tagElements, int depth) {
    out += '[';
    const Base::Type& element = *type.ElementType();
    const std::size_t count = type.Count(slot);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) out += ',';
      // The index joins the path, so the third element of a root's field `items` is written under
      // "items/2".
      Writer deeper(args.GoDeeper(i));
      deeper.Value(element, type.ElementAt(const_cast<void*>(slot), i), {}, nullptr, tagElements,
                   depth + 1);
    }
    out += ']';
  }

  // Writes an array of any rank from its flat run of elements, with the last index moving fastest.
  // For lengths {2, 3} and elements a to f, a opens two brackets, c closes one, d opens one and f
  // closes two, which gives [[a,b,c],[d,e,f]].
  void Array(const Base::Type& type, const void* slot, bool tagElements, int depth) {
    const std::vector<std::size_t> lengths = type.Lengths(slot);
    const std::size_t count = type.Count(slot);
    // The brackets below are written by the elements, so an array without any is handled here. It
    // becomes "[]" whatever its rank.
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
      // The path takes the flat position, not one index per dimension: with lengths {2, 3}, the
      // element at {1, 0} adds "3".
      Writer deeper(args.GoDeeper(i));
      deeper.Value(element, type.ElementAt(const_cast<void*>(slot), i), {}, nullptr, tagElements,
                   depth + 1);
      std::size_t ends = 0;
      while (ends < index.size() &&
             index[index.size() - 1 - ends] + 1 == lengths[index.size() - 1 - ends])
        ++ends;
      out.append(ends, ']');
      if (i + 1 < count) out += ',';
      // Counts up with a carry: with lengths {2, 3}, {0, 2} returns its last index to 0 and raises
      // the first, giving {1, 0}.
      for (std::size_t d = index.size(); d-- > 0;) {
        if (++index[d] < lengths[d]) break;
        index[d] = 0;
      }
    }
  }

  void Map(const Base::Type& type, const void* slot, int depth) {
    const Base::Type& key = *type.KeyType();
    const Kind keyKind = key.GetKind();
    // Decimals, dates and ids can be values but not keys. The key type alone decides, so even an
    // empty map with such a key is written as null.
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
      // Enum keys use the table's text without needing a marker. Numbers and booleans are quoted
      // as well, since JSON member names must be strings.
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

// Works on a copy, so the caller's path stays as it was and sibling fields start from the same
// prefix. The first segment gets no leading slash: "items" first, then "items/2".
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
  // A provider given by the caller is kept. Otherwise only the root is asked whether it is one;
  // objects further down are not.
  if (!args.dataProvider && (type.GetKind() == Kind::Object || type.GetKind() == Kind::Custom)) {
    const Base::ObjectRef root = type.LoadObject(slot);
    if (root) {
      if (const auto* provider = root.type->Owner().Cast<IGenericDataProvider>(root)) {
        // The caller's arguments are const, so the provider goes into a copy, whose builder still
        // points at the caller's string.
        JsonSerializationArgs withProvider = args;
        withProvider.dataProvider = provider;
        Writer(withProvider).Value(type, slot, key, nullptr, TagRequired(type, nullptr), 0);
        return;
      }
    }
  }
  Writer(args).Value(type, slot, key, nullptr, TagRequired(type, nullptr), 0);
}

// DontSerializeToJson excludes a field whatever else it carries. A public field is in by default,
// and one marked NonSerialized returns if it also has SerializeToJson; a non-public field needs
// one of the three markers tested below. The order of `AllFields` is kept and becomes the member
// order in the JSON. The schema generator uses this selection too, so a change here alters both
// outputs.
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
    // Without a list nothing more is excluded; with one, a single matching marker kind is enough
    // to drop the field.
    if (ignoreFieldAttributesTypes &&
        std::any_of(ignoreFieldAttributesTypes->begin(), ignoreFieldAttributesTypes->end(),
                    [&](std::type_index kind) { return markers.HasKind(kind); }))
      continue;
    selected.push_back(field);
  }
  return selected;
}

}  // namespace Tarvello
