#include "framework/kernel/json/JsonDeserializer.h"

#include <charconv>
#include <limits>

#include "base/Array.h"
#include "base/DateTime.h"
#include "base/Guid.h"
#include "base/Number.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonSerializer.h"
#include "framework/kernel/json/ScalarText.h"

namespace Tarvello {
namespace {

using Base::Kind;

/// One member of a tree: a leaf or a subtree under its key.
struct Entry {
  std::string key;
  std::shared_ptr<PropertyLeaf> leaf;
  std::shared_ptr<PropertyTree> tree;
};

/// The members of an array node in index order, so that scalars and containers mixed in one
/// array keep their places; the members of an object node leaves first, then subtrees.
std::vector<Entry> EntriesInOrder(const PropertyTree& tree) {
  std::vector<Entry> entries;
  const std::size_t count = tree.Properties().Count() + tree.PropertyTrees().Count();
  if (tree.HasSequentialLayout) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string key = std::to_string(i);
      if (const auto* leaf = tree.Properties().Find(key)) {
        entries.push_back({key, *leaf, nullptr});
      } else if (const auto* subtree = tree.PropertyTrees().Find(key)) {
        entries.push_back({key, nullptr, *subtree});
      } else {
        entries.clear();
        break;
      }
    }
    if (entries.size() == count) return entries;
  }
  tree.Properties().ForEach([&](const std::string& key, const std::shared_ptr<PropertyLeaf>& leaf) {
    entries.push_back({key, leaf, nullptr});
  });
  tree.PropertyTrees().ForEach(
      [&](const std::string& key, const std::shared_ptr<PropertyTree>& subtree) {
        entries.push_back({key, nullptr, subtree});
      });
  return entries;
}

JsonObjectType KindOf(const PropertyLeaf& leaf) {
  const auto* json = dynamic_cast<const JsonProperty*>(&leaf);
  return json ? json->ObjectType : JsonObjectType::String;
}

std::string TextOf(const PropertyLeaf& leaf) { return leaf.Value(); }

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
bool ParseInteger(std::string_view text, void* slot) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  *static_cast<T*>(slot) = value;
  return true;
}

/// The UTF-16 code of a text that is exactly one unit long, or none.
std::optional<char16_t> SingleUnit(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (text.size() == 1 && bytes[0] < 0x80) return bytes[0];
  if (text.size() == 2 && (bytes[0] & 0xE0) == 0xC0 && (bytes[1] & 0xC0) == 0x80)
    return static_cast<char16_t>(((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F));
  if (text.size() == 3 && (bytes[0] & 0xF0) == 0xE0 && (bytes[1] & 0xC0) == 0x80 &&
      (bytes[2] & 0xC0) == 0x80)
    return static_cast<char16_t>(((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) |
                                 (bytes[2] & 0x3F));
  return std::nullopt;
}

void ResetToDefault(const Base::Type& type, void* slot) {
  const std::shared_ptr<void> fresh = type.NewSlot();
  type.CopySlot(slot, fresh.get());
}

/// Sets a slot to null: texts, nullables, objects and untyped values become null, containers
/// empty, and value types their default.
void SetNull(const Base::Type& type, void* slot) {
  switch (type.GetKind()) {
    case Kind::String:
      return type.WriteText(slot, nullptr);
    case Kind::Nullable:
      return type.ResetNullable(slot);
    case Kind::Object:
    case Kind::Custom:
      type.StoreObject(slot, {});
      return;
    case Kind::Untyped:
      *static_cast<Base::AnyValue*>(slot) = Base::AnyValue();
      return;
    default:
      return ResetToDefault(type, slot);
  }
}

/// The numbers 0 and 1 where a boolean is declared: lists of results that earlier builds kept
/// as bytes are now booleans, and their stored values read back unchanged.
bool NumberAsBool(const std::string& text, JsonObjectType kind, bool& result) {
  if (kind != JsonObjectType::Number || (text != "0" && text != "1")) return false;
  result = text == "1";
  return true;
}

/// A text in an untyped value: strings, numbers and booleans keep their text; the rest is null.
Base::AnyValue UntypedLeaf(const Base::Registry& registry, const std::string& text,
                           JsonObjectType kind) {
  if (kind != JsonObjectType::String && kind != JsonObjectType::Number &&
      kind != JsonObjectType::Boolean)
    return {};
  Base::AnyValue value = Base::AnyValue::Make(registry.Require(typeid(std::string)));
  *static_cast<std::string*>(value.Slot()) = text;
  return value;
}

std::size_t CountEntries(const PropertyTree& tree, int depth) {
  std::size_t count = tree.Properties().Count() + tree.PropertyTrees().Count();
  if (depth > JsonDeserializer::MaxDepth) return count;
  tree.PropertyTrees().ForEach([&](const std::string&, const std::shared_ptr<PropertyTree>& sub) {
    count += CountEntries(*sub, depth + 1);
  });
  return count;
}

class Reader {
 public:
  explicit Reader(DeserializationArgs& args) : args(args) {}

  void Tree(const Base::Type& declared, const std::shared_ptr<PropertyTree>& tree, void* slot) {
    if (args.depth >= JsonDeserializer::MaxDepth)
      throw ArgumentException("The data nests more than " +
                              std::to_string(JsonDeserializer::MaxDepth) + " levels deep.");
    ++args.depth;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{args.depth};

    const Base::Type* named = NamedType(declared, *tree);
    const Kind kind = declared.GetKind();
    if (IsPropertyTree(declared)) {
      if (!named || !IsPropertyTree(*named)) {
        declared.StoreObject(slot, Base::ObjectRef{tree, &declared});
        return;
      }
    }
    const Base::Type& type = named ? *named : declared;
    switch (kind) {
      case Kind::Untyped:
        return Untyped(declared.Owner(), named, tree, slot);
      case Kind::Nullable:
        return Tree(*declared.ElementType(), tree, declared.EmplaceNullable(slot));
      case Kind::List:
        return List(declared, *tree, slot);
      case Kind::Array:
      case Kind::Bytes:
        return Array(declared, *tree, slot);
      case Kind::Map:
        return Map(declared, *tree, slot);
      case Kind::Struct:
        Fields(type, *tree, slot);
        type.NotifyDeserialized(slot);
        return;
      case Kind::Object:
      case Kind::Custom:
        return Object(declared, type, tree, slot);
      default:
        // A container where a scalar is declared: nothing to take from it.
        return;
    }
  }

  void Leaf(const Base::Type& declared, const PropertyLeaf& leaf, std::string_view fieldName,
            void* slot) {
    const std::string text = TextOf(leaf);
    if (args.stringNullTreatment == StringNullTreatment::Default && text == "null")
      return SetNull(declared, slot);
    JsonDeserializer::GetSerializedValue(declared, text, fieldName, KindOf(leaf), slot);
  }

 private:
  static bool IsPropertyTree(const Base::Type& type) {
    return type.CppType() == typeid(std::shared_ptr<PropertyTree>);
  }

  /// The type that "core_InstanceType" names, when it resolves. A named type that cannot be
  /// held where the value is declared is refused before anything is made of it.
  static const Base::Type* NamedType(const Base::Type& declared, const PropertyTree& tree) {
    const auto* leaf = tree.Properties().Find(JsonSerializer::EncodedTypeKey);
    if (!leaf || TextOf(**leaf).empty()) return nullptr;
    const std::string name = TextOf(**leaf);
    const Base::Type* named = declared.Owner().Resolve(name);
    if (!named) return nullptr;
    const Base::Type& target =
        declared.GetKind() == Kind::Nullable ? *declared.ElementType() : declared;
    if (IsPropertyTree(target) && !IsPropertyTree(*named)) return named;
    if (!named->IsAssignableTo(target))
      throw InvalidCastException("The type '" + name + "' named by \"" +
                                 std::string(JsonSerializer::EncodedTypeKey) +
                                 "\" cannot be held where " + target.FullName() + " is declared.");
    return named;
  }

  void Object(const Base::Type& declared, const Base::Type& type,
              const std::shared_ptr<PropertyTree>& tree, void* slot) {
    Base::ObjectRef object = type.CreateInstance();
    if (!declared.StoreObject(slot, object))
      throw InvalidCastException("A " + type.FullName() + " cannot be held where " +
                                 declared.FullName() + " is declared.");
    const Base::Registry& registry = type.Owner();
    if (auto* custom = registry.Cast<ICustomJsonSerialization>(object)) {
      custom->Deserialize(*tree);
      return;
    }
    Fields(*object.type, *tree, object.object.get());
    object.type->NotifyDeserialized(object.object.get());
  }

  void Fields(const Base::Type& type, const PropertyTree& tree, void* object) {
    tree.Properties().ForEach(
        [&](const std::string& key, const std::shared_ptr<PropertyLeaf>& leaf) {
          const Base::FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, args);
          if (!field) return;
          const Base::Ref ref = type.FieldOf(*field, object);
          Leaf(*ref.type, *leaf, key, ref.slot);
        });
    tree.PropertyTrees().ForEach(
        [&](const std::string& key, const std::shared_ptr<PropertyTree>& subtree) {
          const Base::FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, args);
          if (!field) return;
          const Base::Ref ref = type.FieldOf(*field, object);
          Tree(*ref.type, subtree, ref.slot);
        });
  }

  void List(const Base::Type& type, const PropertyTree& tree, void* slot) {
    type.Clear(slot);
    const Base::Type& element = *type.ElementType();
    std::size_t leaves = 0;
    for (const Entry& entry : EntriesInOrder(tree)) {
      void* added = type.Append(slot);
      if (entry.leaf)
        Leaf(element, *entry.leaf, "array[" + std::to_string(leaves++) + "]", added);
      else
        Tree(element, entry.tree, added);
    }
  }

  void Array(const Base::Type& type, const PropertyTree& tree, void* slot) {
    const Base::Type* element = type.ElementType();
    if (!element) {
      Log::Warning("Could not fetch array element type from array of type " + type.FullName());
      return;
    }
    const std::size_t rank = type.Rank();
    std::vector<std::size_t> lengths{tree.Properties().Count() + tree.PropertyTrees().Count()};
    const PropertyTree* level = &tree;
    while (lengths.size() < rank) {
      const auto entries = level->PropertyTrees().Entries();
      const PropertyTree* first = entries.empty() ? nullptr : entries.front().second.get();
      if (!first || !first->HasSequentialLayout) {
        lengths.push_back(0);
        level = nullptr;
        break;
      }
      lengths.push_back(first->Properties().Count() + first->PropertyTrees().Count());
      level = first;
    }
    lengths.resize(rank, 0);
    std::size_t total = 1;
    for (std::size_t length : lengths) total *= length;
    if (total > CountEntries(tree, 0))
      throw ArgumentException("The array's dimensions promise more elements than the data holds.");
    type.Recreate(slot, lengths);
    std::vector<std::size_t> index(rank, 0);
    for (std::size_t i = 0; i < total; ++i) {
      const PropertyTree* node = &tree;
      for (std::size_t d = 0; d + 1 < rank && node; ++d) {
        const auto* next = node->PropertyTrees().Find(std::to_string(index[d]));
        node = next ? next->get() : nullptr;
      }
      if (node) {
        const std::string key = std::to_string(index[rank - 1]);
        void* target = type.ElementAt(slot, i);
        if (const auto* leaf = node->Properties().Find(key))
          Leaf(*element, **leaf, "", target);
        else if (const auto* subtree = node->PropertyTrees().Find(key))
          Tree(*element, *subtree, target);
      }
      for (std::size_t d = rank; d-- > 0;) {
        if (++index[d] < lengths[d]) break;
        index[d] = 0;
      }
    }
  }

  void Map(const Base::Type& type, const PropertyTree& tree, void* slot) {
    type.Clear(slot);
    const Base::Type& keyType = *type.KeyType();
    const Base::Type& valueType = *type.ValueType();
    for (const Entry& entry : EntriesInOrder(tree)) {
      const std::shared_ptr<void> key = keyType.NewSlot();
      JsonDeserializer::GetSerializedValue(keyType, entry.key, "key", JsonObjectType::String,
                                           key.get());
      void* value = type.InsertEntry(slot, key.get());
      if (!value)
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                entry.key);
      if (entry.leaf)
        Leaf(valueType, *entry.leaf, "value", value);
      else
        Tree(valueType, entry.tree, value);
    }
  }

  void Untyped(const Base::Registry& registry, const Base::Type* named,
               const std::shared_ptr<PropertyTree>& tree, void* slot) {
    auto& any = *static_cast<Base::AnyValue*>(slot);
    if (named && named->GetKind() != Kind::Untyped) {
      any = Base::AnyValue::Make(*named);
      return Tree(*named, tree, any.Slot());
    }
    if (tree->HasSequentialLayout) {
      const auto entries = EntriesInOrder(*tree);
      const Base::Type& arrayType = registry.Require(typeid(Base::Array<Base::AnyValue>));
      any = Base::AnyValue::Make(arrayType);
      arrayType.Recreate(any.Slot(), entries.size());
      for (std::size_t i = 0; i < entries.size(); ++i)
        Element(registry, entries[i], arrayType.ElementAt(any.Slot(), i));
      return;
    }
    const Base::Type& mapType =
        registry.Require(typeid(Base::OrderedMap<std::string, Base::AnyValue>));
    any = Base::AnyValue::Make(mapType);
    for (const Entry& entry : EntriesInOrder(*tree)) {
      void* value = mapType.InsertEntry(any.Slot(), &entry.key);
      if (value) Element(registry, entry, value);
    }
  }

  void Element(const Base::Registry& registry, const Entry& entry, void* slot) {
    auto& any = *static_cast<Base::AnyValue*>(slot);
    if (entry.leaf)
      any = UntypedLeaf(registry, TextOf(*entry.leaf), KindOf(*entry.leaf));
    else
      Tree(registry.Require(typeid(Base::AnyValue)), entry.tree, slot);
  }

  DeserializationArgs& args;
};

}  // namespace

void JsonDeserializer::DeserializeFromPropertyTree(
    const Base::Type* type, const std::shared_ptr<PropertyTree>& propertyTree, void* slot,
    DeserializationArgs& args) {
  if (!propertyTree) {
    Exceptions::Throw(ArgumentException("Property tree cannot be null (Parameter 'propertyTree')"));
    return;
  }
  if (!type) {
    Exceptions::Throw(
        ArgumentException("Type cannot be null when deserializing object (Parameter 'type')"));
    return;
  }
  Reader(args).Tree(*type, propertyTree, slot);
}

bool JsonDeserializer::TryParseValueType(const Base::Type& type, const std::string& value,
                                         void* slot, JsonObjectType jsonObjectType) {
  switch (type.GetKind()) {
    case Kind::Bool:
      if (Base::TryParseBool(value, *static_cast<bool*>(slot))) return true;
      return NumberAsBool(value, jsonObjectType, *static_cast<bool*>(slot));
    case Kind::Int8:
      return ParseInteger<std::int8_t>(value, slot);
    case Kind::UInt8:
      return ParseInteger<std::uint8_t>(value, slot);
    case Kind::Int16:
      return ParseInteger<std::int16_t>(value, slot);
    case Kind::UInt16:
      return ParseInteger<std::uint16_t>(value, slot);
    case Kind::Int32:
      return ParseInteger<std::int32_t>(value, slot);
    case Kind::UInt32:
      return ParseInteger<std::uint32_t>(value, slot);
    case Kind::Int64:
      return ParseInteger<std::int64_t>(value, slot);
    case Kind::UInt64:
      return ParseInteger<std::uint64_t>(value, slot);
    case Kind::Char16: {
      if (auto unit = SingleUnit(value)) {
        *static_cast<char16_t*>(slot) = *unit;
        return true;
      }
      std::uint16_t code = 0;
      if (!ParseInteger<std::uint16_t>(value, &code)) return false;
      *static_cast<char16_t*>(slot) = code;
      return true;
    }
    case Kind::Float:
      return Base::TryParseFloat(value, *static_cast<float*>(slot));
    case Kind::Double:
      return Base::TryParseDouble(value, *static_cast<double*>(slot));
    case Kind::Decimal:
      return JsonText::TryParseDecimal(value, *static_cast<Base::Decimal*>(slot));
    case Kind::String:
      type.WriteText(slot, &value);
      return true;
    case Kind::Enum: {
      const Base::EnumTable& table = *type.Enumeration();
      std::int64_t number = 0;
      if (Base::TryParseInt64(value, number)) {
        table.Write(slot, number);
        return true;
      }
      if (auto named = table.ValueOf(value)) {
        table.Write(slot, *named);
        return true;
      }
      return false;
    }
    case Kind::DateTime:
      return Base::DateTime::TryParse(value, *static_cast<Base::DateTime*>(slot));
    case Kind::TimeSpan:
      return Base::TimeSpan::TryParse(value, *static_cast<Base::TimeSpan*>(slot));
    case Kind::Guid:
      return Base::Guid::TryParse(value, *static_cast<Base::Guid*>(slot));
    case Kind::Nullable: {
      void* inner = type.EmplaceNullable(slot);
      if (TryParseValueType(*type.ElementType(), value, inner, jsonObjectType)) return true;
      type.ResetNullable(slot);
      return false;
    }
    case Kind::Untyped: {
      if (static_cast<std::uint32_t>(jsonObjectType) > 5) throw std::out_of_range("jsonObjectType");
      *static_cast<Base::AnyValue*>(slot) = UntypedLeaf(type.Owner(), value, jsonObjectType);
      return true;
    }
    default:
      if (jsonObjectType == JsonObjectType::Null) {
        SetNull(type, slot);
        return true;
      }
      return false;
  }
}

void JsonDeserializer::GetSerializedValue(const Base::Type& type, const std::string& value,
                                          std::string_view fieldName, JsonObjectType jsonObjectType,
                                          void* slot) {
  if (TryParseValueType(type, value, slot, jsonObjectType)) return;
  Log::Error("Can't parse and match type for field: " + std::string(fieldName) + " with value '" +
             value + "'");
  if (type.IsValueType() || type.GetKind() == Kind::Enum) ResetToDefault(type, slot);
}

const Base::FieldInfo* JsonDeserializer::GetFieldForKey(std::string_view key,
                                                        const Base::Type& type,
                                                        DeserializationArgs& args) {
  auto cached = args.fieldCache.find(&type);
  if (cached == args.fieldCache.end())
    cached = args.fieldCache.emplace(&type, JsonUtility::GetSerializableFields(type)).first;
  for (const Base::FieldInfo* field : cached->second)
    if (field->name == key) return field;
  for (const Base::FieldInfo* field : cached->second) {
    const auto* alias = field->markers.Find<Base::SerializeToJsonAs>();
    if (alias && alias->alias == key) return field;
  }
  return nullptr;
}

}  // namespace Tarvello
