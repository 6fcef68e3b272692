#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "framework/data/DataService.h"
#include "framework/kernel/config/Config.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::LiveOps::Offers::Testing {

/// A purchase binding whose answers the test gives; registered as "Tests.Offers.Purchases".
class ScriptedPurchases : public IOfferInAppPurchaseBinding {
 public:
  void ProcessOfferPurchase(Offer& offer, Callback callback) override;
  static std::vector<std::pair<Offer*, Callback>>& Asked();
};

/// A grant binding that records each grant and answers at once with `Succeeds()`; registered as
/// "Tests.Offers.Grants".
class RecordingGrants : public IOfferContentsGrantBinding {
 public:
  void GrantOfferContents(const OfferContents& contents, Callback callback) override;
  static std::vector<std::string>& Granted();
  static bool& Succeeds();
};

/// A data service over a preference store in a fresh folder ("Local", also the cloud
/// container), a configuration read from JSON, and a live offers service on both, on the
/// fixture's virtual clock.
class OffersTest : public Tarvello::Testing::EngineFixture {
 protected:
  OffersTest();
  ~OffersTest() override;

  /// Reads `json` (an object of nodes) as the configuration.
  void Configure(const std::string& json);
  LiveOffersService& StartService();
  /// Saves, stops service and data, and starts both again on the same store file.
  void Restart();
  /// Sets the clock to `text` (a date-time).
  void SetNow(const std::string& text);

  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> prefs;
  std::unique_ptr<Tarvello::Data::DataService> data;
  std::unique_ptr<Tarvello::Config> config;
  std::unique_ptr<LiveOffersService> service;
  std::string configJson;

 private:
  void StartData();
  void StopData();
};

}  // namespace Tarvello::LiveOps::Offers::Testing
