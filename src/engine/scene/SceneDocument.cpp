/*
 * Parses a JSON text in one recursive pass into a flat table of entries, then reads values back
 * from that table on demand. The parser adds entries in document order; a container goes in first
 * as a placeholder and is filled in once its contents are known, which lets an iterator jump over
 * a whole subtree. Numbers stay as text until they are asked for, while texts with escapes are
 * decoded into a second buffer. A value is a document pointer and an index, so it and the views it
 * gives depend on the document staying alive and in place.
 */
#include "engine/scene/SceneDocument.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

/// Reads a whole text into a document's table, depth first, in one pass.
class SceneDocumentParser {
 public:
  // Binds to the document's own text, which must be in place before this and must not change while
  // parsing, since entries are offsets into it.
  explicit SceneDocumentParser(SceneDocument& document)
      : document(document), text(document.text), at(0) {}

  void Run() {
    // Entries hold offsets and indexes in 32 bits. Neither the number of entries nor the unescaped
    // bytes can exceed the length of the text, so this one test covers all three.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
      Fail("the text is too long for a scene file");
    SkipBlanks();
    Value(0);
    SkipBlanks();
    if (at != text.size()) Fail("more text after the value");
    document.entries.shrink_to_fit();
    document.unescaped.shrink_to_fit();
  }

 private:
  using Kind = SceneDocument::Kind;

  [[noreturn]] void Fail(std::string_view why) const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw SceneDocumentError(fmt::format("line {}, column {}: {}", line, column, why));
  }

  void SkipBlanks() {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
      ++at;
  }

  // Gives an index rather than a reference, because the table may move as later entries are added.
  std::uint32_t Add(Kind kind, std::size_t begin, std::size_t length) {
    document.entries.push_back(
        {kind, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(length)});
    return static_cast<std::uint32_t>(document.entries.size() - 1);
  }

  // Expects the blanks before the value to be skipped and leaves `at` just past it. Whatever its
  // first character does not identify goes to `Number`, which refuses anything but a digit or '-'.
  void Value(int depth) {
    if (at >= text.size()) Fail("the text ends where a value should be");
    switch (text[at]) {
      case '{':
        return Container(depth, true);
      case '[':
        return Container(depth, false);
      case '"':
        return String();
      case 't':
        return Literal("true", Kind::True);
      case 'f':
        return Literal("false", Kind::False);
      case 'n':
        return Literal("null", Kind::Null);
      default:
        return Number();
    }
  }

  // `compare` stops at the end of the text, so a cut-off "tru" simply differs. In "truex" the word
  // matches and the caller then refuses the x.
  void Literal(std::string_view word, Kind kind) {
    if (text.compare(at, word.size(), word) != 0) Fail("not a JSON value");
    Add(kind, at, word.size());
    at += word.size();
  }

  // For [1,[2,3],4] the table is: 0 the outer array (size 3, end 6), 1 its first number, 2 the
  // inner array (size 2, end 5), 3 and 4 the inner numbers, 5 the last number. Stepping over the
  // inner array is thus a jump from 2 to 5.
  void Container(int depth, bool members) {
    // The root has depth 0, so 256 containers inside one another pass and the 257th fails.
    if (depth >= SceneDocument::MaxDepth) Fail("values nested too deeply");
    const std::uint32_t self = Add(members ? Kind::Object : Kind::Array, 0, 0);
    const char close = members ? '}' : ']';
    ++at;
    SkipBlanks();
    std::uint32_t count = 0;
    if (at < text.size() && text[at] == close) {
      ++at;
    } else {
      for (;;) {
        if (members) {
          if (at >= text.size() || text[at] != '"') Fail("an object's key is not a text");
          String();
          SkipBlanks();
          if (at >= text.size() || text[at] != ':') Fail("a key is not followed by ':'");
          ++at;
          SkipBlanks();
        }
        Value(depth + 1);
        ++count;
        SkipBlanks();
        // A comma demands another item, so "[1,]" fails at the bracket; a container may close
        // without a value only right after it opens.
        if (at < text.size() && text[at] == ',') {
          ++at;
          SkipBlanks();
          continue;
        }
        if (at < text.size() && text[at] == close) {
          ++at;
          break;
        }
        Fail(members ? "expected ',' or '}'" : "expected ',' or ']'");
      }
    }
    // Looked up again by index, since adding the contents may have moved the table.
    SceneDocument::Entry& entry = document.entries[self];
    entry.begin = count;
    entry.length = static_cast<std::uint32_t>(document.entries.size());
  }

  // Walks the JSON grammar by hand, because `from_chars` alone would take forms that JSON forbids,
  // such as leading zeros. The token is then classed by the narrowest form that holds it.
  void Number() {
    const std::size_t begin = at;
    bool whole = true;
    if (at < text.size() && text[at] == '-') ++at;
    if (at >= text.size() || !IsDigit(text[at])) Fail("not a JSON value");
    // A leading zero ends the whole part, so "01" is read as 0 and the caller refuses the 1 left
    // over.
    if (text[at] == '0') {
      ++at;
    } else {
      while (at < text.size() && IsDigit(text[at])) ++at;
    }
    if (at < text.size() && text[at] == '.') {
      whole = false;
      ++at;
      if (at >= text.size() || !IsDigit(text[at])) Fail("a number has no digits after '.'");
      while (at < text.size() && IsDigit(text[at])) ++at;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
      whole = false;
      ++at;
      if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
      if (at >= text.size() || !IsDigit(text[at])) Fail("a number has no digits in its exponent");
      while (at < text.size() && IsDigit(text[at])) ++at;
    }
    const std::string_view token(text.data() + begin, at - begin);
    Kind kind = Kind::Float;
    if (whole) {
      // A whole number too large for 64 bits is kept as a fraction, as it reads.
      if (token.front() == '-') {
        std::int64_t value = 0;
        if (std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc())
          kind = Kind::Integer;
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc())
          kind = Kind::Unsigned;
      }
    }
    // Converts only to check the range and drops the result; `SceneValue::Number` converts again
    // when asked. 1e999 fails here, while 18446744073709551616, one past the unsigned 64-bit
    // range, passes as a fraction.
    if (kind == Kind::Float) {
      double value = 0;
      const auto read = std::from_chars(token.data(), token.data() + token.size(), value);
      if (read.ec != std::errc() || !std::isfinite(value)) Fail("a number out of range");
    }
    Add(kind, begin, token.size());
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // The first pass finds the closing quote and checks the raw bytes; decoding follows only if a
  // backslash was seen. Keys come through here too, so an object's member is two neighbouring
  // entries, key then value.
  void String() {
    ++at;  // the opening quote
    const std::size_t begin = at;
    bool escaped = false;
    for (;;) {
      if (at >= text.size()) Fail("a text is not closed");
      const auto c = static_cast<unsigned char>(text[at]);
      if (c == '"') break;
      if (c == '\\') {
        escaped = true;
        // Steps over the escaped character unread, so that an escaped quote does not end the text;
        // `Unescape` judges the escape later. A backslash at the very end puts `at` past the text,
        // which the next turn reports as not closed.
        at += 2;
        continue;
      }
      if (c < 0x20) Fail("a control character inside a text");
      if (c >= 0x80) {
        CheckUtf8();
        continue;
      }
      ++at;
    }
    const std::size_t end = at;
    ++at;  // the closing quote
    if (!escaped) {
      Add(Kind::Text, begin, end - begin);
      return;
    }
    // Decoded texts share one buffer, end to end, so the entry records where this one starts and
    // how far the buffer grew.
    const std::size_t start = document.unescaped.size();
    Unescape(begin, end);
    Add(Kind::Escaped, start, document.unescaped.size() - start);
  }

  /// Steps over one character of two to four bytes, failing on bytes that do not form one.
  void CheckUtf8() {
    // Gives 0 past the end, which lies in none of the ranges tested below, so a character cut off
    // by the end of the text fails too.
    const auto byte = [&](std::size_t offset) {
      return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    const auto inRange = [&](std::size_t offset, unsigned low, unsigned high) {
      const unsigned value = byte(offset);
      return value >= low && value <= high;
    };
    int length = 0;
    // The lead byte sets the length, and some leads narrow the second byte: E0 and F0 to keep out
    // overlong forms, F4 to stay within U+10FFFF. C0, C1 and stray continuation bytes match no
    // branch and leave the length at 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead == 0xE0) {
      length = inRange(1, 0xA0, 0xBF) ? 3 : 0;
    } else if (lead == 0xED) {
      length = inRange(1, 0x80, 0x9F) ? 3 : 0;  // no surrogate halves
    } else if (lead >= 0xE1 && lead <= 0xEF) {
      length = 3;
    } else if (lead == 0xF0) {
      length = inRange(1, 0x90, 0xBF) ? 4 : 0;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = 4;
    } else if (lead == 0xF4) {
      length = inRange(1, 0x80, 0x8F) ? 4 : 0;
    }
    if (length == 0) Fail("a text that is not UTF-8");
    for (int k = 1; k < length; ++k)
      if (!inRange(static_cast<std::size_t>(k), 0x80, 0xBF)) Fail("a text that is not UTF-8");
    at += static_cast<std::size_t>(length);
  }

  void Unescape(std::size_t begin, std::size_t end) {
    std::string& out = document.unescaped;
    for (std::size_t i = begin; i < end;) {
      if (text[i] != '\\') {
        out.push_back(text[i++]);
        continue;
      }
      // Points failures at the escape itself; the position after the text is restored when the
      // loop ends.
      at = i;
      if (i + 1 >= end) Fail("a text ends inside an escape");
      const char code = text[i + 1];
      i += 2;
      switch (code) {
        case '"':
        case '\\':
        case '/':
          out.push_back(code);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          char32_t point = Hex(i, end);
          i += 4;
          if (point >= 0xD800 && point <= 0xDBFF) {
            if (i + 6 > end || text[i] != '\\' || text[i + 1] != 'u')
              Fail("a lone surrogate in a text");
            const char32_t low = Hex(i + 2, end);
            if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in a text");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          } else if (point >= 0xDC00 && point <= 0xDFFF) {
            Fail("a lone surrogate in a text");
          }
          AppendUtf8(out, point);
          break;
        }
        default:
          Fail("an unknown escape in a text");
      }
    }
    at = end + 1;
  }

  // Bounded by the closing quote, so digits are never taken from beyond the text being decoded.
  char32_t Hex(std::size_t from, std::size_t end) {
    if (from + 4 > end) Fail("a \\u escape without four hex digits");
    char32_t value = 0;
    for (std::size_t i = from; i < from + 4; ++i) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) Fail("a \\u escape without four hex digits");
      value = (value << 4) | static_cast<char32_t>(digit);
    }
    return value;
  }

  // Puts six bits in each continuation byte and the rest in the lead: U+20AC becomes E2 82 AC.
  // Surrogates were already joined or refused by the caller.
  static void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
      out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (point >> 6)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (point >> 12)));
      out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (point >> 18)));
      out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
  }

  SceneDocument& document;
  const std::string& text;
  std::size_t at;
};

// Since entries hold offsets and not pointers, the document can be moved after parsing. Values
// taken from it cannot follow the move, as they point at the document object.
SceneDocument SceneDocument::Parse(std::string text) {
  SceneDocument document;
  document.text = std::move(text);
  // Baked scenes hold a value or a key for about every ten bytes of text.
  document.entries.reserve(document.text.size() / 10 + 1);
  SceneDocumentParser(document).Run();
  return document;
}

SceneDocument::SceneDocument(SceneDocument&&) noexcept = default;
SceneDocument& SceneDocument::operator=(SceneDocument&&) noexcept = default;

// The first entry added is the outermost value; a document that was never parsed has none and
// gives an invalid value.
SceneValue SceneDocument::Root() const {
  if (entries.empty()) return {};
  return {this, 0};
}

std::size_t SceneDocument::HeldBytes() const {
  return text.capacity() + unescaped.capacity() + entries.capacity() * sizeof(Entry);
}

bool SceneValue::IsBool() const {
  return Kind() == SceneDocument::Kind::True || Kind() == SceneDocument::Kind::False;
}

bool SceneValue::IsNumber() const { return IsInteger() || Kind() == SceneDocument::Kind::Float; }

bool SceneValue::IsInteger() const {
  return Kind() == SceneDocument::Kind::Integer || Kind() == SceneDocument::Kind::Unsigned;
}

bool SceneValue::IsString() const {
  return Kind() == SceneDocument::Kind::Text || Kind() == SceneDocument::Kind::Escaped;
}

void SceneValue::Wrong(const char* wanted) const {
  throw SceneDocumentError(fmt::format("{} is not {}", Dump(), wanted));
}

// The characters of a number as written, or of a text without its quotes. A container's entry uses
// the same two numbers for its size and end, so callers settle the kind first.
std::string_view SceneValue::Token() const {
  const SceneDocument::Entry& entry = Entry();
  const std::string& from =
      entry.kind == SceneDocument::Kind::Escaped ? document->unescaped : document->text;
  return std::string_view(from).substr(entry.begin, entry.length);
}

bool SceneValue::Bool() const {
  if (!IsBool()) Wrong("true or false");
  return Kind() == SceneDocument::Kind::True;
}

double SceneValue::Number() const {
  if (!IsNumber()) Wrong("a number");
  const std::string_view token = Token();
  double value = 0;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return value;
}

// Accepts unsigned entries too, but these may exceed the signed range: 9223372036854775808 passes
// the first test and throws at the conversion.
std::int64_t SceneValue::Integer() const {
  if (!IsInteger()) Wrong("a whole number");
  const std::string_view token = Token();
  std::int64_t value = 0;
  if (std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc())
    Wrong("a whole number of 64 bits");
  return value;
}

std::uint64_t SceneValue::Unsigned() const {
  if (!IsUnsigned()) Wrong("a whole number from 0");
  const std::string_view token = Token();
  std::uint64_t value = 0;
  std::from_chars(token.data(), token.data() + token.size(), value);
  return value;
}

std::string_view SceneValue::String() const {
  if (!IsString()) Wrong("a text");
  return Token();
}

std::size_t SceneValue::Size() const { return IsArray() || IsObject() ? Entry().begin : 0; }

// Goes on after a match so that the last of repeated keys wins. The cost grows with the object's
// own members, not with what is nested in them.
SceneValue SceneValue::Find(std::string_view key) const {
  SceneValue found;
  if (!Valid() || !IsObject()) return found;
  for (auto member = begin(); member != end(); ++member)
    if (member.Key() == key) found = *member;
  return found;
}

// A member written as null is still a member, so it throws instead of giving the fallback.
std::string_view SceneValue::StringOr(std::string_view key, std::string_view fallback) const {
  const SceneValue member = Find(key);
  return member.Valid() ? member.String() : fallback;
}

bool SceneValue::BoolOr(std::string_view key, bool fallback) const {
  const SceneValue member = Find(key);
  return member.Valid() ? member.Bool() : fallback;
}

SceneValue::Iterator SceneValue::begin() const {
  if (!Valid() || (!IsArray() && !IsObject())) return end();
  return Iterator(document, index + 1, IsObject());
}

// A container ends at the index after its last nested entry, which is where stepping over its last
// value lands. For an empty one that is its own index plus one, the same as `begin`.
SceneValue::Iterator SceneValue::end() const {
  if (!Valid()) return Iterator(nullptr, 0, false);
  if (!IsArray() && !IsObject()) return Iterator(document, index + 1, false);
  return Iterator(document, Entry().length, IsObject());
}

// In {"a":[1,2],"b":3} the key a is entry 1 and its array entry 2 with end 5, so one step goes
// from 1 to 5, the key b.
SceneValue::Iterator& SceneValue::Iterator::operator++() {
  // Past the key, then past the value and whatever it holds.
  std::uint32_t value = members ? index + 1 : index;
  const SceneDocument::Entry& entry = document->entries[value];
  const bool container =
      entry.kind == SceneDocument::Kind::Array || entry.kind == SceneDocument::Kind::Object;
  index = container ? entry.length : value + 1;
  return *this;
}

SceneValue SceneValue::Iterator::operator*() const {
  return {document, members ? index + 1 : index};
}

std::string_view SceneValue::Iterator::Key() const {
  if (!members) return {};
  return SceneValue(document, index).Token();
}

std::string SceneValue::Dump() const {
  std::string out;
  if (Valid()) DumpTo(out);
  return out;
}

void SceneValue::DumpTo(std::string& out) const {
  const auto quoted = [&out](std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
      if (c == '"' || c == '\\') {
        out.push_back('\\');
        out.push_back(c);
      } else if (static_cast<unsigned char>(c) < 0x20) {
        out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
      } else {
        out.push_back(c);
      }
    }
    out.push_back('"');
  };
  switch (Kind()) {
    case SceneDocument::Kind::Null:
      out += "null";
      return;
    case SceneDocument::Kind::True:
      out += "true";
      return;
    case SceneDocument::Kind::False:
      out += "false";
      return;
    case SceneDocument::Kind::Integer:
    case SceneDocument::Kind::Unsigned:
    case SceneDocument::Kind::Float:
      out += Token();
      return;
    case SceneDocument::Kind::Text:
    case SceneDocument::Kind::Escaped:
      quoted(Token());
      return;
    case SceneDocument::Kind::Array:
    case SceneDocument::Kind::Object: {
      const bool members = IsObject();
      out.push_back(members ? '{' : '[');
      bool first = true;
      for (auto item = begin(); item != end(); ++item) {
        if (!first) out.push_back(',');
        first = false;
        if (members) {
          quoted(item.Key());
          out.push_back(':');
        }
        (*item).DumpTo(out);
      }
      out.push_back(members ? '}' : ']');
      return;
    }
  }
}

}  // namespace Engine
