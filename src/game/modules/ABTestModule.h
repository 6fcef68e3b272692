#pragma once

#include <memory>
#include <string>

#include "game/modules/IAsyncInit.h"

namespace Simmerak::Save {
class ABTestSaveDataContainer;
}

namespace Simmerak::Modules {

/// Puts the player in one group of every A/B test the configuration defines and keeps the
/// groups in the save, so a player stays in the same group at every start. The group of the test
/// "balance" may patch the configuration for the current run.
class ABTestModule : public IAsyncInit {
 public:
  static constexpr const char* SaveKey = "Save.ABTestModule";
  static constexpr const char* BalanceFlag = "balance";
  static constexpr const char* CountryPreference = "PM_EXP_COUNTRY";

  bool IsInitialized() const override { return initialized; }
  /// Assigns the groups; always finishes at once with true.
  void Initialize(Callback callback) override;
  void Deinitialize() override { initialized = false; }

  /// The saved group of the flag; the empty text, with an error, when it has none.
  std::string GetGroupIdBelongingForFlag(const std::string& flagName) const;
  std::string GetBalanceGroup() const;
  void Save() const;

 private:
  std::shared_ptr<Save::ABTestSaveDataContainer> container;
  std::string configVersion = "empty";
  bool initialized = false;
};

}  // namespace Simmerak::Modules
