#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "framework/engine/EngineContext.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/elements/ElementFactory.h"

namespace Tarvello::Testing {

/// A tester document in a scene manager of its own, for fixtures that also start the
/// framework: pages are laid out in it as an opening of the menu lays them out, and the menu
/// can be hidden, which ends every factory of that opening.
class TesterDocument {
 public:
  TesterDocument() {
    Engine::EngineContext::Bind(&scenes, &frame);
    ::Engine::GameObject& canvas = scene.CreateUiObject("Canvas");
    canvas.AddComponent<::Engine::Canvas>().Place();
    ::Engine::GameObject& document = canvas.AddChild("Document");
    ::Engine::GameObject* prototypes = &document.AddChild("Prototypes");
    ::Engine::GameObject* staging = &document.AddChild("Staging");
    prototypes->SetActive(false);
    staging->SetActive(false);
    TesterPrototypes::Make(prototypes);
    TesterGUI::ElementKit::Bind(prototypes, staging);
    TesterGUI::ElementFactory::UseService(&menu);
  }
  ~TesterDocument() {
    factories.clear();
    TesterGUI::ElementFactory::UseService(nullptr);
    TesterGUI::ElementKit::Bind(nullptr, nullptr);
    Engine::EngineContext::Bind(nullptr, nullptr);
  }

  /// Lays `page` out in a new open section and gives its content.
  ::Engine::GameObject& Fill(TesterGUI::ITesterGUIFoldout& page) {
    auto factory = std::make_shared<TesterGUI::FoldoutFactory>(page);
    factory->SetIsExpanded(true);
    factories.push_back(factory);
    page.FillContent(*factory);
    return factory->Content();
  }
  void HideMenu() { menu.Hidden.Raise(); }
  void Step() { frame.Step(); }

  /// The texts of the labels at and under `at`, in the order they show, also those of closed
  /// sections.
  static std::vector<std::string> Texts(const ::Engine::GameObject& at) {
    std::vector<std::string> texts;
    Collect(at, texts);
    return texts;
  }
  static bool Has(const ::Engine::GameObject& at, const std::string& text) {
    const std::vector<std::string> texts = Texts(at);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static int Count(const ::Engine::GameObject& at, const std::string& text) {
    const std::vector<std::string> texts = Texts(at);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
  /// Presses the button captioned `caption` under `within`.
  static void Press(::Engine::GameObject& within, const std::string& caption) {
    for (auto* button : within.GetComponentsInChildren<::Engine::Button>(true)) {
      if (button->Object().Destroyed()) continue;
      const auto* label = button->Object().GetComponentInChildren<::Engine::Label>(true);
      if (label && label->Text() == caption) return button->Clicked.Raise();
    }
    ADD_FAILURE() << "no button " << caption;
  }

 private:
  static void Collect(const ::Engine::GameObject& at, std::vector<std::string>& texts) {
    if (at.Destroyed()) return;
    if (const auto* label = at.GetComponent<::Engine::Label>()) texts.push_back(label->Text());
    for (const ::Engine::GameObject* child : at.Children()) Collect(*child, texts);
  }

  ::Engine::SceneManager scenes;
  ::Engine::Frame frame{scenes};
  ::Engine::Scene& scene = scenes.CreateScene("Main");
  TesterGUI::TesterGUIService menu;
  std::vector<std::shared_ptr<TesterGUI::FoldoutFactory>> factories;
};

}  // namespace Tarvello::Testing
