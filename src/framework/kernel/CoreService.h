#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "base/Signal.h"

namespace Tarvello {

/// A C++ type's name in the dotted form the framework prints ("Tarvello.Data.DataService").
std::string DottedTypeName(const std::type_info& type);

/// What every service offers the bootstrap: whether it is up, and how to bring it up and down.
class ICoreServiceBase {
 public:
  virtual ~ICoreServiceBase() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

/// Marks a class as a service the bootstrap discovers and installs. Service interfaces derive
/// from it virtually, so an implementation that also derives from `CoreService` has one.
class ICoreService : public virtual ICoreServiceBase {};

/// The events through which an asynchronous service reports its progress.
class IAsyncCoreService : public virtual ICoreServiceBase {
 public:
  Base::Signal<> WillInitialize;
  Base::Signal<> InitializationSucceeded;
  Base::Signal<> InitializationFailed;
  Base::Signal<> WillDeinitialize;
  Base::Signal<> Deinitialized;
};

/// Base of a synchronous service: `Initialize` and `Deinitialize` run the service's own steps
/// once each, warning when called out of turn.
class CoreService : public virtual ICoreService {
 public:
  bool IsInitialized() const final { return initialized; }
  void Initialize() final;
  void Deinitialize() final;

 protected:
  virtual void OnInitialize() = 0;
  virtual void OnDeinitialize() = 0;
  /// The service's registered full name, for messages; the class name by default.
  virtual std::string ServiceTypeName() const;

 private:
  bool initialized = false;
};

/// Base of an asynchronous service: the service's steps report when they are done, and the
/// events follow. Deinitializing a service that is not up still raises `Deinitialized`, so a
/// waiting caller always goes on.
class AsyncCoreService : public virtual ICoreService, public IAsyncCoreService {
 public:
  bool IsInitialized() const final { return initialized; }
  void Initialize() final;
  void Deinitialize() final;

 protected:
  virtual void OnInitialize(std::function<void(bool)> finished) = 0;
  virtual void OnDeinitialize(std::function<void()> finished) = 0;
  virtual std::string ServiceTypeName() const;

  /// Ends with the service: bind the completions handed to the service's steps to it.
  const Base::Lifetime& ServiceLifetime() const { return lifetime; }

 private:
  bool initialized = false;
  Base::Lifetime lifetime;
};

/// Former names of the service bases, marked obsolete: any use is an error under our warnings.
using ICoreModuleBase [[deprecated("ICoreModuleBase is obsolete. Use ICoreServiceBase instead.")]] =
    ICoreServiceBase;
using ICoreModule [[deprecated("ICoreModule is obsolete. Use ICoreService instead.")]] =
    ICoreService;
using CoreModule [[deprecated("CoreModule is obsolete. Use CoreService instead.")]] = CoreService;
using AsyncCoreModule [[deprecated("AsyncCoreModule is obsolete. Use AsyncCoreService instead.")]] =
    AsyncCoreService;

}  // namespace Tarvello
