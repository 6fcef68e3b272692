#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/storage/Formatters.h"

namespace Tarvello::Data {

class IDataProvider;

/// The two copies of one profile's data that a provider found to disagree.
struct ConflictingDataProviders {
  std::shared_ptr<IDataProvider> CurrentDataProvider;
  std::shared_ptr<IDataProvider> AlternativeDataProvider;
};
using ConflictingDataProvidersMap = Base::OrderedMap<std::string, ConflictingDataProviders>;

/// Storage of one container's data. The provider copies between its formatter's in-memory cache
/// and the store; conflict-aware providers also report disagreeing copies and the outcome of the
/// chosen resolution.
class IDataProvider {
 public:
  virtual ~IDataProvider() = default;

  Base::Signal<> DataUpdated;
  Base::Signal<std::string> PropertyDataUpdated;
  Base::Signal<> WillCheckDataConflict;
  Base::Signal<> DataConflictChecked;
  Base::Signal<std::shared_ptr<const ConflictingDataProvidersMap>, Action, Action, Action>
      DataUpdateConflict;
  Base::Signal<bool, std::string> DataConflictResolutionFinished;

  virtual bool IsInitialized() const = 0;
  virtual bool IsAvailable() const = 0;
  virtual std::shared_ptr<IFormatter> FormatterObject() const = 0;
  virtual void SetFormatterObject(std::shared_ptr<IFormatter> formatter) = 0;
  virtual const std::string& DataIdentifier() const = 0;
  virtual void SetDataIdentifier(std::string identifier) = 0;
  virtual const std::string& ProfileIdentifier() const = 0;
  virtual void SetProfileIdentifier(std::string identifier) = 0;
  virtual Data::SerializationFormat SerializationFormat() const = 0;
  virtual void SetSerializationFormat(Data::SerializationFormat format) = 0;

  virtual void Initialize(ResultCallback callback) = 0;
  virtual void Initialize(bool readOnly, ResultCallback callback) = 0;
  virtual void Deinitialize() = 0;
  virtual void IsProfileEmpty(const std::string& profileIdentifier,
                              std::function<void(bool success, bool isEmpty)> callback) = 0;
  virtual void DeleteProfileData(const std::string& profileIdentifier, ResultCallback callback) = 0;
  virtual void LoadAll() = 0;
  virtual void Load(const std::string& key) = 0;
  virtual void CanSave(ResultCallback callback) = 0;
  virtual void SaveAll(ResultCallback callback) = 0;
  virtual void SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) = 0;
  virtual void SaveProperty(const std::string& key, ResultCallback callback) = 0;
  virtual void DeleteAll(ResultCallback callback) = 0;
  /// Whether the next save may reach the disk off the main thread (it still answers on the main
  /// thread, once written). Immediate saves clear it. Providers that cannot do so ignore it.
  virtual void SetPersistInBackground(bool) {}
};

using IDataProviderPtr = std::shared_ptr<IDataProvider>;

}  // namespace Tarvello::Data
