/*
 * Turns the caller's runtime type into a short name for the error log:
 * "Simmerak.Modules.LoginModule" is cut after its last dot and gives "LoginModule failed
 * initialization."
 */
#include "game/modules/Logging.h"

#include <typeinfo>

#include "framework/kernel/CoreService.h"
#include "framework/kernel/Log.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Modules {

void Logging::InitializationFailed(const IAsyncInit& caller) {
  std::string name = Tarvello::DottedTypeName(typeid(caller));
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  Tarvello::Log::Error(name + " failed initialization.");
}

}  // namespace Simmerak::Modules
