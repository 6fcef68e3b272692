#pragma once

#include <memory>
#include <utility>

namespace Simmerak::Data {

/// Base of every object that operates on exactly one definition record: the content records
/// and the run-time city, restaurant, device and achievement objects. The record is shared with
/// the configuration node it came from and never replaced.
template <typename T>
class DataOperator {
 public:
  using DataType = T;

  explicit DataOperator(std::shared_ptr<const T> definition) : data(std::move(definition)) {}
  virtual ~DataOperator() = default;

  const T& Data() const { return *data; }
  const std::shared_ptr<const T>& SharedData() const { return data; }

 protected:
  std::shared_ptr<const T> data;
};

}  // namespace Simmerak::Data
