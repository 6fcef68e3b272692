/*
 * Implements the guarded bring-up and run-down shared by synchronous and asynchronous services,
 * with the concrete steps left to the derived class's `OnInitialize` and `OnDeinitialize`. The
 * synchronous base changes its flag when the step returns, the asynchronous one when the step
 * calls its completion, which then raises the matching event.
 */
#include "framework/kernel/CoreService.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "framework/kernel/Log.h"

namespace Tarvello {

namespace {

std::string AlreadyInitialized(const std::string& name) {
  return "Cannot initialize service of type '" + name + "'. It's already initialized.";
}

std::string NotInitialized(const std::string& name) {
  return "Cannot deinitialize service of type '" + name + "'. It is not initialized.";
}

}  // namespace

std::string DottedTypeName(const std::type_info& type) {
  int status = 0;
  // `__cxa_demangle` returns a `malloc` buffer, hence `std::free` as the deleter. If it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "Tarvello::Data::DataService" becomes "Tarvello.Data.DataService".
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
    name.replace(at, 2, ".");
  return name;
}

void CoreService::Initialize() {
  if (initialized) {
    Log::Warning(AlreadyInitialized(ServiceTypeName()));
    return;
  }
  OnInitialize();
  // Set last, so a step that throws leaves the service marked as not initialized.
  initialized = true;
}

void CoreService::Deinitialize() {
  if (!initialized) {
    Log::Warning(NotInitialized(ServiceTypeName()));
    return;
  }
  OnDeinitialize();
  initialized = false;
}

std::string CoreService::ServiceTypeName() const { return DottedTypeName(typeid(*this)); }

void AsyncCoreService::Initialize() {
  if (initialized) {
    Log::Warning(AlreadyInitialized(ServiceTypeName()));
    return;
  }
  WillInitialize.Raise();
  auto token = lifetime.GetToken();
  OnInitialize([this, token](bool success) {
    // The completion may arrive after the service is destroyed, so the token is tested before
    // `this` is touched.
    if (!token.Alive()) return;
    // A failure leaves the flag false, so `Initialize` can be tried again.
    initialized = success;
    success ? InitializationSucceeded.Raise() : InitializationFailed.Raise();
  });
}

void AsyncCoreService::Deinitialize() {
  if (!initialized) {
    Log::Warning(NotInitialized(ServiceTypeName()));
    Deinitialized.Raise();
    return;
  }
  WillDeinitialize.Raise();
  auto token = lifetime.GetToken();
  OnDeinitialize([this, token] {
    if (!token.Alive()) return;
    initialized = false;
    Deinitialized.Raise();
  });
}

std::string AsyncCoreService::ServiceTypeName() const { return DottedTypeName(typeid(*this)); }

}  // namespace Tarvello
