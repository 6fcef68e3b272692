/*
 * Fills five tester pages: device and app details, a scene inspector, data cleanup, sliders for
 * component-offered values, and time settings. Each page's FillContent adds controls to the
 * factory it is given, and the work happens later in the callbacks of those controls. Scene
 * objects, components and widgets can be gone by then, so the callbacks reach them through handles
 * and do nothing when a handle is empty. The inspector also has to keep its nested factories
 * alive, because its callbacks hold their plain addresses. The cleanup page stops the core, clears
 * data once the stop has completed, and then starts the core again.
 */
#include "framework/tester/pages/BuiltInPages.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <sys/utsname.h>

#include "base/Console.h"
#include "base/Culture.h"
#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/tester/ApplicationInfo.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/tester/output/OutputPanel.h"

namespace Tarvello::TesterGUI {

namespace Ext = ElementFactoryExtensions;
using ::Engine::GameObject;

namespace {

::Engine::SceneManager* Scenes() { return Engine::EngineContext::Scenes(); }

// Joins three uname fields, giving for instance "Linux 5.10.0 aarch64", and falls back to the bare
// "Linux" when the call fails.
std::string OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

}  // namespace

void BasicAppInfoFoldout::FillContent(IElementFactory& factory) {
  // The device's own answers, through the platform layer; the culture's where it has none.
  const Base::Culture& culture = Base::Culture::Current();
  // Both values start from the culture and are replaced together, only when the plugins service
  // and its system part are both there.
  std::string region = culture.Region(), language = culture.Name();
  if (Plugins::IPluginsService* plugins = Core::Plugins())
    if (Plugins::ISystem* system = plugins->System()) {
      region = system->GetDeviceLocalization();
      language = system->GetDeviceLanguage();
    }
  Ext::AddLabel(factory, "Current region (ISO 3166): " + region);
  Ext::AddLabel(factory, "System language: " + language);
  Ext::AddLabel(factory, "Platform: Android");
  // The installer line is left out entirely when there is no name to show.
  if (!ApplicationInfo::InstallerName().empty())
    Ext::AddLabel(factory, "Installer: " + ApplicationInfo::InstallerName());
  Ext::AddLabel(factory, "Company name: " + ApplicationInfo::CompanyName());
  Ext::AddCopiableValue(factory, "Product Name", ApplicationInfo::ProductName());
  Ext::AddCopiableValue(factory, "Engine Version", ApplicationInfo::Version());
  Ext::AddCopiableValue(factory, "Operating system", OperatingSystem());
  Ext::AddCopiableValue(factory, "Version:", ApplicationInfo::Version());
  Ext::AddCopiableValue(factory, "Persistent Data Path", Engine::Application::PersistentDataPath());
  Ext::AddCopiableValue(factory, "Console log path", ApplicationInfo::ConsoleLogPath());
}

// Builds only the top level: one section per root object, whose contents wait for
// HandleSceneObject's callback. May be called again, as each fill starts with an empty list of
// sections.
void BasicInspectorFoldout::FillContent(IElementFactory& factory) {
  // This list owns the nested factories. The expand callbacks keep only plain pointers to them, so
  // a factory that is not pushed here could be destroyed before its section is opened.
  sections.clear();
  Ext::AddLabel(factory,
                "This foldout allows you to enable/disable game objects, but can be extended for "
                "other uses");
  ::Engine::SceneManager* scenes = Scenes();
  if (!scenes) return;
  std::vector<::Engine::Scene*> loaded = scenes->Scenes();
  // With a single scene its objects go straight onto the page, which saves one level of folding.
  // With several, each scene gets its own named section; with none, only the label above remains.
  if (loaded.size() == 1) {
    HandleScene(*loaded.front(), factory);
    return;
  }
  for (::Engine::Scene* scene : loaded) {
    auto section = Ext::AddSubFactory(factory, scene->Name());
    sections.push_back(section);
    HandleScene(*scene, *section);
  }
}

void BasicInspectorFoldout::HandleScene(::Engine::Scene& scene, IElementFactory& factory) {
  for (GameObject* root : scene.RootObjects()) {
    // A root named "World" with three children reads "World (3)". Without children the count is
    // dropped, though the joining space stays.
    const std::string caption =
        root->Name() + " " + (root->ChildCount() ? fmt::format("({0})", root->ChildCount()) : "");
    auto section = Ext::AddSubFactory(factory, caption);
    sections.push_back(section);
    HandleSceneObject(*root, *section);
  }
}

// Only connects a callback here; the object's toggle, components and children are built at the
// first opening. The callback calls this method again for each child, so one opening builds one
// level of the tree, and deep scenes cost little until someone unfolds them.
void BasicInspectorFoldout::HandleSceneObject(GameObject& object, IElementFactory& factory) {
  ::Engine::Foldout* section = factory.Foldout();
  if (!section) return;
  // The object may be destroyed between this call and the moment the section is opened, so the
  // callback keeps a handle, not the reference.
  Base::Handle<GameObject> target(&object);
  IElementFactory* self = &factory;
  // Remembers across openings that the content exists. Without it, closing and reopening the
  // section would add every control a second time.
  auto built = std::make_shared<bool>(false);
  section->ExpandedChanged.Connect(
      [this, target, self, built](bool open) {
        GameObject* shown = target.Get();
        // Closing the section, reopening a built one and opening one whose object is gone all end
        // here. In the last case the flag stays false.
        if (!open || *built || !shown) return;
        *built = true;
        Ext::AddToggle(*self, "SceneObject Active:", shown->ActiveSelf(), [target](bool value) {
          if (GameObject* o = target.Get()) o->SetActive(value);
        });
        std::vector<::Engine::Component*> components = shown->Components();
        auto list = Ext::AddSubFactory(*self, fmt::format("[Components ({0})]", components.size()));
        sections.push_back(list);
        HandleComponents(components, *list);
        // A leaf stops here, so the "Children:" heading never stands above nothing.
        if (shown->ChildCount() == 0) return;
        Ext::AddLabel(*self, "Children:");
        for (GameObject* child : shown->Children()) {
          // Each child's count of its own children.
          auto childSection = Ext::AddSubFactory(
              *self, fmt::format("- {0} ({1})", child->Name(), child->ChildCount()));
          sections.push_back(childSection);
          HandleSceneObject(*child, *childSection);
        }
      },
      section->Life());
}

// Unlike child objects, components are not deferred: their sections and field controls are all
// built in the same pass as the object's own section.
void BasicInspectorFoldout::HandleComponents(const std::vector<::Engine::Component*>& components,
                                             IElementFactory& factory) {
  for (::Engine::Component* component : components) {
    // typeid on the dereferenced pointer gives the component's actual class, not the Component
    // base. A class the registry does not know is shown as "[?]", and HandleComponent then leaves
    // its section empty.
    const Base::Type* type = Base::Registry::Global().Of(typeid(*component));
    auto section =
        Ext::AddSubFactory(factory, "[" + (type ? type->Name() : std::string("?")) + "]");
    sections.push_back(section);
    HandleComponent(*component, *section);
  }
}

namespace {

/// A field's value as the inspector shows it once: numbers, texts and enumerations as they read,
/// anything else by its type's name.
std::string ValueText(const Base::Type& type, const void* slot) {
  // The argument serves only to deduce T; its value is ignored. Copying the bytes with memcpy
  // reads the slot without needing it to be aligned for T.
  auto read = [slot]<typename T>(T) {
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
  };
  switch (type.GetKind()) {
    case Base::Kind::Int8:
      // to_string has no overload for 8-bit types, so the value is promoted to int and prints as a
      // number: 65 gives "65", not "A".
      return std::to_string(read(std::int8_t{}));
    case Base::Kind::UInt8:
      return std::to_string(read(std::uint8_t{}));
    case Base::Kind::Int16:
      return std::to_string(read(std::int16_t{}));
    case Base::Kind::UInt16:
      return std::to_string(read(std::uint16_t{}));
    case Base::Kind::Int32:
      return std::to_string(read(std::int32_t{}));
    case Base::Kind::UInt32:
      return std::to_string(read(std::uint32_t{}));
    case Base::Kind::Int64:
      return std::to_string(read(std::int64_t{}));
    case Base::Kind::UInt64:
      return std::to_string(read(std::uint64_t{}));
    case Base::Kind::Float:
      // fmt prints the shortest text that reads back as the same value, so 0.1f shows as "0.1",
      // where std::to_string would give "0.100000".
      return fmt::format("{}", read(float{}));
    case Base::Kind::Double:
      return fmt::format("{}", read(double{}));
    case Base::Kind::Bool:
      return read(bool{}) ? "True" : "False";
    case Base::Kind::String:
      // A text slot that yields no string is shown as "null", which keeps it apart from an empty
      // text.
      if (const std::string* text = type.ReadText(slot)) return *text;
      return "null";
    case Base::Kind::Enum:
      // An enumeration without a table of names falls through to the type's name at the end.
      if (const Base::EnumTable* table = type.Enumeration())
        return table->Format(table->Read(slot));
      break;
    default:
      break;
  }
  return type.Name();
}

}  // namespace

// Gives float and int32 fields a slider, bool fields a toggle and all other public fields a
// read-only label, then adds a button for each method that can be called without arguments. The
// controls write straight into the component's memory through the slot lambda, so no setter of the
// component runs.
void BasicInspectorFoldout::HandleComponent(::Engine::Component& component,
                                            IElementFactory& factory) {
  const Base::Type* type = Base::Registry::Global().Of(typeid(component));
  if (!type) return;
  Base::Handle<::Engine::Component> target(&component);
  const Base::Registry& types = Base::Registry::Global();
  // A field's place in the object as its registered (most derived) type sees it.
  auto slot = [type](::Engine::Component& c, const Base::FieldInfo& field) {
    // dynamic_cast to void* yields the start of the complete object. A Component pointer may point
    // further inside it when the class has several bases, and field positions computed from there
    // would be wrong.
    return type->FieldOf(field, dynamic_cast<void*>(&c)).slot;
  };
  for (const Base::FieldInfo* field : type->AllFields()) {
    // Fields that are not public or have no known type are skipped without a trace on the page.
    if (!field->IsPublic() || !field->type) continue;
    const Base::Type& fieldType = *field->type;
    const std::string name = field->name;
    // Types are compared by address, which relies on the registry handing out one Type object per
    // type. An unregistered type gives null here and can never match.
    const bool isFloat = &fieldType == types.Of<float>();
    const bool isInt = &fieldType == types.Of<std::int32_t>();
    // A field at 7 gets the range 0 to 7, one at -3 gets -3 to 1, and one at 0.5 keeps the plain 0
    // to 1.
    if (isFloat || isInt) {
      // The slider starts at the field's value, its range widened to hold it.
      const float current =
          isInt ? static_cast<float>(*static_cast<const std::int32_t*>(slot(component, *field)))
                : *static_cast<const float*>(slot(component, *field));
      ::Engine::Slider& slider =
          factory.GetSlider(name, std::min(0.0f, current), std::max(1.0f, current), current);
      slider.ValueChanged.Connect(
          [target, field, isInt, slot](float value) {
            ::Engine::Component* c = target.Get();
            if (!c) return;
            // The slider always delivers a float. For an integer field the fraction is cut off
            // toward zero, so 2.9 is stored as 2.
            if (isInt)
              *static_cast<std::int32_t*>(slot(*c, *field)) = static_cast<std::int32_t>(value);
            else
              *static_cast<float*>(slot(*c, *field)) = value;
          },
          slider.Life());
      factory.Add(slider.Object());
    } else if (&fieldType == types.Of<bool>()) {
      const bool current = *static_cast<const bool*>(slot(component, *field));
      Ext::AddToggle(factory, name, current, [target, field, slot](bool value) {
        if (::Engine::Component* c = target.Get()) *static_cast<bool*>(slot(*c, *field)) = value;
      });
    } else {
      // The text is made once, while the section is built, and does not follow later changes of
      // the field.
      Ext::AddLabel(factory,
                    fmt::format("{0}: {1}", name, ValueText(fieldType, slot(component, *field))));
    }
  }
  // Then what a tester may run on it: the methods its class and bases give for calling by name
  // that take nothing.
  Ext::AddLabel(factory, "Public methods:");
  // Walks from the component's own class up through its bases, so the most derived class's methods
  // come first.
  for (const Base::Type* at = type; at; at = at->BaseType())
    for (const Base::MethodInfo& method : at->Methods()) {
      // Static methods, methods with a parameter and methods without a declaring class are left
      // out: the button supplies only an object and an empty argument, and the cast below needs
      // the owner.
      if (method.isStatic || method.parameter != Base::ParameterKind::None || !method.owner)
        continue;
      const Base::MethodInfo* called = &method;
      Ext::AddButton(factory, method.name, [target, type, called] {
        ::Engine::Component* c = target.Get();
        if (!c) return;
        // The method takes the object as the class that declares it.
        if (void* self = type->Cast(dynamic_cast<void*>(c), *called->owner))
          called->Invoke(self, Base::MethodArgument{});
      });
    }
}

// The list is built on the first call and shared afterwards. Names must be relative: joining an
// absolute path to the folder would replace the folder altogether.
const std::vector<std::string>& CleanupFoldout::GameFileNames() {
  static const std::vector<std::string> names = {
      ConfigTools::DecompressedCachedConfigFilename, ConfigTools::LastPatchFilename,
      ConfigTools::LastCounterPatchFilename, ConfigTools::RelativeCompressedConfigPath};
  return names;
}

// Collects the candidate files first and deletes them in a second loop, so the directory is not
// changed while it is being walked. Failures do not stop the run; they are gathered into the
// returned line.
std::string CleanupFoldout::ClearGameFiles(const std::string& folderText) {
  namespace fs = std::filesystem;
  // Passing an error code selects the filesystem overloads that report operating system errors
  // through it instead of throwing.
  std::error_code error;
  const fs::path folder(folderText);
  // Refuses an empty path, a bare root such as "/", which equals its own root path, and anything
  // that is not an existing directory.
  if (folderText.empty() || folder == folder.root_path() || !fs::is_directory(folder, error))
    return "Nothing deleted: the data folder \"" + folderText + "\" is not one the game can clear.";
  std::vector<fs::path> files;
  for (const std::string& name : GameFileNames()) files.push_back(folder / name);
  // The console's recordings, by their own names, directly in the folder.
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Both conditions must hold: the .log extension and one of the two recording prefixes. Any
    // other log in the folder is left alone.
    if (it->path().extension() == ".log" &&
        (name.starts_with(Output::OutputPanel::RecordPrefixAll) ||
         name.starts_with(Output::OutputPanel::RecordPrefixPartial)))
      files.push_back(it->path());
  }
  int deleted = 0;
  std::vector<std::string> failed;
  for (const fs::path& file : files) {
    // symlink_status looks at the entry itself and does not follow a link. A link therefore fails
    // the regular-file test below and is reported, not deleted.
    const fs::file_status status = fs::symlink_status(file, error);
    if (error || !fs::exists(status)) {
      // One error code serves the whole loop, so it is reset before the next file; a leftover
      // error would make that file look unreadable. A file that does not exist is simply passed
      // over and is no failure.
      error.clear();
      continue;
    }
    if (!fs::is_regular_file(status)) {
      failed.push_back(file.filename().string() + " (not a plain file)");
      continue;
    }
    if (fs::remove(file, error))
      ++deleted;
    else
      failed.push_back(file.filename().string() + " (" + error.message() + ")");
    error.clear();
  }
  std::string line = fmt::format("Deleted {} of the game's files in {}", deleted, folderText);
  // With two deletions and one link the result reads "Deleted 2 of the game's files in /data;
  // could not delete: a.log (not a plain file)".
  if (!failed.empty()) {
    line += "; could not delete:";
    for (const std::string& f : failed) line += " " + f;
  }
  return line;
}

// The two clearing actions and the restart share one pattern: the work is handed to
// Core::Deinitialize as its callback and ends with Core::Initialize. Those callbacks capture
// nothing, so they do not depend on this page or its factory while the core is down, and they
// report through the console.
void CleanupFoldout::FillContent(IElementFactory& factory) {
  Ext::AddLabel(factory, Engine::Application::PersistentDataPath());
  IElementFactory* self = &factory;
  Ext::AddConfirmation(factory, "Clear Persistent Data Path", [self] {
    // The save goes with the whole core: the data service writes what it holds while it stops,
    // so the files and the store are cleared only once it has, and the core starts anew.
    Core::Deinitialize([] {
      std::string line = ClearGameFiles(Engine::Application::PersistentDataPath());
      ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
      // Without a store only the files are cleared, and the logged line says nothing about the
      // save.
      if (store) {
        store->DeleteAll();
        const ::Engine::Status flushed = store->Flush();
        line += flushed ? "; the save was deleted"
                        : "; the save could not be deleted: " + flushed.Error();
      }
      Base::Console::Log("[Cleanup] " + line);
      Core::Initialize();
    });
    self->LogResult("Clearing the game's own data and restarting the core");
  });
  // Clears the preference store alone and leaves the files in the data folder as they are. The
  // store is fetched inside the callback, after the core has stopped.
  Ext::AddConfirmation(factory, "Clear Player Prefs", [self] {
    Core::Deinitialize([] {
      ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
      std::string line = "No preference store to clear";
      if (store) {
        store->DeleteAll();
        // The deletion is reported as done only if the flush succeeds; otherwise the line carries
        // the flush error.
        const ::Engine::Status flushed = store->Flush();
        line = flushed ? "Deleted every preference key (the save included)"
                       : "Could not delete the preference keys: " + flushed.Error();
      }
      Base::Console::Log("[Cleanup] " + line);
      Core::Initialize();
    });
    self->LogResult("Deleting every preference key and restarting the core");
  });
  Ext::AddConfirmation(factory, "Quit", [] {
    if (::Engine::Frame* frame = Engine::EngineContext::GetFrame()) frame->RequestQuit();
  });
  Ext::AddButton(factory, "Core Reinit", [] {
    Base::Console::Log("Re-initializing Core");
    // Initialize is passed as the callback instead of being called on the next line, so the new
    // core does not start before the old one has stopped.
    Core::Deinitialize([] { Core::Initialize(); });
  });
}

// ICustomParameter is not derived from Component, so the scenes cannot be searched for it
// directly. Every component is fetched and tested with a cross-cast. The search runs once per
// fill, so components added later appear only after the page is filled again.
void CustomParameters::FillContent(IElementFactory& factory) {
  ::Engine::SceneManager* scenes = Scenes();
  std::vector<ICustomParameter*> found;
  if (scenes)
    for (::Engine::Component* component : scenes->FindComponents<::Engine::Component>())
      if (auto* parameter = dynamic_cast<ICustomParameter*>(component)) found.push_back(parameter);
  if (found.empty()) {
    Ext::AddLabel(factory,
                  "No custom parameter listeners found \n Add ParameterReceiver to the scene");
    // With nothing to tune, the section's body is hidden as well, label included.
    if (::Engine::Foldout* section = factory.Foldout(); section && section->body)
      section->body->Object().SetActive(false);
    return;
  }
  for (ICustomParameter* parameter : found) {
    // The interface offers no handle of its own, so the component behind it is found again, and
    // its handle tells the slider callback whether the parameter still exists.
    auto* component = dynamic_cast<::Engine::Component*>(parameter);
    Base::Handle<::Engine::Component> target(component);
    if (component)
      Ext::AddLabel(factory, "[" + component->Object().Name() + "] " + parameter->ParameterName());
    // The starting value is capped at the top of the range: for 0 to 10, a parameter holding 12
    // starts its slider at 10.
    auto [low, high] = parameter->Range();
    ::Engine::Slider& slider = factory.GetSlider("", low, high, std::min(parameter->Value(), high));
    slider.ValueChanged.Connect(
        [target, parameter](float value) {
          if (target) parameter->SetValue(value);
        },
        slider.Life());
    factory.Add(slider.Object());
  }
}

// Sliders and labels are kept as handles in the page, because SetTime and SetFrameRate update them
// from outside their own callbacks.
void TimeFoldout::FillContent(IElementFactory& factory) {
  ::Engine::SceneManager* scenes = Scenes();
  if (!scenes) return;
  scaleLabel = &Ext::AddLabel(factory, "Time scale:");
  slider = &factory.GetSlider("Time Scale:", 0, 2, scenes->Time().TimeScale());
  slider->ValueChanged.Connect(
      [this](float value) {
        ::Engine::SceneManager* s = Scenes();
        if (!s) return;
        // The label is written from the value read back from the engine, so it shows the scale in
        // force, not just the one asked for.
        s->Time().SetTimeScale(value);
        if (::Engine::Label* label = scaleLabel.Get())
          label->SetText(fmt::format("Time scale: {0}", s->Time().TimeScale()));
      },
      slider->Life());
  factory.Add(slider->Object());
  rateLabel = &Ext::AddLabel(factory, "Target Frame Rate");
  slider2 = &factory.GetSlider("Target Frame Rate", 5, 60, 60);
  slider2->ValueChanged.Connect(
      [this](float value) {
        // The fraction is cut off, so 29.7 becomes 29, and SetFrameRate then puts that whole
        // number back on the slider.
        SetFrameRate(static_cast<int>(value));
        ::Engine::SceneManager* s = Scenes();
        const int target = s ? s->Time().TargetFrameRate() : 0;
        if (::Engine::Label* label = rateLabel.Get())
          label->SetText(fmt::format("Target Frame Rate ={0}", target));
        // The status line is written only while the tester panel is on screen.
        auto* service = Core::GetService<TesterGUIService>();
        if (service && service->IsVisible())
          service->DisplayStatus(fmt::format("Set target frame rate = {0} ", target));
      },
      slider2->Life());
  factory.Add(slider2->Object());
  // The presets go through SetTime, which sets the scale itself. The last one can therefore pass 4
  // to the engine although the slider's range ends at 2.
  for (auto [caption, value] : {std::pair{"Freeze time", 0.0f}, std::pair{"Normal time", 1.0f},
                                std::pair{"Time Scale=0.25", 0.25f},
                                std::pair{"Time Scale=2", 2.0f}, std::pair{"Time Scale=4", 4.0f}})
    Ext::AddButton(factory, caption, [this, value] { SetTime(value); });
}

// The slider is moved without notifying, so its callback does not set the scale a second time from
// the slider's value.
void TimeFoldout::SetTime(float t) {
  if (::Engine::Slider* shown = slider.Get()) shown->SetValueWithoutNotify(t);
  if (::Engine::SceneManager* scenes = Scenes()) scenes->Time().SetTimeScale(t);
}

// Also called from slider2's own callback. Setting the value without notifying is what keeps that
// from calling back into itself endlessly.
void TimeFoldout::SetFrameRate(int t) {
  if (::Engine::SceneManager* scenes = Scenes()) scenes->Time().SetTargetFrameRate(t);
  if (::Engine::Slider* shown = slider2.Get()) shown->SetValueWithoutNotify(static_cast<float>(t));
}

}  // namespace Tarvello::TesterGUI
