#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/data/DataOperationResult.h"
#include "framework/kernel/SmartProperty.h"

namespace Tarvello::DataPoints {

class DataPointDataProvider;

/// Where a data-point provider keeps, per container and profile, which server document it uses
/// and the last server save time it has seen, and named flags beside them.
class IDataPointParametersProvider {
 public:
  virtual ~IDataPointParametersProvider() = default;

  Base::Signal<> InitializeSucceeded;
  Base::Signal<> InitializeFailed;

  virtual bool IsInitialized() const = 0;
  virtual std::string DataPointId() const = 0;
  virtual void SetDataPointId(const std::string& value) = 0;
  virtual std::int64_t LastUpdateTimestamp() const = 0;
  virtual void SetLastUpdateTimestamp(std::int64_t value) = 0;
  /// Makes the store usable; the outcome comes as one of the two events.
  virtual void Initialize() = 0;
  virtual void SetAndSaveDataPointId(const std::string& dataPointId,
                                     Data::BoolCallback callback) = 0;
  virtual void SetAndSaveLastUpdateTimestamp(std::int64_t timestamp,
                                             Data::BoolCallback callback) = 0;
  virtual void SetAndSaveStringParameter(const std::string& key, const std::string& value,
                                         Data::BoolCallback callback) = 0;
  virtual void SetAndSaveBoolParameter(const std::string& key, bool value,
                                       Data::BoolCallback callback) = 0;
  virtual std::optional<std::string> GetStringParameter(const std::string& key) const = 0;
  virtual bool GetBoolParameter(const std::string& key) const = 0;
  virtual bool ContainsParameter(const std::string& key) const = 0;
  virtual void Save(Data::BoolCallback callback) = 0;
};

/// The parameters as properties of the data service's Internal container, under
/// "dataPointId_{id}" and "lastDataPointUpdateTimestamp_{id}" (profile-prefixed); named
/// parameters under their own key. Usable once the Internal and default local containers are.
class ContainerDataPointParametersProvider : public IDataPointParametersProvider {
 public:
  static constexpr const char* DataPointIdKeyFormat = "dataPointId_{0}";
  static constexpr const char* LastUpdateTimestampKeyFormat = "lastDataPointUpdateTimestamp_{0}";

  explicit ContainerDataPointParametersProvider(DataPointDataProvider& provider);

  static std::string DataContainerKey();
  static std::string CreatePropertyKey(const std::string& dataIdentifier,
                                       const std::string& profileIdentifier,
                                       const std::string& propertyKeyFormat);
  static std::shared_ptr<SmartProperty<std::string>> GetProfileDataPointIdProperty(
      const std::string& dataIdentifier, const std::string& profileIdentifier);
  static std::shared_ptr<SmartProperty<std::int64_t>> GetProfileLastUpdateTimestampProperty(
      const std::string& dataIdentifier, const std::string& profileIdentifier);

  std::vector<std::string> RequiredDataContainersKeys;

  bool IsInitialized() const override;
  std::string DataPointId() const override;
  void SetDataPointId(const std::string& value) override;
  std::int64_t LastUpdateTimestamp() const override;
  void SetLastUpdateTimestamp(std::int64_t value) override;
  void Initialize() override;
  void SetAndSaveDataPointId(const std::string& dataPointId, Data::BoolCallback callback) override;
  void SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, Data::BoolCallback callback) override;
  void SetAndSaveStringParameter(const std::string& key, const std::string& value,
                                 Data::BoolCallback callback) override;
  void SetAndSaveBoolParameter(const std::string& key, bool value,
                               Data::BoolCallback callback) override;
  std::optional<std::string> GetStringParameter(const std::string& key) const override;
  bool GetBoolParameter(const std::string& key) const override;
  bool ContainsParameter(const std::string& key) const override;
  void Save(Data::BoolCallback callback) override;

 private:
  std::shared_ptr<SmartProperty<std::string>> IdProperty() const;
  std::shared_ptr<SmartProperty<std::int64_t>> TimestampProperty() const;
  void SaveProperty(const std::string& key, Data::BoolCallback callback);
  void OnContainerReported(const std::string& key, bool success);

  DataPointDataProvider& dataPointDataProvider;
  mutable std::shared_ptr<SmartProperty<std::string>> dataPointIdProperty;
  mutable std::shared_ptr<SmartProperty<std::int64_t>> lastUpdateTimestampProperty;
  std::vector<std::string> waitingFor;
  bool anyFailed = false;
  Base::Lifetime containerEvents;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The parameters in memory, for providers that open a given document only for a while.
class TemporaryDataPointParametersProvider : public IDataPointParametersProvider {
 public:
  explicit TemporaryDataPointParametersProvider(std::string dataPointId);

  bool IsInitialized() const override { return true; }
  std::string DataPointId() const override { return dataPointId; }
  void SetDataPointId(const std::string& value) override { dataPointId = value; }
  std::int64_t LastUpdateTimestamp() const override { return lastUpdateTimestamp; }
  void SetLastUpdateTimestamp(std::int64_t value) override { lastUpdateTimestamp = value; }
  void Initialize() override {}
  void SetAndSaveDataPointId(const std::string& id, Data::BoolCallback callback) override;
  void SetAndSaveLastUpdateTimestamp(std::int64_t timestamp, Data::BoolCallback callback) override;
  void SetAndSaveStringParameter(const std::string& key, const std::string& value,
                                 Data::BoolCallback callback) override;
  void SetAndSaveBoolParameter(const std::string& key, bool value,
                               Data::BoolCallback callback) override;
  std::optional<std::string> GetStringParameter(const std::string& key) const override;
  bool GetBoolParameter(const std::string& key) const override;
  bool ContainsParameter(const std::string& key) const override;
  void Save(Data::BoolCallback callback) override { Data::Answer(callback, true); }

 private:
  std::map<std::string, std::any> customParameters;
  std::string dataPointId;
  std::int64_t lastUpdateTimestamp = 0;
};

}  // namespace Tarvello::DataPoints
