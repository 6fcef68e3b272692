#pragma once

#include <memory>

namespace Tarvello::Native {

/// The installed native side of one bridge `T`: a small typed interface whose operations carry
/// the native library's names. The program installs each before the framework starts; a service
/// that finds none answers every request with a failure. Bridges may answer on any thread, so
/// services hand every answer to the main thread before it touches framework objects.
template <typename T>
class NativeBridge {
 public:
  static T* Get() { return instance.get(); }
  /// The installed side, held weakly: it expires once the side is replaced and freed, so a
  /// holder tells a new side from the old one even when the new one is made at the old address.
  static std::weak_ptr<T> Watch() { return instance; }
  static void Install(std::shared_ptr<T> bridge) { instance = std::move(bridge); }

 private:
  static inline std::shared_ptr<T> instance;
};

}  // namespace Tarvello::Native
