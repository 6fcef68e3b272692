#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "desktop/LocalFile.h"
#include "framework/integrations/advertisingid/android/GoogleAdvertisingIdBridge.h"
#include "framework/integrations/privacy/usercentrics/android/CoreUsercentricsBridge.h"

namespace Engine {
class SceneManager;
}

namespace Desktop {

class ConsentDialog;

/// The consent-management platform of the desktop: the first show asks the player with the
/// first-run dialog, the choice is kept in the data folder, and later starts answer from it
/// without asking. The detailed layer asks again, so the choice can be changed. Every show is
/// answered, on a later frame.
class ConsentPlatform : public Tarvello::Privacy::Usercentrics::Android::ICoreUsercentrics {
 public:
  using Listener = Tarvello::Privacy::Usercentrics::Android::IEngineProxyListener;
  /// The service templates the platform answers for: analytics, crash reports and messages;
  /// personalised ads; social networks.
  static constexpr const char* TemplateIds[] = {"42vRvlulK96R-F", "GqhZxB-iiydzEk", "ocv9HNX_g"};

  /// `scenes` may be null (no screen): then a show that must ask fails.
  ConsentPlatform(std::filesystem::path file, ::Engine::SceneManager* scenes);
  ~ConsentPlatform() override;

  void showFirstLayerIfNeeded(std::shared_ptr<Listener> listener, bool shouldPauseEngine,
                              std::int32_t popupLayout, bool forcePopupDisplay) override;
  void showSecondLayer(std::shared_ptr<Listener> listener, bool shouldPauseEngine) override;
  void reinitialize(const std::optional<std::string>& alternativeRuleSetId) override;

  bool IsDecided() const;
  bool IsAccepted() const;
  ConsentDialog* Dialog() const { return dialog.get(); }
  /// The answer text for the current choice.
  std::string Answer() const;

 private:
  void Ask(std::shared_ptr<Listener> listener, bool reviewing);
  void OnDecided(bool accepted);

  LocalFile store;
  ::Engine::SceneManager* scenes;
  std::unique_ptr<ConsentDialog> dialog;
  std::vector<std::shared_ptr<Listener>> waiting;
};

/// The device's advertising identifier: a random one made once for this data folder, usable only
/// while the player accepted in the consent dialog (otherwise limit-ad-tracking is on).
class AdvertisingIdStandIn : public Tarvello::AdvertisingId::Android::IGoogleAdvertisingId {
 public:
  AdvertisingIdStandIn(std::filesystem::path file, std::shared_ptr<ConsentPlatform> consent);
  void fetchAdvertisingIdInfo(
      std::shared_ptr<Tarvello::AdvertisingId::Android::IGaidEngineProxyListener> listener)
      override;

 private:
  LocalFile store;
  std::shared_ptr<ConsentPlatform> consent;
};

}  // namespace Desktop
