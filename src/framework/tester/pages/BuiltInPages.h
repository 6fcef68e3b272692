#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "framework/tester/ITesterGUIService.h"

namespace Engine {
class Component;
class GameObject;
class Label;
class Scene;
class Slider;
}  // namespace Engine

namespace Tarvello::TesterGUI {

/// The region, language, platform, versions and folders the game runs with.
class BasicAppInfoFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Basic App Info"; }
  void FillContent(IElementFactory& factory) override;
};

/// Turns scene objects on and off and edits their components' plain fields; each object's
/// section is built when it is first opened.
class BasicInspectorFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Basic Inspector"; }
  void FillContent(IElementFactory& factory) override;
  virtual void HandleScene(::Engine::Scene& scene, IElementFactory& factory);
  virtual void HandleSceneObject(::Engine::GameObject& object, IElementFactory& factory);
  virtual void HandleComponents(const std::vector<::Engine::Component*>& components,
                                IElementFactory& factory);
  void HandleComponent(::Engine::Component& component, IElementFactory& factory);

 private:
  std::vector<std::shared_ptr<IElementFactory>> sections;
};

/// Clears the game's own data and restarts the framework. Only files the game itself makes are
/// deleted, each by name, never through a link: the data folder may be one of the player's.
class CleanupFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Cleanup"; }
  void FillContent(IElementFactory& factory) override;

  /// Deletes the game's own files in `folder`; the line says what was deleted and what failed.
  static std::string ClearGameFiles(const std::string& folder);
  /// The game's own files in the data folder, by name.
  static const std::vector<std::string>& GameFileNames();
};

/// A value a scene component offers for tuning.
class ICustomParameter {
 public:
  virtual ~ICustomParameter() = default;
  virtual std::string ParameterName() const = 0;
  virtual float Value() const = 0;
  virtual void SetValue(float value) = 0;
  virtual std::pair<float, float> Range() const = 0;
};

/// A slider for each value that a component of the loaded scenes offers for tuning.
class CustomParameters : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Custom Params"; }
  void FillContent(IElementFactory& factory) override;
};

/// The game's time scale and frame-rate target.
class TimeFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Time"; }
  void FillContent(IElementFactory& factory) override;
  void SetTime(float t);
  void SetFrameRate(int t);

 private:
  Base::Handle<::Engine::Slider> slider;
  Base::Handle<::Engine::Slider> slider2;
  Base::Handle<::Engine::Label> scaleLabel;
  Base::Handle<::Engine::Label> rateLabel;
};

}  // namespace Tarvello::TesterGUI
