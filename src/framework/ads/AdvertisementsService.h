#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/selectors/Selectors.h"

namespace Base {
class Type;
}

namespace Tarvello::Advertisements {

class AdvertisementsConfigNode;

/// The framework's ads service. It finds the ad-result types that have a controller class,
/// creates and initializes one controller per type, gives each its own selector as the
/// configuration names it, and routes the full-screen ad notices to the controllers that
/// handle them.
class AdvertisementsService : public IAdvertisementsService {
 public:
  static void Describe(Base::TypeBuilder<AdvertisementsService> type);
  AdvertisementsService();
  ~AdvertisementsService() override;

  /// The ad-result interfaces that have a controller class, in registry order.
  static std::vector<const Base::Type*> GetAdResultTypes();

  bool IsInitialized() const override { return initialized; }
  /// Creates the controllers. A missing ad-unit configuration throws to the caller.
  void Initialize() override;
  void Deinitialize() override;

  /// A new selector for the controller of `T`, as the configuration names it; the first-ready
  /// selector when that cannot be made.
  template <typename T>
  std::shared_ptr<ISelector<T>> GetSelector() {
    if (auto made = std::dynamic_pointer_cast<ISelector<T>>(CreateSelector(typeid(T)))) return made;
    auto fallback = std::make_shared<Selectors::FirstReadySelector<T>>();
    LogSelectorFallback(typeid(T));
    return fallback;
  }

  /// Raises the ad event `T` to every controller that handles it; the full-screen events also
  /// reach `FullscreenAdShown`.
  template <typename T>
  void RaiseEvent() {
    RaiseEventErased(
        typeid(T),
        [](IAdUnitControllerBase& controller, IAdEvent& adEvent) {
          if (auto* handler = dynamic_cast<IAdEventHandler<T>*>(&controller))
            handler->OnAdEvent(static_cast<T&>(adEvent));
        },
        []() -> std::unique_ptr<IAdEvent> { return std::make_unique<T>(); });
  }

 protected:
  IAdUnitControllerBase* GetControllerFor(std::type_index resultType) override;

 private:
  using Dispatch = void (*)(IAdUnitControllerBase&, IAdEvent&);
  struct EventChain {
    std::unique_ptr<IAdEvent> instance;
    std::vector<IAdUnitControllerBase*> handlers;
    Dispatch dispatch = nullptr;
  };

  std::shared_ptr<ISelectorMarker> CreateSelector(std::type_index resultType);
  void LogSelectorFallback(std::type_index resultType) const;
  void RaiseEventErased(std::type_index eventType, Dispatch dispatch,
                        std::unique_ptr<IAdEvent> (*make)());
  std::shared_ptr<IAdUnitControllerBase> CreateController(const Base::Type& resultType);

  std::vector<std::pair<const Base::Type*, std::shared_ptr<IAdUnitControllerBase>>> controllers;
  bool hasControllers = false;
  std::shared_ptr<AdvertisementsConfigNode> configNode;
  std::map<std::type_index, EventChain> adEventDelegates;
  bool initialized = false;
  std::string lastSelectorName;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Advertisements
