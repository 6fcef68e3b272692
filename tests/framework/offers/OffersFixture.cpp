/*
 * Builds and takes down what an offers test runs on: registered test bindings, a temporary folder,
 * the preference store, the data service, the configuration and the live service. The bindings
 * keep their records in function-local statics, so tests can read them without holding an
 * instance, and the constructor resets them. Start-up goes data, configuration, service, and
 * teardown begins with the service; Restart walks through both on the same folder.
 */
#include "framework/offers/OffersFixture.h"

#include <unistd.h>

#include "base/DateTime.h"
#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/Json.h"
#include "framework/support/RegisteredTypes.h"
#include "support/LocalData.h"

namespace Tarvello::LiveOps::Offers::Testing {

void ScriptedPurchases::ProcessOfferPurchase(Offer& offer, Callback callback) {
  // The offer is kept by address, so an entry can be used just as long as its offer lives. The
  // callback waits until the test calls it.
  Asked().emplace_back(&offer, std::move(callback));
}

std::vector<std::pair<Offer*, IOfferInAppPurchaseBinding::Callback>>& ScriptedPurchases::Asked() {
  static std::vector<std::pair<Offer*, Callback>> asked;
  return asked;
}

void RecordingGrants::GrantOfferContents(const OfferContents& contents, Callback callback) {
  // A refused grant leaves no record, but the callback still runs, with false.
  if (Succeeds()) Granted().push_back(contents.iapId);
  callback(contents, Succeeds());
}

std::vector<std::string>& RecordingGrants::Granted() {
  static std::vector<std::string> granted;
  return granted;
}

// Returns a reference so a test can assign false and make later grants fail.
bool& RecordingGrants::Succeeds() {
  static bool succeeds = true;
  return succeeds;
}

OffersTest::OffersTest() {
  Base::Registry& registry = Tarvello::Testing::RegisteredTypes();
  // The registry outlives a single test, so the types are added once; both are added together,
  // which is why checking one is enough.
  if (!registry.Of<ScriptedPurchases>()) {
    registry.Add<ScriptedPurchases>([](Base::TypeBuilder<ScriptedPurchases> type) {
      type.Named("Tests.Offers.Purchases").Implements<IOfferInAppPurchaseBinding>();
    });
    registry.Add<RecordingGrants>([](Base::TypeBuilder<RecordingGrants> type) {
      type.Named("Tests.Offers.Grants").Implements<IOfferContentsGrantBinding>();
    });
  }
  // These statics survive from test to test, and leftover entries would point at offers of an
  // earlier fixture.
  ScriptedPurchases::Asked().clear();
  RecordingGrants::Granted().clear();
  RecordingGrants::Succeeds() = true;
  // The process id and test name keep test processes that run side by side out of each other's
  // files.
  folder = std::filesystem::temp_directory_path() /
           ("simmerak-offers-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Tarvello::Data::DataContainer::SetPersistentDataPath(folder);
  Step(0);
  StartData();
}

OffersTest::~OffersTest() {
  if (service) service->Deinitialize();
  service.reset();
  StopData();
  // The slot holds a raw pointer, and the config member is destroyed after this body, so the slot
  // is cleared first.
  Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  Tarvello::Data::KeyValueStoreDataProvider::SetStore(nullptr);
  prefs.reset();
  // The overload taking an error code reports a failed removal without throwing, which matters in
  // a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void OffersTest::StartData() {
  ::Testing::OpenPreferences(prefs, folder / "preferences.db");
  data = ::Testing::StartDataService();
}

void OffersTest::StopData() { ::Testing::StopDataService(data); }

void OffersTest::Configure(const std::string& json) {
  configJson = json;
  auto tree = Tarvello::Json::GetPropertyTreeFromJson(json);
  // A failed assertion returns from this function alone, leaving the previous configuration in
  // place.
  ASSERT_TRUE(tree) << json;
  config = std::make_unique<Tarvello::Config>(Base::Registry::Global(), *tree);
  Tarvello::Core::SetSlot("Tarvello.Config", config.get());
}

LiveOffersService& OffersTest::StartService() {
  service = std::make_unique<LiveOffersService>();
  service->Initialize();
  return *service;
}

void OffersTest::Restart() {
  // Saving and pumping the main thread come before anything is stopped, since the new data service
  // starts from the store file.
  data->SaveAllImmediately();
  Base::MainThread::Pump();
  service->Deinitialize();
  service.reset();
  StopData();
  StartData();
  Configure(configJson);  // the next run reads the same document afresh
  StartService();
}

void OffersTest::SetNow(const std::string& text) {
  Base::DateTime now;
  ASSERT_TRUE(Base::DateTime::TryParse(text, now)) << text;
  clock.SetUtc(now.Ticks());
}

}  // namespace Tarvello::LiveOps::Offers::Testing
