/*
 * Sizes boxes to their text, bends text along a curve, gives a group of labels one common font
 * size, and fills city names into localized text. The sizer compares text, size and axes with
 * those of its last pass and measures again only on a difference or a forced refresh. The warp
 * waits for a text change and redraws at most once per interval. The common size is found in two
 * passes at the end of a frame: first the labels fit themselves, then all are pinned to the
 * smallest result.
 */
#include "game/ui/common/TextWidgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "base/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/Label.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"

namespace Simmerak::UI {

// --- TextSizer ---------------------------------------------------------------------------------

namespace {

// Compared with a squared distance, so it stands for a real difference of 0.00001.
constexpr float kSameSize = 1e-10f;

float SquaredDistance(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

// Modes are tested as bits, so a value with both bits set controls both axes.
bool TextSizer::Controls(Mode axis) const {
  return (static_cast<int>(ControlAxes) & static_cast<int>(axis)) != 0;
}

float TextSizer::MinX() const {
  if (Controls(Mode::Horizontal)) return MinSize.x;
  return _selfRectTransform ? _selfRectTransform->Size().x - Padding.x : 0;
}

float TextSizer::MinY() const {
  if (Controls(Mode::Vertical)) return MinSize.y;
  return _selfRectTransform ? _selfRectTransform->Size().y - Padding.y : 0;
}

// On an axis that is not controlled, the limit is the box's present inner width, so the text is
// measured as it wraps now: a box of 200 with a padding of 20 gives 180.
float TextSizer::MaxX() const {
  if (Controls(Mode::Horizontal)) return MaxSize.x;
  return _selfRectTransform ? _selfRectTransform->Size().x - Padding.x : 0;
}

float TextSizer::MaxY() const {
  if (Controls(Mode::Vertical)) return MaxSize.y;
  return _selfRectTransform ? _selfRectTransform->Size().y - Padding.y : 0;
}

// Has to run again when `Text` is pointed at another label, because Update works with the
// rectangles cached here. The forced pass stays pending until an Update gets past its early
// returns.
void TextSizer::Refresh() {
  _forceRefresh = true;
  _isTextNull = !Text;
  _textRectTransform = Text ? Text->Object().GetComponent<::Engine::RectTransform>() : nullptr;
  _selfRectTransform = Object().GetComponent<::Engine::RectTransform>();
}

// Needs a valid `Text`, which Update checks before the call. Only the width of `bounds` is used;
// the height limit is applied later, by the clamp in Update.
glm::vec2 TextSizer::PreferredSize(glm::vec2 bounds) const {
  ::Engine::FontLibrary* fonts = Manager().Fonts();
  if (!fonts || Text->Text().empty()) return {0, 0};
  ::Engine::TextSettings settings = Text->settings;
  // A wrapped text is as wide as its widest line when broken at the box's width.
  const float wrapAt = settings.wrap && std::isfinite(bounds.x) ? std::max(0.0f, bounds.x) : 0;
  return ::Engine::MeasureText(*fonts, Text->Text(), settings, wrapAt);
}

void TextSizer::Update() {
  if (_isTextNull || !Text || !_selfRectTransform) return;
  const glm::vec2 size = _selfRectTransform->Size();
  if (Text->Text() == _lastText && SquaredDistance(size, _lastSize) < kSameSize && !_forceRefresh &&
      ControlAxes == _lastControlAxes)
    return;
  const glm::vec2 preferred = PreferredSize({MaxX(), MaxY()});
  using Axis = ::Engine::RectTransform::Axis;
  if (Controls(Mode::Horizontal)) {
    // The inner std::max keeps the clamp's bounds in order when the minimum exceeds the maximum;
    // the minimum then wins. With limits 50 and 200 and a padding of 20, a preferred width of 250
    // gives 220.
    const float width = std::clamp(preferred.x, MinX(), std::max(MinX(), MaxX())) + Padding.x;
    _selfRectTransform->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
    if (ResizeTextObject && _textRectTransform)
      _textRectTransform->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
  }
  if (Controls(Mode::Vertical)) {
    const float height = Padding.y + std::clamp(preferred.y, MinY(), std::max(MinY(), MaxY()));
    _selfRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, height);
    if (ResizeTextObject && _textRectTransform)
      _textRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, height);
  }
  _lastText = Text->Text();
  // Read back after the resizing, so the sizer's own change does not count as a new size in the
  // next frame.
  _lastSize = _selfRectTransform->Size();
  _lastControlAxes = ControlAxes;
  _forceRefresh = false;
}

// --- WarpText ----------------------------------------------------------------------------------

namespace {

// A step along the curve as a fraction of the box's width, used to take the slope by finite
// difference.
constexpr float kStep = 0.0001f;
// A tangent shorter than this has no dependable direction, so its angle is taken as 0.
constexpr float kLevel = 0.00001f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void WarpText::Awake() { m_TextComponent = Object().GetComponent<::Engine::Label>(); }

void WarpText::OnEnable() {
  // Clears any earlier connection, so enabling again does not leave the handler connected twice.
  subscription.Restart();
  if (m_TextComponent)
    m_TextComponent->TextChanged.Connect(this, &WarpText::OnTextChanged, subscription);
  // The first step after enabling warps what the label shows now.
  hasTextChanged = true;
  sinceWarp = RedrawInterval;
}

void WarpText::OnDisable() {
  subscription.Restart();
  // A disabled warp leaves the text as laid out.
  if (m_TextComponent) m_TextComponent->SetGlyphWarps({});
}

void WarpText::Update() {
  sinceWarp += Manager().Time().deltaTime;
  if (sinceWarp < RedrawInterval) return;
  // Reset even when nothing has changed, so a text change waits for the next interval boundary and
  // several changes within one interval cost a single warp.
  sinceWarp = 0;
  if (!hasTextChanged) return;
  Warp();
  hasTextChanged = false;
}

// Builds one warp per glyph cluster: the curve's height at the glyph's centre lifts it, and the
// curve's slope there turns it about its baseline. The warps replace the label's whole earlier
// set.
void WarpText::Warp() {
  if (!m_TextComponent) return;
  const ::Engine::TextLayout& layout = m_TextComponent->Layout();
  std::vector<::Engine::GlyphWarp> warps;
  const float w = m_TextComponent->Rect().SizeDelta().x;
  // The curve holds its end values outside 0..1.
  ::Engine::AnimationCurve curve = VertexCurve;
  curve.preWrapMode = curve.postWrapMode = ::Engine::WrapMode::Clamp;
  for (const ::Engine::GlyphQuad& quad : layout.quads) {
    if (quad.outline) continue;
    // Neighbouring quads of the same cluster share one warp, so the cluster moves as a unit.
    if (!warps.empty() && warps.back().cluster == quad.cluster) continue;
    // Clusters are matched against the lines' byte ranges, whose end is exclusive. A quad outside
    // them all gets a baseline of 0.
    auto line = std::find_if(layout.lines.begin(), layout.lines.end(), [&](const auto& l) {
      return quad.cluster >= l.byteBegin && quad.cluster < l.byteEnd;
    });
    const float baseline = line != layout.lines.end() ? line->baseline : 0;
    // Positions measured from the box's centre, as the curve spans the box.
    const float mid = quad.destination.x + quad.destination.width / 2 - w / 2;
    // The glyph's centre as a fraction of the box: in a box of 200, a glyph at 40 with width 20
    // has its centre at 50, so `mid` is -50 and the fraction 0.25.
    const float x0 = w > 0 ? (w / 2 + mid) / w : 0;
    const float x1 = x0 + kStep;
    const float y0 = curve.Evaluate(x0) * CurveScale;
    const float y1 = curve.Evaluate(x1) * CurveScale;
    const glm::vec2 tangent{x1 * w - w / 2 - mid, y1 - y0};
    // The angle of the tangent, upwards from the x axis: 0 to 180 degrees when it rises, else
    // 360 less the angle below the axis (taken by atan2, which is exact for a level tangent).
    const float angle =
        glm::length(tangent) > kLevel ? std::atan2(tangent.y, tangent.x) * kDegrees : 0;
    // A slope of -10 degrees becomes 350, and a level one becomes 360, which is the same
    // orientation as 0.
    const float rotation = tangent.y > 0 ? angle : 360 + angle;
    // The curve lifts upwards and turns counter-clockwise; the layout's y runs down.
    warps.push_back({quad.cluster, {mid + w / 2, baseline}, {0, -y0}, -rotation});
  }
  m_TextComponent->SetGlyphWarps(std::move(warps));
}

// --- UnifyTextSize -----------------------------------------------------------------------------

void UnifyTextSize::Awake() {
  // Connected from Awake until OnDestroy, not per enabling, so a language change also arrives
  // while the object is disabled.
  if (auto* localization = Tarvello::Core::Localization())
    localization->LanguageChanged.Connect(this, &UnifyTextSize::OnLanguageChanged, subscription);
}

void UnifyTextSize::OnDestroy() { subscription.Restart(); }

void UnifyTextSize::OnEnable() {
  // Takes the limits from the first label once. After unifying, that label's minimum and maximum
  // are both the common size, so reading them again would lose the original range.
  if (autoSizeMinMax && !labels.empty() && labels.front()) {
    fontSizeMin = labels.front()->settings.minSize;
    fontSizeMax = labels.front()->settings.maxSize;
    autoSizeMinMax = false;
  }
  if (labels.empty() || sizeRefreshed) return;
  for (const auto& label : labels) {
    if (!label) continue;
    // Restores the full range, since a label still pinned by an earlier pass could not fit itself
    // anew.
    label->settings.autoSize = true;
    label->settings.minSize = fontSizeMin;
    label->settings.maxSize = fontSizeMax;
  }
  StartRoutine(Unify());
}

// Waits for the end of the frame before measuring. Fitted sizes of 24, 18 and 30 leave all the
// labels at 18.
Base::Routine UnifyTextSize::Unify() {
  co_await Base::EndOfFrame{};
  float smallest = std::numeric_limits<float>::infinity();
  for (const auto& label : labels) {
    if (!label) continue;
    label->Layout();  // each picks its own best size in its box as it is now
    smallest = std::min(smallest, label->FittedSize());
  }
  // Still infinite when no label exists; `sizeRefreshed` then stays false, so the next enabling
  // tries again.
  if (!std::isfinite(smallest)) co_return;
  for (const auto& label : labels) {
    if (!label) continue;
    // Equal limits leave auto sizing a single size to choose.
    label->settings.minSize = smallest;
    label->settings.maxSize = smallest;
  }
  sizeRefreshed = true;
}

// --- SetLocaleTextParameters -------------------------------------------------------------------

void SetLocaleTextParameters::OnEnable() {
  // The position in the list is the index of the text parameter it fills, so DontChange entries
  // must stay in place as gaps.
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i] != TooltipParameterType::DontChange)
      SetParameter(static_cast<int>(i), parameters[i]);
}

// Leaves the parameter untouched when a service is missing or no city fits.
void SetLocaleTextParameters::SetParameter(int index, TooltipParameterType type) {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!localeTextSetter || !gameplay || !configuration || !configuration->Cities()) return;
  const Data::ICitiesConfig& cities = *configuration->Cities();
  const std::string current = gameplay->CurrentCityId();
  if (type == TooltipParameterType::CurrentCityLocaleKey) {
    if (auto city = cities.GetCityData(current))
      localeTextSetter->SetParameter(index, city->Name());
    return;
  }
  if (type != TooltipParameterType::NextCityLocaleKey) return;
  // The next city is the first in id order of this list that the current city unlocks; further
  // matches are ignored.
  for (const std::string& id : cities.AllCitiesIds()) {
    auto city = cities.GetCityData(id);
    if (city && city->UnlockedByCity() == current) {
      localeTextSetter->SetParameter(index, city->Name());
      return;
    }
  }
}

}  // namespace Simmerak::UI
