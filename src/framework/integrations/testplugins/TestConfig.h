#pragma once

#include <memory>
#include <string>

#include "framework/integrations/testplugins/TestPluginsConfigNode.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello::TestPlugins::Configuration {

/// Game parameters from the configuration: "testPlugins/config/parameters" holds one flat object
/// of strings, and `GetParameter` answers from it.
class Config : public Plugins::IConfig {
 public:
  bool IsConfigDownloaded() const override { return true; }
  void Initialize() override;
  void Deinitialize() override {}
  bool IsInReview() const override;
  std::string GetParameter(const std::string& key, const std::string& defaultValue) override;

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
  std::shared_ptr<PropertyTree> parametersPropertyTree;
};

}  // namespace Tarvello::TestPlugins::Configuration
