#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigFoldout.h"

#include <fmt/format.h>

#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::Firebase {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;
using Configuration::FirebaseRemoteConfigConfigNode;

std::string FirebaseRemoteConfigFoldout::MarkedValue(const FirebaseRemoteConfigConfigNode& config,
                                                     const std::string& key,
                                                     const std::string& value) {
  bool enabled = false, disabled = false;
  for (const auto& entry : config.overrideValues) {
    if (entry.key != key) continue;
    (entry.Enabled() ? enabled : disabled) = true;
  }
  if (!config.UseOverrideValues())
    return value + (enabled || disabled ? " [Override Available]" : "");
  return value + (enabled ? " [Override]" : "") + (disabled ? " [Override Available]" : "");
}

void FirebaseRemoteConfigFoldout::FillContent(Tarvello::TesterGUI::IElementFactory& given) {
  // Everything this page listens to belongs to one layout of it, and ends when the menu hides.
  lifetime.Restart();
  factory = &given;
  given.Destroyed.Connect(
      [this] {
        lifetime.Restart();
        factory = nullptr;
        valuesFactory.reset();
      },
      lifetime);
  auto* service = Core::GetService<IFirebaseRemoteConfigService>();
  if (!service) {
    Ext::AddLabel(given, "Firebase remote config service not available.");
    return;
  }
  Config* config = Core::GetConfig();
  node = config ? config->GetConfigNode<FirebaseRemoteConfigConfigNode>(
                      FirebaseRemoteConfigConfigNode::ConfigKey)
                : nullptr;
  valuesFactory = Ext::AddSubFactory(given, RemoteValuesLabel);
  Ext::AddLabel(*valuesFactory, "No values received (Please fetch).");
  service->Events().RemoteConfigUpdated.Connect(
      [this](const RemoteValues& values, const std::vector<std::string>&) { ShowValues(values); },
      lifetime);

  Ext::AddButton(given, "Fetch Remote Config", [this] {
    auto* remote = Core::GetService<IFirebaseRemoteConfigService>();
    if (!remote) return;
    ShowValues({});
    remote->FetchRemoteConfig(
        [this, alive = lifetime.GetToken()](const RemoteValues& values) {
          Log::InfoFormat("[FirebaseRemoteConfigFoldout] Config Received with {0} values",
                          values.size());
          if (alive.Alive()) ShowValues(values);
        },
        [this, alive = lifetime.GetToken()] {
          Log::Info("[FirebaseRemoteConfigFoldout] Fetch failed");
          if (alive.Alive() && factory) Ext::AddLabel(*factory, "Fetch failed.");
        });
  });

  int enabledOverrides = 0;
  if (node)
    for (const auto& entry : node->overrideValues) enabledOverrides += entry.Enabled() ? 1 : 0;
  if (!node || enabledOverrides == 0) return;

  ::Engine::Button& restart = given.GetButton("Restart App to apply changes", [] {
    if (::Engine::Frame* frame = Engine::EngineContext::GetFrame()) frame->RequestQuit();
  });
  restart.Object().SetActive(false);
  restartButton = &restart;
  Ext::AddToggle(
      given, fmt::format("Use {0} overrides", enabledOverrides),
      [this](bool use) {
        if (::Engine::Button* button = restartButton.Get()) button->Object().SetActive(true);
        if (node) node->SetUseOverrideValues(use);
      },
      node->UseOverrideValues());
  given.Add(restart.Object());
  if (node->UseOverrideValues()) {
    Ext::AddLabel(given, "Used value overrides:");
    ::Engine::GameObject& box = Ext::AddRoundedBox(given);
    for (const auto& entry : node->overrideValues)
      if (entry.Enabled()) Ext::AddLabelTo(given, entry.key + ": " + entry.value, box);
  } else {
    Ext::AddLabel(given, node->useOverrideValues
                             ? "Use the toggle to enable overrides for this install."
                             : "Overrides are disabled globally.");
  }
}

void FirebaseRemoteConfigFoldout::ShowValues(const RemoteValues& values) {
  if (!valuesFactory) return;
  valuesFactory->Clear();
  valuesFactory->SetText(fmt::format("{0} ({1})", RemoteValuesLabel, values.size()));
  if (!node) return;
  for (const auto& [key, value] : values)
    Ext::AddValueLabel(*valuesFactory, key, MarkedValue(*node, key, value));
}

}  // namespace Tarvello::Firebase
