#pragma once

#include <functional>

#include "framework/kernel/CoreService.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Modules {

/// The framework service through which the framework starts the game: it requires every
/// framework service the game modules use, so it initializes after all of them, and its
/// initialization runs the modules' start-up. Its failure does not fail the framework's start:
/// the initial state shows what went wrong.
class CoreServiceInitializer : public Tarvello::AsyncCoreService {
 public:
  static void Describe(Base::TypeBuilder<CoreServiceInitializer> type);

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override { return "CoreServiceInitializer"; }
};

}  // namespace Simmerak::Modules
