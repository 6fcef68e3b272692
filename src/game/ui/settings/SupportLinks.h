#pragma once

#include <memory>
#include <string>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Simmerak::Data::ConfigNodes {

/// The web pages the settings and support windows open. The privacy policy and the terms of
/// service can also come from the remote parameters, which win over these defaults.
class SupportLinksConfigNode : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<SupportLinksConfigNode> type);
  static constexpr const char* ConfigKey = "SupportLinks";
  std::string Key() const override { return ConfigKey; }

  std::string socialPageUrl = "https://www.emberbanquet.example/community";
  std::string supportPageUrl = "https://www.emberbanquet.example/support";
  std::string privacyPolicyUrl = "https://www.emberbanquet.example/privacy";
  std::string termsOfServiceUrl = "https://www.emberbanquet.example/terms";
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::UI {

/// The configured links, or the built-in ones without a configuration.
std::shared_ptr<const Data::ConfigNodes::SupportLinksConfigNode> SupportLinks();
/// A remote parameter of the plug-in layer, or `fallback` when it is unknown or empty.
std::string PluginParameter(const std::string& key, const std::string& fallback);
/// Opens `url` in the system browser. Only http and https addresses are opened, and never
/// through a shell: an address from remote configuration cannot make the system run anything.
bool OpenWebPage(const std::string& url);

}  // namespace Simmerak::UI
