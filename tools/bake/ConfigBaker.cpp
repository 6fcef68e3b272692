/*
 * Merges a folder of JSON files, nodes made from tables and single added members into one JSON
 * document, and writes it with its MD5. Text goes through Reader into a tree of Value, MergeConfig
 * gathers the trees by key, and Write lays them out again from the source text each scalar kept.
 * BakeConfig and BakeBuildDefines both hand their results to WriteIfChanged, which leaves a file
 * with the same bytes untouched. Unreadable sources, faulty text and clashing names are thrown as
 * ConfigSourceError, and checking is finished before the first output file is touched.
 */
#include "bake/ConfigBaker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Codec.h"
#include "framework/platform/Platform.h"

namespace Bake {

namespace fs = std::filesystem;

namespace {

// Bounds the recursion of ReadValue, and with it that of Write. The outermost value has depth 0,
// so a value at depth 64 still passes and one at 65 fails.
constexpr int MaximumDepth = 64;

/// One JSON value as written: scalars keep their source text (strings with their quotes and
/// escapes), so that the baked document says exactly what the author wrote.
struct Value {
  // The kind decides which of the fields below is in use: text for a scalar, members for an
  // object, elements for an array.
  enum class Kind { Scalar, Object, Array };
  Kind kind = Kind::Scalar;
  std::string text;
  // A vector and not a map, because members are written out in the order the source gave them.
  std::vector<std::pair<std::string, Value>> members;  // objects: raw quoted name, value
  std::vector<Value> elements;                         // arrays
  // The line on which the value starts, for an object or array that of its opening bracket. It
  // stays 0 in a value that was made in code and not read.
  int line = 0;
};

/// A strict reader of one configuration file that knows the line of every value.
class Reader {
 public:
  Reader(std::string text, std::string origin) : text(std::move(text)), origin(std::move(origin)) {}

  // Reads exactly one value with optional space around it. The check at the end also catches what
  // a reader of single values leaves behind, such as the "x" in "1x".
  Value ReadDocument() {
    SkipSpace();
    Value value = ReadValue(0);
    SkipSpace();
    if (position != text.size()) Fail("unexpected text after the node");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { FailAt(line, what); }
  [[noreturn]] void FailAt(int at, const std::string& what) const {
    throw ConfigSourceError(fmt::format("{}:{}: {}", origin, at, what));
  }

  bool AtEnd() const { return position >= text.size(); }
  // The end of the text reads as '\0', so callers can compare without a bounds check. Expect asks
  // AtEnd as well, to tell the end from a wrong character.
  char Peek() const { return AtEnd() ? '\0' : text[position]; }

  // The one place that counts lines, which suffices because ReadString refuses a raw line break.
  // Text inside quotes does not pass through here, so "a//b" is no comment. A single '/' ends the
  // skipping and is refused by whichever method reads next.
  void SkipSpace() {
    while (!AtEnd()) {
      const char c = text[position];
      if (c == '\n') {
        ++line;
      } else if (c == '/' && position + 1 < text.size() &&
                 (text[position + 1] == '/' || text[position + 1] == '*')) {
        Fail("comments are not allowed in configuration");
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++position;
    }
  }

  void Expect(char wanted, const char* what) {
    SkipSpace();
    if (Peek() != wanted) {
      if (AtEnd()) Fail(fmt::format("the text ends where {} was expected", what));
      Fail(fmt::format("expected {} but found '{}'", what, Peek()));
    }
    ++position;
  }

  // Picks the reader by the first character. ReadObject and ReadArray call back with depth + 1, so
  // the depth check here covers every level.
  Value ReadValue(int depth) {
    SkipSpace();
    if (AtEnd()) Fail("the text ends where a value was expected");
    if (depth > MaximumDepth) Fail("the node nests too deeply");
    const char c = Peek();
    if (c == '{') return ReadObject(depth);
    if (c == '[') return ReadArray(depth);
    Value value;
    value.line = line;
    if (c == '"') {
      value.text = ReadString();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      value.text = ReadNumber();
    } else {
      // Only the word's own length is compared. For "trueish" this takes "true", and the caller
      // then fails on the "i", where it wants a comma, a closing bracket or the end of the text.
      for (const char* word : {"true", "false", "null"}) {
        if (text.compare(position, std::char_traits<char>::length(word), word) == 0) {
          value.text = word;
          position += value.text.size();
          return value;
        }
      }
      Fail(fmt::format("unexpected '{}'", c));
    }
    return value;
  }

  // Checks the escapes but does not decode them, and returns the source text with both quotes.
  // Position must stand on the opening quote.
  std::string ReadString() {
    const std::size_t start = position++;
    while (true) {
      if (AtEnd()) Fail("a text is not closed");
      const char c = text[position];
      if (c == '"') break;
      if (c == '\n') Fail("a text runs over the end of its line");
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character inside a text");
      if (c == '\\') {
        ++position;
        if (AtEnd()) Fail("a text is not closed");
        const char escaped = text[position];
        if (escaped == 'u') {
          for (int i = 1; i <= 4; ++i)
            if (position + i >= text.size() ||
                !std::isxdigit(static_cast<unsigned char>(text[position + i])))
              Fail("\\u wants four hexadecimal digits");
          // Moves to the last hexadecimal digit; the step shared by all characters then passes it.
          // With the backslash at 1 and the 'u' at 2, the digits lie at 3 to 6, position becomes 6
          // and then 7.
          position += 4;
        } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
          Fail(fmt::format("unknown escape \\{}", escaped));
        }
      }
      ++position;
    }
    ++position;
    return text.substr(start, position - start);
  }

  // Accepts the number form of JSON and returns it unconverted, so 1.50 stays 1.50 and no digit is
  // lost to rounding. "-" fails for want of digits, "01" for its leading 0, and "1." and "1e" for
  // what is missing after them.
  std::string ReadNumber() {
    const std::size_t start = position;
    auto digits = [this] {
      const std::size_t from = position;
      while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) ++position;
      return position - from;
    };
    if (Peek() == '-') ++position;
    if (Peek() == '0') {
      ++position;
      if (std::isdigit(static_cast<unsigned char>(Peek()))) Fail("a number starts with 0");
    } else if (digits() == 0) {
      Fail("a number wants digits");
    }
    if (Peek() == '.') {
      ++position;
      if (digits() == 0) Fail("a number wants digits after its point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++position;
      if (Peek() == '+' || Peek() == '-') ++position;
      if (digits() == 0) Fail("a number wants digits in its exponent");
    }
    return text.substr(start, position - start);
  }

  Value ReadObject(int depth) {
    Value object;
    object.kind = Value::Kind::Object;
    object.line = line;
    ++position;
    // Names are kept only to find repeats, and are compared in the raw quoted form that ReadString
    // returns.
    std::set<std::string> names;
    SkipSpace();
    if (Peek() == '}') {
      ++position;
      return object;
    }
    while (true) {
      SkipSpace();
      if (Peek() != '"') {
        // Reached with '}' only after a comma, since an empty object has returned above.
        if (Peek() == '}') Fail("a comma before '}'");
        Fail("expected a member name in quotes");
      }
      const int nameLine = line;
      std::string name = ReadString();
      if (name == "\"\"") FailAt(nameLine, "an empty member name");
      if (!names.insert(name).second) FailAt(nameLine, fmt::format("member {} given twice", name));
      Expect(':', "':'");
      Value value = ReadValue(depth + 1);
      object.members.emplace_back(std::move(name), std::move(value));
      SkipSpace();
      if (Peek() == ',') {
        ++position;
        continue;
      }
      Expect('}', "',' or '}'");
      return object;
    }
  }

  Value ReadArray(int depth) {
    Value array;
    array.kind = Value::Kind::Array;
    array.line = line;
    ++position;
    SkipSpace();
    if (Peek() == ']') {
      ++position;
      return array;
    }
    while (true) {
      SkipSpace();
      if (Peek() == ']') Fail("a comma before ']'");
      array.elements.push_back(ReadValue(depth + 1));
      SkipSpace();
      if (Peek() == ',') {
        ++position;
        continue;
      }
      Expect(']', "',' or ']'");
      break;
    }
    // There is a first element here, because an empty array has returned already and the loop
    // reads a value before it can end. Nested arrays count as other values, so [[1], 2] passes
    // while [{}, 2] fails on the line of the 2.
    const bool objects = array.elements.front().kind == Value::Kind::Object;
    for (const Value& element : array.elements)
      if ((element.kind == Value::Kind::Object) != objects)
        FailAt(element.line, "an array mixes objects with other values");
    return array;
  }

  std::string text;
  std::string origin;
  std::size_t position = 0;
  int line = 1;
};

// Appends the value at the place where out ends, so the caller has already written the indentation
// of the first line. The indent is the column of the closing bracket, and members stand two
// further in. The layout depends on the tree alone, so changing only the spacing of a source
// leaves the document as it was.
void Write(const Value& value, int indent, std::string& out) {
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  switch (value.kind) {
    case Value::Kind::Scalar:
      out += value.text;
      return;
    case Value::Kind::Object:
      if (value.members.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      for (std::size_t i = 0; i < value.members.size(); ++i) {
        out += inner;
        out += value.members[i].first;
        out += ": ";
        Write(value.members[i].second, indent + 2, out);
        out += i + 1 < value.members.size() ? ",\n" : "\n";
      }
      out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
      return;
    case Value::Kind::Array:
      if (value.elements.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      for (std::size_t i = 0; i < value.elements.size(); ++i) {
        out += inner;
        Write(value.elements[i], indent + 2, out);
        out += i + 1 < value.elements.size() ? ",\n" : "\n";
      }
      out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
      return;
  }
}

// An empty file comes back as an empty text, which Reader then refuses because a value was
// expected.
std::string ReadWhole(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw ConfigSourceError(fmt::format("{}: cannot be read", file.generic_string()));
  std::stringstream buffer;
  buffer << stream.rdbuf();
  return buffer.str();
}

/// The node key as a JSON string: the file stem, with what JSON must escape escaped.
std::string QuotedKey(const std::string& key) {
  std::string quoted = "\"";
  for (char c : key) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Sets written to true but never back to false, so one flag can gather the outcome of several
// calls.
void WriteIfChanged(const fs::path& file, const std::string& text, bool& written) {
  std::error_code error;
  if (fs::exists(file, error)) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream current;
    current << stream.rdbuf();
    if (current.str() == text) return;
  }
  fs::create_directories(file.parent_path());
  // The text goes to a neighbour first, config.json.part for config.json, and the rename puts it
  // in place whole. A failed write therefore leaves the earlier file as it was. The inner block
  // closes the stream before the rename, which Windows needs.
  const fs::path temporary = fs::path(file).concat(".part");
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream << text;
    if (!stream.flush())
      throw ConfigSourceError(fmt::format("{}: cannot be written", file.generic_string()));
  }
  fs::rename(temporary, file);
  written = true;
}

}  // namespace

std::string MergeConfig(const fs::path& sources, int* nodeCount,
                        const std::vector<GeneratedNode>& generated,
                        const std::vector<ConfigAddition>& additions) {
  // A sources path that is no folder yields no files and no error; the document then holds just
  // the generated nodes and the additions.
  std::vector<fs::path> files;
  std::error_code error;
  if (fs::is_directory(sources, error))
    for (const auto& entry : fs::recursive_directory_iterator(sources))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back(entry.path());
  // Directory iteration has no fixed order. Sorting settles which of two files with the same key
  // is the first and which one the error blames.
  std::sort(files.begin(), files.end());

  // Origins are told from the parent folder, so for sources "game/config" the file
  // "game/config/ui/menu.json" is reported as "config/ui/menu.json". Its key is "menu".
  const fs::path base = sources.parent_path();
  std::map<std::string, std::pair<Value, std::string>> nodes;  // key: value, origin
  for (const fs::path& file : files) {
    const std::string origin = fs::relative(file, base).generic_string();
    const std::string key = file.stem().string();
    Value value = Reader(ReadWhole(file), origin).ReadDocument();
    if (value.kind != Value::Kind::Object)
      throw ConfigSourceError(fmt::format("{}:{}: a node must be an object", origin, value.line));
    // A key already present is left as it is, and found then leads to the origin of the node that
    // came first.
    auto [found, added] = nodes.try_emplace(key, std::move(value), origin);
    if (!added)
      throw ConfigSourceError(fmt::format("{}:1: node \"{}\" is given by {} already", origin, key,
                                          found->second.second));
  }
  for (const GeneratedNode& node : generated) {
    Value value = Reader(node.json, node.origin).ReadDocument();
    auto [found, added] = nodes.try_emplace(node.key, std::move(value), node.origin);
    if (!added)
      throw ConfigSourceError(fmt::format("{}:1: node \"{}\" is given by {} already", node.origin,
                                          node.key, found->second.second));
  }
  for (const ConfigAddition& addition : additions) {
    Value value = Reader(addition.json, addition.origin).ReadDocument();
    Value empty;
    empty.kind = Value::Kind::Object;
    // Finds the node or makes an empty object for it. An existing node keeps its own origin, so
    // the error below names whoever made the node.
    auto& [node, origin] =
        nodes.try_emplace(addition.node, std::move(empty), addition.origin).first->second;
    // Member names are stored raw and quoted, so the new name must take the same form before it is
    // compared. A second addition of the same member fails too, as the first is in members by
    // then.
    const std::string name = QuotedKey(addition.member);
    for (const auto& member : node.members)
      if (member.first == name)
        throw ConfigSourceError(fmt::format("{}: node \"{}\" gives \"{}\" already", origin,
                                            addition.node, addition.member));
    node.members.emplace_back(name, std::move(value));
  }
  if (nodeCount) *nodeCount = static_cast<int>(nodes.size());

  std::string document = "{\n";
  std::size_t written = 0;
  for (const auto& [key, node] : nodes) {
    document += "  " + QuotedKey(key) + ": ";
    Write(node.first, 2, document);
    document += ++written < nodes.size() ? ",\n" : "\n";
  }
  document += "}\n";
  return document;
}

ConfigBakeResult BakeConfig(const fs::path& sources, const fs::path& output,
                            const std::vector<GeneratedNode>& generated,
                            const std::vector<ConfigAddition>& additions) {
  ConfigBakeResult result;
  const std::string document = MergeConfig(sources, &result.nodes, generated, additions);
  // Each file is compared by itself, so a missing hash file is written even when the document is
  // current. The hash covers exactly the bytes of config.json.
  WriteIfChanged(output / "Core" / "config.json", document, result.written);
  WriteIfChanged(output / "Core" / "ConfigHash.txt", Base::Md5Hex(document) + "\n", result.written);
  return result;
}

BuildDefinesResult BakeBuildDefines(const fs::path& modules, const fs::path& output) {
  BuildDefinesResult result;
  const std::string origin = modules.generic_string();
  std::ifstream stream(modules, std::ios::binary);
  if (!stream) throw ConfigSourceError(fmt::format("{}: cannot be read", origin));
  std::stringstream text;
  text << stream.rdbuf();
  nlohmann::json table;
  try {
    table = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& error) {
    throw ConfigSourceError(fmt::format("{}: {}", origin, error.what()));
  }
  if (!table.is_array())
    throw ConfigSourceError(fmt::format("{}: the module table is a list of modules", origin));
  std::set<std::string> ids;
  for (const nlohmann::json& module : table) {
    // The order of the tests matters: reading a field that a constant JSON object lacks is
    // undefined, so contains must come before the look at its type. Modules are numbered from 1 in
    // the message, hence the count so far plus one.
    for (const char* field : {"id", "version", "displayName"})
      if (!module.is_object() || !module.contains(field) || !module[field].is_string())
        throw ConfigSourceError(
            fmt::format("{}: module {} has no text \"{}\"", origin, result.modules + 1, field));
    if (!ids.insert(module["id"].get<std::string>()).second)
      throw ConfigSourceError(fmt::format("{}: module \"{}\" is listed twice", origin,
                                          module["id"].get<std::string>()));
    ++result.modules;
  }
  // The source text itself is copied, not the parsed table, so its layout and key order stay. The
  // parse above serves only to check it.
  WriteIfChanged(output / "Core" / "CoreModuleVersions.json", text.str(), result.written);
  // The desktop build is made as the phone build, so the phone paths run over their bridges.
  WriteIfChanged(output / "Core" / "BuildDefines" / "platformInfo.txt",
                 std::to_string(Tarvello::Platform::Android) + "\n", result.written);
  return result;
}

}  // namespace Bake
