#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace Base {
class Routine;
}
namespace Engine {
class Label;
class RectTransform;
}  // namespace Engine
namespace Tarvello::Localization {
class ILanguage;
class Label;
}  // namespace Tarvello::Localization

namespace Simmerak::UI {

/// Grows a box with its text: each frame in which the label's text, the box's size or the axes
/// changed, the controlled axes take the label's preferred size, kept within `MinSize` and
/// `MaxSize`, plus `Padding`. The references are taken by `Refresh`, which runs when the
/// component is set up.
class TextSizer : public ::Engine::Component {
 public:
  enum class Mode : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

  Base::Handle<::Engine::Label> Text;
  bool ResizeTextObject = true;
  glm::vec2 Padding{0, 0};
  glm::vec2 MaxSize{1000, std::numeric_limits<float>::infinity()};
  glm::vec2 MinSize{0, 0};
  Mode ControlAxes = Mode::Both;

  float MinX() const;
  float MinY() const;
  float MaxX() const;
  float MaxY() const;
  /// Forces the next sizing and takes the references again.
  void Refresh();

 protected:
  void Awake() override { Refresh(); }
  void Update() override;

 private:
  bool Controls(Mode axis) const;
  /// The label's preferred size in a box of `bounds`.
  glm::vec2 PreferredSize(glm::vec2 bounds) const;

  std::string _lastText;
  glm::vec2 _lastSize{0, 0};
  Mode _lastControlAxes = Mode::None;
  bool _forceRefresh = false;
  bool _isTextNull = true;
  Base::Handle<::Engine::RectTransform> _textRectTransform;
  Base::Handle<::Engine::RectTransform> _selfRectTransform;
};

/// Bends the label on its object along `VertexCurve` (over the label's width, 0 to 1), lifting
/// each character by the curve times `CurveScale` and turning it along the curve's slope.
/// Re-warps at most every 0.025 s of game time, after the text changed or `ForceRedraw`.
class WarpText : public ::Engine::Component {
 public:
  static constexpr float RedrawInterval = 0.025f;

  Base::Handle<::Engine::Label> m_TextComponent;
  ::Engine::AnimationCurve VertexCurve{{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}}};
  float CurveScale = 1;

  void ForceRedraw() { hasTextChanged = true; }
  /// Poses every character now.
  void Warp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnTextChanged() { hasTextChanged = true; }

  bool hasTextChanged = false;
  float sinceWarp = 0;
  Base::Lifetime subscription;
};

/// Gives a group of auto-sized labels the one size of the label that needed the smallest, once
/// per language: every label picks its own size within the range, and at the end of that frame
/// all are held at the smallest.
class UnifyTextSize : public ::Engine::Component {
 public:
  std::vector<Base::Handle<::Engine::Label>> labels;
  bool autoSizeMinMax = false;
  float fontSizeMin = 5;
  float fontSizeMax = 50;

  bool SizeRefreshed() const { return sizeRefreshed; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged(const Tarvello::Localization::ILanguage*) { sizeRefreshed = false; }
  Base::Routine Unify();

  bool sizeRefreshed = false;
  Base::Lifetime subscription;
};

enum class TooltipParameterType : std::int32_t {
  DontChange = 0,
  CurrentCityLocaleKey = 1,
  NextCityLocaleKey = 2,
};

/// Fills parameters of a label's localized text with the current city's name or the name of the
/// city it unlocks, each time it is enabled.
class SetLocaleTextParameters : public ::Engine::Component {
 public:
  Base::Handle<Tarvello::Localization::Label> localeTextSetter;
  std::vector<TooltipParameterType> parameters;

  void SetParameter(int index, TooltipParameterType type);

 protected:
  void OnEnable() override;
};

}  // namespace Simmerak::UI
