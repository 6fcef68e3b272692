#pragma once

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"

namespace Engine {
class Button;
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Desktop {

/// The first-run privacy dialog: a full-screen overlay above everything else, with two buttons of
/// the same size and weight, "Accept" and "Decline". It raises `Decided` once with the choice and
/// then removes itself. The game plays the same either way.
class ConsentDialog {
 public:
  static constexpr const char* ObjectName = "ConsentDialog";
  static constexpr const char* AcceptButton = "ConsentAccept";
  static constexpr const char* DeclineButton = "ConsentDecline";
  static constexpr int SortingOrder = 32000;

  /// Shows the dialog in `scenes`' persistent scene; `reviewing` words it for a later change.
  ConsentDialog(::Engine::SceneManager& scenes, bool reviewing);
  ~ConsentDialog();

  Base::Signal<bool> Decided;

  bool IsShown() const { return static_cast<bool>(root); }
  ::Engine::Button* Accept() const { return accept.Get(); }
  ::Engine::Button* Decline() const { return decline.Get(); }

 private:
  void Choose(bool accepted);
  void OnAccept() { Choose(true); }
  void OnDecline() { Choose(false); }

  Base::Handle<::Engine::GameObject> root;
  Base::Handle<::Engine::Button> accept;
  Base::Handle<::Engine::Button> decline;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Desktop
