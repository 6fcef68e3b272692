/*
 * Reads JSON text into property trees and writes trees back as compact or indented text. Reading
 * decodes the text into code points, then one Reader walks them, recursing at an opening bracket
 * and storing scalars as JsonProperty leaves and containers as subtrees. Array elements get the
 * keys "0", "1" and so on, and HasSequentialLayout marks their node; the writer uses both to give
 * the array back in order. Strings are unescaped while reading and escaped again by Json::Escape
 * while writing. Errors found in the text are thrown as InvalidJsonFormatException, while an
 * unknown bare word is logged and kept as a string.
 */
#include <optional>
#include <vector>

#include "framework/kernel/Errors.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonProperty.h"

namespace Tarvello {

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);
constexpr std::size_t ExcerptBefore = 10;
constexpr std::size_t ExcerptLength = 30;
constexpr char32_t Replacement = 0xFFFD;
/// Deeper nesting than any document of ours needs is refused rather than followed.
constexpr int MaxDepth = 128;

// Picks one to four bytes by the size of `c`. For 0xE9 the two-byte branch gives 0xC0 | 3 = 0xC3
// and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// The text as code points, with each one's position in UTF-16 units; invalid UTF-8 reads as
/// replacement characters.
struct Characters {
  std::vector<char32_t> points;
  // Used for the positions in error messages; the reader itself indexes `points`. A code point
  // from 0x10000 up takes two units, so the two counts drift apart after one.
  std::vector<std::size_t> utf16;

  explicit Characters(std::string_view text) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
      const auto byte = static_cast<unsigned char>(text[i]);
      // The leading bits give the sequence length. 0 stands for a byte that cannot start a
      // sequence, which leaves `c` as the replacement character.
      const int length = byte < 0x80         ? 1
                         : (byte >> 5) == 6  ? 2
                         : (byte >> 4) == 14 ? 3
                         : (byte >> 3) == 30 ? 4
                                             : 0;
      char32_t c = Replacement;
      if (length == 1) {
        c = byte;
      } else if (length > 1 && i + length <= text.size()) {
        // Keeps the payload bits of the first byte: for length 3 the mask is 0xFF >> 4 = 0x0F. The
        // bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
        c = byte & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
          const auto next = static_cast<unsigned char>(text[i + k]);
          if ((next & 0xC0) != 0x80) {
            c = Replacement;
            break;
          }
          c = (c << 6) | (next & 0x3F);
        }
      }
      points.push_back(c);
      utf16.push_back(position);
      position += c >= 0x10000 ? 2 : 1;
      i += length > 0 && i + length <= text.size() ? length : 1;
    }
  }

  std::size_t Size() const { return points.size(); }
  std::size_t Utf16Size() const {
    return points.empty() ? 0 : utf16.back() + (points.back() >= 0x10000 ? 2 : 1);
  }
  // The range excludes `to` and is cut at the end of the text, so Excerpt can ask for more
  // characters than are left.
  std::string Text(std::size_t from, std::size_t to) const {
    std::string text;
    for (std::size_t i = from; i < to && i < points.size(); ++i) AppendUtf8(text, points[i]);
    return text;
  }
};

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

/// A value or key text that holds escapes, with UTF-16 escapes paired into code points.
class Buffer {
 public:
  explicit Buffer(std::string start) : text(std::move(start)) {}
  void Append(char32_t c) {
    Flush();
    AppendUtf8(text, c);
  }
  // A high surrogate is held back until the next unit shows whether it has a partner. The escapes
  // d83d and de00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its partner
  // becomes a replacement character, since UTF-8 has no form for it.
  void AppendUnit(char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      Flush();
      high = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF && high) {
      AppendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
      high = 0;
    } else {
      Append(unit >= 0xDC00 && unit <= 0xDFFF ? Replacement : unit);
    }
  }
  // Flushes first, so that a high surrogate at the very end of the text still shows up as a
  // replacement character.
  const std::string& Text() {
    Flush();
    return text;
  }

 private:
  void Flush() {
    if (high) AppendUtf8(text, Replacement);
    high = 0;
  }
  std::string text;
  char32_t high = 0;
};

// Holds the decoded text that the nested Parse calls share. The parsing state is local to a call,
// so a container starts with fresh state and its parent resumes where it stopped.
class Reader {
 public:
  explicit Reader(std::string_view json) : characters(json) {}

  /// Reads from `start`; `depth` counts the containers already open around it (0 at the top).
  std::shared_ptr<PropertyTree> Parse(std::size_t start, std::size_t& end, int depth) {
    // The outermost bracket is parsed at depth 1, so 128 nested containers pass and the 129th is
    // refused. `start - 1` is the bracket just opened, which exists whenever depth is above 0.
    if (depth > MaxDepth)
      throw InvalidJsonFormatException(Where(start - 1) + ": The text nests more than " +
                                       std::to_string(MaxDepth) + " levels deep.");
    auto node = std::make_shared<PropertyTree>();
    end = start;
    const std::size_t size = characters.Size();
    // Empty text gives an empty tree, not null.
    if (size == 0 || start >= size) return node;
    const bool isArray = start > 0 && characters.points[start - 1] == '[';

    // An array starts out waiting for the value of element "0", an object for a key. An empty
    // `key` means that no key has been read, which the ':' and bracket cases below rely on.
    std::string key = isArray ? "0" : "";
    int counter = 0;
    bool readingKey = false;
    bool valueExpected = isArray;
    bool inQuotes = false;
    bool escaped = false;
    std::size_t tokenStart = None, tokenEnd = None;
    bool quoted = false;
    std::optional<Buffer> buffer;
    int counted = 0;

    for (std::size_t i = start; i < size; ++i) {
      const char32_t c = characters.points[i];
      if (!inQuotes && IsWhiteSpace(c)) {
        // A bare value ends at the first white space after it, so `1 ,` stores "1" without the
        // space.
        if (valueExpected && tokenStart != None && tokenEnd == None) tokenEnd = i;
        continue;
      }
      // Counts the characters of this container that are not white space outside quotes. The test
      // for `counted >= 2` below lets the ']' of `[]` through, although an array begins by
      // expecting a value.
      ++counted;
      if (escaped) {
        escaped = false;
        // ReadEscape returns the index of the last character it used, and the loop's increment
        // then steps past it. The buffer exists here because the backslash before it created one.
        i = ReadEscape(i, *buffer);
        continue;
      }
      if (c == '\\') {
        // Text without escapes is cut straight from the input. The first backslash switches to a
        // buffer that starts with what was read of the token so far.
        if (!buffer)
          buffer.emplace(tokenStart == None ? std::string() : characters.Text(tokenStart, i));
        escaped = true;
        continue;
      }
      // Inside quotes, brackets, commas and colons are plain text and must not reach the switch.
      if (inQuotes && c != '"') {
        if (buffer) buffer->Append(c);
        continue;
      }
      // A scalar is stored when the delimiter after it arrives, and the same character then goes
      // on to the switch. In `[7,8]` the comma stores 7 under "0" and then moves the key to "1";
      // the ']' stores 8 and closes the array. A nested container has already cleared
      // `valueExpected`, so it is not stored twice.
      if (counted >= 2 && valueExpected && (c == ',' || c == '}' || c == ']')) {
        if (tokenStart == None && !buffer)
          throw InvalidJsonFormatException(Where(i) + ": Read a '" + Glyph(c) +
                                           "' character where a value is missing.");
        std::string text =
            buffer ? buffer->Text() : characters.Text(tokenStart, tokenEnd == None ? i : tokenEnd);
        const JsonObjectType kind = KindOf(text, quoted);
        node->AddProperty(key, std::make_shared<JsonProperty>(std::move(text), kind));
        key.clear();
        tokenStart = tokenEnd = None;
        buffer.reset();
        quoted = false;
        valueExpected = false;
      }
      switch (c) {
        case '"':
          // A quote has four roles, told apart by the flags: it opens a key, closes a value, opens
          // a value or, in the last branch, closes a key.
          if (!readingKey && !valueExpected) {
            readingKey = true;
            inQuotes = true;
            tokenStart = i + 1;
          } else if (valueExpected && inQuotes) {
            tokenEnd = i;
            inQuotes = false;
            quoted = true;
          } else if (valueExpected) {
            // A token has already begun, as in `12"`, or a finished string is followed by another
            // one.
            if (tokenStart != None)
              throw InvalidJsonFormatException(
                  Where(i) +
                  ": Read a '\"' character, but currently parsing unenquoted value, this is not "
                  "allowed!");
            tokenStart = i + 1;
            inQuotes = true;
          } else {
            key = buffer ? buffer->Text() : characters.Text(tokenStart, i);
            buffer.reset();
            tokenStart = tokenEnd = None;
            inQuotes = false;
            readingKey = false;
            valueExpected = false;
          }
          break;
        case ',':
          if (isArray) {
            key = std::to_string(++counter);
            valueExpected = true;
          }
          break;
        case ':':
          if (key.empty())
            throw InvalidJsonFormatException(
                Where(i) + ": Read a ':' character, but there is no key before it.");
          valueExpected = true;
          break;
        case '{':
        case '[': {
          std::size_t nestedEnd = 0;
          auto nested = Parse(i + 1, nestedEnd, depth + 1);
          // `nestedEnd` is the closing bracket of the nested container, so the loop goes on with
          // the character after it.
          i = nestedEnd;
          // No key is waiting, as at the top of a document: the container is the result itself and
          // replaces the node made by this call.
          if (key.empty()) {
            end = nestedEnd;
            return nested;
          }
          node->AddPropertyTree(key, std::move(nested));
          key.clear();
          valueExpected = false;
          break;
        }
        case ']':
          end = i;
          // Keeps an empty array apart from an empty object: without the mark, `[]` would be
          // written back as `{}`.
          node->HasSequentialLayout = true;
          return node;
        case '}':
          end = i;
          return node;
        default:
          // Also reached by a bare scalar standing alone: in the text `5` nothing has asked for a
          // value, so it is refused.
          if (!readingKey && !valueExpected)
            throw InvalidJsonFormatException(
                "JSON error at '" + std::to_string(characters.utf16[i]) + "' '" + Excerpt(i) +
                "': Read a '" + Glyph(c) +
                "' character, but because currently not parsing neither key, nor value, this is "
                "not allowed.");
          if (valueExpected && tokenStart == None) tokenStart = i;
          if (buffer) buffer->Append(c);
          break;
      }
    }
    // At depth 0 running out of text is a normal end, so white space alone gives an empty tree.
    // Deeper down a bracket is still open.
    if (depth > 0)
      throw InvalidJsonFormatException("JSON error at '" + std::to_string(characters.Utf16Size()) +
                                       "': The text ends before its closing bracket.");
    end = size;
    return node;
  }

 private:
  std::size_t ReadEscape(std::size_t i, Buffer& buffer) {
    const char32_t c = characters.points[i];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        buffer.Append(c);
        return i;
      case 'b':
        buffer.Append('\b');
        return i;
      case 'f':
        buffer.Append('\f');
        return i;
      case 'n':
        buffer.Append('\n');
        return i;
      case 'r':
        buffer.Append('\r');
        return i;
      case 't':
        buffer.Append('\t');
        return i;
      case 'u': {
        // `i` is at the 'u' and the four digits take i + 1 to i + 4, so i + 4 must still be inside
        // the text.
        if (i + 4 >= characters.Size())
          throw InvalidJsonFormatException(Where(i) +
                                           ": The text ends inside a unicode escape sequence.");
        const std::string digits = characters.Text(i + 1, i + 5);
        char32_t unit = 0;
        for (char digit : digits) {
          const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                            : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                            : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                           : -1;
          if (value < 0 || digits.size() != 4)
            throw InvalidJsonFormatException("The incoming unicode sequence '0x" + digits +
                                             "' can not be parsed to an integer!");
          // Builds the unit digit by digit: "00e9" goes 0, 0, 14, then 14 * 16 + 9 = 233. The
          // result may be half of a surrogate pair, so it goes through AppendUnit, not Append.
          unit = unit * 16 + static_cast<char32_t>(value);
        }
        buffer.AppendUnit(unit);
        return i + 4;
      }
      default:
        throw InvalidJsonFormatException("The incoming character '" + Glyph(c) + "' (" +
                                         std::to_string(static_cast<std::uint32_t>(c)) +
                                         ") is not a valid escaped character!");
    }
  }

  static JsonObjectType KindOf(const std::string& text, bool quoted) {
    // Quotes decide before the content does: "true" in quotes stays a string and is written back
    // quoted.
    if (quoted) return JsonObjectType::String;
    if (text == "true" || text == "false") return JsonObjectType::Boolean;
    if (text == "null") return JsonObjectType::Null;
    if (JsonUtility::IsValidJsonNumber(text)) return JsonObjectType::Number;
    Log::Error("The value " + text +
               " is not a proper unescaped value in JSON. This will throw exceptions in future "
               "updates");
    return JsonObjectType::String;
  }

  std::string Where(std::size_t i) const {
    return "JSON error at '" + std::to_string(characters.utf16[i]) + "' '" + Excerpt(i) + "'";
  }

  std::string Excerpt(std::size_t i) const {
    // Shows up to 10 characters before the position, 30 in all; the test keeps the unsigned
    // subtraction from wrapping near the start.
    const std::size_t from = i >= ExcerptBefore ? i - ExcerptBefore : 0;
    return characters.Text(from, from + ExcerptLength);
  }

  static std::string Glyph(char32_t c) {
    std::string text;
    AppendUtf8(text, c);
    return text;
  }

  Characters characters;
};

/// The position an array element's key names, or none for a key that is not a position.
std::optional<std::size_t> Position(const std::string& key) {
  // Nine digits at most keep the number below 10^9, which fits std::size_t even at 32 bits. Longer
  // keys count as names.
  if (key.empty() || key.size() > 9) return std::nullopt;
  std::size_t position = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    position = position * 10 + static_cast<std::size_t>(c - '0');
  }
  return position;
}

void WriteLeaf(const PropertyLeaf& leaf, std::string& out) {
  // Leaves of another class than JsonProperty carry no kind, so they are written as quoted
  // strings.
  const auto* json = dynamic_cast<const JsonProperty*>(&leaf);
  if (json && !json->EnquoteValue) {
    out += leaf.Value();
  } else {
    out += '"';
    out += Json::Escape(leaf.Value());
    out += '"';
  }
}

void WriteTree(const PropertyTree& tree, std::string& out);

/// An array's elements in the order of their positions, scalars and containers alike; keys that
/// are not positions follow in map order.
void WriteArray(const PropertyTree& tree, std::string& out) {
  struct Element {
    std::optional<std::size_t> position;
    std::size_t order;
    // Both pointers borrow from the tree and hold for the length of this call; exactly one of them
    // is set.
    const PropertyLeaf* leaf;
    const PropertyTree* subtree;
  };
  std::vector<Element> elements;
  tree.Properties().ForEach([&](const std::string& key, const std::shared_ptr<PropertyLeaf>& leaf) {
    elements.push_back({Position(key), elements.size(), leaf.get(), nullptr});
  });
  tree.PropertyTrees().ForEach(
      [&](const std::string& key, const std::shared_ptr<PropertyTree>& subtree) {
        elements.push_back({Position(key), elements.size(), nullptr, subtree.get()});
      });
  // Positions compare as numbers: the keys "10", "2" and "x" come out as 2, 10, x, where text
  // order would put "10" first. Keys are not written, so gaps in the numbering close up when the
  // text is read again.
  std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
    if (a.position.has_value() != b.position.has_value()) return a.position.has_value();
    return a.position ? *a.position < *b.position : a.order < b.order;
  });
  out += '[';
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) out += ',';
    if (elements[i].leaf) {
      WriteLeaf(*elements[i].leaf, out);
    } else {
      WriteTree(*elements[i].subtree, out);
    }
  }
  out += ']';
}

// Scalars are written before containers, because the tree keeps them in separate maps:
// `{"a":{},"b":1}` comes back as `{"b":1,"a":{}}`.
void WriteTree(const PropertyTree& tree, std::string& out) {
  if (tree.HasSequentialLayout) {
    WriteArray(tree, out);
    return;
  }
  out += '{';
  // Shared by both loops below, so a comma also falls between the last scalar and the first
  // container.
  bool first = true;
  auto key = [&](const std::string& name) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += Json::Escape(name);
    out += "\":";
  };
  tree.Properties().ForEach(
      [&](const std::string& name, const std::shared_ptr<PropertyLeaf>& leaf) {
        key(name);
        WriteLeaf(*leaf, out);
      });
  tree.PropertyTrees().ForEach(
      [&](const std::string& name, const std::shared_ptr<PropertyTree>& subtree) {
        key(name);
        WriteTree(*subtree, out);
      });
  out += '}';
}

// Covers control characters and several ranges of special characters. The values are at most
// 0xFFFF, which lets Escape write them with four hex digits. The replacement character is among
// them, so invalid UTF-8 is written as an escape.
bool MustEscapeAsUnicode(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x600 && c <= 0x604) ||
         c == 0x70F || c == 0x17B4 || c == 0x17B5 || (c >= 0x200C && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF0 && c <= 0xFFFF);
}

}  // namespace

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view json,
                                                                  std::size_t start,
                                                                  std::size_t& end) {
  Reader reader(json);
  // A start just inside a bracket reads that container's content.
  const bool inside =
      start > 0 && start <= json.size() && (json[start - 1] == '{' || json[start - 1] == '[');
  return reader.Parse(start, end, inside ? 1 : 0);
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& propertyTree) {
  std::string out;
  WriteTree(propertyTree, out);
  return out;
}

// Follows the JSON number grammar from left to right. "-0.5e+3" passes; "+1", "1." and an empty
// text fail. The `digit` helper checks the bounds, so the character at `i` may be read once it has
// returned true.
bool JsonUtility::IsValidJsonNumber(std::string_view value) {
  std::size_t i = 0;
  auto digit = [&](std::size_t at) {
    return at < value.size() && value[at] >= '0' && value[at] <= '9';
  };
  if (value.empty()) return false;
  if (value[i] == '-') ++i;
  if (!digit(i)) return false;
  // A leading zero must stand alone: for "01" the index stops at 1, and the final comparison with
  // the size fails.
  if (value[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < value.size() && value[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
    ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == value.size();
}

// Works on the characters without parsing them. Spaces outside strings are copied, so it suits the
// compact text the writer gives. Empty containers are split too: `{}` becomes a brace, a line
// holding one tab, and the closing brace.
std::string JsonUtility::PrettyPrintJson(std::string_view text) {
  std::string out;
  int level = 0;
  bool inString = false;
  int backslashes = 0;
  auto newline = [&] {
    out += '\n';
    // A closing bracket without a partner makes `level` negative, and casting that to std::size_t
    // would ask for a huge indent.
    out.append(static_cast<std::size_t>(std::max(level, 0)), '\t');
  };
  for (char c : text) {
    if (inString) {
      out += c;
      // A quote ends the string when an even number of backslashes stands before it: one backslash
      // escapes the quote, two are an escaped backslash. The count must be tested before the next
      // line resets it.
      if (c == '"' && backslashes % 2 == 0) inString = false;
      backslashes = c == '\\' ? backslashes + 1 : 0;
      continue;
    }
    switch (c) {
      case '"':
        out += c;
        inString = true;
        backslashes = 0;
        break;
      case '{':
      case '[':
        out += c;
        ++level;
        newline();
        break;
      case '}':
      case ']':
        --level;
        newline();
        out += c;
        break;
      case ',':
        out += c;
        newline();
        break;
      case ':':
        out += ": ";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

std::shared_ptr<PropertyTree> Json::GetPropertyTreeFromJson(std::string_view input) {
  std::size_t end = 0;
  return JsonParser::ParseJsonToPropertyTree(input, 0, end);
}

std::string Json::GetJsonFromPropertyTree(const PropertyTree& propertyTree, bool prettyPrint) {
  std::string json = JsonParser::GetJsonFromPropertyTree(propertyTree);
  return prettyPrint ? JsonUtility::PrettyPrintJson(json) : json;
}

std::string Json::Escape(std::string_view text) {
  std::string out;
  Characters characters(text);
  for (char32_t c : characters.points) {
    // The `continue` statements go on with the next character of the loop, skipping the test
    // below, which would escape newlines, tabs and the like a second time.
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (MustEscapeAsUnicode(c)) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\u";
      // Takes four bits at a time from the top: 0x1F gives 0, 0, 1, f.
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string JsonParser::GetJsonFromContainer(const PropertyTree& container) {
  return GetJsonFromPropertyTree(container);
}

// Throws for whatever input it gets; writing from a container works, since a container is a
// property tree there.
std::shared_ptr<PropertyTree> JsonParser::ParseJsonToContainer(std::string_view, std::size_t,
                                                               std::size_t&) {
  throw NotSupportedException("JSON is read into property trees only.");
}

std::string Json::GetJsonFromContainer(const PropertyTree& container) {
  return JsonParser::GetJsonFromContainer(container);
}

std::shared_ptr<PropertyTree> Json::GetContainerFromJson(std::string_view) {
  throw NotSupportedException("JSON is read into property trees only.");
}

}  // namespace Tarvello
