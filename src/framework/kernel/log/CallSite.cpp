#include "framework/kernel/log/CallSite.h"

#include <string_view>

namespace Tarvello::FilteredLogger {

std::string CallSite::QualifiedName(const char* functionName) {
  const std::string_view name(functionName);
  // Keep the text before the parameter list, outside template arguments.
  std::string outer;
  int depth = 0;
  for (char c : name) {
    if (c == '<') ++depth;
    if (depth == 0 && c == '(') break;
    if (depth == 0) outer += c;
    if (c == '>' && depth > 0) --depth;
  }
  // The qualified name is the last word: what comes before it is the return type.
  const std::size_t space = outer.rfind(' ');
  if (space != std::string::npos) outer.erase(0, space + 1);
  std::string dotted;
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (outer[i] == ':' && i + 1 < outer.size() && outer[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += outer[i];
    }
  }
  return dotted;
}

const std::vector<std::string>& CallSite::Categories() const {
  if (derived) return categories;
  derived = true;
  const std::string name = QualifiedName(location.function_name());
  if (name.empty()) return categories;
  for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1))
    categories.push_back(name.substr(0, dot));
  categories.push_back(name);
  return categories;
}

}  // namespace Tarvello::FilteredLogger
