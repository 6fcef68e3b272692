#pragma once

#include <optional>
#include <vector>

#include "base/Handle.h"
#include "engine/animation/Gradient.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Simmerak::Legacy {

/// The round countdown on a working device. It keeps one size on screen whatever its parent's
/// scale, and pulses once it passes into its warning phase.
class RoundTimer : public Engine::Component {
 public:
  Base::Handle<Engine::Image> background;
  Base::Handle<Engine::Image> fillBar;
  Base::Handle<Engine::Image> secondBackground;
  Base::Handle<Engine::Image> secondFillBar;  // may be absent: then no warning phase
  float switchPoint = 0;
  bool switched = false;
  float scale = 0.01f;

  /// `value` is the share of time left: 1 shows an empty fill, 0 a full one.
  void SetProgress(float value);

 protected:
  void Update() override;
};

/// The patience bar of a guest, coloured along its gradient, with a like icon while serving
/// would still earn a like.
class ProgressBar : public Engine::Component {
 public:
  Base::Handle<Engine::Image> fill;
  Engine::Gradient color;
  Base::Handle<Engine::GameObject> likeIcon;

  void SetProgress(float value);
  /// Hides the icon on a level without likes; otherwise undoes the bar's stretch on it.
  void SetupLikeIcon();
  /// A guest's bar is a copy of a template: it fills and colours its own image.
  void RemapReferences(const Engine::CloneMap& map) override;
};

/// Switches a device between its sets of visuals. At creation it can copy the sets of another
/// device, leaving out entries whose name holds "dontcopy".
class ProgressVisuals : public Engine::Component {
 public:
  enum class eGfx { Normal = 0, InProgress = 1, Done = 2, Burned = 3 };
  using Set = std::vector<Base::Handle<Engine::GameObject>>;

  // An empty set shows nothing.
  Set normalGfx;
  Set inProgressGfx;
  Set doneGfx;
  Set burnedGfx;
  Base::Handle<ProgressVisuals> copyFrom;

  /// Hides every set, then shows the entries of one that carry no item of a level above 0.
  void ShowGfx(eGfx gfx);
  void HideAll();
  void CopyList(const Set& source, Set& target);
  /// A sprite entry stays active and shows or hides its renderer; a particle entry plays or
  /// stops and is switched with it.
  static void SetActive(Engine::GameObject* object, bool active);
  int GetUpgradeObjectLevel(const std::string&) const { return 0; }

 protected:
  void Awake() override;

 private:
  Set* ListOf(eGfx gfx);
};

}  // namespace Simmerak::Legacy
