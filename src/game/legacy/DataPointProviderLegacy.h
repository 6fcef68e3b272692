#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarvello::DataPoints {
class DataPointClient;
class DataPointConfigNode;
}  // namespace Tarvello::DataPoints

/// The older programming surface of the data-point module. It does nothing, and any use of it is
/// an error at compile time: the working interface is `DataPointService`, reached through
/// `Core::GetService`.
namespace DataPointProvider {

namespace Aliasing {
/// The older record of a pending clear request; read only when migrating stored lists.
struct [[deprecated("Use Tarvello::DataPoints::Aliasing::AssignAliasData")]] AssignAliasData {
  std::string dataContainerKey;
  std::string aliasingServiceKey;
};
}  // namespace Aliasing

// The formatter takes a class whose attribute holds a text for a function, and mangles it.
// clang-format off
class [[deprecated("Use Tarvello::DataPoints::DataPointService")]] DataPoint {
 public:
  static Tarvello::DataPoints::DataPointConfigNode* ConfigNode() { return nullptr; }
  static Tarvello::DataPoints::DataPointClient* DataPointClient() { return nullptr; }
  static const std::string* DefaultAliasingServiceKey() { return nullptr; }
  static void GetAccessCode(const std::string&, std::function<void(bool, std::string)>) {}
  static void AssignAlias(const std::string&, std::function<void(bool)>) {}
  static void AssignAlias(const std::string&, const std::string&, std::function<void(bool)>) {}
  static void AssignAliases(const std::vector<std::string>&, std::function<void(bool)>) {}
  static void AssignAliases(const std::vector<std::string>&, const std::string&,
                            std::function<void(bool)>) {}
  static void ClearAlias(const std::string&, std::function<void(bool)>) {}
  static void ClearAlias(const std::string&, const std::string&, std::function<void(bool)>) {}
  static void ClearAliases(const std::vector<std::string>&, std::function<void(bool)>) {}
  static void ClearAliases(const std::vector<std::string>&, const std::string&,
                           std::function<void(bool)>) {}
  static void GetDataPointWithAlias(const std::string&, const std::string&, const std::string&,
                                    std::function<void(bool, std::string)>) {}
  static void CreateReadOnlyDataContainer(const std::string&, const std::string&,
                                          std::function<void(void*)>) {}
  static bool HasAlias(const std::string&) { return false; }
  static bool HasAlias(const std::string&, const std::string&) { return false; }
  static bool HasAlias(const std::string&, const std::string&, const std::string&) {
    return false;
  }
  static const void* GetAliases(const std::string&) { return nullptr; }
  static bool TryGetValidDataProvider(const std::string&, void*& provider) {
    provider = nullptr;
    return false;
  }
  static bool TryGetAliasingService(const std::string&, void*& service) {
    service = nullptr;
    return false;
  }
};
// clang-format on

}  // namespace DataPointProvider
