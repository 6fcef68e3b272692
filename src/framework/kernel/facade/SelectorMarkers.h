#pragma once

#include <string>
#include <vector>

namespace Tarvello {

// Field markers that tell an editor to offer a field's value from a list (configuration values,
// states, data containers, properties, currencies, store items, ad placements). They have no
// effect in the running program, where their list of choices is always empty.

struct ConfigValueSelector {
  std::string Path;
  std::string FieldName;
  std::vector<std::string> Elements() const { return {}; }
};
struct ConfigNestedValueSelector {
  std::string Path;
  std::string FieldName;
  bool OnlyLeaves = false;
  std::vector<std::string> Elements() const { return {}; }
};
struct ConfigsMultipleValueSelector {
  std::vector<std::string> Paths;
  std::vector<std::string> FieldNames;
  std::vector<std::string> Elements() const { return {}; }
};
struct StateSelector {};
struct SubStateSelector {};
struct DataContainerSelector {
  std::string NoDataLabel =
      "Data service is not installed. Module's parameters have to be saved manually.";
};
struct DataContainerUniqueDataIdentifierSelector {};
struct PropertySelector {};
struct CurrencySelector {};
struct StoreItemSelector {};
struct BannerSelector {};
struct InterstitialSelector {};
struct VideoSelector {};

/// Method marker: serialized event actions may call this method.
struct EventMethod {};

}  // namespace Tarvello
