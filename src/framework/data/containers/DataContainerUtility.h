#pragma once

#include <vector>

#include "framework/data/containers/DataContainer.h"

namespace Tarvello::Data {

/// Making containers by formatter type, and initializing lists of them in order.
class DataContainerUtility {
 public:
  /// A string-serialized container for a string formatter, a dictionary container for a
  /// dictionary formatter, otherwise null.
  static DataContainerPtr CreateDataContainer(const std::string& formatterTypeName);
  /// Initializes the containers one after another; the first failure ends the run.
  static void InitializeContainersSequentially(std::vector<DataContainerPtr> containers,
                                               bool readOnly, ResultCallback callback);
  static std::vector<DataContainerPtr> SelectUninitializedDataContainers(
      const ConflictingDataContainersMap& containers);
};

}  // namespace Tarvello::Data
