#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/tester/ITesterGUIService.h"

namespace Base {
class Registry;
}

namespace Tarvello::InAppPurchases::Configuration {
class IHvsdkConfigurationImporter;
}

namespace Tarvello::GameServices {

class GameServicesConfigNode;
class IGameServicesService;

/// The game services page: sign-in and who is signed in, the achievements with buttons that
/// set them, and the leaderboards. It follows the sign-in outcomes while the menu shows it.
class GameServicesFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Game Services"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
  void UpdateLoginStatus();
  void UpdateAchievements();

 private:
  IGameServicesService* Service() const;

  std::shared_ptr<GameServicesConfigNode> node;
  std::shared_ptr<Tarvello::TesterGUI::IElementFactory> loginFactory;
  std::shared_ptr<Tarvello::TesterGUI::IElementFactory> achievementsFactory;
  Base::Lifetime lifetime;  // this layout of the page; last member, so it ends first
};

}  // namespace Tarvello::GameServices

namespace Tarvello::RateMe {

/// Starts the platform's in-app review flow.
class RateMeFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Rate Me"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
};

}  // namespace Tarvello::RateMe

namespace Tarvello::Firebase {

/// The page kept for crash-report test actions: it offers none, and no crash on demand.
class FirebaseCrashlyticsFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "FirebaseCrashlytics"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory&) override {}
};

namespace Configuration {

/// The "firebase" section of push messaging.
class FirebaseCloudMessagingConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<FirebaseCloudMessagingConfigNode> type);
  static constexpr const char* ConfigKey = "firebase";
  std::string Key() const override { return ConfigKey; }

  bool pushManual = false;
  bool developmentForApsEnvironment = false;
  bool requestPermissionOnStart = true;

  /// Takes "push_manual" from the SDK configuration; false when its platforms disagree.
  virtual bool ImportConfigurationFromHvsdk(
      const InAppPurchases::Configuration::IHvsdkConfigurationImporter& importer);
  /// The Apple build's value of `key`; the desktop build has none.
  virtual std::optional<std::string> GetPlistValue(const std::string& key) const;

  /// The value the two platforms' texts give `key` ("True" or "False", any case): unchanged
  /// (true) when neither is set, the one that is set, or an error (false) when they differ.
  static bool TryGetBool(const std::optional<std::string>& android,
                         const std::optional<std::string>& ios, const std::string& key,
                         bool& value);
};

}  // namespace Configuration

}  // namespace Tarvello::Firebase

namespace Tarvello::Integrations {

/// Registers the platform integrations' tester pages; the menu's own types come first.
void RegisterTesterPages(Base::Registry& registry);
/// Registers the test tools' service and records, which need nothing of the menu.
void RegisterTestingRecords(Base::Registry& registry);

}  // namespace Tarvello::Integrations
