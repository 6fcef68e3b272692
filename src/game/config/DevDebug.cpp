/*
 * Reads the parameter anew at each call and answers false while the plug-in service or its
 * configuration is absent.
 */
#include "game/config/DevDebug.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/kernel/Core.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Simmerak::Data {

bool IsDevDebug() {
  Tarvello::Plugins::IPluginsService* plugins = Tarvello::Core::Plugins();
  if (!plugins || !plugins->Config()) return false;
  std::string value = plugins->Config()->GetParameter("IS_DEV_DEBUG", "FALSE");
  // Taking unsigned char matters: toupper is undefined for negative char values.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return value == "TRUE";
}

}  // namespace Simmerak::Data
