#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/kernel/Core.h"
#include "framework/tester/elements/IElementFactory.h"

namespace Base {
class Registry;
class Type;
}  // namespace Base

namespace Tarvello::TesterGUI::Advertisements {

/// A section that a page places: made on the first call, the same element on every later one;
/// null when it could not be made.
class IVisualElement {
 public:
  virtual ~IVisualElement() = default;
  virtual ::Engine::GameObject* GetVisualElement() = 0;
};

}  // namespace Tarvello::TesterGUI::Advertisements

namespace Tarvello::Advertisements::TesterGUI {

using Tarvello::TesterGUI::IElementFactory;
using Tarvello::TesterGUI::Advertisements::IVisualElement;

class AdvertisementsFoldout;

/// The short name of an ad-result type: "IRewardedAdResult" reads "Rewarded".
std::string AdUnitShortName(std::string resultTypeName);
/// The registered short name of `T`, or its C++ name when it is not registered.
std::string ResultTypeName(const std::type_info& resultType);

/// The controller of result type `T`, when the ads service has one.
template <typename T>
IAdUnitController<T>* FindController() {
  auto* service = Core::GetService<IAdvertisementsService>();
  return service ? service->template GetAdUnitController<T>() : nullptr;
}

/// The event log of one ad unit's controller, without its result type: incoming lines ("← ")
/// for the controller's events, outgoing ones ("→ ") for the tester's calls, each with the time
/// since start-up; the section brightens for a moment at each line. Lines are taken only while
/// the section it follows is open. It listens to the controller until the menu hides or it is
/// destroyed, whichever comes first.
class AdUnitLog {
 public:
  static constexpr float MinimumLogOpacity = 0.7f;
  static constexpr float LogFadeSpeed = 0.6f;
  static constexpr const char* LeftArrow = "\xE2\x86\x90 ";
  static constexpr const char* RightArrow = "\xE2\x86\x92 ";
  static constexpr const char* HeaderFormat = "Logs ({0})";

  virtual ~AdUnitLog() = default;
  AdUnitLog(const AdUnitLog&) = delete;
  AdUnitLog& operator=(const AdUnitLog&) = delete;

  void Log(const std::string& text);
  void LogIncoming(const std::string& text) { Log(LeftArrow + text); }
  void LogSent(const std::string& text) { Log(RightArrow + text); }
  /// Removes the rows; the count and the header stay.
  void Clear();
  /// From now on lines are taken only while `section` is open (from its next change on).
  void AttachToFoldoutWIthUpdates(::Engine::Foldout& section);
  bool update = true;

  int LogCount() const { return logCount; }
  /// The log's section; null once it is gone with its menu.
  ::Engine::Foldout* Root() const { return root.Get(); }
  /// Seconds since start-up, three decimals, then "s".
  std::string RealtimeSinceStartup() const;

 protected:
  AdUnitLog(IElementFactory& factory, ::Engine::Foldout* parent, bool startOpen);
  /// Logs the result-independent events of `controller`.
  void Follow(IAdStateChangeEventsBase& controller);
  void LogFinished(const IAdResult* result);
  const Base::Lifetime& Listening() const { return listening; }

 private:
  void StartFade();
  void StopListening() { listening.Restart(); }

  std::shared_ptr<IElementFactory> factory;
  Base::Handle<::Engine::Foldout> root;
  Base::Handle<::Engine::GameObject> clearButton;
  int logCount = 0;
  std::shared_ptr<int> fade = std::make_shared<int>(0);
  Base::Lifetime listening;  // the controller's events, until the menu hides
  Base::Lifetime lifetime;   // last member, so it ends first
};

template <typename T>
class AdUnitControllerLogFoldout : public AdUnitLog {
 public:
  AdUnitControllerLogFoldout(IElementFactory& factory, ::Engine::Foldout* parent, bool startOpen)
      : AdUnitLog(factory, parent, startOpen) {
    IAdUnitController<T>* controller = FindController<T>();
    if (!controller) return;
    Follow(*controller);
    controller->Finished.Connect([this](std::shared_ptr<T> result) { LogFinished(result.get()); },
                                 Listening());
  }
};

/// A live view of an ad unit's providers and state, without its result type: per provider its
/// caption, "Prepare" and "Show" buttons and status; then which provider the controller is on.
/// Refreshed every `statusRefreshTime` while its section is open, until the menu hides.
class AdUnitStatus {
 public:
  static constexpr int statusRefreshTime = 100;
  static constexpr float LabelOpacity = 0.7f;
  static constexpr const char* placement = "testergui";

  virtual ~AdUnitStatus() = default;
  AdUnitStatus(const AdUnitStatus&) = delete;
  AdUnitStatus& operator=(const AdUnitStatus&) = delete;

  void AttachToFoldoutWIthUpdates(::Engine::Foldout& section);
  bool update = true;
  ::Engine::Foldout* Content() const { return content.Get(); }
  /// The controller line as it reads now.
  std::string ControllerText() const;

 protected:
  using ProviderList = std::vector<std::shared_ptr<IAdUnitProviderBase>>;
  using CurrentProvider = std::function<std::shared_ptr<IAdUnitProviderBase>()>;

  AdUnitStatus(IElementFactory& factory, ::Engine::Foldout* parent, bool startOpen,
               std::string adUnitName);
  /// Builds the view over `controller`; `current` reads its current provider.
  void Build(IAdUnitControllerBase& controller, const ProviderList& providers,
             CurrentProvider current);

 private:
  std::string Caption(const IAdUnitProviderBase& provider) const;
  void RefreshController();

  std::shared_ptr<IElementFactory> factory;
  Base::Handle<::Engine::Foldout> content;
  std::string adUnitName;
  IAdUnitControllerBase* controller = nullptr;
  CurrentProvider currentProvider;
  std::map<std::string, Base::Handle<::Engine::GameObject>> providerStatusLabels;
  Base::Handle<::Engine::Label> controllerLabel;
  Base::Lifetime lifetime;  // last member, so it ends first
};

template <typename T>
class AdUnitControllerStatus : public AdUnitStatus {
 public:
  AdUnitControllerStatus(IElementFactory& factory, ::Engine::Foldout* parent, bool startOpen)
      : AdUnitStatus(factory, parent, startOpen, AdUnitShortName(ResultTypeName(typeid(T)))) {
    IAdUnitController<T>* controller = FindController<T>();
    if (!controller) return;
    ProviderList providers;
    for (auto& provider : controller->Providers()) providers.push_back(provider);
    Build(*controller, providers, [controller] { return controller->CurrentProvider(); });
  }
};

/// One ad unit's section of the advertisements page, without its result type: "Show()" and
/// "Prepare()" (and for the banner "Hide()" and "Destroy()"), the auto-prepare setting, the
/// event log and, but for the banner, the status view. Without a controller the section holds
/// only a note saying so.
class AdUnitTesterBase : public IVisualElement {
 public:
  static constexpr const char* placement = "default";
  static constexpr const char* NoControllerNote =
      "This build's ads service has no controller for this ad unit.";

  ::Engine::GameObject* GetVisualElement() override;
  const std::string& NameString() const { return nameString; }
  AdUnitLog* LogPanel() const { return logPanel.get(); }
  AdUnitStatus* StatusView() const { return status.get(); }
  /// "(t=" + seconds since start-up with two decimals + "s)".
  std::string RealtimeSinceStartup() const;

 protected:
  AdUnitTesterBase(AdvertisementsFoldout* source, std::string nameString,
                   const std::type_info& resultType);

  // The typed parts.
  virtual bool HasController() const = 0;
  virtual std::unique_ptr<AdUnitLog> MakeLog(IElementFactory& factory,
                                             ::Engine::Foldout& parent) = 0;
  virtual std::unique_ptr<AdUnitStatus> MakeStatus(IElementFactory& factory,
                                                   ::Engine::Foldout& parent) = 0;
  virtual bool ReadsAutoPrepare(bool& autoPrepare) const = 0;
  virtual void CallShow() = 0;
  virtual void CallPrepare() = 0;
  virtual IBannerController* Banner() const = 0;

  void LogMissingController() const;
  void OnShowResult(const IAdResult* result);
  void OnPrepareResult(bool ready);
  std::string ErrorPrefix() const;
  const Base::Lifetime& Life() const { return lifetime; }

 private:
  void Build(IElementFactory& pageFactory);

  std::string nameString;
  AdvertisementsFoldout* source = nullptr;
  std::string resultName;
  std::shared_ptr<IElementFactory> factory;
  Base::Handle<::Engine::Foldout> foldout;
  std::unique_ptr<AdUnitLog> logPanel;
  std::unique_ptr<AdUnitStatus> status;
  bool built = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

template <typename T>
class TesterGUIAdUnitTester : public AdUnitTesterBase {
 public:
  TesterGUIAdUnitTester(AdvertisementsFoldout* source, std::string nameString)
      : AdUnitTesterBase(source, std::move(nameString), typeid(T)) {
    if (!controller()) LogMissingController();
  }

  IAdUnitController<T>* controller() const { return FindController<T>(); }

 protected:
  bool HasController() const override { return controller() != nullptr; }
  std::unique_ptr<AdUnitLog> MakeLog(IElementFactory& factory, ::Engine::Foldout& parent) override {
    return std::make_unique<AdUnitControllerLogFoldout<T>>(factory, &parent, true);
  }
  std::unique_ptr<AdUnitStatus> MakeStatus(IElementFactory& factory,
                                           ::Engine::Foldout& parent) override {
    return std::make_unique<AdUnitControllerStatus<T>>(factory, &parent, false);
  }
  bool ReadsAutoPrepare(bool& autoPrepare) const override;
  void CallShow() override {
    if (IAdUnitController<T>* unit = controller())
      unit->Show(
          [this, token = Life().GetToken()](std::shared_ptr<T> result) {
            if (token.Alive()) OnShowResult(result.get());
          },
          placement);
  }
  void CallPrepare() override {
    if (IAdUnitController<T>* unit = controller())
      unit->Prepare(
          [this, token = Life().GetToken()](bool ready) {
            if (token.Alive()) OnPrepareResult(ready);
          },
          placement);
  }
  IBannerController* Banner() const override {
    return dynamic_cast<IBannerController*>(controller());
  }
};

/// Whether the configuration of `resultType`'s unit prepares it by itself; false (logged) when the
/// node or the unit's configuration is missing.
bool ReadAutoPrepare(const std::type_info& resultType, const std::string& errorPrefix,
                     bool& autoPrepare);

template <typename T>
bool TesterGUIAdUnitTester<T>::ReadsAutoPrepare(bool& autoPrepare) const {
  return ReadAutoPrepare(typeid(T), ErrorPrefix(), autoPrepare);
}

/// Registers the ad-unit sections of the three standard units, made by type name with the page
/// and the unit's display name.
void RegisterAdUnitTesters(Base::Registry& registry);

}  // namespace Tarvello::Advertisements::TesterGUI
