/*
 * Builds the surroundings in which tests lay out tester pages: a canvas with a document, element
 * prototypes, a data folder and a preference store. TesterPrototypes::Make fills a given object
 * with the prototypes, and TesterFixture binds them to ElementKit for the length of one test. The
 * kit, the store provider and the data path are set through static calls, so the destructor
 * unbinds the kit and the store before their targets go away.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/support/EngineFixture.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::Testing {

/// The element prototypes a tester document holds, made in code with the parts the factory
/// looks for.
struct TesterPrototypes {
  // Returns the label so that Make can wire it into an input field or a foldout; callers that need
  // no link drop the result.
  static ::Engine::Label& AddLabel(::Engine::GameObject& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<::Engine::Label>();
  }
  // The pointer must not be null. Children are added without a look at what is there, so a second
  // call on the same object would double every prototype.
  static void Make(::Engine::GameObject* prototypes) {
    AddLabel(*prototypes, "Label");
    ::Engine::GameObject& button = prototypes->AddChild("Button");
    button.AddComponent<::Engine::Image>();
    button.AddComponent<::Engine::Button>();
    AddLabel(button, "Text");
    ::Engine::GameObject& toggle = prototypes->AddChild("Toggle");
    toggle.AddComponent<::Engine::Image>();
    toggle.AddComponent<::Engine::Toggle>();
    AddLabel(toggle, "Label");
    ::Engine::GameObject& slider = prototypes->AddChild("Slider");
    slider.AddComponent<::Engine::HorizontalLayoutGroup>();
    AddLabel(slider, "Label");
    ::Engine::GameObject& track = slider.AddChild("Track");
    track.AddComponent<::Engine::Image>();
    track.AddComponent<::Engine::Slider>();
    AddLabel(track, "Value");
    ::Engine::GameObject& field = prototypes->AddChild("TextField");
    AddLabel(field, "Label");
    ::Engine::GameObject& input = field.AddChild("Field");
    input.AddComponent<::Engine::Image>();
    auto& text = AddLabel(input, "Text");
    input.AddComponent<UI::InputField>().m_TextComponent = &text;
    ::Engine::GameObject& section = prototypes->AddChild("Foldout");
    section.AddComponent<::Engine::VerticalLayoutGroup>();
    ::Engine::GameObject& header = section.AddChild("Header");
    header.AddComponent<::Engine::Image>();
    auto& headerToggle = header.AddComponent<::Engine::Toggle>();
    auto& arrow = AddLabel(header, "Arrow");
    auto& caption = AddLabel(header, "Caption");
    ::Engine::GameObject& extras = header.AddChild("Extras");
    ::Engine::GameObject& body = section.AddChild("Body");
    body.AddComponent<::Engine::VerticalLayoutGroup>();
    auto& foldout = section.AddComponent<::Engine::Foldout>();
    foldout.header = &headerToggle;
    foldout.arrow = &arrow;
    foldout.caption = &caption;
    // This cast is not checked at run time: it relies on Extras, and Body below, having a
    // RectTransform as their transform.
    foldout.headerExtras = static_cast<::Engine::RectTransform*>(&extras.Transform());
    foldout.body = static_cast<::Engine::RectTransform*>(&body.Transform());
    prototypes->AddChild("Box").AddComponent<::Engine::VerticalLayoutGroup>();
    prototypes->AddChild("Row").AddComponent<::Engine::HorizontalLayoutGroup>();
  }
};

/// A scene with a bound tester document: its prototypes are made here, in code, with the parts
/// the factory looks for; a preference store and a data folder of the test's own.
class TesterFixture : public EngineFixture {
 protected:
  TesterFixture() {
    // The process id keeps test runs in parallel processes apart, and the test name separates the
    // tests of one process. gtest has a current test only while one runs, so the fixture cannot be
    // constructed outside a test.
    folder = std::filesystem::temp_directory_path() /
             ("simmerak-tester-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left under the same name would bring old files and an old store into this test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    OpenStore();
    ::Engine::GameObject& canvasObject = scene.CreateUiObject("Canvas");
    canvasObject.AddComponent<::Engine::Canvas>().Place();
    document = &canvasObject.AddChild("Document");
    prototypes = &document->AddChild("Prototypes");
    staging = &document->AddChild("Staging");
    // Both holders sit in the document that is shown, so they are switched off to keep their
    // contents out of view.
    prototypes->SetActive(false);
    staging->SetActive(false);
    TesterPrototypes::Make(prototypes);
    TesterGUI::ElementKit::Bind(prototypes, staging);
  }
  ~TesterFixture() override {
    TesterGUI::ElementKit::Bind(nullptr, nullptr);
    // The provider lets go of the store before it is destroyed, and the store closes before its
    // folder is removed.
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    store.reset();
    // With an error code remove_all does not throw on a file system error; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void OpenStore() {
    // Also works as a reopening: the old store is detached and closed before the same file is
    // opened again. If opening fails, the provider is left without a store and the exception fails
    // the test.
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    store.reset();
    auto opened = ::Engine::Preferences::Open(folder / "preferences.db");
    if (!opened) throw std::runtime_error(opened.Error());
    store = opened.Take();
    Data::KeyValueStoreDataProvider::SetStore(store.get());
  }

  /// A page area to put elements in, shown.
  ::Engine::GameObject& Area() {
    ::Engine::GameObject& area = document->AddChild("Area");
    area.AddComponent<::Engine::VerticalLayoutGroup>();
    return area;
  }

  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> store;
  ::Engine::GameObject* document = nullptr;
  ::Engine::GameObject* prototypes = nullptr;
  ::Engine::GameObject* staging = nullptr;
};

}  // namespace Tarvello::Testing
