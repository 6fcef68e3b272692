/*
 * Builds the tester menu's section for one ad unit: buttons that drive the unit's controller, a
 * log of its events and results, and a polled view of provider and controller state.
 * GetVisualElement builds the section on the first successful request; Build then makes the log,
 * the buttons and, except for "Banner", the status view. Button presses are written to the log
 * first and then passed to the controller, whose callbacks and events come back as incoming lines.
 * Interface objects can disappear before the objects that refer to them, so they are reached
 * through handles tested at each use, and repeating callbacks hold weak references or a lifetime
 * token. Log lines and controller refreshes are skipped while the enclosing foldout is closed.
 */
#include "framework/ads/tester/AdUnitTester.h"

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scheduler.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/MoreGamesController.h"
#include "framework/ads/tester/AdsTesterPages.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::Advertisements::TesterGUI {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;
using ::Engine::GameObject;

namespace {

constexpr ::Engine::Color SelectedProviderColor{0.6f, 0.3f, 0.7f, 0.8f};
// Zero alpha makes the image invisible, so captions keep their Image component and highlighting
// only swaps its colour.
constexpr ::Engine::Color NoBackground{1, 0, 0, 0};

// Reuses an existing CanvasGroup, so the repeated calls of a fade do not add a component each
// time.
void SetAlpha(GameObject& object, float alpha) {
  auto* group = object.GetComponent<::Engine::CanvasGroup>();
  if (!group) group = &object.AddComponent<::Engine::CanvasGroup>();
  group->alpha = alpha;
}

// A negative dimension leaves that preference as it was: Size(object, -1, 22) sets only the
// height.
void Size(GameObject& object, float width, float height) {
  auto* size = object.GetComponent<::Engine::LayoutElement>();
  if (!size) size = &object.AddComponent<::Engine::LayoutElement>();
  if (width >= 0) size->preferredWidth = width;
  if (height >= 0) size->preferredHeight = height;
}

// The search restarts at the beginning after each removal, so it also removes matches formed when
// the remains join: erasing "Ad" from "AAdd" leaves first "Ad", then nothing. An empty part must
// return early, because it would be found at position 0 for ever.
void EraseAll(std::string& text, std::string_view part) {
  if (part.empty()) return;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part))
    text.erase(at, part.size());
}

double SecondsSinceStartup(const GameObject* near) {
  return near ? near->Manager().Time().realtimeSinceStartup : 0.0;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string ProviderTypeName(const IAdUnitProviderBase& provider) {
  const Base::Type* type = TypeRegistry::Current().TypeOfObject(provider);
  return type ? type->Name() : std::string("Provider");
}

}  // namespace

// Case-sensitive, with the leading "I" removed last: "IRewardedAdResult" becomes "IRewardedAd",
// then "IRewarded", then "Rewarded". Only one "I" goes, so "IInterstitialAdResult" gives
// "Interstitial".
std::string AdUnitShortName(std::string name) {
  EraseAll(name, "Result");
  EraseAll(name, "Ad");
  if (!name.empty() && name.front() == 'I') name.erase(0, 1);
  return name;
}

// A type missing from the registry falls back to the name given by type_info, whose spelling
// depends on the compiler.
std::string ResultTypeName(const std::type_info& resultType) {
  const Base::Type* type = TypeRegistry::Current().Of(std::type_index(resultType));
  return type ? type->Name() : std::string(resultType.name());
}

// --- Event log ---

AdUnitLog::AdUnitLog(IElementFactory& given, ::Engine::Foldout* parent, bool startOpen) {
  // With a parent, the log accepts lines at once and then follows the parent's open state; without
  // one, update keeps the value from its declaration.
  if (parent) AttachToFoldoutWIthUpdates(*parent);
  ::Engine::Foldout& section = given.GetSubFoldout(fmt::format(fmt::runtime(HeaderFormat), 0));
  section.SetExpanded(startOpen);
  root = &section;
  factory = given.GetFactory(section.Object());
  SetAlpha(section.Object(), MinimumLogOpacity);
  // On a new section this call serves to add the Clear button. It needs root and factory, so both
  // are set above.
  Clear();
  // Nothing of the menu's is touched once it has hidden.
  given.Destroyed.Connect(this, &AdUnitLog::StopListening, lifetime);
}

// These six signals carry no arguments and can share one handler. A finished ad carries a result
// and is reported through LogFinished instead. The connections are bound to listening, separate
// from the lifetime that holds the menu's own connections.
void AdUnitLog::Follow(IAdStateChangeEventsBase& controller) {
  struct Line {
    Base::Signal<>& event;
    const char* text;
  };
  for (const Line& line :
       {Line{controller.Ready, "Ready event"}, Line{controller.Showing, "Showing event"},
        Line{controller.Clicked, "Clicked event"}, Line{controller.WillShow, "WillShow event"},
        Line{controller.ShowFailed, "ShowFailed event"},
        Line{controller.PrepareFailed, "PrepareFailed event"}})
    line.event.Connect([this, text = std::string(line.text)] { LogIncoming(text); }, listening);
}

// A null result is logged as "Finished Success:False Clicked:False" with an empty provider line;
// the cast of a null pointer gives null, so it takes the form without the reward.
void AdUnitLog::LogFinished(const IAdResult* result) {
  const bool success = result && result->WasSuccess();
  const bool clicked = result && result->WasClicked();
  const Base::Type* provider = result ? result->ProviderType() : nullptr;
  const std::string providerName = provider ? provider->Name() : std::string();
  if (const auto* rewarded = dynamic_cast<const IRewardedAdResult*>(result))
    LogIncoming(fmt::format("Finished Success:{0} Rewarded:{1} Clicked:{2} \n{3}",
                            TrueFalse(success), TrueFalse(rewarded->WasRewarded()),
                            TrueFalse(clicked), providerName));
  else
    LogIncoming(fmt::format("Finished Success:{0} Clicked:{1}  \n{2}", TrueFalse(success),
                            TrueFalse(clicked), providerName));
}

std::string AdUnitLog::RealtimeSinceStartup() const {
  const ::Engine::Foldout* section = root.Get();
  return fmt::format("{:.3f}s", SecondsSinceStartup(section ? &section->Object() : nullptr));
}

// Lines that arrive while update is false are dropped, neither queued nor counted, so the log can
// have gaps after the parent was closed.
void AdUnitLog::Log(const std::string& text) {
  if (!update) return;
  try {
    ::Engine::Foldout* section = root.Get();
    if (!section || !section->body) return;
    // Clear removes the rows but leaves this count, so the caption goes on numbering from the
    // lines logged before.
    ++logCount;
    std::shared_ptr<IElementFactory> row = factory->GetRow("");
    ::Engine::Label& time = factory->GetLabel(RealtimeSinceStartup());
    time.settings.size = 9;
    Size(time.Object(), 40, -1);
    row->Add(time.Object());
    row->Add(factory->GetLabel(text).Object());
    // The row must sit directly under the body, because Clear finds the rows as the body's
    // children.
    row->Content().SetParent(&section->body->Object(), false);
    section->SetCaption(fmt::format(fmt::runtime(HeaderFormat), logCount));
    StartFade();
  } catch (...) {
    // A log line is worth less than the page it sits on.
  }
}

// Empties the body and, if the Clear button does not exist yet, creates it. The constructor and
// the button itself both call this.
void AdUnitLog::Clear() {
  ::Engine::Foldout* section = root.Get();
  if (!section) return;
  if (section->body)
    for (GameObject* child : section->body->Object().Children()) child->Destroy();
  // The button lives in the header, outside the body emptied above, so it survives each clearing
  // and its handle prevents a second one.
  if (clearButton.Get() || !section->headerExtras) return;
  ::Engine::Button& button = factory->GetButton("Clear", {});
  button.Clicked.Connect(this, &AdUnitLog::Clear, lifetime);
  button.Object().SetParent(&section->headerExtras->Object(), false);
  Size(button.Object(), -1, 22);
  clearButton = &button.Object();
}

// Follows the given enclosing foldout, not the log's own: closing only the log's section does not
// stop lines from being recorded.
void AdUnitLog::AttachToFoldoutWIthUpdates(::Engine::Foldout& section) {
  update = true;
  section.ExpandedChanged.Connect([this](bool open) { update = open; }, lifetime);
}

// Shows the section at full opacity and lets it fade to MinimumLogOpacity, which takes (1 -
// MinimumLogOpacity) / LogFadeSpeed seconds. The unscaled clock keeps the fade independent of the
// game's time scale.
void AdUnitLog::StartFade() {
  ::Engine::Foldout* section = root.Get();
  if (!section || !update) return;
  ::Engine::Scheduler& scheduler = ::Engine::Scheduler::Of(section->Object());
  // A new line restarts the fade, so the earlier one is cancelled first; otherwise two callbacks
  // would set the alpha in turn. Zero means that no fade is running.
  if (*fade) scheduler.Cancel(*fade);
  Base::Handle<::Engine::Foldout> target(section);
  // Shared because the value must persist from one callback to the next. The callback captures
  // this, the handle and the shared id but not the log object, so it does not depend on the log
  // still existing.
  auto alpha = std::make_shared<float>(1.0f);
  SetAlpha(section->Object(), 1);
  *fade = scheduler.Every(0, [id = fade, target, alpha] {
    ::Engine::Foldout* shown = target.Get();
    if (!shown) return;
    *alpha -= static_cast<float>(shown->Manager().Time().unscaledDeltaTime) * LogFadeSpeed;
    // The last step clamps to the minimum, since a long frame can overshoot it, then cancels the
    // task and resets the id so that the next fade has nothing to cancel.
    if (*alpha <= MinimumLogOpacity) {
      SetAlpha(shown->Object(), MinimumLogOpacity);
      ::Engine::Scheduler::Of(shown->Object()).Cancel(*id);
      *id = 0;
      return;
    }
    SetAlpha(shown->Object(), *alpha);
  });
}

// --- Status view ---

AdUnitStatus::AdUnitStatus(IElementFactory& given, ::Engine::Foldout* parent, bool startOpen,
                           std::string unitName)
    : adUnitName(std::move(unitName)) {
  ::Engine::Foldout& section = given.GetSubFoldout("Controller Status " + adUnitName);
  section.SetExpanded(startOpen);
  content = &section;
  factory = given.GetFactory(section.Object());
  if (parent) AttachToFoldoutWIthUpdates(*parent);
  // The controller may go with a restart of the framework, which hides the menu first.
  given.Destroyed.Connect([this] { controller = nullptr; }, lifetime);
}

// The flag gates only the controller refresh; the provider lines do not consult it.
void AdUnitStatus::AttachToFoldoutWIthUpdates(::Engine::Foldout& section) {
  update = true;
  section.ExpandedChanged.Connect([this](bool open) { update = open; }, lifetime);
}

// Shortens the type name by what the section already says: for the unit "Rewarded",
// "FooRewardedProvider" becomes "Foo". An unregistered provider is named "Provider" and so gets an
// empty caption.
std::string AdUnitStatus::Caption(const IAdUnitProviderBase& provider) const {
  std::string caption = ProviderTypeName(provider);
  EraseAll(caption, "Provider");
  EraseAll(caption, adUnitName);
  return caption;
}

// Lays out a caption, two buttons and a status line for each provider, then the controller's own
// line. The controller is kept as a plain pointer, so it must stay valid until the menu's
// Destroyed signal clears it.
void AdUnitStatus::Build(IAdUnitControllerBase& unit, const ProviderList& providers,
                         CurrentProvider current) {
  controller = &unit;
  currentProvider = std::move(current);
  // The repeating callbacks belong to the factory's side and may run after this object is gone;
  // the token lets them find out without touching it.
  const Base::LifetimeToken alive = lifetime.GetToken();
  for (const std::shared_ptr<IAdUnitProviderBase>& provider : providers) {
    // The caption is a row so that it can carry a background of its own.
    std::shared_ptr<IElementFactory> caption = factory->GetRow(Caption(*provider));
    SetAlpha(caption->Content(), LabelOpacity);
    caption->Content().AddComponent<::Engine::Image>().color = NoBackground;
    // RefreshController finds the caption to highlight by this same type name, so both places must
    // build the key alike.
    providerStatusLabels[ProviderTypeName(*provider)] = &caption->Content();
    factory->Add(caption->Content());

    std::shared_ptr<IElementFactory> row = factory->GetRow("");
    Size(row->Content(), -1, 20);
    // The buttons and the poll must not keep a provider alive. Once it is gone, a click does
    // nothing and the status line keeps its last text.
    std::weak_ptr<IAdUnitProviderBase> weak = provider;
    ::Engine::Button& prepare = row->GetButton("Prepare", [weak] {
      // Calls this provider directly, bypassing the controller and its choice of provider, so each
      // one can be tried alone.
      if (auto p = weak.lock()) p->Prepare(placement);
    });
    Size(prepare.Object(), -1, 20);
    row->Add(prepare.Object());
    GameObject& gap = factory->GetRoundedBox();
    Size(gap, 5, -1);
    row->Add(gap);
    ::Engine::Button& show = row->GetButton("Show", [weak] {
      if (auto p = weak.lock()) p->Show(placement);
    });
    Size(show.Object(), -1, 20);
    row->Add(show.Object());
    factory->Add(row->Content());

    ::Engine::Label& status = factory->GetLabel("Status: ");
    factory->Add(status.Object());
    Base::Handle<::Engine::Label> statusLabel(&status);
    Ext::ExecuteEvery(
        *factory,
        [alive, statusLabel, weak] {
          ::Engine::Label* label = statusLabel.Get();
          auto p = weak.lock();
          if (!alive.Alive() || !label || !p) return;
          label->SetText(fmt::format("   Status: [{0}]\n   [Ready:{1}]", StateName(p->State()),
                                     TrueFalse(p->IsReady())));
        },
        statusRefreshTime, true);
  }
  ::Engine::Label& heading = factory->GetLabel("Controller status:");
  SetAlpha(heading.Object(), LabelOpacity);
  factory->Add(heading.Object());
  ::Engine::Label& line = factory->GetLabel("Controller status:");
  factory->Add(line.Object());
  controllerLabel = &line;
  Ext::ExecuteEvery(
      *factory,
      [this, alive] {
        // The token has to be tested first: update is a member, and reading it after this object
        // has ended would be invalid.
        if (alive.Alive() && update) RefreshController();
      },
      statusRefreshTime, true);
}

// Returns an empty text once the controller is cleared. Without an active provider it still
// reports the controller's state, and a missing currentProvider function counts as no active
// provider.
std::string AdUnitStatus::ControllerText() const {
  if (!controller) return {};
  std::shared_ptr<IAdUnitProviderBase> current = currentProvider ? currentProvider() : nullptr;
  if (!current)
    return fmt::format("No active provider: [Null] [State:{0}]", StateName(controller->State()));
  return "Active provider: [" + Caption(*current) + "]" +
         fmt::format("\n[Ready:{0}] [State:{1}]", TrueFalse(controller->IsReady()),
                     StateName(controller->State()));
}

void AdUnitStatus::RefreshController() {
  if (!controller) return;
  // Every caption is reset before the active one is coloured, so a change of provider moves the
  // highlight and having no active provider removes it.
  for (auto& [name, caption] : providerStatusLabels)
    if (GameObject* shown = caption.Get())
      if (auto* background = shown->GetComponent<::Engine::Image>())
        background->color = NoBackground;
  if (::Engine::Label* line = controllerLabel.Get()) line->SetText(ControllerText());
  std::shared_ptr<IAdUnitProviderBase> current = currentProvider ? currentProvider() : nullptr;
  if (!current) return;
  auto found = providerStatusLabels.find(ProviderTypeName(*current));
  if (found == providerStatusLabels.end()) return;
  if (GameObject* shown = found->second.Get())
    if (auto* background = shown->GetComponent<::Engine::Image>())
      background->color = SelectedProviderColor;
}

// --- Section ---

AdUnitTesterBase::AdUnitTesterBase(AdvertisementsFoldout* page, std::string name,
                                   const std::type_info& resultType)
    : nameString(std::move(name)), source(page), resultName(ResultTypeName(resultType)) {}

// For a result type registered as "IRewardedAdResult" this gives
// "[TesterGUIAdUnitTester:IRewardedAdResult]".
std::string AdUnitTesterBase::ErrorPrefix() const {
  return "[" + std::string("TesterGUIAdUnitTester") + ":" + resultName + "]";
}

// Stamps the callback lines, for example "(t=12.50s)"; the time reads as zero when the section no
// longer exists.
std::string AdUnitTesterBase::RealtimeSinceStartup() const {
  const ::Engine::Foldout* section = foldout.Get();
  return fmt::format("(t={:.2f}s)", SecondsSinceStartup(section ? &section->Object() : nullptr));
}

// Without a page factory it returns null and leaves built unset, so a later call can try again.
// After a build, later calls return the same section, or null if it is gone.
GameObject* AdUnitTesterBase::GetVisualElement() {
  if (!built) {
    IElementFactory* pageFactory = source ? source->PageFactory() : nullptr;
    if (!pageFactory) {
      Log::Error("no source IElementFactory");
      return nullptr;
    }
    // Set before building, so a build that stops early is not repeated and cannot add a second
    // section.
    built = true;
    Build(*pageFactory);
  }
  ::Engine::Foldout* section = foldout.Get();
  return section ? &section->Object() : nullptr;
}

void AdUnitTesterBase::Build(IElementFactory& pageFactory) {
  factory = pageFactory.GetSubFactory(nameString);
  ::Engine::Foldout* section = factory->Foldout();
  if (!section) return;
  foldout = section;
  // Without a controller the section holds only the note. The log and status stay unset, which is
  // why the callbacks below test logPanel.
  if (!HasController()) {
    Ext::AddLabel(*factory, NoControllerNote);
    return;
  }
  logPanel = MakeLog(*factory, *section);

  bool autoPrepare = false;
  // Preparing counts as manual unless the setting was read and is on; an unreadable configuration
  // therefore shows "Disabled".
  const bool manualPrepare = !ReadsAutoPrepare(autoPrepare) || !autoPrepare;
  Ext::AddButton(*factory, "Show()", [this] {
    // Logged before the call, so that events raised during the call itself appear beneath the line
    // that caused them.
    if (logPanel)
      logPanel->LogSent(std::string("Called: Show(OnShowResult,\"") + placement + "\");");
    CallShow();
  });
  ::Engine::Button& prepare = Ext::AddButton(*factory, "Prepare()", [this] {
    if (logPanel)
      logPanel->LogSent(std::string("Called: .Prepare(OnPrepare,\"") + placement + "\");");
    CallPrepare();
  });
  // Only dims the button as a hint that preparing is automatic; its handler stays connected.
  if (!manualPrepare) SetAlpha(prepare.Object(), 0.8f);
  Ext::AddLabel(*factory, std::string("Auto prepare: ") + (manualPrepare ? "Disabled" : "Enabled"));
  // The name must be exactly "Banner", as it also decides below that the unit gets no status view.
  if (nameString == "Banner") {
    Ext::AddLabel(*factory, "Hide:");
    Ext::AddButton(*factory, "Hide()", [this] {
      if (logPanel) logPanel->LogSent("Called: Hide();");
      // The controller is looked up at each click rather than kept, and a null one makes the click
      // a logged no-op.
      if (IBannerController* banner = Banner()) banner->Hide();
    });
    Ext::AddButton(*factory, "Destroy()", [this] {
      if (logPanel) logPanel->LogSent("Called: Destroy()");
      if (IBannerController* banner = Banner()) banner->Destroy();
    });
  }
  if (::Engine::Foldout* logSection = logPanel->Root()) factory->Add(logSection->Object());
  if (nameString != "Banner") {
    status = MakeStatus(*factory, *section);
    if (::Engine::Foldout* statusSection = status->Content()) factory->Add(statusSection->Object());
  }
}

void AdUnitTesterBase::LogMissingController() const {
  Log::Error(ErrorPrefix() + " Controller was not returned");
}

// A null result is written as "none" and takes the plain form, since the cast then yields null.
void AdUnitTesterBase::OnShowResult(const IAdResult* result) {
  if (!logPanel) return;
  const std::string text = result ? result->ToString() : std::string("none");
  if (const auto* rewarded = dynamic_cast<const IRewardedAdResult*>(result))
    logPanel->LogIncoming(fmt::format("ShowResult Callback: {0} WasRewarded:{1} Result: {2} {3}",
                                      nameString, TrueFalse(rewarded->WasRewarded()), text,
                                      RealtimeSinceStartup()));
  else
    logPanel->LogIncoming(fmt::format("ShowResult Callback for {0} Result: {1} {2}", nameString,
                                      text, RealtimeSinceStartup()));
}

void AdUnitTesterBase::OnPrepareResult(bool ready) {
  if (!logPanel) return;
  logPanel->LogIncoming(fmt::format("PrepareResult Callback for {0} Ready : {1} {2}", nameString,
                                    TrueFalse(ready), RealtimeSinceStartup()));
}

// Returns false and leaves autoPrepare untouched when the configuration node or the registered
// type is missing, so callers must check the return value before using it. A missing node logs two
// errors, a missing type only the second.
bool ReadAutoPrepare(const std::type_info& resultInterface, const std::string& errorPrefix,
                     bool& autoPrepare) {
  const Base::Type* resultType = TypeRegistry::Current().Of(std::type_index(resultInterface));
  std::shared_ptr<AdvertisementsConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey);
  if (!node) Log::Error(errorPrefix + " Config node was not returned");
  if (!node || !resultType) {
    Log::Error(errorPrefix + " Ad unit config was not returned");
    return false;
  }
  autoPrepare = node->GetConfigForAdUnit(*resultType).autoPrepare;
  return true;
}

namespace {

// All instantiations register under the same name and differ by their generic argument. The
// factory takes the page and the unit's name, which the tester needs at construction.
template <typename T>
void AddTester(Base::Registry& registry) {
  registry.Add<TesterGUIAdUnitTester<T>>([](Base::TypeBuilder<TesterGUIAdUnitTester<T>> type) {
    type.Named("Tarvello.Advertisements.TesterGUI.TesterGUIAdUnitTester`1")
        .GenericArguments(Base::TypeList<T>{})
        .template Implements<IVisualElement>()
        .NoFactory()
        .template Factory<AdvertisementsFoldout*, std::string>(
            [](AdvertisementsFoldout* page, const std::string& name) {
              return std::make_shared<TesterGUIAdUnitTester<T>>(page, name);
            });
  });
}

}  // namespace

// Registers the interface that the testers declare, then one tester per result type; a further ad
// unit needs its own AddTester line here.
void RegisterAdUnitTesters(Base::Registry& registry) {
  registry.Add<IVisualElement>([](Base::TypeBuilder<IVisualElement> type) {
    type.Named("Tarvello.TesterGUI.Advertisements.IVisualElement").Interface();
  });
  AddTester<IRewardedAdResult>(registry);
  AddTester<IInterstitialAdResult>(registry);
  AddTester<IBannerAdResult>(registry);
  AddTester<IMoreGamesAdResult>(registry);
}

}  // namespace Tarvello::Advertisements::TesterGUI
