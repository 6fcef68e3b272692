/*
 * Connects localized text to the engine's label and fonts. A setter changes the controller's
 * state, marks it dirty and lets it update; the label's `SetFont`, `ApplyScale` and one-argument
 * `SetText` write results to the engine label. `InitializeOnce` has to run before the controller
 * is given text, so the text setters and `OnEnable` call it first.
 */
#include "framework/localization/Label.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Localization {

// Keeps one adapter per engine font for the rest of the program. The same font thus gives the same
// address, which lets `SetLabelFont` compare fonts by pointer.
const EngineFont& EngineFont::Of(::Engine::Font& font) {
  static std::map<const ::Engine::Font*, std::unique_ptr<EngineFont>> adapters;
  auto& adapter = adapters[&font];
  if (!adapter) adapter = std::make_unique<EngineFont>(font);
  return *adapter;
}

std::string EngineFont::Name() const { return font->Name(); }
bool EngineFont::HasCharacter(char32_t character) const { return font->HasGlyph(character); }
int EngineFont::Advance(char32_t character, int size, int style) const {
  return font->Advance(character, size, static_cast<::Engine::FontStyle>(style));
}
int EngineFont::TextAdvance(std::string_view text, int size, int style) const {
  return font->TextAdvance(text, size, static_cast<::Engine::FontStyle>(style));
}
int EngineFont::Height(char32_t character, int size, int style) const {
  return font->HeightFor(character, size, static_cast<::Engine::FontStyle>(style));
}
float EngineFont::LineHeight() const { return static_cast<float>(font->LineHeight(ReferenceSize)); }
float EngineFont::LineHeightFor(char32_t character) const {
  // Characters the font draws itself share its normal line height, so only those from a fallback
  // face need a measurement of their own.
  if (font->HasGlyph(character)) return LineHeight();
  // The zero is a placeholder that goes in only for a new character, so each one is measured once.
  auto [at, added] = lineHeights.try_emplace(character, 0.0f);
  if (added) at->second = static_cast<float>(font->LineHeightFor(character, ReferenceSize));
  return at->second;
}

Label::Label() = default;

// Copies the settings but not the initialized state, so the copy runs `InitializeOnce` for itself.
// If the original has design size 40 and is shown at scale 0.75, its engine label holds 30;
// without the known flag the copy would take 30 as its design size.
Label::Label(const Label& other)
    : ::Engine::Component(other),
      fitToTransform(other.fitToTransform),
      defaultFontSize(other.defaultFontSize),
      // The copy's engine label has the original's scaled size, which is not a design size.
      designSizeKnown(other.designSizeKnown || other.isInitialized) {
  // Copied field by field, because the controller is tied to its own label by `Initialize` and
  // must not carry over that tie.
  const LocalizedLabelController& from = other.labelController;
  labelController.wrapMode = from.wrapMode;
  labelController.useNonLocalizedTextInput = from.useNonLocalizedTextInput;
  labelController.nonLocalizedText = from.nonLocalizedText;
  labelController.localizedStringKey = from.localizedStringKey;
  labelController.parameters = from.parameters;
  labelController.maxWrapLines = from.maxWrapLines;
  labelController.caseFormat = from.caseFormat;
  labelController.inclusiveWordSplitChars = from.inclusiveWordSplitChars;
  labelController.exclusiveWordSplitChars = from.exclusiveWordSplitChars;
  labelController.SetUseLanguageFontForNonLocalized(from.UseLanguageFontForNonLocalized());
}
Label::~Label() = default;

::Engine::Label& Label::Target() {
  // Adds the engine label when the object has none. The const readers below cannot do so and fall
  // back to neutral values instead.
  auto* target = Object().GetComponent<::Engine::Label>();
  if (!target) target = &Object().AddComponent<::Engine::Label>();
  return *target;
}

// The style the engine label draws in, so that words are measured in the face that draws them.
int Label::FontStyle() const {
  auto* target = Object().GetComponent<::Engine::Label>();
  return target ? static_cast<int>(target->settings.style) : 0;
}

float Label::LineSpacing() const {
  auto* target = Object().GetComponent<::Engine::Label>();
  return target ? target->settings.lineSpacing : 1.0f;
}

void Label::InitializeOnce() {
  if (isInitialized) return;
  // Set before the work, so a nested call returns at once.
  isInitialized = true;
  ::Engine::Label& target = Target();
  if (!shownFont && target.settings.font) shownFont = &EngineFont::Of(*target.settings.font);
  if (!shownFont)
    Log::Error(
        fmt::format("Font is missing on label \"{}\"! Please set default font in the inspector.",
                    Object().Name()));
  if (auto* rect = dynamic_cast<::Engine::RectTransform*>(&GetTransform())) size = rect->Size();
  // Skipped when the size was set or copied earlier. Otherwise the engine label's size is rounded
  // to the nearest whole number, so 23.6 becomes 24. This has to come before the controller
  // starts, as scaling overwrites the engine label's size.
  if (!designSizeKnown) {
    designSizeKnown = true;
    defaultFontSize = static_cast<int>(std::lround(target.settings.size));
  }
  // The engine's own overflow handling, sizing and wrapping are turned off so that they do not
  // compete with the controller's fitting.
  if (fitToTransform) {
    target.settings.overflow = ::Engine::TextOverflow::Overflow;
    target.settings.autoSize = false;
    target.settings.wrap = false;
  }
  labelController.Initialize(this);
}

void Label::OnEnable() {
  InitializeOnce();
  // Marked dirty on every enable, since an update is otherwise skipped when nothing was changed
  // through this label.
  labelController.MarkDirty();
  labelController.UpdateIfDirty();
}

void Label::OnDestroy() { labelController.Deinitialize(); }

void Label::OnRectTransformDimensionsChange() {
  // The size is recorded even before initialization, but a new layout needs an initialized
  // controller and a font.
  if (auto* rect = dynamic_cast<::Engine::RectTransform*>(&GetTransform())) size = rect->Size();
  if (!isInitialized || !shownFont) return;
  labelController.MarkDirty();
  labelController.UpdateIfDirty();
}

void Label::SetText(const std::string& key, const std::vector<std::string>& values) {
  InitializeOnce();
  labelController.SetText(key, values);
}

void Label::SetTextDirectly(const std::string& value, const std::vector<std::string>& values) {
  InitializeOnce();
  labelController.SetNonLocalizedText(value, values);
}

const std::string& Label::text() const { return labelController.ShownText(); }

void Label::SetDefaultFontSize(int value) {
  // Set even when the value is unchanged; otherwise a later `InitializeOnce` would replace it with
  // the engine label's size.
  designSizeKnown = true;
  if (value == defaultFontSize) return;
  defaultFontSize = value;
  labelController.MarkDirty();
  labelController.UpdateIfDirty();
}

void Label::SetWrapping(WrapMode mode) {
  if (labelController.wrapMode == mode) return;
  labelController.wrapMode = mode;
  labelController.MarkDirty();
  labelController.UpdateIfDirty();
}

void Label::SetCaseFormat(TextCaseFormat format) {
  if (labelController.caseFormat == format) return;
  labelController.caseFormat = format;
  labelController.MarkDirty();
  labelController.UpdateIfDirty();
}

void Label::SetLabelFont(::Engine::Font* font) {
  const IFont* adapted = font ? &EngineFont::Of(*font) : nullptr;
  // Compared with the initial font, not the shown one, because the shown font may be a replacement
  // for the current language or text.
  if (adapted == labelController.InitialFont()) return;
  labelController.SetInitialFont(adapted);
  SetFont(adapted);
  labelController.MarkDirty();
  labelController.UpdateIfDirty();
}

void Label::SetFont(const IFont* font) {
  shownFont = font;
  // For null or a font of another kind the engine label keeps the font it had, while `shownFont`
  // changes and the signal is still raised.
  if (const auto* engineFont = dynamic_cast<const EngineFont*>(font))
    Target().settings.font = &engineFont->Get();
  FontChanged.Raise();
}

void Label::ApplyScale(float scale) {
  // Scales from the design size, so repeated calls do not build on each other. Rounding down keeps
  // the text within the scale: 25 at 0.9 is 22.5 and becomes 22.
  Target().settings.size = std::floor(static_cast<float>(defaultFontSize) * scale);
}

// Writes finished text straight to the engine label, unlike the overload with values, which goes
// through the controller.
void Label::SetText(const std::string& value) { Target().SetText(value); }

float Label::preferredWidth() const {
  auto* target = Object().GetComponent<::Engine::Label>();
  const float own = target ? target->PreferredTextSize().x : 0;
  // When fitting, the larger of both widths wins: 180 from the controller and 150 from the engine
  // label give 180. The height below follows the same rule.
  return fitToTransform ? std::max(labelController.PreferredWidth(), own) : own;
}

float Label::preferredHeight() const {
  auto* target = Object().GetComponent<::Engine::Label>();
  const float own = target ? target->PreferredTextSize().y : 0;
  return fitToTransform ? std::max(labelController.PreferredHeight(), own) : own;
}

}  // namespace Tarvello::Localization
