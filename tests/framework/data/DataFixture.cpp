/*
 * Sets up what the data tests run on: a preference store in a folder of its own, a service started
 * over it, and serializers that write records as plain lines. Saving turns records into Line
 * values that Encode joins under a header; loading goes back through Parse and MakeRecord. The
 * threaded serializer takes its snapshot when Capture is called and encodes when the returned
 * function runs. The fixture owns the store, while the provider is given a plain pointer, which
 * must be cleared before the store is destroyed.
 */
#include "framework/data/DataFixture.h"

#include <atomic>
#include <sstream>
#include <stdexcept>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/storage/WriteFaults.h"
#include "framework/data/RegisterTypes.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/JsonObjects.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/RegisteredTypes.h"

namespace Tarvello::Testing {

namespace {

constexpr const char* Header = "LINES1";  // of the threaded form
// Atomic because the threaded serializer's encoding function may run on a worker thread.
std::atomic<int> serializations{0};

struct Value {
  std::string kind;
  std::string text;
};

// The any holds one exact type, so a property of long or float matches no branch and throws.
Value Capture(const ISmartProperty<>& cell) {
  std::any value = cell.UntypedValue();
  if (value.type() == typeid(int)) return {"i", std::to_string(std::any_cast<int>(value))};
  if (value.type() == typeid(std::string)) return {"s", std::any_cast<std::string>(value)};
  if (value.type() == typeid(bool)) return {"b", std::any_cast<bool>(value) ? "1" : "0"};
  throw std::runtime_error("the line serializer cannot write this value type");
}

struct Line {
  std::string key;
  Value value;
  std::uint32_t version;
};

std::string Encode(const std::vector<Line>& lines, const std::string& header = Header) {
  ++serializations;
  std::string text = header + "\n";
  // A record "coins" with the int 42 at version 3 becomes coins, i, 3 and 42 separated by tabs.
  // The value goes last so that it may contain tabs; a key may not, and neither may contain a line
  // break.
  for (const auto& line : lines)
    text += line.key + "\t" + line.value.kind + "\t" + std::to_string(line.version) + "\t" +
            line.value.text + "\n";
  return text;
}

std::vector<Line> Snapshot(const Data::PropertyDataMap& records) {
  std::vector<Line> lines;
  for (const auto& [key, record] : records)
    lines.push_back({key, Capture(*record->Property()), record->version});
  return lines;
}

Data::PropertyDataPtr MakeRecord(const std::string& kind, const std::string& text,
                                 std::uint32_t version) {
  auto record = std::make_shared<Data::PropertyData>();
  record->version = version;
  // The letters must match those Capture writes, so a new value type needs a branch in both.
  if (kind == "i")
    record->SetProperty(std::make_shared<SmartProperty<int>>(std::stoi(text)));
  else if (kind == "s")
    record->SetProperty(std::make_shared<SmartProperty<std::string>>(text));
  else if (kind == "b")
    record->SetProperty(std::make_shared<SmartProperty<bool>>(text == "1"));
  else
    throw std::runtime_error("unknown value kind '" + kind + "'");
  return record;
}

std::vector<std::vector<std::string>> Parse(std::string_view text, const std::string& header) {
  std::istringstream in{std::string(text)};
  std::string line;
  // A wrong header stops the reading before a row is looked at, which is what makes LINES1 text
  // unreadable to NewerLineSerializer.
  if (!std::getline(in, line) || line != header) throw std::runtime_error("not line data");
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Cuts at the first three tabs only; the rest of the line becomes the value, tabs included.
    // Fewer than three tabs count as damage.
    for (int field = 0; field < 3; ++field) {
      std::size_t tab = line.find('\t', start);
      if (tab == std::string::npos) throw std::runtime_error("a damaged line");
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    fields.push_back(line.substr(start));
    rows.push_back(fields);
  }
  return rows;
}

}  // namespace

int LineSerializer::Count() { return serializations; }

std::string LineSerializer::Serialize(const Data::PropertyDataMap& records) {
  // Header() is the virtual method, not the constant of that name above, so NewerLineSerializer
  // writes its own header through this same code.
  return Encode(Snapshot(records), Header());
}

std::string LineSerializer::Serialize(const Data::PropertyData& record) {
  // The key is left empty, so the line starts with a tab; DeserializeRecord ignores that first
  // field.
  return Encode({{"", Capture(*record.Property()), record.version}}, Header());
}

Data::PropertyDataMap LineSerializer::DeserializeMap(std::string_view text) {
  Data::PropertyDataMap records;
  for (const auto& row : Parse(text, Header()))
    records.Set(row[0], MakeRecord(row[1], row[3], static_cast<std::uint32_t>(std::stoul(row[2]))));
  return records;
}

Data::PropertyDataPtr LineSerializer::DeserializeRecord(std::string_view text) {
  auto rows = Parse(text, Header());
  if (rows.size() != 1) throw std::runtime_error("not one record");
  return MakeRecord(rows[0][1], rows[0][3], static_cast<std::uint32_t>(std::stoul(rows[0][2])));
}

Data::IDataThreadedSerializer::Encoding ThreadedLineSerializer::Capture(
    const Data::PropertyDataMap& records) {
  // The snapshot is taken during this call, and the returned function owns its lines and touches
  // no live property. Encode falls back on the LINES1 header, which the inherited reading expects.
  return [lines = Snapshot(records)] { return Encode(lines); };
}

Data::IDataThreadedSerializer::Encoding ThreadedLineSerializer::Capture(
    const Data::PropertyData& record) {
  // The qualified name is needed, since inside this class a plain Capture means the member
  // functions.
  return [line = Line{"", Testing::Capture(*record.Property()), record.version}] {
    return Encode({line});
  };
}

void RegisterDataTestTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Base::Registry& registry = Testing::RegisteredTypes();
  registry.Add<LineSerializer>([](Base::TypeBuilder<LineSerializer> type) {
    type.Named(LineSerializer::TypeName).Implements<Data::IDataSerializer>();
  });
  registry.Add<NewerLineSerializer>([](Base::TypeBuilder<NewerLineSerializer> type) {
    type.Named(NewerLineSerializer::TypeName)
        .Inherits<LineSerializer>()
        .Implements<Data::IDataSerializer>();
  });
  registry.Add<ThreadedLineSerializer>([](Base::TypeBuilder<ThreadedLineSerializer> type) {
    type.Named(ThreadedLineSerializer::TypeName)
        .Inherits<LineSerializer>()
        .Implements<Data::IDataSerializer>();
  });
}

Data::DataContainerConfigurationPtr StoreContainer(const std::string& key,
                                                   const std::string& identifier, bool dictionary,
                                                   bool threaded) {
  auto container = std::make_shared<Data::DataContainerConfiguration>();
  container->key = key;
  container->uniqueDataIdentifier = identifier;
  container->serializeOnThread = threaded;
  Data::DataContainerDefinition definition;
  definition.providerTypeName = Data::KeyValueStoreDataProviderTypeName;
  definition.formatterTypeName =
      dictionary ? Data::DictionaryFormatterTypeName : Data::StringFormatterTypeName;
  definition.dataSerializerTypeName =
      threaded ? ThreadedLineSerializer::TypeName : LineSerializer::TypeName;
  // Profile support goes with string chunks only, so Local has it and Internal, made with
  // dictionary true, does not.
  definition.enableProfileSupport = !dictionary;
  container->dataContainerDefinitionHistory.push_back(definition);
  return container;
}

std::shared_ptr<Data::DataConfigNode> TestNode() {
  auto node = std::make_shared<Data::DataConfigNode>();
  node->dataContainers = {StoreContainer("Local", "0")};
  node->internalDataContainer = StoreContainer("Internal", "-1", true);
  node->internalDataContainer->savingMode = Data::SavingMode::ManualOnly;
  node->reinitializeCoreOnProfileSwitch = false;
  return node;
}

DataTest::DataTest() {
  RegisterDataTestTypes();
  // Process id and test name keep test processes running side by side out of each other's folders.
  folder = std::filesystem::temp_directory_path() /
           ("simmerak-data-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Data::DataContainer::SetPersistentDataPath(folder);
  ReopenStore();
}

DataTest::~DataTest() {
  ::Engine::WriteFaults::Heal();
  // The provider has to drop its pointer before the store goes. Pumping then runs work still
  // posted while the store object exists.
  Data::KeyValueStoreDataProvider::SetStore(nullptr);
  Core::SetSlot("Tarvello.Data.IDataService", nullptr);
  Base::MainThread::Pump();
  store.reset();
  std::error_code ignored;
  // The form with an error code keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(folder, ignored);
}

void DataTest::ReopenStore() {
  Data::KeyValueStoreDataProvider::SetStore(nullptr);
  // The old store is closed before the same file is opened; assigning the new one over it would
  // leave both open for a moment.
  store.reset();
  auto opened =
      ::Engine::Preferences::Open(folder / "preferences.db", {::Engine::WriteFaults::LayerName()});
  if (!opened) throw std::runtime_error(opened.Error());
  store = opened.Take();
  Data::KeyValueStoreDataProvider::SetStore(store.get());
}

std::unique_ptr<Data::DataService> DataTest::StartService(
    std::shared_ptr<Data::DataConfigNode> node) {
  auto service = std::make_unique<Data::DataService>();
  service->SetDataConfigNode(node ? node : TestNode());
  Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
  service->Initialize();
  if (!service->IsInitialized()) return nullptr;
  return service;
}

void DataTest::StopService(std::unique_ptr<Data::DataService>& service) {
  service->Deinitialize();
  // Deinitialize may finish later through work posted to the main thread, so the service is
  // destroyed only after this wait.
  PumpUntil([&] { return !service->IsInitialized(); });
  Core::SetSlot("Tarvello.Data.IDataService", nullptr);
  service.reset();
}

void DataTest::PumpUntil(const std::function<bool()>& done) {
  // Gives up silently after 1000 rounds, so a caller that depends on the outcome must check it.
  // The second test of done avoids waiting for a post when the pump has already finished the work.
  for (int round = 0; round < 1000 && !done(); ++round) {
    Base::MainThread::Pump();
    if (done()) return;
    Base::MainThread::WaitForPosted(1000);
  }
}

std::size_t DataTest::DumpCount() const {
  std::filesystem::path dumps = folder / "DataContainerDump";
  if (!std::filesystem::exists(dumps)) return 0;
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dumps),
                                                std::filesystem::directory_iterator()));
}

}  // namespace Tarvello::Testing
