/*
 * Expands composite format strings in one left-to-right pass and supplies the value writers for
 * the basic types. FormatArguments copies literal text, parses each item, then calls the
 * argument's own write function, which appends straight to the shared output string. Padding is
 * added afterwards, around what was just appended. Syntax errors go through Malformed, which
 * throws, so a failed call returns no partial text.
 */
#include "base/Format.h"

#include <fmt/format.h>

#include <atomic>

#include "base/DateTime.h"
#include "base/Guid.h"
#include "base/Text.h"
#include "base/TimeSpan.h"

namespace Base {
namespace {

constexpr int MaxIndex = 1'000'000;
constexpr int MaxAlignment = 1'000'000;

std::atomic<EnumNamer> enumNamer{nullptr};

[[noreturn]] void Malformed(std::string_view format, std::size_t at, std::string_view why) {
  throw FormatError(fmt::format("Malformed format string \"{}\" at {}: {}.", format, at, why));
}

void SkipBlanks(std::string_view format, std::size_t& at) {
  while (at < format.size() && format[at] == ' ') ++at;
}

// Reads digits from at and leaves at on the first character after them. The limit is exclusive and
// tested after each digit, so with 1,000,000 the text 999999 passes, 1000000 throws, and value
// cannot overflow an int.
int ReadInteger(std::string_view format, std::size_t& at, int limit) {
  if (at >= format.size() || format[at] < '0' || format[at] > '9')
    Malformed(format, at, "expected a number");
  int value = 0;
  while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
    value = value * 10 + (format[at++] - '0');
    if (value >= limit) Malformed(format, at, "number too large");
  }
  return value;
}

}  // namespace

void FormatValue(std::string& out, std::string_view value, std::string_view, const Culture&) {
  out += value;
}

void FormatValue(std::string& out, const char* value, std::string_view, const Culture&) {
  // Null text writes nothing; appending a null pointer would be undefined.
  if (value) out += value;
}

void FormatValue(std::string& out, bool value, std::string_view, const Culture&) {
  out += value ? "True" : "False";
}

void FormatValue(std::string& out, char value, std::string_view, const Culture&) { out += value; }

void FormatValue(std::string& out, double value, std::string_view format, const Culture& culture) {
  out += FormatNumber(value, format, culture);
}

void FormatValue(std::string& out, float value, std::string_view format, const Culture& culture) {
  out += FormatNumber(value, format, culture);
}

void FormatValue(std::string& out, const DateTime& value, std::string_view format,
                 const Culture& culture) {
  try {
    out += value.ToString(format, culture);
  } catch (const std::invalid_argument& error) {
    // FormatError does not derive from std::invalid_argument, so without this a caller that
    // catches only FormatError would miss a bad date format.
    throw FormatError(error.what());
  }
}

void FormatValue(std::string& out, const TimeSpan& value, std::string_view format, const Culture&) {
  try {
    out += value.ToString(format);
  } catch (const std::invalid_argument& error) {
    throw FormatError(error.what());
  }
}

void FormatValue(std::string& out, const Guid& value, std::string_view, const Culture&) {
  out += value.ToString();
}

void SetEnumNamer(EnumNamer namer) { enumNamer.store(namer); }

void FormatEnum(std::string& out, const std::type_info& type, std::int64_t value,
                std::string_view format, const Culture& culture) {
  const bool numeric = format == "D" || format == "d";
  std::string name;
  // One load serves both the null test and the call, so a concurrent SetEnumNamer cannot swap the
  // pointer between them. A namer that returns false leaves out untouched, since it writes to a
  // local string.
  if (const EnumNamer namer = enumNamer.load(); !numeric && namer && namer(type, value, name)) {
    out += name;
    return;
  }
  out += FormatNumber(value, {}, culture);
}

std::string FormatArguments(const Culture& culture, std::string_view format,
                            std::span<const FormatArgument> arguments) {
  std::string out;
  out.reserve(format.size() + 16 * arguments.size());
  std::size_t at = 0;
  while (at < format.size()) {
    const char c = format[at];
    if (c == '}') {
      if (at + 1 < format.size() && format[at + 1] == '}') {
        out += '}';
        at += 2;
        continue;
      }
      Malformed(format, at, "a '}' without its '{' (write \"}}\" for a brace)");
    }
    if (c != '{') {
      const std::size_t next = format.find_first_of("{}", at);
      out += format.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
      at = next == std::string_view::npos ? format.size() : next;
      continue;
    }
    // Doubled braces are consumed as pairs, so "{{0}}" yields {0} and never reaches the item
    // parser.
    if (at + 1 < format.size() && format[at + 1] == '{') {
      out += '{';
      at += 2;
      continue;
    }

    ++at;
    const std::size_t itemStart = at;
    const int index = ReadInteger(format, at, MaxIndex);
    SkipBlanks(format, at);
    int alignment = 0;
    if (at < format.size() && format[at] == ',') {
      ++at;
      SkipBlanks(format, at);
      const bool left = at < format.size() && format[at] == '-';
      if (left) ++at;
      alignment = ReadInteger(format, at, MaxAlignment) * (left ? -1 : 1);
      SkipBlanks(format, at);
    }
    std::string_view itemFormat;
    if (at < format.size() && format[at] == ':') {
      const std::size_t start = ++at;
      // The item format runs to the first '}', with no escape for braces inside it: in "{0:x}}"
      // the format is x and the second '}' then counts as a stray one.
      while (at < format.size() && format[at] != '}') {
        if (format[at] == '{') Malformed(format, at, "a '{' inside a format item");
        ++at;
      }
      itemFormat = format.substr(start, at - start);
    }
    if (at >= format.size() || format[at] != '}') Malformed(format, at, "expected '}'");
    ++at;
    // This test comes after the whole item is parsed, so bad syntax is reported before a bad
    // index. It must precede the access below, which does no bounds check of its own.
    if (static_cast<std::size_t>(index) >= arguments.size())
      throw FormatError(fmt::format(
          "Format string \"{}\" names argument {} (at {}), but only {} argument{} given.", format,
          index, itemStart, arguments.size(), arguments.size() == 1 ? " was" : "s were"));

    const std::size_t valueStart = out.size();
    arguments[index].write(out, arguments[index].value, itemFormat, culture);
    // With the text ab, "{0,5}" finds length 2 and inserts three spaces at valueStart, while
    // "{0,-5}" appends them. A value as long as the width or longer is kept whole.
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = Utf16Length(std::string_view(out).substr(valueStart));
    if (length < width) {
      if (alignment > 0)
        out.insert(valueStart, width - length, ' ');
      else
        out.append(width - length, ' ');
    }
  }
  return out;
}

}  // namespace Base
