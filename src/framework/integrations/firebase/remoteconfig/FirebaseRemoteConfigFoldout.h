#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/tester/ITesterGUIService.h"

namespace Engine {
class Button;
}

namespace Tarvello::Firebase {

namespace Configuration {
class FirebaseRemoteConfigConfigNode;
}

/// The "Firebase Remote Config" page: the values last fetched, marked where a tester's override
/// lies over them, a fetch on demand, and the switch of this install's overrides, which takes
/// effect after a restart.
class FirebaseRemoteConfigFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  static constexpr const char* RemoteValuesLabel = "Remote Values";

  std::string Name() const override { return "Firebase Remote Config"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;

  /// `value` with the marks of the overrides of `key`.
  static std::string MarkedValue(const Configuration::FirebaseRemoteConfigConfigNode& node,
                                 const std::string& key, const std::string& value);

 private:
  void ShowValues(const RemoteValues& values);

  Tarvello::TesterGUI::IElementFactory* factory = nullptr;
  std::shared_ptr<Tarvello::TesterGUI::IElementFactory> valuesFactory;
  std::shared_ptr<Configuration::FirebaseRemoteConfigConfigNode> node;
  Base::Handle<::Engine::Button> restartButton;
  Base::Lifetime lifetime;  // this layout of the page; last member, so it ends first
};

}  // namespace Tarvello::Firebase
