#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "framework/localization/Font.h"
#include "framework/localization/LocalizedLabelController.h"

namespace Engine {
class Font;
class Label;
}  // namespace Engine

namespace Tarvello::Localization {

/// An engine font seen through localization's font surface. Metrics of a dynamic font are given
/// at `ReferenceSize`.
class EngineFont : public IFont {
 public:
  static constexpr int ReferenceSize = 100;
  explicit EngineFont(::Engine::Font& font) : font(&font) {}
  /// The one adapter of an engine font, made on first use.
  static const EngineFont& Of(::Engine::Font& font);

  ::Engine::Font& Get() const { return *font; }
  std::string Name() const override;
  bool HasCharacter(char32_t character) const override;
  int NativeSize() const override { return ReferenceSize; }
  int Advance(char32_t character, int size, int style) const override;
  int TextAdvance(std::string_view text, int size, int style) const override;
  int Height(char32_t character, int size, int style) const override;
  float LineHeight() const override;
  float LineHeightFor(char32_t character) const override;

 private:
  ::Engine::Font* font;
  mutable std::map<char32_t, float> lineHeights;  // of characters drawn from a fallback face
};

/// The framework's text label: shows a localization key (with values) or a direct text on the
/// engine label of its object, laid out by its controller — words measured, wrapped only as far
/// as needed, shrunk to fit, and laid out again on every change of language, text or size.
class Label : public ::Engine::Component, public ILocalizedLabel {
 public:
  Label();
  /// A copy shows what the original was set to show; it lays itself out on its own.
  Label(const Label& other);
  ~Label() override;

  void SetText(const std::string& localizedStringKey, const std::vector<std::string>& values);
  void SetKey(const std::string& localizedStringKey) { SetText(localizedStringKey, {}); }
  /// The key shown, empty in direct-text mode.
  const std::string& Key() const { return labelController.localizedStringKey; }
  bool Wraps() const { return labelController.wrapMode == WrapMode::Allowed; }
  void SetWraps(bool wraps) { SetWrapping(wraps ? WrapMode::Allowed : WrapMode::NotAllowed); }
  void SetTextDirectly(const std::string& text, const std::vector<std::string>& values = {});
  void SetParameter(int index, std::string value) {
    labelController.SetParameterValue(index, value);
  }
  void SetParameters(const std::vector<std::string>& values) {
    labelController.SetParameters(values);
  }
  /// The shown text.
  const std::string& text() const;
  /// The design size the text is laid out from: the one set here, or else the size its engine
  /// label was given in the scene, read when the label first lays out.
  int DefaultFontSize() const { return defaultFontSize; }
  void SetDefaultFontSize(int value);
  void SetWrapping(WrapMode mode);
  void SetCaseFormat(TextCaseFormat format);
  /// The label's own font.
  void SetLabelFont(::Engine::Font* font);
  float preferredWidth() const;
  float preferredHeight() const;
  LocalizedLabelController& Controller() { return labelController; }

  bool fitToTransform = true;

  // The surface the controller drives.
  float MaximumWidth() const override { return size.x; }
  float MaximumHeight() const override { return size.y; }
  float LineSpacing() const override;
  int FontSize() const override { return defaultFontSize; }
  bool Resize() const override { return fitToTransform; }
  bool IsActive() const override { return ActiveAndEnabled(); }
  bool SupportRichText() const override { return false; }
  bool AlwaysApplyBiDi() const override { return alwaysApplyBiDi; }
  void SetAlwaysApplyBiDi(bool value) override { alwaysApplyBiDi = value; }
  const IFont* Font() const override { return shownFont; }
  void SetFont(const IFont* font) override;
  int FontStyle() const override;
  float FontPixelScale() const override { return 1.0f; }
  void ApplyScale(float scale) override;
  void SetText(const std::string& value) override;
  void Updated() override {}

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override;

 private:
  ::Engine::Label& Target();
  void InitializeOnce();

  LocalizedLabelController labelController;
  bool isInitialized = false;
  int defaultFontSize = 36;
  // Whether `defaultFontSize` is the design size: set here, or taken from the engine label before
  // the first layout scaled it.
  bool designSizeKnown = false;
  glm::vec2 size{0, 0};
  bool alwaysApplyBiDi = false;
  const IFont* shownFont = nullptr;
};

}  // namespace Tarvello::Localization
