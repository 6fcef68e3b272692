#include "framework/data/containers/DataContainer.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include "base/DateTime.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "engine/platform/TextFile.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"

namespace Tarvello::Data {

namespace {

std::filesystem::path& PersistentPath() {
  static std::filesystem::path path;
  return path;
}

template <typename B>
std::shared_ptr<B> CreateByName(const std::string& typeName) {
  try {
    return Base::Registry::Global().Create<B>(typeName);
  } catch (const std::exception& error) {
    Log::Error(fmt::format("Could not create '{0}': {1}", typeName, error.what()));
    return nullptr;
  }
}

}  // namespace

DataContainer::DataContainer() = default;
DataContainer::~DataContainer() = default;

void DataContainer::SetPersistentDataPath(std::filesystem::path path) {
  PersistentPath() = std::move(path);
}
const std::filesystem::path& DataContainer::PersistentDataPath() { return PersistentPath(); }

bool DataContainer::IsInitialized() const { return provider && provider->IsInitialized(); }
bool DataContainer::IsAvailable() const { return provider && provider->IsAvailable(); }

void DataContainer::Initialize(bool readOnly, ResultCallback callback) {
  if (!provider) {
    Answer(callback, DataOperationResult::Failure(DataErrorCodes::InitializationFailed,
                                                  "The data container has no provider."));
    return;
  }
  provider->Initialize(readOnly, std::move(callback));
}

void DataContainer::Deinitialize() {
  if (provider) provider->Deinitialize();
}

void DataContainer::IsProfileEmpty(const std::string& profileIdentifier,
                                   std::function<void(bool, bool)> callback) {
  if (!provider) return Answer(callback, false, false);
  provider->IsProfileEmpty(profileIdentifier, std::move(callback));
}

void DataContainer::ClearProfileData(const std::string& profileIdentifier,
                                     ResultCallback callback) {
  if (!provider)
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  bool ownProfile = provider->ProfileIdentifier() == profileIdentifier;
  if (ownProfile) {
    lastWrittenSnapshot = NextSnapshot();
    ClearCaches();
  }
  provider->DeleteProfileData(profileIdentifier, [this, ownProfile, token = lifetime.GetToken(),
                                                  callback](const DataOperationResult& r) {
    if (ownProfile && token.Alive()) ForgetFormatterData();
    Answer(callback, r);
  });
}

void DataContainer::CanSave(ResultCallback callback) {
  if (!provider)
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  provider->CanSave(std::move(callback));
}

void DataContainer::DeleteAll(ResultCallback callback) {
  if (!provider)
    return Answer(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData));
  // Saves started before the clear must not write the cleared data back.
  lastWrittenSnapshot = NextSnapshot();
  ClearCaches();
  provider->DeleteAll([this, token = lifetime.GetToken(), callback](const DataOperationResult& r) {
    if (token.Alive()) ForgetFormatterData();
    Answer(callback, r);
  });
}

void DataContainer::ForgetFormatterData() {
  if (!provider) return;
  if (auto* formatter =
          dynamic_cast<IDictionaryProviderFormatter*>(provider->FormatterObject().get()))
    formatter->Clear();
}

PropertyDataPtr DataContainer::ReadRecord(const std::string& key) {
  PropertyDataPtr record;
  if (!TryLoad(key, record)) return nullptr;
  return record;
}

bool DataContainer::SetupProvider(const std::string& uniqueDataIdentifier,
                                  const std::string& profileIdentifier,
                                  const DataContainerDefinition& definition) {
  containerDefinition = definition;
  hasDefinition = true;
  auto made = CreateByName<IDataProvider>(definition.providerTypeName);
  if (!made) {
    Exceptions::Throw(InvalidOperationException(fmt::format(
        "Could not load provider type '{0}'. Check configuration of Data Containers in Data Config "
        "to fix the issue.",
        definition.providerTypeName)));
    return false;
  }
  if (uniqueDataIdentifier.find("__") != std::string::npos)
    Log::Error(
        fmt::format("Data identifier '{0}' contains '__', which storage keys use to mark "
                    "tags. Data of tagged groups may not read back.",
                    uniqueDataIdentifier));
  made->SetDataIdentifier(uniqueDataIdentifier);
  made->SetProfileIdentifier(definition.enableProfileSupport ? profileIdentifier : "");
  return SetupProvider(made, definition.formatterTypeName, definition.dataSerializerTypeName);
}

bool DataContainer::SetupProvider(IDataProviderPtr newProvider, const std::string& formatterName,
                                  const std::string& dataSerializerTypeName) {
  if (formatterName.empty()) {
    Exceptions::Throw(ArgumentNullException("formatterTypeName"));
    return false;
  }
  auto made = CreateByName<IDataSerializer>(dataSerializerTypeName);
  if (!made) {
    Exceptions::Throw(InvalidOperationException(fmt::format(
        "Could not load data serializer type '{0}'. Check configuration of Data Containers in Data "
        "Config to fix the issue.",
        dataSerializerTypeName)));
    return false;
  }
  auto formatter = CreateByName<IFormatter>(formatterName);
  if (!formatter) {
    Log::Error("Invalid formatter type.");
    return false;
  }
  serializer = made;
  provider = std::move(newProvider);
  formatterTypeName = formatterName;
  serializerTypeName = dataSerializerTypeName;
  provider->SetSerializationFormat(serializer->SerializationFormat());
  provider->SetFormatterObject(formatter);
  if (!provider->FormatterObject()) return false;
  provider->DataUpdateConflict.Connect(this, &DataContainer::OnProviderConflict, lifetime);
  return true;
}

std::shared_ptr<DataContainer> DataContainer::CreateDataContainer(
    const IDataProviderPtr& otherProvider) {
  std::shared_ptr<DataContainer> made = NewOfSameKind();
  if (!made) {
    Log::Error(fmt::format("Unable to create instance of '{0}'.", ClassName()));
    return nullptr;
  }
  made->hasDefinition = hasDefinition;
  made->containerDefinition = containerDefinition;
  if (!made->SetupProvider(otherProvider, formatterTypeName, serializerTypeName)) return nullptr;
  return made;
}

void DataContainer::OnProviderConflict(std::shared_ptr<const ConflictingDataProvidersMap> providers,
                                       Action useCurrent, Action useAlternative, Action failed) {
  if (DataConflict.Empty() || !providers) return;
  auto containers = std::make_shared<ConflictingDataContainersMap>();
  for (const auto& [profile, pair] : *providers) {
    ConflictingDataContainers sides;
    sides.CurrentDataContainer = pair.CurrentDataProvider == provider
                                     ? shared_from_this()
                                     : CreateDataContainer(pair.CurrentDataProvider);
    sides.AlternativeDataContainer = CreateDataContainer(pair.AlternativeDataProvider);
    containers->Set(profile, sides);
  }
  DataConflict.Raise(containers, useCurrent, useAlternative, failed);
}

template <typename Snapshot>
void DataContainer::Serialize(const Snapshot& subject, bool forceSynchronousSerialization,
                              SerializedCallback callback) {
  if (!callback) throw ArgumentNullException("callback");
  if (SerializeOnThread && !forceSynchronousSerialization) {
    if (auto* threaded = dynamic_cast<IDataThreadedSerializer*>(serializer.get())) {
      IDataThreadedSerializer::Encoding encode;
      try {
        encode = threaded->Capture(subject);
      } catch (const std::exception& error) {
        callback(false, error.what());
        return;
      }
      Base::ThreadPool::Submit([encode = std::move(encode), callback = std::move(callback),
                                token = lifetime.GetToken()]() mutable {
        bool success = true;
        std::string text;
        try {
          text = encode();
        } catch (const std::exception& error) {
          success = false;
          text = error.what();
        }
        Base::MainThread::Post(
            [callback = std::move(callback), token, success, text = std::move(text)]() mutable {
              if (token.Alive()) callback(success, std::move(text));
            });
      });
      return;
    }
    Log::Warning(fmt::format("Serialization on thread is not supported by '{0}' serializer.",
                             serializerTypeName));
  }
  std::string text;
  try {
    text = serializer->Serialize(subject);
  } catch (const std::exception& error) {
    callback(false, error.what());
    return;
  }
  callback(true, std::move(text));
}

void DataContainer::TrySerialize(const PropertyDataMap& records, bool force,
                                 SerializedCallback callback) {
  Serialize(records, force, std::move(callback));
}

void DataContainer::TrySerialize(const PropertyData& record, bool force,
                                 SerializedCallback callback) {
  Serialize(record, force, std::move(callback));
}

namespace {

template <typename Out, typename Read>
bool Deserialize(DataContainer& container, const std::string& text, Out& out, Read read,
                 const DataContainer::DeserializationErrorHandler& handler) {
  out = Out{};
  if (text.empty()) return false;
  try {
    out = read(text);
    return true;
  } catch (const std::exception& error) {
    out = Out{};
    if (!handler) {
      container.SignalSerializationError(error, text);
      return false;
    }
    std::string message = error.what();
    handler(error, [&container, message, text](bool report) {
      if (report) container.SignalSerializationError(std::runtime_error(message), text);
    });
    return false;
  }
}

}  // namespace

bool DataContainer::TryDeserialize(const std::string& text, PropertyDataMap& records,
                                   const DeserializationErrorHandler& handler) {
  return Deserialize(
      *this, text, records, [this](const std::string& t) { return serializer->DeserializeMap(t); },
      handler);
}

bool DataContainer::TryDeserialize(const std::string& text, PropertyDataPtr& record,
                                   const DeserializationErrorHandler& handler) {
  bool read = Deserialize(
      *this, text, record,
      [this](const std::string& t) { return serializer->DeserializeRecord(t); }, handler);
  return read && record;
}

void DataContainer::SignalSerializationError(const std::exception& error, const std::string& text) {
  Log::Error(fmt::format("{0}: unable to read stored data: {1}", ClassName(), error.what()));
  DumpInvalidData(text);
}

void DataContainer::DumpInvalidData(const std::string& text) {
  try {
    if (PersistentPath().empty()) throw std::runtime_error("no persistent data folder is set");
    std::filesystem::path folder = PersistentPath() / "DataContainerDump";
    // The dump holds the player's raw data: only the owner may read the folder the game makes
    // for it, and it is never written through a link.
    if (std::filesystem::create_directory(folder))
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder)))
      throw std::runtime_error(folder.string() + " is not a folder of the game's");
    std::string stem = ClassName() + "_" + Base::DateTime::Now().ToString("s");
    std::string name = stem + ".txt";
    for (int copy = 1; std::filesystem::exists(folder / name); ++copy)
      name = stem + "_" + std::to_string(copy) + ".txt";
    ::Engine::Status status = ::Engine::WriteTextFile(folder / name, text, 0600);
    if (!status) throw std::runtime_error(status.Error());
    Log::Error(fmt::format("Saved invalid data dump at '{0}'",
                           PersistentPath().string() + "/" + DumpFolder + name));
  } catch (const std::exception& error) {
    Log::Error(std::string("Unable to save data dump. Exception:\n") + error.what());
  }
}

}  // namespace Tarvello::Data
