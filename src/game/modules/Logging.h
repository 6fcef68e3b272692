#pragma once

namespace Simmerak::Modules {

class IAsyncInit;

/// Start-up diagnostics shared by the module layer.
class Logging {
 public:
  /// Logs the item's class name, without namespace, followed by " failed initialization.".
  static void InitializationFailed(const IAsyncInit& caller);
};

}  // namespace Simmerak::Modules
