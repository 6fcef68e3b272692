#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Label;
}
namespace Tarvello::Effects {
class Effect;
}
namespace Tarvello::UI {
class Window;
}

namespace Simmerak::Legacy {

class Tools {
 public:
  /// An index drawn with a chance proportional to its weight; 0 when nothing is drawn.
  static int WeightsBasedRandom(const std::vector<float>& weights);
  /// The same for a given draw `r` in [0, sum of weights].
  static int WeightsBasedIndex(const std::vector<float>& weights, float r);
};

/// A shade that follows the windows: shown whenever one is about to show, hidden whenever one
/// is about to hide.
class UIShade : public UI::UIBaseHUDPanel {
 public:
  Base::Handle<Tarvello::Effects::Effect> shade;

  void ShowShade(Tarvello::UI::Window* window);
  void HideShade(Tarvello::UI::Window* window);

 protected:
  void Start() override;

 private:
  Base::Lifetime subscriptions;  // last member, so it ends first
};

/// Shows the frame rate, refreshed every `refreshingDelayInSeconds` of game time.
class FPSCounter : public Engine::Component {
 public:
  float refreshingDelayInSeconds = 0.5f;
  Base::Handle<Engine::Label> fpsText;

 protected:
  void Start() override;

 private:
  Base::Routine Refresh();
};

/// Scrolls its content up at `scrollingSpeed` units a second from where it starts.
class CreditsScroller : public Engine::Component {
 public:
  float scrollingSpeed = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};

/// A developer's language switch: number keys 1 to 9 and 0 pick the first ten languages, the
/// back quote cycles through all of them.
class DynamicLanguageChanger : public Engine::Component {
 public:
  static constexpr std::array<int, 10> keyCodes{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

  bool IsInitialized() const { return initialized; }
  const std::vector<std::string>& Languages() const { return languages; }

  void InitializeLanguages();
  void SetLanguageWithKey();
  void CycleThroughLanguagesWithBackQuote();
  std::string GetNextLanguage(const std::string& currentLanguage) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Choose(const std::string& language);

  bool initialized = false;
  std::vector<std::string> languages;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Turns its object about the vertical axis at 100 degrees a second.
class Rotate : public Engine::Component {
 public:
  glm::vec3 angle{0};

 protected:
  void Start() override;
  void Update() override;
};

/// The marker shown without internet access; nothing in the game reports a loss of access to
/// it, so it stays hidden.
class SetObjectActiveByInternetAccessStatus : public Engine::Component {
 public:
  Base::Handle<Engine::GameObject> sceneObjectToActivateByNoInternetAccess;

  Engine::GameObject* SceneObjectToActivateByNoInternetAccess() const {
    return sceneObjectToActivateByNoInternetAccess.Get();
  }
  void UpdateSceneObjectState();
  void HandleOnInternetAccessStatusChanged(bool) { UpdateSceneObjectState(); }
  void AttachToEvents() {}
  void DetachFromEvents() {}

 protected:
  void Start() override { UpdateSceneObjectState(); }
};

}  // namespace Simmerak::Legacy
