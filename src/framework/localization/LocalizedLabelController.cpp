/*
 * Turns a key or a plain text into what a label finally shows. The text and parameter setters go
 * through Refresh, which marks the label dirty and runs UpdateIfDirty. That method fetches the
 * text, changes its case, picks a font, cuts the text into measured words, shrinks or wraps them
 * to fit, and hands the joined result to the label. Initialize has to come first, because without
 * a label and its initial font nothing is drawn. Paragraphs only point at words the controller
 * owns, so they are valid until the next layout.
 */
#include "framework/localization/LocalizedLabelController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include "base/Culture.h"
#include "base/Format.h"
#include "base/FormatError.h"
#include "base/Text.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/localization/Font.h"
#include "framework/localization/LocalizationService.h"

namespace Tarvello::Localization {

namespace {
// This is the smallest positive float, so subtracting it from an ordinary scale such as 0.5 leaves
// 0.5. The comparisons in WrapText are therefore exact: two scales are equal only when they do not
// differ at all.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kDefaultLineHeightOffset = 1.0f;
constexpr char32_t kRightToLeftMark = 0x200F;

// One shared marker stands for each line break, forced or added by wrapping. It is static, so
// paragraphs can point at it next to their own words, and clearing the word list does not touch
// it.
const Word& NewLine() {
  static const Word marker{"", false, 0, true, 0, false};
  return marker;
}

// Matches tags such as <b>, </b>, <size=20> and <color=#ff0000>, with or without quotes around the
// # value. A named value, as in <color=red>, does not match and is measured as text. The pattern
// is static so that it is compiled only once.
const std::regex& RichTextRegex() {
  static const std::regex pattern(R"(<\/?\w+>|<\w+=(?:"?#\w+"?|\d+)>)");
  return pattern;
}

// Splits at \n, \r or the pair \r\n, which counts as one break. The result has at least one entry:
// "" gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(current);
      current.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    current += text[i];
  }
  lines.push_back(current);
  return lines;
}

std::string FormatWith(const std::string& text, const std::vector<std::string>& values) {
  std::vector<Base::FormatArgument> arguments;
  for (const std::string& value : values) arguments.push_back(Base::MakeFormatArgument(value));
  return Base::FormatArguments(Base::Culture::Current(), text, arguments);
}

/// A right-to-left mark in front of a text that starts with a right-to-left letter; the engine's
/// text layout orders and shapes the rest (see `LocalizationService::ApplyBiDi`).
std::string ApplyBidiToText(const std::string& text) {
  // The service decides when there is one. The lines below are the fallback for a label used
  // without it.
  if (ILocalizationService* service = Core::Localization()) return service->ApplyBiDi(text);
  if (!text.empty() && TextUtility::IsCharacterRAndAlCat(std::string_view(text), 0))
    return LocalizationService::RightToLeftMark + text;
  return text;
}
}  // namespace

// Returns the given font if it has each character of the text, otherwise the default font. The
// default itself is not checked, and without a default the given font is kept. Marks and line
// breaks are passed over because they need no glyph.
const IFont* Fonts::ValidateText(const IFont* font, const std::string& text) {
  if (!font) return defaultFont;
  const std::u16string units = Base::ToUtf16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The second half of a surrogate pair is skipped, since the whole code point was already read
    // at the first half. U+1F600, stored as D83D DE00, is thus looked up once.
    if (units[i] >= 0xDC00 && units[i] <= 0xDFFF) continue;
    const char32_t c = Base::CodePointAtUtf16(units, i);
    if (c == kRightToLeftMark || c == '\n' || c == '\r') continue;
    if (!font->HasCharacter(c)) return defaultFont ? defaultFont : font;
  }
  return font;
}

// Adds up the advance of each code point on its own, so a pair of surrogates counts once and an
// empty text gives 0.
int IFont::TextAdvance(std::string_view text, int size, int style) const {
  const std::u16string units = Base::ToUtf16(text);
  int advance = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] >= 0xDC00 && units[i] <= 0xDFFF) continue;
    advance += Advance(Base::CodePointAtUtf16(units, i), size, style);
  }
  return advance;
}

LocalizedLabelController::LocalizedLabelController() = default;

LocalizedLabelController::~LocalizedLabelController() { Deinitialize(); }

ILocalizationService* LocalizedLabelController::Service() { return Core::Localization(); }

// The font the label has at this moment is remembered as its original, the one UpdateIfDirty tries
// first on each layout. Call this while the label still has its own font, not a replacement.
// Nothing is drawn here.
void LocalizedLabelController::Initialize(ILocalizedLabel* driven) {
  label = driven;
  initialFont = label ? label->Font() : nullptr;
  usingReplacementFont = false;
  if (!registered)
    if (ILocalizationService* service = Service()) service->RegisterILanguageChangeObserver(this);
}

void LocalizedLabelController::Deinitialize() {
  if (registered)
    if (ILocalizationService* service = Service()) service->UnregisterILanguageChangeObserver(this);
  registered = false;
}

// ---- Content ---------------------------------------------------------------------------------

void LocalizedLabelController::SetText(std::optional<std::string> key) {
  useNonLocalizedTextInput = false;
  if (!key) Log::Warning("Setting null reference as a key. Make sure this was intended!");
  // A missing key is treated as an empty one after the warning.
  localizedStringKey = key.value_or("");
  Refresh();
}

void LocalizedLabelController::SetText(std::optional<std::string> key,
                                       const std::vector<std::string>& values) {
  // The values go in before the key, so the refresh made by the overload below sees both.
  // Parameters beyond the given values keep what they held before.
  for (std::size_t i = 0; i < values.size(); ++i) SetParameterValue(static_cast<int>(i), values[i]);
  SetText(std::move(key));
}

void LocalizedLabelController::SetNonLocalizedText(std::optional<std::string> text) {
  useNonLocalizedTextInput = true;
  if (!text) Log::Warning("Setting null reference as a text. Make sure this was intended!");
  nonLocalizedText = text.value_or("");
  Refresh();
}

void LocalizedLabelController::SetNonLocalizedText(std::optional<std::string> text,
                                                   const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) SetParameterValue(static_cast<int>(i), values[i]);
  SetNonLocalizedText(std::move(text));
}

// Overwrites the leading parameters and never shortens the list: with a, b, c stored, passing only
// x leaves x, b, c. The label is refreshed once, after all values are in.
void LocalizedLabelController::SetParameters(const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < parameters.size())
      parameters[i] = values[i];
    else
      parameters.push_back(values[i]);
  }
  Refresh();
}

void LocalizedLabelController::SetParameterValue(int index, std::string value) {
  if (index < 0) {
    Exceptions::Throw(std::invalid_argument("Index has to be greater than 0"));
    // Leaving here keeps a negative index from turning into a huge size in the cast below.
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  // Gaps are filled with empty strings: setting index 2 on an empty list makes three parameters,
  // the first two empty. From then on the text goes through formatting.
  if (parameters.size() <= at) parameters.resize(at + 1);
  parameters[at] = std::move(value);
  Refresh();
}

// The flag stays set when UpdateIfDirty has to give up, for example on an inactive label, so a
// later call of it still does the work.
void LocalizedLabelController::Refresh() {
  isDirty = true;
  UpdateIfDirty();
}

// The language passed in is not needed, because the layout asks the service for the active one.
void LocalizedLabelController::OnLanguageChanged(const ILanguage*) { Refresh(); }

// Without parameters the text is returned unformatted, so a "{0}" in it appears as written.
// Without a service the key itself is shown.
std::string LocalizedLabelController::GetTranslatedString() const {
  ILocalizationService* service = Service();
  try {
    if (useNonLocalizedTextInput)
      return parameters.empty() ? nonLocalizedText : FormatWith(nonLocalizedText, parameters);
    if (!service) return localizedStringKey;
    return parameters.empty() ? service->GetString(localizedStringKey)
                              : service->GetStringFormat(localizedStringKey, parameters);
  } catch (const Base::FormatError& error) {
    Log::Error(
        fmt::format("Incorrect parameters count ({}) in label using translated string key \"{}\". "
                    "FormatException message: {}",
                    parameters.size(), localizedStringKey, error.what()));
    // After a format error the unformatted text is shown, placeholders included, so the label is
    // not left with its old content.
    if (useNonLocalizedTextInput) return nonLocalizedText;
    return service ? service->GetString(localizedStringKey) : localizedStringKey;
  }
}

// ---- Layout ----------------------------------------------------------------------------------

void LocalizedLabelController::UpdateIfDirty() {
  if (!isDirty || !label || !label->IsActive() || !initialFont) return;
  ILocalizationService* service = Service();
  if (!registered && service) service->RegisterILanguageChangeObserver(this);

  const ILanguage* active = service ? service->ActiveLanguage() : nullptr;
  const Base::Culture& culture = active ? active->CultureInfo() : Base::Culture::Current();
  // The case is changed before anything is measured, since capitals and small letters differ in
  // width. This text, without an added direction mark, is what gets cut into words.
  const std::string logical = TextUtility::ToCase(GetTranslatedString(), caseFormat, culture);
  const bool rightToLeft = TextUtility::IsAnyCharacterRightToLeft(std::string_view(logical));
  const std::string display = rightToLeft ? ApplyBidiToText(logical) : logical;

  if (!display.empty()) {
    const IFont* chosen = initialFont;
    // Localized text is judged by whether the font supports the language, which keeps one font for
    // all texts of a language. Plain text is judged by its own characters unless the flag asks
    // otherwise, and so is localized text when no language is active.
    const bool byLanguage = !useNonLocalizedTextInput || useLanguageFontForNonLocalized;
    if (byLanguage && service && active)
      chosen = service->FontSupportsLanguage(initialFont, active) ? initialFont : Fonts::Default();
    else
      chosen = Fonts::ValidateText(initialFont, display);
    // The font must be switched before measuring, as the widths below come from the label's
    // current font. This also brings the initial font back once it fits again. If no default font
    // exists, the label keeps the font it has.
    if (chosen && chosen != label->Font()) {
      usingReplacementFont = chosen != initialFont;
      label->SetFont(chosen);
    }
  }

  const IFont* font = label->Font();
  const int spaceWidth = font ? font->Advance(' ', label->FontSize(), label->FontStyle()) : 0;
  Paragraph paragraph = GetLogicalTextStructure(logical, spaceWidth);
  const float lineHeight = GetRealLineHeight(font, paragraph);
  float scale = 1.0f;
  // GetResizeScale never returns more than 1, so text is only ever shrunk. Wrapping is tried only
  // when the unwrapped text is too large.
  if (label->Resize() && !logical.empty()) {
    const float resize = GetResizeScale(paragraph, spaceWidth, lineHeight);
    if (resize < 1.0f)
      std::tie(paragraph, scale) = WrapText(paragraph, resize, spaceWidth, lineHeight);
  }
  // The preferred size is taken after wrapping but at character size 1, so it does not include the
  // scale applied to the label below.
  std::tie(preferredWidth, preferredHeight) =
      CalculateBounds(paragraph, 1.0f, spaceWidth, lineHeight);
  std::string built = BuildText(paragraph);
  // The mark is added again because the built text comes from the words, not from the display text
  // used for choosing the font.
  if (rightToLeft) built = ApplyBidiToText(built);
  shownText = built;
  label->ApplyScale(scale);
  label->SetText(built);
  label->Updated();
  isDirty = false;
}

// Fills in the word's width and heights from the label's current font. Rich text tags are left out
// of the measurement but stay in the word, so a lone <b> counts as a word of no width.
void LocalizedLabelController::Measure(Word& word) const {
  std::string measured = word.rawLogicalString;
  if (label && label->SupportRichText())
    measured = std::regex_replace(measured, RichTextRegex(), "");
  word.isNonWhitespace =
      !word.rawLogicalString.empty() && !Base::Trim(word.rawLogicalString).empty();
  if (!word.isNonWhitespace) return;
  const IFont* font = label ? label->Font() : nullptr;
  if (!font) return;
  const std::u16string units = Base::ToUtf16(measured);
  std::u16string shown;  // the word less its direction marks, which take no room
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] >= 0xDC00 && units[i] <= 0xDFFF) continue;
    const char32_t c = Base::CodePointAtUtf16(units, i);
    if (c == kRightToLeftMark) continue;
    shown.append(units, i, c > 0xFFFF ? 2 : 1);
    word.maxHeight =
        std::max(word.maxHeight, font->Height(c, label->FontSize(), label->FontStyle()));
    // A character the font lacks is drawn from another face, whose line height is noted here for
    // GetRealLineHeight.
    if (!font->HasCharacter(c)) word.lineHeight = std::max(word.lineHeight, font->LineHeightFor(c));
  }
  // The glyph advances of the word as drawn: Arabic letters join into forms of other widths than
  // their own, so a word is measured whole, not letter by letter.
  word.advance = font->TextAdvance(Base::ToUtf8(shown), label->FontSize(), label->FontStyle());
}

// Cuts the text into words and measures each. The paragraph holds plain pointers into the word
// list, which is cleared first, so an earlier paragraph must not be used after this call. Each
// word has its own allocation, so its address stays put while the list grows.
Paragraph LocalizedLabelController::GetLogicalTextStructure(const std::string& text,
                                                            int spaceWidth) {
  words.clear();
  Paragraph paragraph;
  const std::vector<std::string> lines = SplitLines(text);
  paragraph.lines = static_cast<int>(lines.size());
  auto isIn = [](const std::vector<char32_t>& set, char32_t c) {
    return std::find(set.begin(), set.end(), c) != set.end();
  };
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) paragraph.words.push_back(&NewLine());
    const std::u16string units = Base::ToUtf16(lines[l]);
    std::size_t start = 0;
    int lineLength = 0;
    int lineWords = 0;
    auto emit = [&](std::size_t begin, std::size_t end, bool appendSpace) {
      auto word = std::make_unique<Word>();
      word->rawLogicalString = Base::ToUtf8(units.substr(begin, end - begin));
      word->appendSpace = appendSpace;
      Measure(*word);
      lineLength += word->advance;
      ++lineWords;
      paragraph.longestWordLength = std::max(paragraph.longestWordLength, word->advance);
      paragraph.words.push_back(word.get());
      words.push_back(std::move(word));
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (units[i] >= 0xDC00 && units[i] <= 0xDFFF) continue;
      const char32_t c = Base::CodePointAtUtf16(units, i);
      const std::size_t next = i + (c > 0xFFFF ? 2 : 1);
      // An inclusive split character stays at the end of its word, and no space follows it. An
      // exclusive one is dropped and remembered as a space. With a blank as exclusive character,
      // "a  b" gives "a", an empty word and "b", which BuildText joins back with both blanks.
      if (isIn(inclusiveWordSplitChars, c)) {
        emit(start, next, false);
        start = next;
      } else if (isIn(exclusiveWordSplitChars, c)) {
        emit(start, i, true);
        start = next;
      } else if (next >= units.size()) {
        emit(start, next, true);
        start = next;
      }
    }
    // A space is counted between each two words, even after a kept split character, so this can
    // exceed the drawn width. WrapText uses it as the point from which it narrows the lines.
    if (lineWords > 0) lineLength += spaceWidth * (lineWords - 1);
    paragraph.longestLineLength = std::max(paragraph.longestLineLength, lineLength);
  }
  return paragraph;
}

// With a font line height of 20, one word from a fallback face of 26 and no settings for the font,
// the result is 26 + 1 = 27. Without a font it is 0.
float LocalizedLabelController::GetRealLineHeight(const IFont* font,
                                                  const Paragraph& paragraph) const {
  if (!font) return 0;
  // The layout sets every line as tall as the tallest face the text draws from, so a text
  // whose letters come from a taller fallback face needs that face's lines.
  float height = font->LineHeight();
  for (const Word* word : paragraph.words) height = std::max(height, word->lineHeight);
  float offset = kDefaultLineHeightOffset;
  // The configuration is reached through the concrete service, so any other implementation of the
  // interface gets the default offset.
  if (auto* service = dynamic_cast<LocalizationService*>(Service()))
    if (const LocalizationConfigNode* node = service->ConfigNode())
      if (const FontConfiguration* settings = node->FontConfigurationFor(font->Name()))
        offset = settings->lineHeightOffset;
  return height + offset;
}

// Gives the width of the longest line and the height of all lines. Blank words are ignored, and
// one space is put between the others: words of 30 and 20 with a space of 5 make 55.
std::pair<float, float> LocalizedLabelController::CalculateBounds(const Paragraph& paragraph,
                                                                  float characterSize,
                                                                  int spaceWidth,
                                                                  float lineHeight) const {
  if (!label) return {0, 0};
  int longest = 0;
  int line = 0;
  bool lineHasWord = false;
  for (const Word* word : paragraph.words) {
    if (word->isNewLine) {
      longest = std::max(longest, line);
      line = 0;
      lineHasWord = false;
      continue;
    }
    if (!word->isNonWhitespace) continue;
    line += word->advance + (lineHasWord ? spaceWidth : 0);
    lineHasWord = true;
  }
  longest = std::max(longest, line);
  const IFont* font = label->Font();
  const float k = label->FontPixelScale() * characterSize;
  const float size = static_cast<float>(label->FontSize());
  const float native =
      font && font->NativeSize() > 0 ? static_cast<float>(font->NativeSize()) : size;
  const float lines = static_cast<float>(paragraph.lines);
  // Widths of a dynamic font are used as measured, and only the line height is brought from the
  // native size to the label's. Size 40, native size 20, line height 25 and two lines give 40 * 25
  // / 20 * 2 = 100, with the other factors at 1.
  if (!font || font->IsDynamic())
    return {k * static_cast<float>(longest),
            size * (lineHeight / native) * lines * label->LineSpacing() * k};
  // For a fixed-size font the width is stretched by the same ratio as the height, and the font's
  // own line height is used instead of the one passed in.
  const float r = size / native;
  return {r * static_cast<float>(longest) * k,
          r * font->LineHeight() * lines * label->LineSpacing() * k};
}

// Takes the tighter of the two limits, capped at 1. Bounds of 200 by 50 in a space of 100 by 100
// give 0.5 and 2, so the result is 0.5. A side of no length sets no limit.
float LocalizedLabelController::GetResizeScale(const Paragraph& paragraph, int spaceWidth,
                                               float lineHeight) const {
  if (paragraph.words.empty()) return 0;
  const auto [width, height] = CalculateBounds(paragraph, 1.0f, spaceWidth, lineHeight);
  const float byWidth = width > 0 ? label->MaximumWidth() / width : 1.0f;
  const float byHeight = height > 0 ? label->MaximumHeight() / height : 1.0f;
  return std::min({byWidth, byHeight, 1.0f});
}

// Fills each line greedily up to the target and keeps the breaks of the source. Words of 30, 40
// and 20 with spaces of 5 and a target of 80 give lines of 75 and 20. Blank words are dropped, and
// the word pointers are shared with the source.
void LocalizedLabelController::GetWrappedText(const Paragraph& source, int targetLineLength,
                                              Paragraph& wrapped, int spaceWidth) const {
  wrapped.words.clear();
  wrapped.longestLineLength = 0;
  wrapped.longestWordLength = source.longestWordLength;
  wrapped.lines = source.words.empty() ? 0 : 1;
  int lineLength = 0;
  int pendingSpace = 0;
  for (const Word* word : source.words) {
    if (word->isNewLine) {
      wrapped.words.push_back(word);
      wrapped.longestLineLength = std::max(wrapped.longestLineLength, lineLength);
      ++wrapped.lines;
      lineLength = 0;
      pendingSpace = 0;
      continue;
    }
    if (!word->isNonWhitespace) continue;
    // The check for a started line lets a word wider than the target stand on its own line instead
    // of putting an empty line before it.
    if (lineLength + pendingSpace + word->advance > targetLineLength && lineLength > 0) {
      wrapped.words.push_back(&NewLine());
      ++wrapped.lines;
      wrapped.longestLineLength = std::max(wrapped.longestLineLength, lineLength);
      pendingSpace = 0;
      lineLength = 0;
    }
    wrapped.words.push_back(word);
    lineLength = lineLength + pendingSpace + word->advance;
    // The space is only counted once another word joins the line, so a line never ends with the
    // width of a space.
    pendingSpace = word->appendSpace ? spaceWidth : 0;
  }
  wrapped.longestLineLength = std::max(wrapped.longestLineLength, lineLength);
}

// Tries ever narrower lines and keeps the wrapping that needs the least shrinking. It stops at the
// first full-size fit, near the width of the longest word, at the line limit, or after too many
// worse attempts since the last gain.
std::pair<Paragraph, float> LocalizedLabelController::WrapText(const Paragraph& unwrapped,
                                                               float initScale, int spaceWidth,
                                                               float lineHeight) const {
  if (wrapMode == WrapMode::NotAllowed) return {unwrapped, initScale};
  Paragraph best = unwrapped;
  float bestScale = GetResizeScale(unwrapped, spaceWidth, lineHeight);
  if (bestScale >= 1.0f) return {best, 1.0f};
  Paragraph work[2];
  int current = 0;
  int target = unwrapped.longestLineLength - WrapStep;
  // Narrowing may first make the fit worse before another break improves it, so some worse
  // attempts are allowed. A longest word of 120 with a WrapStep of 10 allows 13.
  const int failureLimit = unwrapped.longestWordLength / WrapStep + 1;
  int failures = 0;
  while (target > unwrapped.longestWordLength + WrapStep) {
    Paragraph& attempt = work[current];
    GetWrappedText(unwrapped, target, attempt, spaceWidth);
    // Narrower targets cannot lower the line count, so the search ends here. A limit below 1 means
    // no limit, and breaks already in the text count too.
    if (maxWrapLines >= 1 && attempt.lines > maxWrapLines) break;
    const float scale = GetResizeScale(attempt, spaceWidth, lineHeight);
    target = std::min(attempt.longestLineLength, target) - WrapStep;
    if (scale < bestScale - kEpsilon) {
      if (++failures > failureLimit) break;
    } else if (std::fabs(scale - bestScale) < kEpsilon) {
      // No better and no worse: keep looking.
    } else {
      current = 1 - current;
      // No scale can be above 1, so nothing later could beat this, and the first fit is also the
      // widest one tried.
      if (scale >= 1.0f) return {attempt, 1.0f};
      best = attempt;
      bestScale = scale;
      failures = 0;
    }
  }
  return {best, bestScale};
}

// Joins the words back into one text. The first word that is not a line break decides the
// direction for all lines; an empty one counts as left to right.
std::string LocalizedLabelController::BuildText(const Paragraph& paragraph) const {
  std::string text;
  bool leftToRight = true;
  for (const Word* word : paragraph.words) {
    if (word->isNewLine) continue;
    if (!word->rawLogicalString.empty())
      leftToRight = !TextUtility::IsCharacterRAndAlCat(std::string_view(word->rawLogicalString), 0);
    break;
  }
  bool lineHasWord = false;
  const Word* previous = nullptr;
  for (const Word* word : paragraph.words) {
    if (word->isNewLine) {
      text += "\n";
      // Each line after a break needs its own mark to start from the right. The first line gets
      // its mark afterwards, in UpdateIfDirty.
      if (!leftToRight) text += LocalizationService::RightToLeftMark;
      lineHasWord = false;
      previous = nullptr;
      continue;
    }
    // The joining space belongs to the word before it: a word ended by a dropped separator is
    // followed by a space, one ended by a kept punctuation mark (CJK commas) is not.
    if (lineHasWord && previous && previous->appendSpace) text += " ";
    text += word->rawLogicalString;
    lineHasWord = true;
    previous = word;
  }
  return text;
}

}  // namespace Tarvello::Localization
