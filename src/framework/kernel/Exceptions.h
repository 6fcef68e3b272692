#pragma once

#include <exception>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"

namespace Tarvello {

class PropertyTree;
template <typename T>
class SmartProperty;

/// Decides whether survivable framework errors are raised or only reported. The decision follows
/// the "diagnostics"/"throwExceptions" leaf of the configuration document, live: a remote patch
/// of that leaf takes effect at once. Before the first `Initialize`, errors are only reported.
class Exceptions {
 public:
  /// Raised for each error that was reported instead of raised, before it is written out.
  static Base::Signal<std::exception_ptr>& WouldThrow();

  /// Binds the policy to the "diagnostics" subtree; null when the document has none.
  static void Initialize(PropertyTree* diagnostics);
  /// Stops following the bound leaf; the last decision stays.
  static void Deinitialize();

  /// Raises `error` or reports it, as the policy says. Callers must be able to go on after it
  /// returns.
  template <typename E>
  static void Throw(const E& error) {
    Throw(std::make_exception_ptr(error), error.what());
  }
  static void Throw(std::exception_ptr error, const std::string& message);

  static bool ThrowsExceptions();

 private:
  static void Evaluate(const std::string& value);
};

}  // namespace Tarvello
