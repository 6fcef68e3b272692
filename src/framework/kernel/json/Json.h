#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Tarvello {

class PropertyTree;

/// Reads JSON text into property trees and writes them back. The top level must be an object or
/// an array; keys must be quoted; text after the top-level container is ignored. Arrays become
/// nodes with a sequential layout whose keys are the positions "0", "1", ...
class JsonParser {
 public:
  /// Reads the content of the object or array that opens just before `start` (or, at the top
  /// level, the first one found from `start`); `end` receives the position of its closing
  /// bracket. Malformed text raises `InvalidJsonFormatException`.
  static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view json,
                                                               std::size_t start, std::size_t& end);
  /// Compact JSON: leaves first, then subtrees, each in map order.
  static std::string GetJsonFromPropertyTree(const PropertyTree& propertyTree);
};

/// Helpers for JSON text.
class JsonUtility {
 public:
  /// Re-indents compact JSON with tabs, one member or element a line.
  static std::string PrettyPrintJson(std::string_view text);
  /// The number grammar of JSON: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  static bool IsValidJsonNumber(std::string_view value);
};

/// The entry points the rest of the system uses.
class Json {
 public:
  static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view input);
  static std::string GetJsonFromPropertyTree(const PropertyTree& propertyTree,
                                             bool prettyPrint = false);
  /// The body of a JSON string for `text`: quotes, backslashes and control or invisible
  /// characters escaped.
  static std::string Escape(std::string_view text);
  static std::string Enquote(std::string_view text) { return "\"" + std::string(text) + "\""; }
};

}  // namespace Tarvello
