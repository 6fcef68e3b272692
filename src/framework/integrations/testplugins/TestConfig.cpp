/*
 * Finds the game parameters in the test plug-ins' configuration section and answers lookups from
 * them, falling back to the caller's default.
 */
#include "framework/integrations/testplugins/TestConfig.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::TestPlugins::Configuration {

void Config::Initialize() {
  // Clears the tree first, so initializing again cannot leave parameters from an earlier document.
  parametersPropertyTree.reset();
  // The qualifier is needed because this namespace has a Config of its own.
  if (Tarvello::Config* document = Core::GetConfig()) {
    if (auto section = document->GetPropertyTree(TestPluginsConfigNode::ConfigKey)) {
      if (section->ContainsPropertyTreeKey("config"))
        if (auto config = section->GetPropertyTree("config");
            config && config->ContainsPropertyTreeKey("parameters"))
          parametersPropertyTree = config->GetPropertyTree("parameters");
      if (!parametersPropertyTree)
        Log::Warning(
            "testPlugins has no 'config/parameters': every game parameter is its default.");
    }
  }
  configNode = TestPluginsConfigNode::Fetch();
}

bool Config::IsInReview() const { return configNode && configNode->config.isInReview; }

std::string Config::GetParameter(const std::string& key, const std::string& defaultValue) {
  // A missing tree and a missing key both give the default.
  if (!parametersPropertyTree) return defaultValue;
  auto leaf = parametersPropertyTree->GetProperty(key);
  return leaf ? leaf->Value() : defaultValue;
}

}  // namespace Tarvello::TestPlugins::Configuration
