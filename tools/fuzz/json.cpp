// Feeds arbitrary text to the JSON reader: it must answer with a tree or a format error, and what
// it reads must write back to text that reads again to the same text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<Tarvello::PropertyTree> tree;
  try {
    tree = Tarvello::Json::GetPropertyTreeFromJson(text);
  } catch (const Tarvello::InvalidJsonFormatException&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;  // a duplicate key, refused by the tree
  }
  const std::string written = Tarvello::Json::GetJsonFromPropertyTree(*tree);
  const std::string again =
      Tarvello::Json::GetJsonFromPropertyTree(*Tarvello::Json::GetPropertyTreeFromJson(written));
  if (again != written) __builtin_trap();
  return 0;
}
