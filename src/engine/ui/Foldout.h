#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Engine {

class Label;
class RectTransform;
class Toggle;

/// A collapsible section: a header that flips it open and shut, and a body shown only while it
/// is open. The header's toggle carries the state; `arrow` shows it ("+" shut, "-" open) and
/// `caption` names the section. `headerExtras` is a place in the header for buttons of the
/// section's own (a "Clear" beside a log's caption): a click on one of them acts alone and leaves
/// the section as it is. `ExpandedChanged` is raised after each change, however it was made.
class Foldout : public Component {
 public:
  static constexpr const char* ShutArrow = "+";
  static constexpr const char* OpenArrow = "-";

  Foldout() = default;
  Foldout(const Foldout& other)
      : Component(other),
        header(other.header),
        caption(other.caption),
        arrow(other.arrow),
        body(other.body),
        headerExtras(other.headerExtras),
        expanded(other.expanded) {}

  Base::Handle<Toggle> header;
  Base::Handle<Label> caption;
  Base::Handle<Label> arrow;
  Base::Handle<RectTransform> body;
  Base::Handle<RectTransform> headerExtras;
  Base::Signal<bool> ExpandedChanged;

  bool IsExpanded() const { return expanded; }
  void SetExpanded(bool value);
  std::string Caption() const;
  void SetCaption(std::string text);

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override { Listen(); }
  void Start() override { Listen(); }

 private:
  void OnHeaderChanged(bool value) { SetExpanded(value); }
  void Show();
  /// Follows the header's toggle, once it is given.
  void Listen();

  Base::Handle<Toggle> listening;
  bool expanded = false;
};

}  // namespace Engine
