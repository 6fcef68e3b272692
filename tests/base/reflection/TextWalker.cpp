/*
 * Turns a value of a registered type into a line of text and reads it back, using only what its
 * Type offers at run time. Writer and Reader walk the value in the same way, switching on Kind and
 * recursing into elements, fields and objects, so a change to one switch needs its counterpart in
 * the other. Tokens are separated by single spaces. An object is written in full as #1, #2 and so
 * on, and later mentions become @1 or @2, which keeps shared objects shared and lets cycles end.
 * WriteText and ReadText use a new walker for each call, so numbering starts afresh.
 */
#include "base/reflection/TextWalker.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/TimeSpan.h"
#include "base/reflection/AnyValue.h"
#include "base/reflection/Fixtures.h"
#include "base/reflection/Registry.h"

namespace Fixture {
namespace {

using Base::Kind;
using Base::ObjectRef;
using Base::Type;

// Reads the slot without a check, so the Kind tested by the caller must match T exactly.
template <typename T>
const T& As(const void* slot) {
  return *static_cast<const T*>(slot);
}

// Escapes quotes, backslashes and line breaks, the three things Reader::Next undoes. The text a"b
// becomes "a\"b". Spaces stay as they are, since a quoted text is read as one token.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return quoted + '"';
}

// Output and object numbers build up in the members, so an instance serves for one Write.
class Writer {
 public:
  // The const is cast away because Type's accessors take a mutable slot. The walk itself does not
  // change the value.
  std::string Write(const Type& type, const void* slot) {
    Value(type, const_cast<void*>(slot));
    return out;
  }

 private:
  void Emit(std::string_view token) {
    if (!out.empty()) out += ' ';
    out += token;
  }

  // The slot must hold a value of the given type. Small integers pass through std::to_string,
  // which promotes them to int, so a byte of 65 is written as 65 and not as the letter A.
  void Value(const Type& type, void* slot) {
    switch (type.GetKind()) {
      case Kind::Bool:
        return Emit(As<bool>(slot) ? "true" : "false");
      case Kind::Char16:
        return Emit(std::to_string(As<char16_t>(slot)));
      case Kind::Int8:
        return Emit(std::to_string(As<std::int8_t>(slot)));
      case Kind::UInt8:
        return Emit(std::to_string(As<std::uint8_t>(slot)));
      case Kind::Int16:
        return Emit(std::to_string(As<std::int16_t>(slot)));
      case Kind::UInt16:
        return Emit(std::to_string(As<std::uint16_t>(slot)));
      case Kind::Int32:
        return Emit(std::to_string(As<std::int32_t>(slot)));
      case Kind::UInt32:
        return Emit(std::to_string(As<std::uint32_t>(slot)));
      case Kind::Int64:
        return Emit(std::to_string(As<std::int64_t>(slot)));
      case Kind::UInt64:
        return Emit(std::to_string(As<std::uint64_t>(slot)));
      case Kind::Float:
        // fmt gives the shortest digits that read back to the same float: 0.1f becomes 0.1.
        // Formatting it as a double would add digits that are noise.
        return Emit(fmt::format("{}", As<float>(slot)));
      case Kind::Double:
        return Emit(fmt::format("{}", As<double>(slot)));
      case Kind::Decimal: {
        // Writes the raw words in the order in which the Decimal constructor takes them, so that
        // no conversion to digits can alter the value.
        const auto& value = As<Base::Decimal>(slot);
        return Emit(fmt::format("decimal:{}:{}:{}:{}", value.Low(), value.Middle(), value.High(),
                                value.Flags()));
      }
      case Kind::String: {
        const std::string* text = type.ReadText(slot);
        // An absent text is the bare word null. A text that says null is quoted, so the two stay
        // distinct.
        return Emit(text ? Quote(*text) : "null");
      }
      case Kind::Enum:
        return Emit(type.Enumeration()->Format(type.Enumeration()->Read(slot)));
      case Kind::DateTime:
        return Emit(std::to_string(As<Base::DateTime>(slot).Ticks()));
      case Kind::TimeSpan:
        return Emit(std::to_string(As<Base::TimeSpan>(slot).Ticks()));
      case Kind::Guid: {
        std::string hex;
        for (std::uint8_t byte : As<Base::Guid>(slot).Bytes()) hex += fmt::format("{:02x}", byte);
        return Emit(hex);
      }
      case Kind::Bytes: {
        // Thanks to the prefix an empty array still gives a token, "bytes:".
        std::string hex = "bytes:";
        for (std::size_t i = 0; i < type.Count(slot); ++i)
          hex += fmt::format("{:02x}", *static_cast<std::uint8_t*>(type.ElementAt(slot, i)));
        return Emit(hex);
      }
      case Kind::Nullable: {
        void* inner = type.NullableValue(slot);
        return inner ? Value(*type.ElementType(), inner) : Emit("null");
      }
      case Kind::Array: {
        // A two by three array is written as 2x3, followed by its six elements in one flat list.
        // The fallthrough shares the element loop with lists.
        std::string lengths;
        for (std::size_t length : type.Lengths(slot)) {
          if (!lengths.empty()) lengths += 'x';
          lengths += std::to_string(length);
        }
        Emit(lengths);
      }
        [[fallthrough]];
      case Kind::List:
        Emit("[");
        for (std::size_t i = 0; i < type.Count(slot); ++i)
          Value(*type.ElementType(), type.ElementAt(slot, i));
        return Emit("]");
      case Kind::Map:
        Emit("{");
        type.ForEachEntry(slot, [&](const void* key, void* value) {
          Value(*type.KeyType(), const_cast<void*>(key));
          Value(*type.ValueType(), value);
        });
        return Emit("}");
      case Kind::Struct:
        return Fields(type, slot);
      case Kind::Object:
      case Kind::Custom:
        return Object(type.LoadObject(slot));
      case Kind::Untyped: {
        const auto& any = As<Base::AnyValue>(slot);
        // Otherwise the held type is named first, between < and >, because the slot's own type
        // does not tell the reader what to create.
        if (!any.GetType()) return Emit("null");
        Emit("<");
        Emit(Quote(any.GetType()->QualifiedName()));
        Emit(">");
        return Value(*any.GetType(), const_cast<void*>(any.Slot()));
      }
    }
    throw std::logic_error("unknown kind");
  }

  // The number is taken before the fields are visited, so a field that leads back to this object
  // finds it in ids and ends as a reference. Identity makes this work through different base types
  // too.
  void Object(const ObjectRef& object) {
    if (!object) return Emit("null");
    // The size is read before the insertion, so the first object gets 1. For a known object
    // emplace changes nothing and hands back the old number.
    auto [known, added] = ids.emplace(object.Identity(), ids.size() + 1);
    if (!added) return Emit(fmt::format("@{}", known->second));
    Emit(fmt::format("#{}", known->second));
    Emit(Quote(object.type->QualifiedName()));
    if (object.type->GetKind() == Kind::Custom) {
      Emit("custom");
      // Such an object supplies its own text, and its registered fields are not written.
      return Emit(Quote(object.type->Owner().Cast<ITextCustom>(object)->ToText()));
    }
    Fields(*object.type, object.object.get());
  }

  // Serves structs and objects alike. The pointer must address the whole object of this type, as
  // FieldOf finds the slots from it.
  void Fields(const Type& type, void* object) {
    Emit("(");
    for (const Base::FieldInfo* field : type.AllFields()) {
      Emit(field->name);
      Base::Ref ref = type.FieldOf(*field, object);
      Value(*ref.type, ref.slot);
    }
    Emit(")");
  }

  std::string out;
  std::unordered_map<const void*, std::size_t> ids;
};

// A recursive descent over the tokens that Writer emits. Input that does not fit ends in Fail,
// which throws with the position reached.
class Reader {
 public:
  // Keeps a view, so the characters must outlive the reader.
  explicit Reader(std::string_view text) : text(text) {}

  void Read(const Type& type, void* slot) {
    Value(type, slot);
    if (!Next().empty()) Fail("text after the value");
  }

 private:
  [[noreturn]] void Fail(std::string_view why) const {
    throw std::runtime_error(fmt::format("at {}: {}", at, why));
  }

  // An empty token means the end of the input and nothing else, because a quoted text keeps its
  // opening quote: "" comes back as a single quote mark. The same quote lets callers tell the text
  // "null" from the word null, and "]" from a closing bracket.
  std::string Next() {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) return {};
    std::string token;
    if (text[at] == '"') {
      token += text[at++];
      while (at < text.size() && text[at] != '"') {
        if (text[at] == '\\' && at + 1 < text.size()) {
          ++at;
          // Only n has a special meaning after a backslash. Other characters stand for themselves,
          // which covers the quote and the backslash.
          token += text[at] == 'n' ? '\n' : text[at];
        } else {
          token += text[at];
        }
        ++at;
      }
      if (at >= text.size()) Fail("unterminated text");
      ++at;
      return token;
    }
    while (at < text.size() && text[at] != ' ') token += text[at++];
    return token;
  }

  // Reads a token and moves back, so the following Next returns it again.
  std::string Peek() {
    const std::size_t saved = at;
    std::string token = Next();
    at = saved;
    return token;
  }

  void Expect(std::string_view expected) {
    if (Next() != expected) Fail(fmt::format("{} expected", expected));
  }

  std::string Text() {
    std::string token = Next();
    if (token.empty() || token[0] != '"') Fail("a text expected");
    return token.substr(1);
  }

  // The whole token must be used and the value must fit T: for std::uint8_t both 12x and 300 fail,
  // as does an empty token.
  template <typename T>
  T Number(std::string_view token) {
    T value{};
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size())
      Fail(fmt::format("{} is not a number of this kind", token));
    return value;
  }

  // T comes from the value passed in, so the type given to Number decides how the slot is written.
  // It must be the slot's real type.
  template <typename T>
  void Put(void* slot, T value) {
    *static_cast<T*>(slot) = value;
  }

  // Overwrites a slot that already holds a constructed value of the type. Containers are emptied
  // or resized before they are filled.
  void Value(const Type& type, void* slot) {
    switch (type.GetKind()) {
      case Kind::Bool: {
        const std::string token = Next();
        if (token != "true" && token != "false") Fail("true or false expected");
        return Put(slot, token == "true");
      }
      case Kind::Char16:
        // std::from_chars does not read into char16_t, so the number goes through the unsigned
        // type of the same width.
        return Put(slot, static_cast<char16_t>(Number<std::uint16_t>(Next())));
      case Kind::Int8:
        return Put(slot, Number<std::int8_t>(Next()));
      case Kind::UInt8:
        return Put(slot, Number<std::uint8_t>(Next()));
      case Kind::Int16:
        return Put(slot, Number<std::int16_t>(Next()));
      case Kind::UInt16:
        return Put(slot, Number<std::uint16_t>(Next()));
      case Kind::Int32:
        return Put(slot, Number<std::int32_t>(Next()));
      case Kind::UInt32:
        return Put(slot, Number<std::uint32_t>(Next()));
      case Kind::Int64:
        return Put(slot, Number<std::int64_t>(Next()));
      case Kind::UInt64:
        return Put(slot, Number<std::uint64_t>(Next()));
      case Kind::Float:
        return Put(slot, Number<float>(Next()));
      case Kind::Double:
        return Put(slot, Number<double>(Next()));
      case Kind::Decimal: {
        const std::string token = Next();
        // Splits at the colons: decimal:15:0:0:0 gives 15, 0, 0 and 0. If a word is missing, rest
        // is empty and Number fails.
        std::uint32_t words[4];
        std::string_view rest(token);
        if (!rest.starts_with("decimal:")) Fail("a decimal expected");
        rest.remove_prefix(8);
        for (std::uint32_t& word : words) {
          const std::size_t colon = rest.find(':');
          word = Number<std::uint32_t>(rest.substr(0, colon));
          rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return Put(slot, Base::Decimal(words[0], words[1], words[2], words[3]));
      }
      case Kind::String: {
        if (Peek() == "null") {
          Next();
          return type.WriteText(slot, nullptr);
        }
        const std::string value = Text();
        return type.WriteText(slot, &value);
      }
      case Kind::Enum: {
        const std::string token = Next();
        // Names come first, then numbers, since the writer uses a number for a value without a
        // name.
        if (auto value = type.Enumeration()->ValueOf(token))
          return type.Enumeration()->Write(slot, *value);
        return type.Enumeration()->Write(slot, Number<std::int64_t>(token));
      }
      case Kind::DateTime:
        return Put(slot, Base::DateTime(Number<std::int64_t>(Next())));
      case Kind::TimeSpan:
        return Put(slot, Base::TimeSpan(Number<std::int64_t>(Next())));
      case Kind::Guid: {
        const std::string token = Next();
        if (token.size() != 32) Fail("a GUID expected");
        std::array<std::uint8_t, 16> bytes{};
        for (std::size_t i = 0; i < 16; ++i) bytes[i] = HexByte(token.substr(2 * i, 2));
        return Put(slot, Base::Guid(bytes));
      }
      case Kind::Bytes: {
        const std::string token = Next();
        std::string_view hex(token);
        // The prefix has six characters, so the total length is even exactly when the digits form
        // whole bytes. bytes:0aff has ten and gives two.
        if (!hex.starts_with("bytes:") || hex.size() % 2 != 0) Fail("bytes expected");
        hex.remove_prefix(6);
        type.Recreate(slot, hex.size() / 2);
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
          *static_cast<std::uint8_t*>(type.ElementAt(slot, i)) = HexByte(hex.substr(2 * i, 2));
        return;
      }
      case Kind::Nullable:
        if (Peek() == "null") {
          Next();
          return type.ResetNullable(slot);
        }
        // The inner value has to exist before it can be read into, so it is created first.
        return Value(*type.ElementType(), type.EmplaceNullable(slot));
      case Kind::Array: {
        std::vector<std::size_t> lengths;
        const std::string token = Next();
        for (std::string_view rest = token; !rest.empty();) {
          const std::size_t cross = rest.find('x');
          lengths.push_back(Number<std::size_t>(rest.substr(0, cross)));
          rest = cross == std::string_view::npos ? std::string_view() : rest.substr(cross + 1);
        }
        // Sizes the array from the parsed lengths, 2x3 giving 2 and 3, before Count and ElementAt
        // are used on it.
        type.Recreate(slot, lengths);
        const std::size_t count = type.Count(slot);
        Expect("[");
        for (std::size_t i = 0; i < count; ++i) Value(*type.ElementType(), type.ElementAt(slot, i));
        return Expect("]");
      }
      case Kind::List:
        Expect("[");
        type.Clear(slot);
        while (Peek() != "]") {
          // Catches input that ends inside the list, so that no element is appended for it.
          if (Peek().empty()) Fail("] expected");
          Value(*type.ElementType(), type.Append(slot));
        }
        return Expect("]");
      case Kind::Map:
        Expect("{");
        type.Clear(slot);
        while (Peek() != "}") {
          if (Peek().empty()) Fail("} expected");
          // The key is read completely into a slot of its own, because the map needs its final
          // value to place the entry. The value is then read in place.
          std::shared_ptr<void> key = type.KeyType()->NewSlot();
          Value(*type.KeyType(), key.get());
          void* value = type.InsertEntry(slot, key.get());
          if (!value) Fail("a key is given twice");
          Value(*type.ValueType(), value);
        }
        return Expect("}");
      case Kind::Struct:
        return Fields(type, slot);
      case Kind::Object:
      case Kind::Custom:
        return Object(type, slot);
      case Kind::Untyped: {
        auto& any = *static_cast<Base::AnyValue*>(slot);
        if (Peek() == "null") {
          Next();
          any = Base::AnyValue();
          return;
        }
        Expect("<");
        const std::string name = Text();
        Expect(">");
        // Resolve also accepts former names, so text written before a type was renamed can be
        // read.
        const Type* held = type.Owner().Resolve(name);
        if (!held) Fail(fmt::format("unknown type {}", name));
        any = Base::AnyValue::Make(*held);
        return Value(*held, any.Slot());
      }
    }
    Fail("unknown kind");
  }

  // Handles null, @n for an object read earlier and #n for a new one. The declared type supplies
  // the registry and limits what the slot accepts.
  void Object(const Type& declared, void* slot) {
    const std::string token = Next();
    if (token == "null") {
      declared.StoreObject(slot, {});
      return;
    }
    if (token.starts_with("@")) {
      auto known = objects.find(Number<std::size_t>(std::string_view(token).substr(1)));
      if (known == objects.end()) Fail("a reference to an unknown object");
      if (!declared.StoreObject(slot, known->second)) Fail("the object does not fit");
      return;
    }
    if (!token.starts_with("#")) Fail("an object expected");
    const auto id = Number<std::size_t>(std::string_view(token).substr(1));
    const std::string name = Text();
    const Type* type = declared.Owner().Resolve(name);
    if (!type) Fail(fmt::format("unknown type {}", name));
    // Checked before anything is created, which is why the result of storing the new object needs
    // no test.
    if (!type->IsAssignableTo(declared))
      Fail(fmt::format("a {} is not a {}", type->FullName(), declared.FullName()));
    ObjectRef object = type->CreateInstance();
    // Known before its fields are read, so that they may refer back to it.
    objects[id] = object;
    declared.StoreObject(slot, object);
    if (type->GetKind() == Kind::Custom) {
      Expect("custom");
      type->Owner().Cast<ITextCustom>(object)->FromText(Text());
    } else {
      Fields(*type, object.object.get());
    }
    // Runs after the object's own fields are in place. In a cycle, an inner object is notified
    // while the outer one it refers to is still being read.
    type->NotifyDeserialized(object.object.get());
  }

  // Fields may come in any order, and those not mentioned keep the value they had. A former name
  // is tried when the current names do not match.
  void Fields(const Type& type, void* object) {
    Expect("(");
    while (Peek() != ")") {
      const std::string name = Next();
      if (name.empty()) Fail(") expected");
      const Base::FieldInfo* field = type.FindField(name);
      if (!field) field = type.FindFieldByFormerName(name);
      if (!field) Fail(fmt::format("{} has no field {}", type.FullName(), name));
      Base::Ref ref = type.FieldOf(*field, object);
      Value(*ref.type, ref.slot);
    }
    Expect(")");
  }

  // Callers pass two digits, so 0a gives 10. Anything that is not hexadecimal fails.
  std::uint8_t HexByte(std::string_view hex) {
    std::uint8_t value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) Fail("a hex byte expected");
    return value;
  }

  std::string_view text;
  std::size_t at = 0;
  // Maps the numbers in the text to the objects created for them and holds on to those until
  // reading ends.
  std::unordered_map<std::size_t, ObjectRef> objects;
};

}  // namespace

std::string WriteText(const Type& type, const void* slot) { return Writer().Write(type, slot); }

// Throws std::runtime_error on text that does not fit. What was read up to that point stays in the
// slot.
void ReadText(const Type& type, void* slot, std::string_view text) {
  Reader(text).Read(type, slot);
}

}  // namespace Fixture
