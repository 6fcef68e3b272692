/*
 * Keeps one shared script of what the module doubles do and registers the doubles in the global
 * type registry under fixed names. Each double passes its start and stop to a `Scripted` member,
 * which writes to the log and asks the script whether it has to fail.
 */
#include "game/modules/ModuleDoubles.h"

#include "base/reflection/TypeBuilder.h"

namespace Simmerak::Testing {

ModuleScript& ModuleScript::Get() {
  static ModuleScript script;
  return script;
}

Scripted::Scripted(std::string name) : name(std::move(name)) { ++ModuleScript::Get().alive; }
Scripted::~Scripted() { --ModuleScript::Get().alive; }

void Scripted::Start(Modules::IAsyncInit::Callback callback) {
  ModuleScript& script = ModuleScript::Get();
  // Logged before the failure check, so a failing double still leaves its "+" entry.
  script.log.push_back("+" + name);
  if (script.failing == name) {
    if (callback) callback(false);
    return;
  }
  // Success is not called back; whoever waits has to ask `Started()`.
  started = !script.late;
}

void Scripted::Stop() {
  ModuleScript::Get().log.push_back("-" + name);
  started = false;
}

namespace {

// The fold makes one `Implements` call per interface in `I`. `name` is captured as a bare pointer,
// so pass a string literal.
template <typename T, typename... I>
void AddDouble(Base::Registry& registry, const char* name) {
  registry.Add<T>([name](Base::TypeBuilder<T> type) {
    type.Named(name);
    (type.template Implements<I>(), ...);
  });
}

}  // namespace

Modules::ModulesTypesDefinitions TestModuleTypes() {
  // The registry is shared by the whole process while each test asks for the types, so only the
  // first call registers and later ones just fill in the names.
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterAllTypes();
    Base::Registry& registry = Base::Registry::Global();
    AddDouble<TestDataModule, Modules::IDataModule, Modules::IAsyncInit>(registry,
                                                                         "Tests.DataModule");
    AddDouble<TestStoreModule, Store::IStoreModule, Modules::IAsyncInit>(registry,
                                                                         "Tests.StoreModule");
    AddDouble<TestGameplayModule, Flow::IGameplayModule, Modules::IAsyncInit>(
        registry, "Tests.GameplayModule");
    AddDouble<TestTrackingModule, Tracking::ITrackingModule, Modules::IAsyncInit>(
        registry, "Tests.TrackingModule");
    AddDouble<TestAudioModule, Modules::IAudioModule, Modules::IAsyncInit>(registry,
                                                                           "Tests.AudioModule");
    AddDouble<TestUIModule, UI::IUIModule, Modules::IAsyncInit>(registry, "Tests.UIModule");
    AddDouble<TestTutorialModule, Tutorial::ITutorialModule, Modules::IAsyncInit>(
        registry, "Tests.TutorialModule");
  }
  Modules::ModulesTypesDefinitions types;
  // These strings must match the registered names exactly.
  types.dataModuleType = "Tests.DataModule";
  types.storeModuleType = "Tests.StoreModule";
  types.gameplayModuleType = "Tests.GameplayModule";
  types.trackingModuleType = "Tests.TrackingModule";
  types.audioModuleType = "Tests.AudioModule";
  types.uiModuleType = "Tests.UIModule";
  types.tutorialModuleType = "Tests.TutorialModule";
  return types;
}

}  // namespace Simmerak::Testing
