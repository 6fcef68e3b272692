#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/utility/TextUtility.h"

namespace Tarvello::Localization {

class IFont;

/// The surface a localized label controller drives: the label's box, font and settings, and
/// the calls that put the final text on screen.
class ILocalizedLabel {
 public:
  virtual ~ILocalizedLabel() = default;
  Base::Signal<> FontChanged;
  virtual float MaximumWidth() const = 0;
  virtual float MaximumHeight() const = 0;
  virtual float LineSpacing() const = 0;
  virtual int FontSize() const = 0;
  virtual bool Resize() const = 0;
  virtual bool IsActive() const = 0;
  virtual bool SupportRichText() const = 0;
  virtual bool AlwaysApplyBiDi() const = 0;
  virtual void SetAlwaysApplyBiDi(bool value) = 0;
  virtual const IFont* Font() const = 0;
  virtual void SetFont(const IFont* font) = 0;
  virtual int FontStyle() const = 0;
  virtual float FontPixelScale() const = 0;
  virtual void ApplyScale(float scale) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void Updated() = 0;
};

enum class WrapMode { NotAllowed = 0, Allowed = 1 };

/// One measured word of a label's text. The shared `NewLine` marker stands for a line break.
struct Word {
  std::string rawLogicalString;
  bool isNonWhitespace = false;
  int advance = 0;
  bool isNewLine = false;
  int maxHeight = 0;
  /// The tallest line height (at the font's native size) among the word's characters.
  float lineHeight = 0;
  /// The word was ended by a dropped separator or by the line's end.
  bool appendSpace = false;
};

struct Paragraph {
  std::vector<const Word*> words;
  int lines = 0;
  int longestLineLength = 0;
  int longestWordLength = 0;
};

/// Lays out a label's text by itself: translates the key, applies the case format, marks
/// right-to-left text, falls back to the default font when the label's font cannot show the
/// text, measures words with the font's advances, wraps lines only as far as needed to keep the
/// text as large as possible inside the label's box, and shrinks it to fit. It lays out again
/// whenever the language, text, values, font, size or settings change.
class LocalizedLabelController : public ILanguageChangeObserver {
 public:
  static constexpr int WrapStep = 6;

  LocalizedLabelController();
  ~LocalizedLabelController() override;

  WrapMode wrapMode = WrapMode::NotAllowed;
  bool useNonLocalizedTextInput = false;
  std::string nonLocalizedText;
  std::string localizedStringKey;
  std::vector<std::string> parameters;
  int maxWrapLines = 0;
  TextCaseFormat caseFormat = TextCaseFormat::Raw;
  std::vector<char32_t> inclusiveWordSplitChars{0xFF0C, 0x3002, 0x3001};
  std::vector<char32_t> exclusiveWordSplitChars{' ', '\n', '\r', '\f'};

  void Initialize(ILocalizedLabel* label);
  void Deinitialize();

  void SetText(std::optional<std::string> key);
  void SetText(std::optional<std::string> key, const std::vector<std::string>& values);
  void SetNonLocalizedText(std::optional<std::string> text);
  void SetNonLocalizedText(std::optional<std::string> text, const std::vector<std::string>& values);
  void SetParameters(const std::vector<std::string>& values);
  void SetParameterValue(int index, std::string value);
  void MarkDirty() { isDirty = true; }
  void UpdateIfDirty();

  const IFont* InitialFont() const { return initialFont; }
  void SetInitialFont(const IFont* font) { initialFont = font; }
  bool UseLanguageFontForNonLocalized() const { return useLanguageFontForNonLocalized; }
  void SetUseLanguageFontForNonLocalized(bool value) { useLanguageFontForNonLocalized = value; }
  float PreferredWidth() const { return preferredWidth; }
  float PreferredHeight() const { return preferredHeight; }
  bool UsingReplacementFont() const { return usingReplacementFont; }
  bool RegisteredInLocalizationService() const { return registered; }
  bool IsDirty() const { return isDirty; }
  /// The text handed to the label by the last layout.
  const std::string& ShownText() const { return shownText; }

  void OnRegisteredToLanguageChanges() override { registered = true; }
  void OnUnregisteredFromLanguageChanges() override { registered = false; }
  void OnLanguageChanged(const ILanguage* language) override;

  // The layout steps, public for their own tests.
  Paragraph GetLogicalTextStructure(const std::string& text, int spaceWidth);
  void GetWrappedText(const Paragraph& source, int targetLineLength, Paragraph& wrapped,
                      int spaceWidth) const;
  std::string BuildText(const Paragraph& paragraph) const;
  float GetResizeScale(const Paragraph& paragraph, int spaceWidth, float lineHeight) const;
  /// The paragraph to show and its scale.
  std::pair<Paragraph, float> WrapText(const Paragraph& unwrapped, float initScale, int spaceWidth,
                                       float lineHeight) const;

 private:
  std::pair<float, float> CalculateBounds(const Paragraph& paragraph, float characterSize,
                                          int spaceWidth, float lineHeight) const;
  /// The line height the text's lines are set at: the font's, or taller where a character of
  /// the paragraph comes from a taller fallback face, plus the font's configured offset.
  float GetRealLineHeight(const IFont* font, const Paragraph& paragraph) const;
  std::string GetTranslatedString() const;
  void Measure(Word& word) const;
  void Refresh();
  static ILocalizationService* Service();

  bool useLanguageFontForNonLocalized = false;
  bool usingReplacementFont = false;
  bool registered = false;
  const IFont* initialFont = nullptr;
  float preferredWidth = 0;
  float preferredHeight = 0;
  bool isDirty = true;
  ILocalizedLabel* label = nullptr;
  std::vector<std::unique_ptr<Word>> words;  // the measured words of the last layout
  std::string shownText;
};

}  // namespace Tarvello::Localization
