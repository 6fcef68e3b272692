// Saving the player's progress: a "Local" container of about 100 KB of properties, stored as the
// shipped node stores it (binary object format in chunks, encoded off the main thread). The
// budget is a millisecond of main-thread time a save: the snapshot taken at the request plus the
// work when the encoded text comes back (chunking and the preference store's commit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/data/RegisterTypes.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/JsonObjects.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace {

using namespace Tarvello;
using Clock = std::chrono::steady_clock;

constexpr int PropertyCount = 100;
constexpr std::size_t ValueLength = 1000;  // 100 properties of 1000 characters: about 100 KB

struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> store;
  std::unique_ptr<Data::DataService> service;
  std::vector<std::shared_ptr<SmartProperty<std::string>>> cells;

  Fixture() {
    // Progress messages go nowhere, as a player's build filters them.
    previousSink = Base::Console::SetSink([](Base::Console::Level, std::string_view) {});
    static bool registered = false;
    if (!registered) {
      registered = true;
      Base::Registry& registry = Base::Registry::Global();
      RegisterKernelTypes(registry);
      RegisterJsonTypes(registry);
      Data::RegisterTypes(registry);
    }
    folder = std::filesystem::temp_directory_path() / "simmerak-data-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Data::DataContainer::SetPersistentDataPath(folder);
    store = ::Engine::Preferences::Open(folder / "preferences.db").Take();
    Data::KeyValueStoreDataProvider::SetStore(store.get());
    service = std::make_unique<Data::DataService>();
    auto node = std::make_shared<Data::DataConfigNode>();
    service->SetDataConfigNode(node);
    Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
    service->Initialize();
    for (int index = 0; index < PropertyCount; ++index)
      cells.push_back(service->GetProperty<std::string>("progress" + std::to_string(index), ""));
  }
  ~Fixture() {
    service->Deinitialize();
    while (service->IsInitialized()) Base::MainThread::Pump();
    Core::SetSlot("Tarvello.Data.IDataService", nullptr);
    service.reset();
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    store.reset();
    std::filesystem::remove_all(folder);
    Base::Console::SetSink(previousSink);
  }
  Base::Console::Sink previousSink;
};

void BM_SaveLocalContainer(benchmark::State& state) {
  Fixture fixture;
  int generation = 0;
  Clock::duration request{};
  for (auto _ : state) {
    ++generation;
    for (auto& cell : fixture.cells)
      cell->SetValue(std::string(ValueLength, static_cast<char>('a' + generation % 26)));
    bool done = false;
    auto started = Clock::now();
    fixture.service->Save("Local", [&](const std::string&, const Data::DataOperationResult& r) {
      if (!r.IsSuccess) state.SkipWithError(r.Details().c_str());
      done = true;
    });
    Clock::duration mainThread = Clock::now() - started;
    request += mainThread;
    while (!done) {
      Base::MainThread::WaitForPosted(1000);
      auto pumped = Clock::now();
      Base::MainThread::Pump();
      mainThread += Clock::now() - pumped;
    }
    state.SetIterationTime(std::chrono::duration<double>(mainThread).count());
  }
  state.counters["request_us"] = std::chrono::duration<double, std::micro>(request).count() /
                                 static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["bytes"] = static_cast<double>(fixture.store->GetString("chunk_0_0").size());
}
BENCHMARK(BM_SaveLocalContainer)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
