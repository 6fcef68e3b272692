/*
 * Turns a reflected object graph into bytes and back. Capturer walks the live values into a tree
 * of nodes, and StreamWriter then writes that tree, so it is known how often an object is used
 * before its first byte goes out. The stream holds a names table, a types table and the root
 * element, whose parts refer to both tables by position. StreamReader goes through it in the same
 * order, keeps shared objects by id for later references, and fills the caller's slot last.
 * Elements carry no length of their own, so writer and reader must agree on every byte.
 */
#include "framework/kernel/serialization/BinaryObjectFormat.h"

#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/Registry.h"

namespace Tarvello {

using Base::Kind;
using Base::Type;

namespace {

// These numbers are the first byte of each element, so renumbering one makes existing streams
// unreadable. A shared code has the layout of its plain twin plus an object id straight after the
// header.
enum Code : std::uint8_t {
  CollectionCode = 1,
  ComplexCode = 2,
  DictionaryCode = 3,
  MultiArrayCode = 4,
  NullCode = 5,
  SimpleCode = 6,
  ArrayCode = 7,
  SharedComplexCode = 8,
  ReferenceCode = 9,
  SharedCollectionCode = 10,
  SharedDictionaryCode = 11,
  SharedArrayCode = 12,
  SharedMultiArrayCode = 13,
};

// The default serves MultiArrayCode but would also take SimpleCode or NullCode, so pass only codes
// of elements that have a target. Element calls this only for those.
std::uint8_t SharedCode(std::uint8_t code) {
  switch (code) {
    case CollectionCode:
      return SharedCollectionCode;
    case ComplexCode:
      return SharedComplexCode;
    case DictionaryCode:
      return SharedDictionaryCode;
    case ArrayCode:
      return SharedArrayCode;
    default:
      return SharedMultiArrayCode;
  }
}

// Picks the values that are written as one run of bytes without an identity. EncodeSimple and
// StreamReader::Simple must handle the same kinds with the same widths; a kind added only here
// ends in an exception. Bytes belong here, so their items get no headers and the block is not
// tracked as a shared object.
bool IsSimpleKind(Kind kind) {
  switch (kind) {
    case Kind::Bool:
    case Kind::Char16:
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
    case Kind::String:
    case Kind::Enum:
    case Kind::DateTime:
    case Kind::TimeSpan:
    case Kind::Guid:
    case Kind::Bytes:
      return true;
    default:
      return false;
  }
}

// A missing type equals nothing, not even another missing one. The writer relies on this to store
// the type of the root and of properties, whose expected type is null.
bool SameType(const Type* a, const Type* b) { return a && b && &a->Canonical() == &b->Canonical(); }

/// The members a type stores: its own fields, then the inherited ones that it can see (not a
/// base's private ones), kept when public or marked `SerializeField`; retired fields are read
/// but no longer written.
std::vector<const Base::FieldInfo*> StoredFields(const Type& type) {
  std::vector<const Base::FieldInfo*> fields;
  for (const Base::FieldInfo* field : type.AllFields()) {
    if (field->owner != &type && field->visibility == Base::Visibility::Private) continue;
    if (!field->IsPublic() && !field->markers.Has<Base::SerializeField>()) continue;
    fields.push_back(field);
  }
  return fields;
}

class ByteWriter {
 public:
  std::vector<std::uint8_t> bytes;

  void Byte(std::uint8_t value) { bytes.push_back(value); }
  template <typename T>
  void Raw(T value) {
    std::uint8_t buffer[sizeof(T)];
    std::memcpy(buffer, &value, sizeof(T));  // the target is little-endian
    bytes.insert(bytes.end(), buffer, buffer + sizeof(T));
  }
  // Writes a size byte and then that many bytes, in the smallest form that fits: 0 gives 00, 255
  // gives 01 FF, 256 gives 02 00 01, -1 gives 02 FF FF and 40000 gives 04 40 9C 00 00. The
  // one-byte form is unsigned, so negative numbers start at two bytes.
  void Number(std::int64_t value) {
    if (value == 0) {
      Byte(0);
    } else if (value >= 1 && value <= 255) {
      Byte(1);
      Byte(static_cast<std::uint8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
      Byte(2);
      Raw(static_cast<std::int16_t>(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
      Byte(4);
      Raw(static_cast<std::int32_t>(value));
    } else {
      throw std::out_of_range("The number " + std::to_string(value) +
                              " does not fit the binary format's 32 bits");
    }
  }
  // The length goes first in groups of seven bits, lowest group first, and a set top bit says that
  // another follows. A text of 300 bytes starts with AC 02: the low seven bits are 0x2C, plus
  // 0x80, and 300 >> 7 is 2. The loop runs once even for an empty text, which gives a single 00.
  void String(const std::string& text) {
    std::uint64_t length = text.size();
    do {
      std::uint8_t group = length & 0x7F;
      length >>= 7;
      if (length != 0) group |= 0x80;
      Byte(group);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  // Null and empty text both become one 0 byte, so the tables cannot tell them apart.
  void TextEntry(const std::string* text) {
    if (!text || text->empty()) return Byte(0);
    Byte(1);
    String(*text);
  }
};

/// Encodes a simple value (the bytes after the value's presence byte).
void EncodeSimple(const Type& type, const void* slot, ByteWriter& out) {
  switch (type.GetKind()) {
    case Kind::Bool:
      return out.Byte(*static_cast<const bool*>(slot) ? 1 : 0);
    case Kind::Char16:
      return out.Raw(static_cast<std::uint16_t>(*static_cast<const char16_t*>(slot)));
    case Kind::Int8:
      return out.Raw(*static_cast<const std::int8_t*>(slot));
    case Kind::UInt8:
      return out.Raw(*static_cast<const std::uint8_t*>(slot));
    case Kind::Int16:
      return out.Raw(*static_cast<const std::int16_t*>(slot));
    case Kind::UInt16:
      return out.Raw(*static_cast<const std::uint16_t*>(slot));
    case Kind::Int32:
      return out.Raw(*static_cast<const std::int32_t*>(slot));
    case Kind::UInt32:
      return out.Raw(*static_cast<const std::uint32_t*>(slot));
    case Kind::Int64:
      return out.Raw(*static_cast<const std::int64_t*>(slot));
    case Kind::UInt64:
      return out.Raw(*static_cast<const std::uint64_t*>(slot));
    case Kind::Float:
      return out.Raw(*static_cast<const float*>(slot));
    case Kind::Double:
      return out.Raw(*static_cast<const double*>(slot));
    case Kind::Decimal: {
      const auto& value = *static_cast<const Base::Decimal*>(slot);
      out.Raw(value.Low());
      out.Raw(value.Middle());
      out.Raw(value.High());
      return out.Raw(value.Flags());
    }
    case Kind::String:
      // ReadText can give null for an absent text, but Capturer::Resolve has already made that
      // case a null node, so the pointer can be followed here.
      return out.String(*type.ReadText(slot));
    case Kind::Enum: {
      const std::int64_t value = type.Enumeration()->Read(slot);
      // Enumerations take four bytes whatever their own width, so a value such as 3000000000 is
      // refused here and not wrapped.
      if (value < INT32_MIN || value > INT32_MAX)
        throw std::out_of_range("The enumeration value " + std::to_string(value) + " of " +
                                type.FullName() + " does not fit 32 bits");
      return out.Raw(static_cast<std::int32_t>(value));
    }
    case Kind::DateTime:
      return out.Raw(static_cast<const Base::DateTime*>(slot)->Ticks());
    case Kind::TimeSpan:
      return out.Raw(static_cast<const Base::TimeSpan*>(slot)->Ticks());
    case Kind::Guid: {
      const auto& bytes = static_cast<const Base::Guid*>(slot)->Bytes();
      // Names the byte that goes to each stream position: the first four go out reversed and the
      // next two pairs swapped. The table is its own inverse, and StreamReader::Simple holds a
      // copy to undo it, so both must stay equal.
      static constexpr int Order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
      for (int index : Order) out.Byte(bytes[static_cast<std::size_t>(index)]);
      return;
    }
    case Kind::Bytes: {
      const std::size_t count = type.Count(slot);
      out.Number(static_cast<std::int64_t>(count));
      for (std::size_t i = 0; i < count; ++i)
        out.Byte(*static_cast<const std::uint8_t*>(type.ElementAt(const_cast<void*>(slot), i)));
      return;
    }
    default:
      throw std::invalid_argument("Unknown simple type: " + type.FullName());
  }
}

}  // namespace

/// One captured member.
struct BinarySnapshot::Node {
  // One per captured object, shared between the node of its first occurrence and the reference
  // nodes that follow. A later sighting raises `count`, and the first node sees that through the
  // shared pointer.
  struct Target {
    std::int64_t id = 0;
    int count = 1;
  };

  std::optional<std::string> name;
  const Type* type = nullptr;      // the value's own type; none for null and references
  // Null for the root and for properties, which makes the writer store their type. Where it
  // matches `type`, the writer leaves the type out.
  const Type* expected = nullptr;  // what the reader will expect here
  std::uint8_t code = NullCode;
  std::vector<std::uint8_t> value;  // simple values, encoded
  const Type* elementType = nullptr;
  const Type* valueType = nullptr;   // dictionaries
  std::vector<std::size_t> lengths;  // multi-dimensional arrays
  // Filled for ComplexCode nodes; containers leave it empty and use `items`.
  std::vector<Node> members;
  std::vector<Node> items;  // dictionaries: key, value, key, value ...
  std::shared_ptr<Target> target;
  bool reference = false;
};

namespace {

using Node = BinarySnapshot::Node;

// Walks one graph depth first. While it runs it remembers slot addresses of the live graph, so the
// captured values must not move or change until the root call returns. The nodes hold encoded
// copies, so the finished tree does not follow later changes to the objects.
class Capturer {
 public:
  explicit Capturer(BinaryMembers members) : members(members) {}

  Node Member(std::optional<std::string> name, const Type& declared, const void* slot,
              const Type* expected, int depth) {
    // A repeated object ends at a reference, so this limit is met by true nesting, such as a long
    // linked chain where each link adds a level. The reader counts levels in the same way and
    // applies the same limit.
    if (depth > BinaryObjectFormat::MaxDepth)
      throw std::length_error("The object graph nests more than " +
                              std::to_string(BinaryObjectFormat::MaxDepth) + " levels deep");
    Node node;
    node.name = std::move(name);
    node.expected = expected;
    const Type* type = &declared;
    const void* value = slot;
    // From here on `type` and `value` describe what is held and not its wrapper: a nullable int
    // with 5 goes on as a plain int. `expected` still names the nullable, so the writer sees the
    // difference and stores the type.
    if (!Resolve(type, value)) return node;  // null
    node.type = type;
    const Kind kind = type->GetKind();
    if (IsSimpleKind(kind)) {
      node.code = SimpleCode;
      ByteWriter out;
      EncodeSimple(*type, value, out);
      node.value = std::move(out.bytes);
      return node;
    }
    // A reference target: seen before, the later occurrence refers to the first.
    void* identity = kind == Kind::Object || kind == Kind::Custom
                         ? const_cast<void*>(type->LoadObject(value).Identity())
                         : const_cast<void*>(value);
    // Simple values have already returned, so only objects, structs and containers can become
    // references. The reference node keeps the target and the name but no type or contents.
    if (auto known = Known(*type, identity, value)) {
      ++known->count;
      node.target = known;
      node.reference = true;
      node.type = nullptr;
      return node;
    }
    node.target = std::make_shared<Node::Target>();
    // Ids start at 1 and go to each new target, but only those used again are written, so the ids
    // in a stream can have gaps.
    node.target->id = ++lastId;
    // Must come before the contents are captured, or a cycle would recurse up to the depth limit.
    // With A holding B and B holding A, A gets id 1 and B gets id 2; the field in B then finds A,
    // raises its count to 2 and becomes a reference.
    Remember(*type, identity, value, node.target);
    switch (kind) {
      case Kind::List:
        node.code = CollectionCode;
        node.elementType = type->ElementType();
        for (std::size_t i = 0; i < type->Count(value); ++i)
          node.items.push_back(Member(std::nullopt, *node.elementType,
                                      type->ElementAt(const_cast<void*>(value), i),
                                      node.elementType, depth + 1));
        break;
      case Kind::Array: {
        node.elementType = type->ElementType();
        node.code = type->Rank() == 1 ? ArrayCode : MultiArrayCode;
        node.lengths = type->Lengths(value);
        for (std::size_t i = 0; i < type->Count(value); ++i)
          node.items.push_back(Member(std::nullopt, *node.elementType,
                                      type->ElementAt(const_cast<void*>(value), i),
                                      node.elementType, depth + 1));
        break;
      }
      case Kind::Map:
        node.code = DictionaryCode;
        node.elementType = type->KeyType();
        node.valueType = type->ValueType();
        // Key and value nodes alternate in `items`, which is why the writer stores half their
        // number as the count.
        type->ForEachEntry(const_cast<void*>(value), [&](const void* key, void* entry) {
          node.items.push_back(
              Member(std::nullopt, *node.elementType, key, node.elementType, depth + 1));
          node.items.push_back(
              Member(std::nullopt, *node.valueType, entry, node.valueType, depth + 1));
        });
        break;
      default: {
        node.code = ComplexCode;
        void* object =
            kind == Kind::Struct ? const_cast<void*>(value) : type->LoadObject(value).object.get();
        Fields(*type, object, node, depth);
        break;
      }
    }
    return node;
  }

 private:
  /// Follows nullables and untyped values to what they hold; false for null.
  static bool Resolve(const Type*& type, const void*& slot) {
    // Loops because a wrapper may hold another wrapper, such as a nullable inside an untyped
    // value. Type and slot have to move on together, as one tells how to read the other.
    for (;;) {
      switch (type->GetKind()) {
        case Kind::Nullable: {
          const void* inner = type->NullableValue(const_cast<void*>(slot));
          if (!inner) return false;
          type = type->ElementType();
          slot = inner;
          continue;
        }
        case Kind::Untyped: {
          const auto& any = *static_cast<const Base::AnyValue*>(slot);
          if (!any.GetType()) return false;
          type = any.GetType();
          slot = any.Slot();
          continue;
        }
        case Kind::String: {
          // A text that may be absent is null when absent and otherwise its plain text.
          const std::string* text = type->ReadText(slot);
          if (!text) return false;
          // The slot below points at the string itself and no longer at the holder that may be
          // absent, so the type must change to the plain text type to match it.
          type = &type->Canonical();
          slot = text;
          return true;
        }
        case Kind::Object:
        case Kind::Custom: {
          const Base::ObjectRef object = type->LoadObject(slot);
          if (!object) return false;
          // The object's own type replaces the declared one, so a derived object in a base slot is
          // captured with its derived fields.
          type = object.type;
          return true;
        }
        default:
          return true;
      }
    }
  }

  void Fields(const Type& type, void* object, Node& node, int depth) {
    for (const Base::FieldInfo* field : StoredFields(type)) {
      // Retired fields drop out at this point only. The reader looks fields up by name and still
      // fills them from older streams.
      if (field->markers.Has<RetiredField>()) continue;
      const Base::Ref ref = type.FieldOf(*field, object);
      node.members.push_back(Member(field->name, *ref.type, ref.slot, ref.type, depth + 1));
    }
    if (members == BinaryMembers::FieldsAndProperties) {
      for (const Base::PropertyInfo* property : type.AllProperties()) {
        std::shared_ptr<void> scratch = property->type->NewSlot();
        property->Get(object, scratch.get());
        // `seen` and `structs` remember the address of this slot. If it were freed now, a later
        // property could get the same address and pass for the earlier value, so it lives as long
        // as the capturer.
        keepAlive.push_back(scratch);
        // With no expected type, the type of a value stored here is written out. That lets a
        // reader set to fields alone pass over the property as an unknown member.
        node.members.push_back(
            Member(property->name, *property->type, scratch.get(), nullptr, depth + 1));
      }
    }
    if (node.members.size() > BinaryObjectFormat::MaxMembers)
      throw std::length_error(type.FullName() + " has more than 32767 members");
  }

  // Structs have no identity of their own and are matched by value: the second of two equal
  // structs becomes a reference to the first. The search goes through all earlier distinct structs
  // of that type.
  std::shared_ptr<Node::Target> Known(const Type& type, void* identity, const void* slot) {
    if (type.GetKind() == Kind::Struct) {
      for (const auto& [known, target] : structs[&type])
        if (type.Equals(known, slot)) return target;
      return nullptr;
    }
    // Objects are found by identity alone, under a null type. Containers are found by type and
    // address, because an array and its first element can lie at the same address and only the
    // type keeps them apart.
    auto found = seen.find(
        {type.GetKind() == Kind::Object || type.GetKind() == Kind::Custom ? nullptr : &type,
         identity});
    return found == seen.end() ? nullptr : found->second;
  }

  // Has to build its key exactly as Known does, or repeated values would no longer be found.
  void Remember(const Type& type, void* identity, const void* slot,
                std::shared_ptr<Node::Target> target) {
    if (type.GetKind() == Kind::Struct) {
      structs[&type].emplace_back(slot, std::move(target));
      return;
    }
    seen[{type.GetKind() == Kind::Object || type.GetKind() == Kind::Custom ? nullptr : &type,
          identity}] = std::move(target);
  }

  BinaryMembers members;
  std::int64_t lastId = 0;
  std::map<std::pair<const Type*, void*>, std::shared_ptr<Node::Target>> seen;
  std::unordered_map<const Type*,
                     std::vector<std::pair<const void*, std::shared_ptr<Node::Target>>>>
      structs;
  std::vector<std::shared_ptr<void>> keepAlive;
};

// Tables and body grow and are not reset, so one instance serves one Write;
// BinaryObjectFormat::Write makes a new one each time.
class StreamWriter {
 public:
  std::vector<std::uint8_t> Write(const Node& root) {
    // The body is built first because the tables fill up as elements ask for positions. In the
    // stream the tables go ahead of it, so that the reader can resolve a position as soon as it
    // meets one.
    Element(root);
    ByteWriter stream;
    stream.Number(static_cast<std::int64_t>(names.size()));
    for (const auto& name : names) stream.TextEntry(name ? &*name : nullptr);
    stream.Number(static_cast<std::int64_t>(types.size()));
    for (const Type* type : types) {
      // The null type means that an element names no type. It has a table entry of its own with
      // empty text, which the reader turns back into null.
      const std::string name = type ? type->QualifiedName() : std::string();
      stream.TextEntry(&name);
    }
    stream.bytes.insert(stream.bytes.end(), body.bytes.begin(), body.bytes.end());
    return std::move(stream.bytes);
  }

 private:
  void Element(const Node& node) {
    if (node.reference) {
      Header(ReferenceCode, node.name, nullptr);
      body.Number(node.target->id);
      return;
    }
    if (node.code == NullCode) return Header(NullCode, node.name, nullptr);
    // Null tells the reader to use the type it expects. An int field holding an int is stored
    // without a type, while a base-class field holding a derived object names the derived type.
    const Type* written = SameType(node.type, node.expected) ? nullptr : node.type;
    // The count is final by now, since the whole graph was captured beforehand. Capture and
    // writing visit the nodes in the same order, so the element that carries an id comes before
    // the references to it.
    const bool shared = node.target && node.target->count >= 2;
    Header(shared ? SharedCode(node.code) : node.code, node.name, written);
    if (shared) body.Number(node.target->id);
    switch (node.code) {
      case SimpleCode:
        // The presence byte; the reader takes any value other than 1 as null.
        body.Byte(1);
        body.bytes.insert(body.bytes.end(), node.value.begin(), node.value.end());
        return;
      case ComplexCode:
        return Members(node);
      case CollectionCode:
        body.Number(TypeIndex(node.elementType));
        // Lists have no captured members, so this writes a count of 0. The reader expects that
        // count before the items, and dictionaries have it too.
        Members(node);
        return Items(node.items);
      case DictionaryCode:
        body.Number(TypeIndex(node.elementType));
        body.Number(TypeIndex(node.valueType));
        Members(node);
        body.Number(static_cast<std::int64_t>(node.items.size() / 2));
        for (const Node& item : node.items) Element(item);
        return;
      case ArrayCode:
        body.Number(TypeIndex(node.elementType));
        body.Number(0);  // lower bound
        return Items(node.items);
      case MultiArrayCode: {
        body.Number(TypeIndex(node.elementType));
        body.Number(static_cast<std::int64_t>(node.lengths.size()));
        for (std::size_t length : node.lengths) {
          body.Number(static_cast<std::int64_t>(length));
          body.Number(0);
        }
        body.Number(static_cast<std::int64_t>(node.items.size()));
        // Counts like an odometer with the last dimension fastest: for lengths 2 and 3 the items
        // get 0,0 then 0,1 then 0,2 then 1,0. It must follow the flat order in which the items
        // were captured.
        std::vector<std::size_t> index(node.lengths.size(), 0);
        for (const Node& item : node.items) {
          body.Number(static_cast<std::int64_t>(index.size()));
          for (std::size_t i : index) body.Number(static_cast<std::int64_t>(i));
          Element(item);
          for (std::size_t d = index.size(); d-- > 0;) {
            if (++index[d] < node.lengths[d]) break;
            index[d] = 0;
          }
        }
        return;
      }
      default:
        return;
    }
  }

  void Members(const Node& node) {
    body.Number(static_cast<std::int64_t>(node.members.size()));
    for (const Node& member : node.members) Element(member);
  }

  void Items(const std::vector<Node>& items) {
    body.Number(static_cast<std::int64_t>(items.size()));
    for (const Node& item : items) Element(item);
  }

  // The three parts take at least one byte each, and that is the minimum of 3 bytes per item by
  // which the reader checks its counts.
  void Header(std::uint8_t code, const std::optional<std::string>& name, const Type* type) {
    body.Byte(code);
    body.Number(NameIndex(name));
    body.Number(TypeIndex(type));
  }

  std::int64_t NameIndex(const std::optional<std::string>& name) {
    // Empty and absent names are stored alike.
    const std::optional<std::string> key =
        name && !name->empty() ? name : std::optional<std::string>();
    // emplace leaves an existing entry alone, so a repeated name gets its first position back and
    // the list grows only for a new one. The list size is thus the next free position; TypeIndex
    // works alike.
    auto [found, added] = nameIndex.emplace(key, names.size());
    if (added) names.push_back(key);
    return static_cast<std::int64_t>(found->second);
  }

  std::int64_t TypeIndex(const Type* type) {
    auto [found, added] = typeIndex.emplace(type, types.size());
    if (added) types.push_back(type);
    return static_cast<std::int64_t>(found->second);
  }

  ByteWriter body;
  std::vector<std::optional<std::string>> names;
  std::map<std::optional<std::string>, std::size_t> nameIndex;
  std::vector<const Type*> types;
  std::map<const Type*, std::size_t> typeIndex;
};

// Reading.

struct Value {
  const Type* type = nullptr;  // null for a null member
  // Copies of a Value share this slot, so an entry in `shared` sees whatever is filled in after it
  // was registered.
  std::shared_ptr<void> slot;
};

struct Header {
  std::uint8_t code = 0;
  std::string name;
  const Type* type = nullptr;
};

// Reads one stream from front to back, with `at` as the next unread byte. When `skip` is set, Body
// moves over an element by the same rules but makes no slots or objects, since the length of an
// element shows only by reading it.
class StreamReader {
 public:
  StreamReader(std::span<const std::uint8_t> bytes, const Base::Registry& registry,
               BinaryMembers members)
      : bytes(bytes), registry(registry), members(members) {}

  void Read(const Type& type, void* slot) {
    try {
      // Both tables must be complete before the first header, which refers to them by position.
      // Assign comes last, so a failure while the graph is being read leaves the caller's slot as
      // it was.
      ReadNames();
      ReadTypes();
      const Header header = ReadHeader();
      Value value = Body(header, nullptr, &type, false, 0);
      Assign(value, type, slot);
    } catch (...) {
      Unlink();
      throw;
    }
  }

 private:
  /// After a failure nothing that was made reaches the caller, but objects that refer to one
  /// another would keep each other alive: their fields are reset.
  void Unlink() {
    for (const Base::ObjectRef& object : created) {
      for (const Base::FieldInfo* field : object.type->AllFields()) {
        const Base::Ref ref = object.type->FieldOf(*field, object.object.get());
        const std::shared_ptr<void> fresh = ref.type->NewSlot();
        ref.type->CopySlot(ref.slot, fresh.get());
      }
    }
    created.clear();
  }

  // The position is that of the next unread byte, so it can lie just past the part that was
  // refused.
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(why + " (at byte " + std::to_string(at) + ")");
  }

  std::size_t Remaining() const { return bytes.size() - at; }

  std::uint8_t Byte() {
    if (at >= bytes.size()) Fail("The stream ends early");
    return bytes[at++];
  }

  template <typename T>
  T Raw() {
    if (Remaining() < sizeof(T)) Fail("The stream ends early");
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
  }

  // Undoes ByteWriter::Number. The one-byte form is read unsigned and the longer ones signed, so
  // 01 FF is 255 and 02 FF FF is -1. Any other size byte, such as 3, fails.
  std::int64_t Number() {
    switch (Byte()) {
      case 0:
        return 0;
      case 1:
        return Byte();
      case 2:
        return Raw<std::int16_t>();
      case 4:
        return Raw<std::int32_t>();
      default:
        Fail("A number has an unknown size");
    }
  }

  /// A count of things that each take at least `minimumBytes` bytes of what remains.
  std::size_t Count(std::size_t minimumBytes = 1) {
    const std::int64_t count = Number();
    if (count < 0) Fail("A count is negative");
    // Refuses a count before room is made for it: with 30 bytes left and a minimum of 3, a count
    // of 10 passes and 11 fails. Counts come from at most 32 bits, so the product cannot overflow
    // 64 bits.
    if (static_cast<std::uint64_t>(count) * minimumBytes > Remaining())
      Fail("A count of " + std::to_string(count) + " is more than the stream holds");
    return static_cast<std::size_t>(count);
  }

  std::string String() {
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Admits six groups, at shifts 0 to 35, and fails on a seventh, so the shift below stays
      // within the 64-bit length.
      if (shift > 35) Fail("A text length is malformed");
      const std::uint8_t group = Byte();
      length |= static_cast<std::uint64_t>(group & 0x7F) << shift;
      if ((group & 0x80) == 0) break;
    }
    if (length > Remaining()) Fail("A text is longer than the stream");
    std::string text(reinterpret_cast<const char*>(bytes.data() + at), length);
    at += length;
    return text;
  }

  std::string TextEntry() {
    switch (Byte()) {
      case 0:
        return {};
      case 1:
        return String();
      default:
        Fail("A table entry is malformed");
    }
  }

  void ReadNames() {
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) names.push_back(TextEntry());
  }

  void ReadTypes() {
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) {
      const std::string name = TextEntry();
      const Type* type = name.empty() ? nullptr : registry.Resolve(name);
      // An unknown name is only noted here. TypeAt fails with that name once an element refers to
      // its position, whereas an empty entry comes back from there as null, for no type written.
      if (!name.empty() && !type) unknownTypes[i] = name;
      types.push_back(type);
    }
  }

  const Type* TypeAt(std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= types.size())
      Fail("A type position is outside the types table");
    const auto i = static_cast<std::size_t>(index);
    if (auto unknown = unknownTypes.find(i); unknown != unknownTypes.end())
      Fail("Unknown type '" + unknown->second + "'");
    return types[i];
  }

  Header ReadHeader() {
    Header header;
    header.code = Byte();
    const std::int64_t name = Number();
    if (name < 0 || static_cast<std::uint64_t>(name) >= names.size())
      Fail("A name position is outside the names table");
    header.name = names[static_cast<std::size_t>(name)];
    header.type = TypeAt(Number());
    return header;
  }

  /// Whether a value of `stored` may be held where `declared` is declared.
  static bool Fits(const Type& stored, const Type* declared) {
    if (!declared) return true;
    switch (declared->GetKind()) {
      case Kind::Untyped:
        return true;
      case Kind::Nullable:
        // Values are stored without their wrapper, so a nullable accepts whatever its element type
        // accepts.
        return Fits(stored, declared->ElementType());
      case Kind::Object:
      case Kind::Custom:
        return (stored.GetKind() == Kind::Object || stored.GetKind() == Kind::Custom) &&
               stored.IsAssignableTo(*declared);
      default:
        return SameType(&stored, declared);
    }
  }

  /// Reads the element whose header was read. `expected` stands in for a missing type;
  /// `declared` is what the value must fit (none while skipping a member).
  Value Body(const Header& header, const Type* expected, const Type* declared, bool skip,
             int depth) {
    if (depth > BinaryObjectFormat::MaxDepth)
      Fail("The stream nests more than " + std::to_string(BinaryObjectFormat::MaxDepth) +
           " levels deep");
    if (header.code == NullCode) return {};
    if (header.code == ReferenceCode) {
      const std::int64_t id = Number();
      auto found = shared.find(id);
      if (found == shared.end()) {
        if (skip) return {};
        Fail("A reference to the unknown object " + std::to_string(id));
      }
      // An entry registered while skipping has no type. It passes this check, and a kept member
      // that refers to it reads as null.
      if (!skip && found->second.type && !Fits(*found->second.type, declared))
        Fail("The stored " + found->second.type->FullName() + " cannot be held where " +
             declared->FullName() + " is declared");
      return found->second;
    }
    // The header's type wins, since it may name a derived class; otherwise the type of the field
    // or item is used. With neither, the element cannot even be skipped, because its length
    // depends on the type.
    const Type* type = header.type ? header.type : expected;
    if (!type) Fail("Member type is not defined. Member: \"" + header.name + "\"");
    if (!skip && !Fits(*type, declared))
      Fail("The stored " + type->FullName() + " cannot be held where " + declared->FullName() +
           " is declared");
    std::optional<std::int64_t> id;
    std::uint8_t code = header.code;
    switch (code) {
      case SharedComplexCode:
      case SharedCollectionCode:
      case SharedDictionaryCode:
      case SharedArrayCode:
      case SharedMultiArrayCode:
        id = Number();
        // Once the id is taken, the code becomes its plain twin, so that the switch below handles
        // both forms in one place.
        code = code == SharedComplexCode      ? ComplexCode
               : code == SharedCollectionCode ? CollectionCode
               : code == SharedDictionaryCode ? DictionaryCode
               : code == SharedArrayCode      ? ArrayCode
                                              : MultiArrayCode;
        // An id must name one object; a second one under the same id would change what later
        // references mean.
        if (shared.contains(*id)) Fail("The identifier " + std::to_string(*id) + " is used twice");
        break;
      default:
        break;
    }
    Value value;
    if (!skip) value = {type, type->NewSlot()};
    // Called before the contents are read, so that a reference from inside the element already
    // finds it. Without an id it does nothing, and while skipping it registers an empty value.
    auto share = [&] {
      if (id) shared[*id] = value;
    };
    switch (code) {
      case SimpleCode:
        if (Byte() != 1) return {};
        Simple(*type, skip ? nullptr : value.slot.get());
        return value;
      case ComplexCode:
        Complex(*type, value, share, skip, depth);
        return value;
      case CollectionCode:
        Require(*type, Kind::List);
        share();
        // The position is checked and then dropped: the items are read by the element type of the
        // list type itself.
        TypeAt(Number());
        SkipMembers(depth);
        Collection(*type, value, skip, depth);
        return value;
      case DictionaryCode:
        Require(*type, Kind::Map);
        share();
        TypeAt(Number());
        TypeAt(Number());
        SkipMembers(depth);
        Dictionary(*type, value, skip, depth);
        return value;
      case ArrayCode:
        Require(*type, Kind::Array);
        share();
        TypeAt(Number());
        if (Number() != 0) Fail("Arrays with a lower bound other than 0 are not supported");
        Array(*type, value, skip, depth);
        return value;
      case MultiArrayCode:
        Require(*type, Kind::Array);
        share();
        TypeAt(Number());
        MultiArray(*type, value, skip, depth);
        return value;
      default:
        Fail("Unknown element code " + std::to_string(code));
    }
  }

  // The element code and the type come from different bytes of the stream and may disagree. The
  // container calls that follow make sense only for this kind, so the check also applies while
  // skipping.
  void Require(const Type& type, Kind kind) {
    if (type.GetKind() != kind)
      Fail("The stored " + type.FullName() + " is not a " + std::string(Base::KindName(kind)));
  }

  // A null slot means that the element is being skipped. The value has been read before the call,
  // so the position moves on either way.
  template <typename T>
  void Put(void* slot, T value) {
    if (slot) *static_cast<T*>(slot) = value;
  }

  void Simple(const Type& type, void* slot) {
    switch (type.GetKind()) {
      case Kind::Bool:
        return Put(slot, Byte() != 0);
      case Kind::Char16:
        return Put(slot, static_cast<char16_t>(Raw<std::uint16_t>()));
      case Kind::Int8:
        return Put(slot, Raw<std::int8_t>());
      case Kind::UInt8:
        return Put(slot, Raw<std::uint8_t>());
      case Kind::Int16:
        return Put(slot, Raw<std::int16_t>());
      case Kind::UInt16:
        return Put(slot, Raw<std::uint16_t>());
      case Kind::Int32:
        return Put(slot, Raw<std::int32_t>());
      case Kind::UInt32:
        return Put(slot, Raw<std::uint32_t>());
      case Kind::Int64:
        return Put(slot, Raw<std::int64_t>());
      case Kind::UInt64:
        return Put(slot, Raw<std::uint64_t>());
      case Kind::Float:
        return Put(slot, Raw<float>());
      case Kind::Double:
        return Put(slot, Raw<double>());
      case Kind::Decimal: {
        const auto low = Raw<std::uint32_t>();
        const auto middle = Raw<std::uint32_t>();
        const auto high = Raw<std::uint32_t>();
        const auto flags = Raw<std::uint32_t>();
        const Base::Decimal value(low, middle, high, flags);
        if (!value.Valid()) Fail("A decimal's flags are malformed");
        return Put(slot, value);
      }
      case Kind::String: {
        const std::string text = String();
        if (slot) type.WriteText(slot, &text);
        return;
      }
      case Kind::Enum: {
        const auto value = Raw<std::int32_t>();
        if (slot) type.Enumeration()->Write(slot, value);
        return;
      }
      case Kind::DateTime: {
        const auto ticks = Raw<std::int64_t>();
        if (ticks < 0 || ticks > Base::DateTime::MaxTicks) Fail("A date is out of range");
        return Put(slot, Base::DateTime(ticks));
      }
      case Kind::TimeSpan:
        return Put(slot, Base::TimeSpan(Raw<std::int64_t>()));
      case Kind::Guid: {
        std::array<std::uint8_t, 16> stored{};
        for (auto& byte : stored) byte = Byte();
        static constexpr int Order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
        // Places stream byte 0 at position 3 and stream byte 4 at position 5, which undoes the
        // order used by EncodeSimple.
        std::array<std::uint8_t, 16> bytesInOrder{};
        for (std::size_t i = 0; i < 16; ++i)
          bytesInOrder[static_cast<std::size_t>(Order[i])] = stored[i];
        return Put(slot, Base::Guid(bytesInOrder));
      }
      case Kind::Bytes: {
        const std::size_t count = Count();
        // Count has made sure that this many bytes remain, so no more room is made than the stream
        // can fill.
        if (slot) type.Recreate(slot, count);
        for (std::size_t i = 0; i < count; ++i) {
          const std::uint8_t byte = Byte();
          if (slot) *static_cast<std::uint8_t*>(type.ElementAt(slot, i)) = byte;
        }
        return;
      }
      default:
        Fail("Unknown simple type: " + type.FullName());
    }
  }

  template <typename Share>
  void Complex(const Type& type, Value& value, Share share, bool skip, int depth) {
    void* object = nullptr;
    if (!skip) {
      if (type.GetKind() == Kind::Struct) {
        object = value.slot.get();
      } else if (type.GetKind() == Kind::Object || type.GetKind() == Kind::Custom) {
        if (!type.CanCreate()) Fail("Cannot create an instance of " + type.FullName());
        // The new object goes into the slot before its members are read, so a cycle that leads
        // back finds it there. Listing it in `created` lets Unlink reset its fields if anything
        // later fails.
        const Base::ObjectRef made = type.CreateInstance();
        created.push_back(made);
        type.StoreObject(value.slot.get(), made);
        object = made.object.get();
      } else {
        Fail("The stored " + type.FullName() + " is not an object");
      }
    }
    share();
    // The stream decides which members are set. A field it does not mention keeps what
    // CreateInstance or NewSlot gave it.
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) {
      const Header header = ReadHeader();
      // While skipping, the fields still tell the types of members written without one.
      const Base::FieldInfo* field = type.FindField(header.name);
      // Current names come before former ones, so a new field that takes over an old name receives
      // the value.
      if (!field) field = type.FindFieldByFormerName(header.name);
      if (field && skip) {
        Body(header, field->type, nullptr, true, depth + 1);
        continue;
      }
      if (field) {
        const Base::Ref ref = type.FieldOf(*field, object);
        Assign(Body(header, ref.type, ref.type, false, depth + 1), *ref.type, ref.slot);
        continue;
      }
      const Base::PropertyInfo* property = Property(type, header.name);
      if (property && skip) {
        Body(header, property->type, nullptr, true, depth + 1);
        continue;
      }
      if (property) {
        std::shared_ptr<void> scratch = property->type->NewSlot();
        Assign(Body(header, property->type, property->type, false, depth + 1), *property->type,
               scratch.get());
        // The value is read in full into the scratch slot first, so the setter runs once, with a
        // finished value.
        property->Set(object, scratch.get());
        continue;
      }
      // Passes over a member that the type does not know. This works if its header names a type; a
      // field whose value matched its declared type was written without one, and Body then fails.
      // A field kept and marked RetiredField stays readable in such streams.
      Body(header, nullptr, nullptr, true, depth + 1);
    }
    // Comes after the members, so nested objects are notified before their owner. In a cycle from
    // A to B and back, B is notified while A is still being filled.
    if (!skip) type.NotifyDeserialized(object);
  }

  const Base::PropertyInfo* Property(const Type& type, const std::string& name) const {
    if (members != BinaryMembers::FieldsAndProperties) return nullptr;
    for (const Base::PropertyInfo* property : type.AllProperties())
      if (property->name == name) return property;
    return nullptr;
  }

  // Moves past members stored with a container and keeps none of them. As no type is expected, a
  // member that holds a value must name its own.
  void SkipMembers(int depth) {
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) Body(ReadHeader(), nullptr, nullptr, true, depth + 1);
  }

  void Collection(const Type& type, Value& value, bool skip, int depth) {
    const Type* element = type.ElementType();
    const std::size_t count = Count(3);
    for (std::size_t i = 0; i < count; ++i) {
      Value item = Body(ReadHeader(), element, skip ? nullptr : element, skip, depth + 1);
      // The item is complete before Append makes its place, so reading nested contents cannot
      // disturb the new slot.
      if (!skip) Assign(item, *element, type.Append(value.slot.get()));
    }
  }

  void Dictionary(const Type& type, Value& value, bool skip, int depth) {
    const Type* key = type.KeyType();
    const Type* entry = type.ValueType();
    // Key and value each start with a header of at least three bytes, hence six for a pair.
    const std::size_t count = Count(6);
    for (std::size_t i = 0; i < count; ++i) {
      Value keyValue = Body(ReadHeader(), key, skip ? nullptr : key, skip, depth + 1);
      std::shared_ptr<void> keySlot;
      void* target = nullptr;
      if (!skip) {
        if (!keyValue.type) Fail("A dictionary key is null");
        keySlot = key->NewSlot();
        Assign(keyValue, *key, keySlot.get());
        // The key must be finished before it goes in, since it decides where the entry belongs.
        // The returned slot is filled only after the entry's value has been read.
        target = type.InsertEntry(value.slot.get(), keySlot.get());
        if (!target) Fail("A dictionary key is stored twice");
      }
      Value entryValue = Body(ReadHeader(), entry, skip ? nullptr : entry, skip, depth + 1);
      if (!skip) Assign(entryValue, *entry, target);
    }
  }

  void Array(const Type& type, Value& value, bool skip, int depth) {
    if (type.Rank() != 1) Fail("The stored array's rank does not match " + type.FullName());
    const Type* element = type.ElementType();
    const std::size_t count = Count(3);
    if (!skip) type.Recreate(value.slot.get(), count);
    for (std::size_t i = 0; i < count; ++i) {
      Value item = Body(ReadHeader(), element, skip ? nullptr : element, skip, depth + 1);
      if (!skip) Assign(item, *element, type.ElementAt(value.slot.get(), i));
    }
  }

  void MultiArray(const Type& type, Value& value, bool skip, int depth) {
    // Each dimension takes at least two bytes, one for its length and one for its lower bound.
    const std::size_t rank = Count(2);
    if (rank == 0 || rank > 32) Fail("An array's rank is out of range");
    if (rank != type.Rank()) Fail("The stored array's rank does not match " + type.FullName());
    std::vector<std::size_t> lengths;
    std::uint64_t total = 1;
    for (std::size_t d = 0; d < rank; ++d) {
      lengths.push_back(Count(0));
      if (Number() != 0) Fail("Arrays with a lower bound other than 0 are not supported");
      const std::size_t length = lengths.back();
      // Dividing keeps the check free of overflow. If 100 bytes remain at the second of the
      // lengths 10 and 20, it compares 10 with 100 / 20 = 5 and fails. A length of 0 makes the
      // total 0 and is left out, as it cannot divide.
      if (length != 0 && total > Remaining() / length)
        Fail("An array's lengths are more than the stream holds");
      total *= length;
    }
    if (!skip) type.Recreate(value.slot.get(), lengths);
    const std::size_t count = Count(3);
    // Fewer items than places are accepted, and places without an item stay as Recreate left them.
    if (count > total) Fail("An array holds more items than its lengths allow");
    const Type* element = type.ElementType();
    for (std::size_t i = 0; i < count; ++i) {
      if (Count() != rank) Fail("An array index has the wrong rank");
      std::size_t flat = 0;
      for (std::size_t d = 0; d < rank; ++d) {
        const std::int64_t index = Number();
        if (index < 0 || static_cast<std::uint64_t>(index) >= lengths[d])
          Fail("An array index is out of range");
        // Builds the flat position with the last dimension fastest: for lengths 2 and 3, the index
        // 1,2 gives first 1 and then 1 * 3 + 2 = 5, the last of six places.
        flat = flat * lengths[d] + static_cast<std::size_t>(index);
      }
      Value item = Body(ReadHeader(), element, skip ? nullptr : element, skip, depth + 1);
      if (!skip) Assign(item, *element, type.ElementAt(value.slot.get(), flat));
    }
  }

  /// Puts a value read into a slot of the declared type.
  void Assign(const Value& value, const Type& target, void* slot) {
    if (!value.type) {
      switch (target.GetKind()) {
        case Kind::String:
          return target.WriteText(slot, nullptr);
        case Kind::Nullable:
          return target.ResetNullable(slot);
        case Kind::Object:
        case Kind::Custom:
          target.StoreObject(slot, {});
          return;
        case Kind::Untyped:
          *static_cast<Base::AnyValue*>(slot) = Base::AnyValue();
          return;
        // The target has no null of its own, as with an int, so it takes the content of a fresh
        // slot.
        default: {
          const std::shared_ptr<void> fresh = target.NewSlot();
          return target.CopySlot(slot, fresh.get());
        }
      }
    }
    const Type& stored = *value.type;
    switch (target.GetKind()) {
      case Kind::Untyped: {
        // Makes a holder of the stored type first, so that CopySlot writes into a slot of the
        // matching type.
        Base::AnyValue any = Base::AnyValue::Make(stored);
        stored.CopySlot(any.Slot(), value.slot.get());
        *static_cast<Base::AnyValue*>(slot) = any;
        return;
      }
      case Kind::Nullable:
        // Makes the nullable hold a value and then assigns to that inner slot by the rules for the
        // element type.
        return Assign(value, *target.ElementType(), target.EmplaceNullable(slot));
      case Kind::String:
        if (stored.GetKind() != Kind::String) break;
        return target.WriteText(slot, stored.ReadText(value.slot.get()));
      case Kind::Object:
      case Kind::Custom:
        // A false result means that the target cannot hold this object; the break then leads to
        // the failure below the switch.
        if (!target.StoreObject(slot, stored.LoadObject(value.slot.get()))) break;
        return;
      default:
        if (&stored != &target) break;
        return target.CopySlot(slot, value.slot.get());
    }
    Fail("The stored " + stored.FullName() + " cannot be held where " + target.FullName() +
         " is declared");
  }

  std::span<const std::uint8_t> bytes;
  const Base::Registry& registry;
  BinaryMembers members;
  std::size_t at = 0;
  std::vector<std::string> names;
  std::vector<const Type*> types;
  std::unordered_map<std::size_t, std::string> unknownTypes;
  std::unordered_map<std::int64_t, Value> shared;
  std::vector<Base::ObjectRef> created;
};

}  // namespace

// Gives the bytes of one number without tables or a header around it; 7 becomes 01 07.
std::vector<std::uint8_t> BinaryObjectFormat::EncodeNumber(std::int64_t value) {
  ByteWriter out;
  out.Number(value);
  return std::move(out.bytes);
}

BinarySnapshot BinaryObjectFormat::Capture(const Type& type, const void* slot,
                                           BinaryMembers members) {
  Capturer capturer(members);
  // The root gets no expected type, so a root that is not null always names its type, and Read can
  // check that against the type the caller asks for.
  return BinarySnapshot(
      std::make_shared<const Node>(capturer.Member("Root", type, slot, nullptr, 0)));
}

std::vector<std::uint8_t> BinaryObjectFormat::Write(const BinarySnapshot& snapshot) {
  if (!snapshot.Root()) throw std::invalid_argument("An empty snapshot cannot be written");
  return StreamWriter().Write(*snapshot.Root());
}

void BinaryObjectFormat::Read(std::span<const std::uint8_t> bytes, const Type& type, void* slot,
                              BinaryMembers members) {
  try {
    // Type names are looked up in the registry that owns `type`. `members` decides whether stored
    // properties are set or passed over like unknown members.
    StreamReader(bytes, type.Owner(), members).Read(type, slot);
  } catch (const std::exception& error) {
    // The first exception travels inside the new one, which repeats its text. Anything thrown that
    // does not derive from std::exception passes through unwrapped.
    throw BinaryDeserializationException(std::current_exception(), error.what());
  }
}

}  // namespace Tarvello
