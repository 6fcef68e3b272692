/*
 * Lays out text at window pixel size and draws it, keeping the last parse, measurement and layout
 * so that unchanged text costs only comparisons. `Shown` supplies the text without markup to both
 * measuring and layout. Alpha is kept out of the layout and applied while drawing, so a fade does
 * not force a new one.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Decides whether cached results still hold, so a setting that affects the layout must be compared
// here or its change would go unnoticed.
bool Same(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.size == b.size && a.style == b.style && a.color == b.color &&
         a.align == b.align && a.verticalAlign == b.verticalAlign && a.wrap == b.wrap &&
         a.overflow == b.overflow && a.lineSpacing == b.lineSpacing && a.autoSize == b.autoSize &&
         a.minSize == b.minSize && a.maxSize == b.maxSize && a.outlineWidth == b.outlineWidth &&
         a.outlineColor == b.outlineColor;
}

}  // namespace

void Label::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  TextChanged.Raise();
}

TextSettings Label::Scaled(float pixelScale) const {
  TextSettings scaled = settings;
  scaled.size *= pixelScale;
  scaled.minSize *= pixelScale;
  scaled.maxSize *= pixelScale;
  scaled.outlineWidth *= pixelScale;
  // The label's own `color` replaces the one in the settings, made opaque because `Draw`
  // multiplies the alpha in.
  scaled.color = color.WithAlpha(1);
  scaled.outlineColor = settings.outlineColor;
  return scaled;
}

const std::string& Label::Shown() const {
  if (!richText) return text;
  if (!richParsed || richSource != text || richSize != settings.size) {
    rich = RichText::Parse(text, settings.size);
    richSource = text;
    richSize = settings.size;
    richParsed = true;
  }
  return rich.plain;
}

glm::vec2 Label::PreferredTextSize() const {
  FontLibrary* fonts = Manager().Fonts();
  const std::string& text = Shown();
  if (!fonts || text.empty()) return {0, 0};
  const float wrapAt = settings.wrap ? std::max(0.0f, Rect().Size().x) : 0;
  if (measured.valid && measured.text == text && measured.wrapWidth == wrapAt &&
      Same(measured.settings, settings))
    return measured.size;
  // The width is measured unwrapped and the height at the current wrap width, so the width asked
  // for does not depend on the width given.
  const float width = MeasureText(*fonts, text, settings, 0).x;
  const float height = MeasureText(*fonts, text, settings, wrapAt).y;
  measured = {text, settings, wrapAt, {width, height}, true};
  return measured.size;
}

const TextLayout& Label::Layout(float pixelScale) const {
  FontLibrary* fonts = Manager().Fonts();
  const glm::vec2 box = Rect().Size() * pixelScale;
  const TextSettings scaled = Scaled(pixelScale);
  if (!fonts) {
    layout.Clear();
    return layout;
  }
  if (laidOut && laidOutText == text && laidOutRich == richText && laidOutBox == box &&
      laidOutScale == pixelScale && Same(laidOutSettings, scaled))
    return layout;
  // `Shown` must run before `rich.Apply`, as it is what brings `rich` up to date with the text.
  LayoutText(*fonts, Shown(), scaled, box, layout);
  if (richText) rich.Apply(layout);
  laidOutText = text;
  laidOutRich = richText;
  laidOutBox = box;
  laidOutScale = pixelScale;
  laidOutSettings = scaled;
  laidOut = true;
  return layout;
}

void Label::SetGlyphWarps(std::vector<GlyphWarp> value) {
  // Warps of the same cluster keep the order in which they were given.
  std::stable_sort(value.begin(), value.end(),
                   [](const GlyphWarp& a, const GlyphWarp& b) { return a.cluster < b.cluster; });
  warps = std::move(value);
}

float Label::FittedSize() const {
  if (!laidOut || laidOutScale <= 0) return settings.size;
  // Converts back from window pixels: a fitted 24 at scale 1.5 is 16. Until a layout exists, the
  // configured size is returned.
  return layout.fittedSize / laidOutScale;
}

void Label::Draw(const UiPainter& painter) const {
  if (text.empty()) return;
  const Color drawn = DrawColor(painter);
  if (drawn.a <= 0) return;
  const float scale = painter.PixelScale();
  if (scale <= 0) return;
  const TextLayout& placed = Layout(scale);
  const Engine::Rect rect = Rect().LocalRect();
  const glm::vec2 topLeft = painter.ToWindow({rect.x, rect.y + rect.height});
  const Color tint = Tint().WithAlpha(Tint().a * painter.alpha * color.a);
  if (warps.empty()) {
    placed.Draw(painter.list, topLeft, tint);
    return;
  }
  scaledWarps.resize(warps.size());
  for (std::size_t i = 0; i < warps.size(); ++i)
    scaledWarps[i] = {warps[i].cluster, warps[i].pivot * scale, warps[i].offset * scale,
                      warps[i].degrees};
  placed.DrawWarped(painter.list, topLeft, tint, scaledWarps);
}

}  // namespace Engine
