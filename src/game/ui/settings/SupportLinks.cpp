/*
 * Looks up the web addresses that the settings buttons open and passes them to the system browser.
 * A button takes its address from the config node, may let a remote parameter of the plug-in layer
 * replace it, and hands the result to the opener.
 */
#include "game/ui/settings/SupportLinks.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/native/UrlOpener.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Simmerak::Data::ConfigNodes {

void SupportLinksConfigNode::Describe(Base::TypeBuilder<SupportLinksConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.SupportLinksConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("socialPageUrl", &SupportLinksConfigNode::socialPageUrl)
      .Field("supportPageUrl", &SupportLinksConfigNode::supportPageUrl)
      .Field("privacyPolicyUrl", &SupportLinksConfigNode::privacyPolicyUrl)
      .Field("termsOfServiceUrl", &SupportLinksConfigNode::termsOfServiceUrl);
}

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::UI {

std::shared_ptr<const Data::ConfigNodes::SupportLinksConfigNode> SupportLinks() {
  using Node = Data::ConfigNodes::SupportLinksConfigNode;
  if (Tarvello::Config* config = Tarvello::Core::GetConfig())
    if (auto node = config->GetConfigNode<Node>(Node::ConfigKey)) return node;
  // A default-constructed node carries the addresses set in the class itself, so the result is
  // never null and callers dereference it without a check.
  return std::make_shared<const Node>();
}

std::string PluginParameter(const std::string& key, const std::string& fallback) {
  Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins();
  Tarvello::Plugins::IConfig* config = plugins ? plugins->Config() : nullptr;
  if (!config) return fallback;
  std::string value = config->GetParameter(key, fallback);
  // The second fallback covers a parameter that is known but blank, which would otherwise replace
  // the configured address with nothing.
  return value.empty() ? fallback : value;
}

bool OpenWebPage(const std::string& url) { return Tarvello::Native::UrlOpener::OpenURL(url); }

}  // namespace Simmerak::UI
