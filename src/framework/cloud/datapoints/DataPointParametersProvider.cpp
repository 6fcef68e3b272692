/*
 * Keeps the document id, the last update time and other parameters that a data-point provider
 * needs between loads. One implementation stores them as properties in the data service's internal
 * container and becomes ready once the required containers are initialized, listening to container
 * events and raising a single success or failure signal. The other holds everything in memory, for
 * a document opened by an explicit id. Both answer their save calls through a callback, so the
 * data provider can use either in the same way.
 */
#include "framework/cloud/datapoints/DataPointParametersProvider.h"

#include <algorithm>

#include "base/Format.h"
#include "framework/cloud/datapoints/DataPointDataProvider.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::DataPoints {
namespace {

// Asked anew at each use and possibly null, which is why the callers check it before going on.
Data::IDataService* DataService() { return Core::Data(); }

}  // namespace

// Collects the containers to wait for but does not ask the provider for its identifiers; those are
// read when a property is first needed.
ContainerDataPointParametersProvider::ContainerDataPointParametersProvider(
    DataPointDataProvider& provider)
    : dataPointDataProvider(provider) {
  if (Data::IDataService* data = DataService()) {
    RequiredDataContainersKeys.push_back(data->InternalContainerKey().value_or(""));
    RequiredDataContainersKeys.push_back(data->DefaultLocalContainerKey());
  }
}

std::string ContainerDataPointParametersProvider::DataContainerKey() {
  Data::IDataService* data = DataService();
  return data ? data->InternalContainerKey().value_or("") : std::string();
}

// The profile goes in front, separated by "#". With the format "{0}_id", data identifier "save"
// and profile "p1" the key is "p1#save_id"; with an empty profile it is "save_id". Reading and
// saving both build their key here, so that a save writes the property that was set.
std::string ContainerDataPointParametersProvider::CreatePropertyKey(
    const std::string& dataIdentifier, const std::string& profileIdentifier,
    const std::string& propertyKeyFormat) {
  std::string key = Base::Format(propertyKeyFormat, dataIdentifier);
  return profileIdentifier.empty() ? key : profileIdentifier + "#" + key;
}

// Static, so that the data provider can also look up profiles other than its own.
std::shared_ptr<SmartProperty<std::string>>
ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(
    const std::string& dataIdentifier, const std::string& profileIdentifier) {
  Data::IDataService* data = DataService();
  // Without a data service the caller gets a property of its own, tied to no container, so it can
  // call Value() without a null check.
  if (!data) return std::make_shared<SmartProperty<std::string>>();
  return data->GetProperty<std::string>(
      CreatePropertyKey(dataIdentifier, profileIdentifier, DataPointIdKeyFormat), std::string(),
      DataContainerKey());
}

std::shared_ptr<SmartProperty<std::int64_t>>
ContainerDataPointParametersProvider::GetProfileLastUpdateTimestampProperty(
    const std::string& dataIdentifier, const std::string& profileIdentifier) {
  Data::IDataService* data = DataService();
  if (!data) return std::make_shared<SmartProperty<std::int64_t>>();
  return data->GetProperty<std::int64_t>(
      CreatePropertyKey(dataIdentifier, profileIdentifier, LastUpdateTimestampKeyFormat),
      std::int64_t{0}, DataContainerKey());
}

std::shared_ptr<SmartProperty<std::string>> ContainerDataPointParametersProvider::IdProperty()
    const {
  // Looked up on first use with the identifiers the provider has at that moment, then kept for
  // later calls.
  if (!dataPointIdProperty)
    dataPointIdProperty = GetProfileDataPointIdProperty(dataPointDataProvider.DataIdentifier(),
                                                        dataPointDataProvider.ProfileIdentifier());
  return dataPointIdProperty;
}

std::shared_ptr<SmartProperty<std::int64_t>>
ContainerDataPointParametersProvider::TimestampProperty() const {
  if (!lastUpdateTimestampProperty)
    lastUpdateTimestampProperty = GetProfileLastUpdateTimestampProperty(
        dataPointDataProvider.DataIdentifier(), dataPointDataProvider.ProfileIdentifier());
  return lastUpdateTimestampProperty;
}

bool ContainerDataPointParametersProvider::IsInitialized() const {
  Data::IDataService* data = DataService();
  // This check has to come first: all_of is true for an empty list, and the key list is empty if
  // no data service existed at construction.
  if (!data) return false;
  return std::all_of(RequiredDataContainersKeys.begin(), RequiredDataContainersKeys.end(),
                     [data](const std::string& key) { return data->IsContainerInitialized(key); });
}

std::string ContainerDataPointParametersProvider::DataPointId() const {
  return IdProperty()->Value();
}
void ContainerDataPointParametersProvider::SetDataPointId(const std::string& value) {
  // Changes the property only. SetAndSaveDataPointId also asks the data service to save it.
  IdProperty()->SetValue(value);
}
std::int64_t ContainerDataPointParametersProvider::LastUpdateTimestamp() const {
  return TimestampProperty()->Value();
}
void ContainerDataPointParametersProvider::SetLastUpdateTimestamp(std::int64_t value) {
  TimestampProperty()->SetValue(value);
}

// Ends in one of the two signals, possibly before this call returns, so listeners must be
// connected beforehand.
void ContainerDataPointParametersProvider::Initialize() {
  Data::IDataService* data = DataService();
  bool undefined = !data;
  // Goes through all keys even after the first problem, so that each container that is not
  // configured gets its own log line.
  for (const std::string& key : RequiredDataContainersKeys)
    if (data && !data->HasContainer(key)) {
      Log::ErrorFormat(
          "Cannot initialize Data Point Id Provider. Make sure 'Data Container' '{0}' is "
          "configured properly.",
          key);
      undefined = true;
    }
  // A missing container can never report: say so, rather than leave the provider waiting.
  if (undefined) return InitializeFailed.Raise();
  waitingFor.clear();
  anyFailed = false;
  for (const std::string& key : RequiredDataContainersKeys)
    if (!data->IsContainerInitialized(key)) waitingFor.push_back(key);
  // With nothing left to wait for, no container event would ever come, so success is reported
  // right here.
  if (waitingFor.empty()) return InitializeSucceeded.Raise();
  // Listening first: a container that finishes within the start call reports to us too.
  containerEvents.Restart();
  data->ContainerInitializationSucceeded.Connect(
      [this](std::string key) { OnContainerReported(key, true); }, containerEvents);
  data->ContainerInitializationFailed.Connect(
      [this](std::string key) { OnContainerReported(key, false); }, containerEvents);
  // A copy, because a container that reports within InitializeDataContainer makes
  // OnContainerReported erase from waitingFor, which would invalidate a loop over it.
  std::vector<std::string> toStart = waitingFor;
  // Checked again for each key, since starting one container may have brought up another.
  // Containers already on their way are not started twice; their events are awaited all the same.
  for (const std::string& key : toStart)
    if (!data->IsContainerInitializing(key) && !data->IsContainerInitialized(key))
      data->InitializeDataContainer(key);
}

// Counts down waitingFor and raises the final signal when the last container has reported. With
// two containers, a failure of the first is only noted in anyFailed; InitializeFailed follows
// after the second report.
void ContainerDataPointParametersProvider::OnContainerReported(const std::string& key,
                                                               bool success) {
  auto found = std::find(waitingFor.begin(), waitingFor.end(), key);
  // The events carry the key of whichever container reported, so keys not waited for, or already
  // counted, are ignored.
  if (found == waitingFor.end()) return;
  waitingFor.erase(found);
  anyFailed = anyFailed || !success;
  if (!waitingFor.empty()) return;
  // Disconnected before the signal is raised: if a listener calls Initialize again, the
  // connections made there must survive.
  containerEvents.Restart();
  // A container that reported success earlier may have gone down again while the others were
  // starting, so the present state is checked as well.
  if (!anyFailed && IsInitialized())
    InitializeSucceeded.Raise();
  else
    InitializeFailed.Raise();
}

// Answers false without a data service; otherwise the callback gets only the success flag, and the
// error details are dropped.
void ContainerDataPointParametersProvider::SaveProperty(const std::string& key,
                                                        Data::BoolCallback callback) {
  Data::IDataService* data = DataService();
  if (!data) return Data::Answer(callback, false);
  data->SaveProperty(key, [callback](const std::string&, const Data::DataOperationResult& result) {
    Data::Answer(callback, result.IsSuccess);
  });
}

void ContainerDataPointParametersProvider::SetAndSaveDataPointId(const std::string& dataPointId,
                                                                 Data::BoolCallback callback) {
  // The value is set before the save is requested, since SaveProperty takes only a key. The
  // callback's flag tells about the save, not about the property, which has changed either way.
  IdProperty()->SetValue(dataPointId);
  SaveProperty(CreatePropertyKey(dataPointDataProvider.DataIdentifier(),
                                 dataPointDataProvider.ProfileIdentifier(), DataPointIdKeyFormat),
               std::move(callback));
}

void ContainerDataPointParametersProvider::SetAndSaveLastUpdateTimestamp(
    std::int64_t timestamp, Data::BoolCallback callback) {
  TimestampProperty()->SetValue(timestamp);
  // The key is built with the same identifiers and format as in
  // GetProfileLastUpdateTimestampProperty; a different format would save another property.
  SaveProperty(
      CreatePropertyKey(dataPointDataProvider.DataIdentifier(),
                        dataPointDataProvider.ProfileIdentifier(), LastUpdateTimestampKeyFormat),
      std::move(callback));
}

// The key is used as given, without the profile prefix of CreatePropertyKey, so callers that need
// a value per profile must build that into the key.
void ContainerDataPointParametersProvider::SetAndSaveStringParameter(const std::string& key,
                                                                     const std::string& value,
                                                                     Data::BoolCallback callback) {
  Data::IDataService* data = DataService();
  if (!data) return Data::Answer(callback, false);
  data->GetProperty<std::string>(key, std::string(), DataContainerKey())->SetValue(value);
  SaveProperty(key, std::move(callback));
}

void ContainerDataPointParametersProvider::SetAndSaveBoolParameter(const std::string& key,
                                                                   bool value,
                                                                   Data::BoolCallback callback) {
  Data::IDataService* data = DataService();
  if (!data) return Data::Answer(callback, false);
  data->GetProperty<bool>(key, false, DataContainerKey())->SetValue(value);
  SaveProperty(key, std::move(callback));
}

// The result is nullopt only without a data service. To ask whether a key exists, use
// ContainsParameter.
std::optional<std::string> ContainerDataPointParametersProvider::GetStringParameter(
    const std::string& key) const {
  Data::IDataService* data = DataService();
  if (!data) return std::nullopt;
  return data->GetProperty<std::string>(key, std::string(), DataContainerKey())->Value();
}

// False stands both for a stored false and for an absent data service.
bool ContainerDataPointParametersProvider::GetBoolParameter(const std::string& key) const {
  Data::IDataService* data = DataService();
  return data && data->GetProperty<bool>(key, false, DataContainerKey())->Value();
}

bool ContainerDataPointParametersProvider::ContainsParameter(const std::string& key) const {
  Data::IDataService* data = DataService();
  return data && data->Properties().ContainsPropertyKey(key);
}

// Saves the whole container that holds these properties, unlike SaveProperty, which names a single
// one.
void ContainerDataPointParametersProvider::Save(Data::BoolCallback callback) {
  Data::IDataService* data = DataService();
  if (!data) return Data::Answer(callback, false);
  data->Save(DataContainerKey(),
             [callback](const std::string&, const Data::DataOperationResult& result) {
               Data::Answer(callback, result.IsSuccess);
             });
}

TemporaryDataPointParametersProvider::TemporaryDataPointParametersProvider(std::string dataPointId)
    : dataPointId(std::move(dataPointId)) {
  InitializeSucceeded.Raise();
}

// Nothing is written to storage, so the answer is true and the data provider goes on to apply a
// new document. The id is lost with this object.
void TemporaryDataPointParametersProvider::SetAndSaveDataPointId(const std::string& id,
                                                                 Data::BoolCallback callback) {
  dataPointId = id;
  Data::Answer(callback, true);
}

void TemporaryDataPointParametersProvider::SetAndSaveLastUpdateTimestamp(
    std::int64_t timestamp, Data::BoolCallback callback) {
  lastUpdateTimestamp = timestamp;
  Data::Answer(callback, true);
}

void TemporaryDataPointParametersProvider::SetAndSaveStringParameter(const std::string& key,
                                                                     const std::string& value,
                                                                     Data::BoolCallback callback) {
  // Stored as std::any holding a std::string, the type that GetStringParameter asks for. Strings
  // and flags share one map, so a later flag under the same key replaces the text.
  customParameters[key] = value;
  Data::Answer(callback, true);
}

void TemporaryDataPointParametersProvider::SetAndSaveBoolParameter(const std::string& key,
                                                                   bool value,
                                                                   Data::BoolCallback callback) {
  customParameters[key] = value;
  Data::Answer(callback, true);
}

std::optional<std::string> TemporaryDataPointParametersProvider::GetStringParameter(
    const std::string& key) const {
  auto found = customParameters.find(key);
  if (found == customParameters.end()) return std::nullopt;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a key that
  // holds a bool reads as nullopt here.
  const auto* text = std::any_cast<std::string>(&found->second);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool TemporaryDataPointParametersProvider::GetBoolParameter(const std::string& key) const {
  auto found = customParameters.find(key);
  if (found == customParameters.end()) return false;
  const auto* value = std::any_cast<bool>(&found->second);
  // False for a key that holds text, as for an unknown one: only a stored bool true gives true.
  return value && *value;
}

bool TemporaryDataPointParametersProvider::ContainsParameter(const std::string& key) const {
  // Looks at the key alone, so it is true for a flag even though GetStringParameter returns
  // nullopt for that key.
  return customParameters.contains(key);
}

}  // namespace Tarvello::DataPoints
