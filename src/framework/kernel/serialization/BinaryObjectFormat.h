#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Base {
class Type;
}

namespace Tarvello {

/// Field marker: the field is no longer used but stays registered, with its name and declared
/// type, so that stored data that holds it still reads. It is not written any more. Stored
/// members of their declared type carry no type name and simple values no length, so a member
/// whose field was deleted or given another type cannot be skipped: retire fields instead.
struct RetiredField {};

/// Which members of an object the binary format stores.
enum class BinaryMembers : std::uint8_t {
  Fields,               // the selected fields
  FieldsAndProperties,  // the selected fields, then the public read-write properties
};

/// A failure while reading a binary stream: the message is fixed, and what went wrong is in
/// `innerMessage` (and `inner`).
class BinaryDeserializationException : public std::runtime_error {
 public:
  BinaryDeserializationException(std::exception_ptr inner, std::string innerMessage)
      : std::runtime_error(
            "An error occured during the deserialization. Details are in the inner exception."),
        inner(std::move(inner)),
        innerMessage(std::move(innerMessage)) {}
  std::exception_ptr inner;
  std::string innerMessage;
};

/// A captured object graph: every value copied out of the live objects, so that it can be
/// encoded later on another thread while the objects change.
class BinarySnapshot {
 public:
  struct Node;
  BinarySnapshot() = default;
  explicit BinarySnapshot(std::shared_ptr<const Node> root) : root(std::move(root)) {}
  const Node* Root() const { return root.get(); }

 private:
  std::shared_ptr<const Node> root;
};

/// The size-optimised binary format of stored object graphs. A stream is a table of member
/// names, a table of type names (as the registry names them, so former names still resolve),
/// and then the root element: each element a code byte, its name's and type's positions in the
/// tables, and its content. A member whose type is the type its field declares is written with
/// no type. Objects met more than once (and equal structures) are written once with an
/// identifier and referred to afterwards, so shared objects and cycles come back as they were.
///
/// The reader trusts nothing: counts, lengths, table positions and identifiers are checked
/// against the bytes that remain, nesting is limited, and a stored type must fit where its value
/// is declared before anything is made of it.
class BinaryObjectFormat {
 public:
  static constexpr int MaxDepth = 128;
  static constexpr std::size_t MaxMembers = 32767;

  /// A number as the stream stores counts, positions and identifiers: a size byte (0, 1, 2 or
  /// 4) and that many little-endian bytes.
  static std::vector<std::uint8_t> EncodeNumber(std::int64_t value);

  /// Copies the graph of the value in `slot` (of `type`) into a snapshot. Must run where the
  /// objects live.
  static BinarySnapshot Capture(const Base::Type& type, const void* slot, BinaryMembers members);
  /// The stream of a snapshot; touches no live object.
  static std::vector<std::uint8_t> Write(const BinarySnapshot& snapshot);
  /// Fills `slot` (of `type`) from a stream. Any failure raises `BinaryDeserializationException`.
  static void Read(std::span<const std::uint8_t> bytes, const Base::Type& type, void* slot,
                   BinaryMembers members);
};

}  // namespace Tarvello
