#pragma once

#include <functional>
#include <string>

#include "framework/kernel/config/IRemoteConfigHandler.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Modules {

/// The game's remote-configuration handler: it only remembers which remote parameter would hold
/// a configuration patch, applies none, and is never waited for.
class SimmerakPluginsRemoteConfigHandler : public Tarvello::IRemoteConfigHandler {
 public:
  static void Describe(Base::TypeBuilder<SimmerakPluginsRemoteConfigHandler> type);

  bool IsAwaitable() const override { return false; }
  void Initialize(std::function<void()> configDownloadedCallback) override;
  void Deinitialize(std::function<void()> callback) override;
  const std::string& CoreDiffKey() const { return coreDiffKey; }

 private:
  std::string coreDiffKey;
};

}  // namespace Simmerak::Modules
