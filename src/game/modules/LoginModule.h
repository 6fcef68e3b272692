#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/modules/IAsyncInit.h"

namespace Tarvello {
template <typename T>
class SmartProperty;
}
namespace Tarvello::Data {
class DataConflict;
}
namespace Tarvello::GameServices {
class IGameServicesService;
}

namespace Simmerak::Modules {

/// The first data submodule: signs the player in to the platform's game services when allowed,
/// and, while it runs, answers every conflict between the data in use and other data (for
/// example an account's), by rule or by asking the player.
class LoginModule : public IAsyncInit {
 public:
  static constexpr const char* LoginToGameCenterKey = "Game-LoginToGameCenter";

  LoginModule();
  ~LoginModule() override;

  bool IsInitialized() const override { return initialized; }
  /// Always ends with success, once the sign-in step is over.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  /// Answers a data conflict: the other data is taken unasked when the data in use has no
  /// tutorials record, or (with "OVERRIDE_EMPTY_SAVE" set) has not finished the first tutorial;
  /// otherwise the player chooses.
  void OnDataConflict(std::shared_ptr<Tarvello::Data::DataConflict> conflict);

 private:
  Base::Routine LoginRoutine(Callback callback);
  void StartSignIn(Tarvello::GameServices::IGameServicesService* services);
  void OnSignInSucceeded();
  void OnSignInFailed();

  std::shared_ptr<Tarvello::SmartProperty<bool>> loginToGameCenter;
  Base::RoutineHandle routine;
  bool wasGameServicesLogin = false;
  bool wasGameServicesLoginFinish = false;
  bool requireReinitialize = false;
  bool initialized = false;
  Base::Lifetime signIn;
  Base::Lifetime lifetime;  // last
};

}  // namespace Simmerak::Modules
