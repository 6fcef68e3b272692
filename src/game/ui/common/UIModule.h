#pragma once

#include <memory>

#include "base/Lifetime.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/TextCulture.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::Localization {
class ILanguage;
}

namespace Simmerak::UI {

/// The game's UI module. It reports success at once; the animations manager it then creates
/// lives as long as the module, across a deinitialization.
class UIModule : public IUIModule {
 public:
  UIModule();
  ~UIModule() override;
  static void Describe(Base::TypeBuilder<UIModule> type);

  UIAnimationsManager* AnimationsManager() const override { return animationsManager.get(); }
  void ShowLatestRestaurantOrCitySelect() override;
  void ShowLatestRestaurantInCurrentCity() override;
  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  void ShowNotEnoughGemsPopup(int gemsMissing, std::function<void()> hiddenCallback);
  const TextCulture& Culture() const { return culture; }

 private:
  void OnLanguageChanged(const Tarvello::Localization::ILanguage* language);

  bool initialized = false;
  std::unique_ptr<UIAnimationsManager> animationsManager;
  TextCulture culture;
  Base::Lifetime subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
