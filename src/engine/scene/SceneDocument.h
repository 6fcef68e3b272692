#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneValue;

/// A JSON text that cannot be read; the message says where: "line 3, column 14: ...".
class SceneDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A JSON document read once and kept compact, for scene files that are built many times: the
/// text itself, and a table of its values in document order, twelve bytes each. Texts without
/// escapes and numbers are read from the text in place; a container's entry gives its size and
/// where its values end, so walking a document allocates nothing. Parsed, a document takes about
/// twice the size of its text. Nesting deeper than `MaxDepth` is an error rather than a risk to
/// the stack.
class SceneDocument {
 public:
  static constexpr int MaxDepth = 256;

  /// Throws `SceneDocumentError` on text that is not one JSON value in UTF-8.
  static SceneDocument Parse(std::string text);

  SceneDocument() = default;
  SceneDocument(SceneDocument&&) noexcept;
  SceneDocument& operator=(SceneDocument&&) noexcept;
  SceneDocument(const SceneDocument&) = delete;
  SceneDocument& operator=(const SceneDocument&) = delete;

  SceneValue Root() const;
  /// Bytes the document holds: its text, its values and its unescaped texts.
  std::size_t HeldBytes() const;

 private:
  friend class SceneValue;
  friend class SceneDocumentParser;
  enum class Kind : std::uint8_t {
    Null,
    False,
    True,
    Integer,   // negative, or written with a sign
    Unsigned,  // a whole number from 0
    Float,
    Text,     // `begin` and `length` in the text
    Escaped,  // `begin` and `length` in `unescaped`
    Array,    // `begin`: its size; `length`: the index after its last value
    Object,   // the same; its members are a key (a text) and a value each
  };
  struct Entry {
    Kind kind;
    std::uint32_t begin;
    std::uint32_t length;
  };

  std::string text;
  std::string unescaped;
  std::vector<Entry> entries;
};

/// One value of a `SceneDocument`, valid while the document lives. Asking a value for another kind
/// than it holds (a text of a number, say) throws `SceneDocumentError`.
class SceneValue {
 public:
  bool IsNull() const { return Kind() == SceneDocument::Kind::Null; }
  bool IsBool() const;
  bool IsNumber() const;
  /// A whole number, signed or not, as written (no fraction or exponent).
  bool IsInteger() const;
  bool IsUnsigned() const { return Kind() == SceneDocument::Kind::Unsigned; }
  bool IsString() const;
  bool IsArray() const { return Kind() == SceneDocument::Kind::Array; }
  bool IsObject() const { return Kind() == SceneDocument::Kind::Object; }

  bool Bool() const;
  double Number() const;
  std::int64_t Integer() const;
  std::uint64_t Unsigned() const;
  std::string_view String() const;

  /// The number of values of an array or members of an object; 0 for anything else.
  std::size_t Size() const;
  /// The member's value; an invalid value (`Valid()` false) when there is none or this is no
  /// object. Of repeated keys the last counts.
  SceneValue Find(std::string_view key) const;
  bool Valid() const { return document != nullptr; }
  /// The member's text, or `fallback` when it has none; throws when the member is not a text.
  std::string_view StringOr(std::string_view key, std::string_view fallback) const;
  bool BoolOr(std::string_view key, bool fallback) const;

  /// The value written out compactly, for messages.
  std::string Dump() const;

  class Iterator {
   public:
    bool operator!=(const Iterator& other) const { return index != other.index; }
    Iterator& operator++();
    /// For an array, the value; for an object, the member's value (`Key()` is its key).
    SceneValue operator*() const;
    std::string_view Key() const;

   private:
    friend class SceneValue;
    Iterator(const SceneDocument* document, std::uint32_t index, bool members)
        : document(document), index(index), members(members) {}
    const SceneDocument* document;
    std::uint32_t index;
    bool members;
  };
  /// The values of an array or the members of an object, in order; nothing for anything else.
  Iterator begin() const;
  Iterator end() const;

 private:
  friend class SceneDocument;
  SceneValue(const SceneDocument* document, std::uint32_t index)
      : document(document), index(index) {}
  SceneValue() = default;
  SceneDocument::Kind Kind() const {
    return document ? document->entries[index].kind : SceneDocument::Kind::Null;
  }
  const SceneDocument::Entry& Entry() const { return document->entries[index]; }
  std::string_view Token() const;
  [[noreturn]] void Wrong(const char* wanted) const;
  void DumpTo(std::string& out) const;

  const SceneDocument* document = nullptr;
  std::uint32_t index = 0;
};

}  // namespace Engine
