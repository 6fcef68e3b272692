/*
 * Runs an editable text field: pointer, key and selection events change the UTF-16 text and two
 * positions in it, and UpdateLabel then writes the visible part to a label. m_CaretPosition is the
 * fixed end of the selection and m_CaretSelectPosition the moving end; when they are equal there
 * is only a caret. Activation just raises a flag that LateUpdate turns into focus, and
 * m_AllowInput marks the focused state that typing, dragging and caret drawing depend on. The
 * label may hold only a window of the text starting at m_DrawStart, so the geometry methods work
 * in window positions and add or subtract that start.
 */
#include "framework/ui/controls/InputField.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/InputCaret.h"

namespace Tarvello::UI {

namespace {

constexpr int kLeftButton = 0;
constexpr char32_t kEndOfText = 0x0003;
// The keys the engine numbers past the printable ones.
constexpr int kHome = 0x4000004A;
constexpr int kEnd = 0x4000004D;
constexpr int kKeypadEnter = 0x40000058;
// UpdateCaret uses this suffix both to name a new caret object and to find one that came with a
// copied field, so both uses must stay the same.
constexpr const char* kCaretSuffix = " Input Caret";

/// The clipboard of a platform that lends none.
std::string& OwnClipboard() {
  // One string for the whole process, so text copied in one field can be pasted into another.
  static std::string own;
  return own;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// These tests cover ASCII only, so an accented letter or a digit of another script fails the
// validations built on them.
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

bool Contains(const std::u16string& text, char16_t c) {
  return text.find(c) != std::u16string::npos;
}

bool IsSeparator(char16_t c) {
  return std::u16string_view(InputField::kSeparators).find(c) != std::u16string_view::npos;
}

// Gives one unit below 0x10000 and a surrogate pair above it. U+1F600 leaves v = 0xF600, whose top
// bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
std::u16string Encode(char32_t c) {
  if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
  const char32_t v = c - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

}  // namespace

// All fields share this one object, and the host changes it through the reference. The hooks in it
// may be unset, so the code here tests each one before calling it.
InputFieldPlatform& InputFieldPlatform::Current() {
  static InputFieldPlatform platform;
  return platform;
}

// Copies the settings, the event bindings and the text by name. Focus, positions, drag state and
// the caret handle are left out, so a copy does not start in the middle of the source's edit. A
// new setting has to be added to this list or copies lose it.
InputField::InputField(const InputField& other)
    : ::Engine::Selectable(other),
      m_TextComponent(other.m_TextComponent),
      m_Placeholder(other.m_Placeholder),
      m_AsteriskChar(other.m_AsteriskChar),
      m_KeyboardType(other.m_KeyboardType),
      m_HideMobileInput(other.m_HideMobileInput),
      m_CharacterLimit(other.m_CharacterLimit),
      m_EndEdit(other.m_EndEdit),
      m_OnValueChange(other.m_OnValueChange),
      m_SelectionColor(other.m_SelectionColor),
      m_CaretBlinkRate(other.m_CaretBlinkRate),
      m_ContentType(other.m_ContentType),
      m_InputType(other.m_InputType),
      m_LineType(other.m_LineType),
      m_CharacterValidation(other.m_CharacterValidation),
      m_OnValidateInput(other.m_OnValidateInput),
      m_Text(other.m_Text) {}

// After a copy the handles still point at the source's label and placeholder; the map turns them
// to the copied ones. The caret is not handled here, because UpdateCaret looks it up by name.
void InputField::RemapReferences(const ::Engine::CloneMap& map) {
  ::Engine::Selectable::RemapReferences(map);
  m_TextComponent = map.Remap(m_TextComponent);
  m_Placeholder = map.Remap(m_Placeholder);
}

// ---- Settings ----------------------------------------------------------------------------------

void InputField::setContentType(ContentType value) {
  if (m_ContentType == value) return;
  m_ContentType = value;
  // Writes the fields directly, since setLineType and setCharacterValidation would turn the
  // content type just chosen into Custom. An absent line type keeps the current one, which is how
  // Standard and Autocorrected work with any line type.
  auto preset = [this](std::optional<LineType> line, InputType input, int keyboard,
                       CharacterValidation validation) {
    if (line) m_LineType = *line;
    m_InputType = input;
    m_KeyboardType = keyboard;
    m_CharacterValidation = validation;
  };
  switch (value) {
    case ContentType::Standard:
      preset(std::nullopt, InputType::Standard, 0, CharacterValidation::None);
      break;
    case ContentType::Autocorrected:
      preset(std::nullopt, InputType::AutoCorrect, 0, CharacterValidation::None);
      break;
    case ContentType::IntegerNumber:
      preset(LineType::SingleLine, InputType::Standard, 4, CharacterValidation::Integer);
      break;
    case ContentType::DecimalNumber:
      preset(LineType::SingleLine, InputType::Standard, 2, CharacterValidation::Decimal);
      break;
    case ContentType::Alphanumeric:
      preset(LineType::SingleLine, InputType::Standard, 1, CharacterValidation::Alphanumeric);
      break;
    case ContentType::Name:
      preset(LineType::SingleLine, InputType::Standard, 0, CharacterValidation::Name);
      break;
    case ContentType::EmailAddress:
      preset(LineType::SingleLine, InputType::Standard, 7, CharacterValidation::EmailAddress);
      break;
    case ContentType::Password:
      preset(LineType::SingleLine, InputType::Password, 0, CharacterValidation::None);
      break;
    case ContentType::Pin:
      preset(LineType::SingleLine, InputType::Password, 4, CharacterValidation::Integer);
      break;
    // Custom has no preset: the single settings stay as they are.
    case ContentType::Custom:
      break;
  }
  UpdateLabel();
}

void InputField::setLineType(LineType value) {
  if (m_LineType == value) return;
  m_LineType = value;
  // Standard and Autocorrected do not fix a line type in their presets, so they survive this
  // change; any other type no longer matches its preset and becomes Custom.
  if (m_ContentType != ContentType::Standard && m_ContentType != ContentType::Autocorrected)
    m_ContentType = ContentType::Custom;
}

void InputField::setInputType(InputType value) {
  if (m_InputType == value) return;
  m_InputType = value;
  UpdateLabel();
}

void InputField::setCharacterValidation(CharacterValidation value) {
  if (m_CharacterValidation == value) return;
  m_CharacterValidation = value;
  m_ContentType = ContentType::Custom;
}

// Without an on-screen keyboard the answer is true whatever the setting, so UpdateCaret draws the
// field's own caret there.
bool InputField::shouldHideMobileInput() const {
  // Only a phone's keyboard has an input line of its own to hide.
  return InputFieldPlatform::Current().onScreenKeyboard ? m_HideMobileInput : true;
}

// ---- Text and positions ------------------------------------------------------------------------

std::string InputField::text() const { return Base::ToUtf8(m_Text); }

// Replaces the text without validation or character limit. Equal text returns early, so listeners
// hear only of real changes, and a listener that sets the same text again does not loop.
void InputField::setText(const std::string& value) {
  std::u16string converted = Base::ToUtf16(value);
  if (converted == m_Text) return;
  m_Text = std::move(converted);
  // If the fixed end lies past the new text, both ends go to its end and the selection is dropped.
  // Otherwise only the moving end is cut: ends 2 and 9 on a text of 5 become 2 and 5.
  if (m_CaretPosition > static_cast<int>(m_Text.size())) {
    m_CaretPosition = m_CaretSelectPosition = static_cast<int>(m_Text.size());
  }
  m_CaretSelectPosition = std::min(m_CaretSelectPosition, static_cast<int>(m_Text.size()));
  SendOnValueChangedAndUpdateLabel();
}

// Counts the units of the text still being composed by the input method; it is zero without focus.
// UpdateLabel shows that text but m_Text does not hold it, so positions taken from the label must
// be corrected by this length.
int InputField::CompositionLength() const {
  const auto& compose = InputFieldPlatform::Current().compositionString;
  return compose && m_AllowInput ? static_cast<int>(Base::Utf16Length(compose())) : 0;
}

// The text's size itself is allowed, because the caret can stand after the last unit.
int InputField::Clamp(int position) const {
  return std::clamp(position, 0, static_cast<int>(m_Text.size()));
}

void InputField::ClampPositions() {
  m_CaretPosition = Clamp(m_CaretPosition);
  m_CaretSelectPosition = Clamp(m_CaretSelectPosition);
}

void InputField::setCaretPosition(int value) {
  // While a composition is open its text is shown at the caret, so position changes from outside
  // are ignored until it ends. The two setters below keep the same rule.
  if (CompositionLength() > 0) return;
  m_CaretPosition = m_CaretSelectPosition = Clamp(value);
  UpdateLabel();
}

void InputField::setSelectionAnchorPosition(int value) {
  if (CompositionLength() > 0) return;
  m_CaretPosition = Clamp(value);
  UpdateLabel();
}

void InputField::setSelectionFocusPosition(int value) {
  if (CompositionLength() > 0) return;
  m_CaretSelectPosition = Clamp(value);
  UpdateLabel();
}

// ---- Validation and typing ---------------------------------------------------------------------

char32_t InputField::Validate(const std::u16string& text, int position, char32_t c) const {
  // Returns the character to insert, possibly in another case, or 0 to refuse it. A disabled field
  // accepts everything unchanged.
  if (m_CharacterValidation == CharacterValidation::None || !Enabled()) return c;
  const int length = static_cast<int>(text.size());
  switch (m_CharacterValidation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      // Nothing may go in front of a leading minus: with "-5" and position 0 even a digit is
      // refused.
      if (position == 0 && length > 0 && text[0] == u'-') return 0;
      if (IsDigit(c)) return c;
      // A minus is taken only at the very start, and a point only for Decimal and only once.
      if (c == '-' && position == 0) return c;
      if (c == '.' && m_CharacterValidation == CharacterValidation::Decimal &&
          !Contains(text, u'.'))
        return c;
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      return IsUpper(c) || IsLower(c) || IsDigit(c) ? c : 0;
    case CharacterValidation::Name:
    case CharacterValidation::EmailAddress:
      break;
    case CharacterValidation::None:
      return c;
  }
  // When typing at the end, position equals the length and both indexes clamp to the last
  // character: for "Ann" at 3 both read the 'n' at index 2. An empty text reads as a space before
  // and a line break after, so a first letter counts as a word start.
  const char16_t before = length > 0 ? text[std::clamp(position, 0, length - 1)] : u' ';
  const char16_t after = length > 0 ? text[std::clamp(position + 1, 0, length - 1)] : u'\n';
  if (m_CharacterValidation == CharacterValidation::Name) {
    // Case is corrected instead of refused: typing "ann" gives "Ann", because the first letter
    // follows a space and the others do not. A capital after an apostrophe is kept.
    if (IsLower(c)) return before == u' ' ? c - 'a' + 'A' : c;
    if (IsUpper(c)) return before != u' ' && before != u'\'' ? c - 'A' + 'a' : c;
    // One apostrophe is allowed in the whole text, and not at the start of a word.
    if (c == '\'')
      return before != u' ' && before != u'\'' && after != u'\'' && !Contains(text, u'\'') ? c : 0;
    if (c == ' ')
      return before != u' ' && before != u'\'' && after != u' ' && after != u'\'' ? c : 0;
    return 0;
  }
  if (IsUpper(c) || IsLower(c) || IsDigit(c)) return c;
  if (c == '@') return Contains(text, u'@') ? 0 : c;
  // The range test comes before the cast, which would otherwise cut a larger code point down to
  // some unrelated 16-bit unit that might match.
  if (c < 0x10000 && std::u16string_view(kEmailSpecialCharacters).find(static_cast<char16_t>(c)) !=
                         std::u16string_view::npos)
    return c;
  // Two points may not stand side by side.
  if (c == '.') return length == 0 || (before != u'.' && after != u'.') ? c : 0;
  return 0;
}

void InputField::Append(const std::string& input) {
  // With an on-screen keyboard this route is closed, for pasted as well as typed text.
  if (InputFieldPlatform::Current().onScreenKeyboard) return;
  const std::u16string units = Base::ToUtf16(input);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t c = Base::CodePointAtUtf16(units, i);
    // A code point above 0xFFFF took two units, so its second one is skipped.
    if (c > 0xFFFF) ++i;
    // Characters below space are dropped, line breaks and tabs included: pasting "a\nb" enters
    // "ab". The rest go in one at a time, so each is validated against the text that already holds
    // the ones before it, and each reports its own change.
    if (c >= ' ') Append(c);
  }
}

void InputField::Append(char32_t input) {
  // Half of a surrogate pair is not a character by itself; whole code points are split into pairs
  // only by Encode.
  if (IsSurrogate(input) || InputFieldPlatform::Current().onScreenKeyboard) return;
  const int position = std::min(m_CaretPosition, m_CaretSelectPosition) + CompositionLength();
  // A custom validator replaces the built-in validation rather than adding to it. Both see the
  // text with the selection still in it, and both refuse by returning 0, which leaves the
  // selection untouched because the deletion comes later.
  if (m_OnValidateInput)
    input = m_OnValidateInput(text(), position, input);
  else if (m_CharacterValidation != CharacterValidation::None)
    input = Validate(m_Text, position, input);
  if (input == 0) return;
  DeleteSelection();
  // The limit counts after the selection is gone, so a typed character replaces a selection
  // even in a full field.
  if (m_CharacterLimit > 0 && static_cast<int>(m_Text.size()) >= m_CharacterLimit) return;
  const std::u16string units = Encode(input);
  m_Text.insert(static_cast<std::size_t>(Clamp(m_CaretPosition)), units);
  // Moves on by one or two units, so the caret lands after a whole surrogate pair.
  m_CaretPosition = m_CaretSelectPosition = Clamp(m_CaretPosition + static_cast<int>(units.size()));
  SendOnValueChanged();
  UpdateLabel();
}

bool InputField::IsValidCharacter(char32_t c) const {
  // Tab and line break pass without a glyph, as fonts need not have one for them. Without a label
  // or font there is nothing to ask and other characters pass too, except 0x7F.
  if (c == '\t' || c == '\n') return true;
  if (c == 0x7F) return false;
  const ::Engine::Label* label = m_TextComponent.Get();
  if (!label || !label->settings.font) return true;
  return label->settings.font->HasGlyph(c, label->settings.style);
}

// ---- Editing steps -----------------------------------------------------------------------------

void InputField::DeleteSelection() {
  // Changes the text and joins both ends at the lower one, but tells nobody: the caller must
  // report the change and refresh the label.
  if (!HasSelection()) return;
  const int from = Clamp(std::min(m_CaretPosition, m_CaretSelectPosition));
  const int to = Clamp(std::max(m_CaretPosition, m_CaretSelectPosition));
  m_Text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  m_CaretPosition = m_CaretSelectPosition = from;
}

void InputField::Backspace() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (m_CaretPosition > 0 && m_CaretPosition <= static_cast<int>(m_Text.size())) {
    m_Text.erase(static_cast<std::size_t>(m_CaretPosition - 1), 1);
    m_CaretPosition = m_CaretSelectPosition = m_CaretPosition - 1;
  } else {
    // At the start of the text nothing changed, so no event is sent.
    return;
  }
  SendOnValueChangedAndUpdateLabel();
}

void InputField::ForwardSpace() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (m_CaretPosition < static_cast<int>(m_Text.size())) {
    m_Text.erase(static_cast<std::size_t>(m_CaretPosition), 1);
  } else {
    return;
  }
  SendOnValueChangedAndUpdateLabel();
}

// Leaves the label as it is; ProcessEvent and ActivateInputFieldInternal refresh it afterwards.
// The same goes for the left, right, up and down moves.
void InputField::SelectAll() {
  m_CaretPosition = 0;
  m_CaretSelectPosition = static_cast<int>(m_Text.size());
}

void InputField::MoveTextStart(bool shift) {
  // The moving end always goes; the fixed end follows only without shift, so shift extends the
  // selection. The other moves share this pattern.
  m_CaretSelectPosition = 0;
  if (!shift) m_CaretPosition = 0;
  UpdateLabel();
}

void InputField::MoveTextEnd(bool shift) {
  m_CaretSelectPosition = static_cast<int>(m_Text.size());
  if (!shift) m_CaretPosition = m_CaretSelectPosition;
  UpdateLabel();
}

int InputField::FindNextWordBegin() const {
  // Starts one past the caret so that a separator right at the caret does not stop the search.
  // With the caret at 0 and a separator at index 2 the result is 3, the start of the next word;
  // with no separator left it is the end of the text.
  const std::size_t from = static_cast<std::size_t>(m_CaretSelectPosition) + 1;
  if (from >= m_Text.size()) return static_cast<int>(m_Text.size());
  for (std::size_t i = from; i < m_Text.size(); ++i)
    if (IsSeparator(m_Text[i])) return static_cast<int>(i) + 1;
  return static_cast<int>(m_Text.size());
}

int InputField::FindPrevWordBegin() const {
  if (m_CaretSelectPosition < 2) return 0;
  // Starts two back to step over the separator just before the caret: from 3, with separators at 2
  // only, the search begins at index 1 and ends at 0. The upper bound keeps the index inside the
  // text.
  for (int i = std::min(m_CaretSelectPosition - 2, static_cast<int>(m_Text.size()) - 1); i >= 0;
       --i)
    if (IsSeparator(m_Text[static_cast<std::size_t>(i)])) return i + 1;
  return 0;
}

void InputField::MoveLeft(bool shift, bool control) {
  if (HasSelection() && !shift) {
    // An arrow without shift first only collapses the selection to the side it points to; the
    // caret does not move any further on that press.
    m_CaretPosition = m_CaretSelectPosition = std::min(m_CaretPosition, m_CaretSelectPosition);
    return;
  }
  const int position = control ? FindPrevWordBegin() : Clamp(m_CaretSelectPosition - 1);
  m_CaretSelectPosition = position;
  if (!shift) m_CaretPosition = position;
}

void InputField::MoveRight(bool shift, bool control) {
  if (HasSelection() && !shift) {
    m_CaretPosition = m_CaretSelectPosition = std::max(m_CaretPosition, m_CaretSelectPosition);
    return;
  }
  const int position = control ? FindNextWordBegin() : Clamp(m_CaretSelectPosition + 1);
  m_CaretSelectPosition = position;
  if (!shift) m_CaretPosition = position;
}

void InputField::MoveUp(bool shift) {
  // Unlike a left move, this collapses the selection and then still moves up a line.
  if (HasSelection() && !shift)
    m_CaretPosition = m_CaretSelectPosition = std::min(m_CaretPosition, m_CaretSelectPosition);
  // Used for a single-line field and for the first line: the caret goes to the start of the text.
  int position = 0;
  if (multiLine()) {
    // Lines are the text's own line breaks; the caret keeps its column where the line above
    // is long enough.
    const std::size_t at = static_cast<std::size_t>(Clamp(m_CaretSelectPosition));
    // The search starts at the unit before the caret, because a break at the caret itself ends the
    // current line. On the first line rfind finds nothing and returns npos, which wraps to 0 when
    // 1 is added.
    const std::size_t lineStart = at == 0 ? 0 : m_Text.rfind(u'\n', at - 1) + 1;
    if (lineStart > 0) {
      // For "abc\nde" with the caret at 6, the line starts at 4 and the column is 2; the line
      // above starts at 0, so the result is min(0 + 2, 3) = 2. A line start of 1 means the line
      // above is empty, and the test keeps the subtraction from wrapping below zero.
      const std::size_t previousStart = lineStart >= 2 ? m_Text.rfind(u'\n', lineStart - 2) + 1 : 0;
      position = static_cast<int>(std::min(previousStart + (at - lineStart), lineStart - 1));
    }
  }
  m_CaretSelectPosition = position;
  if (!shift) m_CaretPosition = position;
}

void InputField::MoveDown(bool shift) {
  if (HasSelection() && !shift)
    m_CaretPosition = m_CaretSelectPosition = std::max(m_CaretPosition, m_CaretSelectPosition);
  // Used for a single-line field and for the last line: the caret goes to the end of the text.
  int position = static_cast<int>(m_Text.size());
  if (multiLine()) {
    const std::size_t at = static_cast<std::size_t>(Clamp(m_CaretSelectPosition));
    const std::size_t lineStart = at == 0 ? 0 : m_Text.rfind(u'\n', at - 1) + 1;
    const std::size_t lineEnd = m_Text.find(u'\n', at);
    if (lineEnd != std::u16string::npos) {
      const std::size_t nextStart = lineEnd + 1;
      std::size_t nextEnd = m_Text.find(u'\n', nextStart);
      if (nextEnd == std::u16string::npos) nextEnd = m_Text.size();
      // Keeps the column but stops at the end of the next line: for "abc\nde" with the caret at 3,
      // the next line runs from 4 to 6 and min(4 + 3, 6) gives 6.
      position = static_cast<int>(std::min(nextStart + (at - lineStart), nextEnd));
    }
  }
  m_CaretSelectPosition = position;
  if (!shift) m_CaretPosition = position;
}

std::string InputField::SelectedText() const {
  if (!HasSelection()) return "";
  const int from = Clamp(std::min(m_CaretPosition, m_CaretSelectPosition));
  const int to = Clamp(std::max(m_CaretPosition, m_CaretSelectPosition));
  return Base::ToUtf8(std::u16string_view(m_Text).substr(static_cast<std::size_t>(from),
                                                         static_cast<std::size_t>(to - from)));
}

std::string InputField::Clipboard() const {
  // Falls back to the process-wide string when the platform sets no hook. Reading and writing test
  // separate hooks, so a platform should set both or neither.
  const auto& get = InputFieldPlatform::Current().getClipboard;
  return get ? get() : OwnClipboard();
}

void InputField::SetClipboard(const std::string& value) const {
  const auto& set = InputFieldPlatform::Current().setClipboard;
  if (set)
    set(value);
  else
    OwnClipboard() = value;
}

bool InputField::ControlHeld(const InputKeyEvent& event) const {
  const bool control = InputFieldPlatform::Current().macKeyboard ? event.command : event.control;
  // Shift counts against it, so shift with control and an arrow extends the selection by one unit,
  // not by a word.
  return control && !event.alt && !event.shift;
}

EditState InputField::KeyPressed(const InputKeyEvent& event) {
  // Three stages: editing keys first, whatever the modifiers except for word jumps; then the
  // control shortcuts; then plain typing. Only a Finish result ends the edit, and the caller
  // carries that out.
  const bool control = ControlHeld(event);
  switch (event.key) {
    case ::Engine::Keys::Backspace:
      Backspace();
      return EditState::Continue;
    case ::Engine::Keys::Delete:
      ForwardSpace();
      return EditState::Continue;
    case kHome:
      MoveTextStart(event.shift);
      return EditState::Continue;
    case kEnd:
      MoveTextEnd(event.shift);
      return EditState::Continue;
    case ::Engine::Keys::Left:
      MoveLeft(event.shift, control);
      return EditState::Continue;
    case ::Engine::Keys::Right:
      MoveRight(event.shift, control);
      return EditState::Continue;
    case ::Engine::Keys::Up:
      MoveUp(event.shift);
      return EditState::Continue;
    case ::Engine::Keys::Down:
      MoveDown(event.shift);
      return EditState::Continue;
    case ::Engine::Keys::Escape:
      // Only marks the edit as cancelled; DeactivateInputField puts the old text back.
      m_WasCanceled = true;
      return EditState::Finish;
    case ::Engine::Keys::Return:
    case kKeypadEnter:
      // In the other line types this key ends the edit. With MultiLineNewline it goes on to the
      // typing stage and becomes a line break.
      if (m_LineType != LineType::MultiLineNewline) return EditState::Finish;
      break;
    default:
      break;
  }
  if (control) {
    switch (event.key) {
      case 'a':
        SelectAll();
        return EditState::Continue;
      case 'c':
        // A password field does not hand its selected text to the clipboard, here or when cutting.
        SetClipboard(m_InputType == InputType::Password ? "" : SelectedText());
        return EditState::Continue;
      case 'v':
        Append(Clipboard());
        return EditState::Continue;
      case 'x':
        SetClipboard(m_InputType == InputType::Password ? "" : SelectedText());
        DeleteSelection();
        SendOnValueChangedAndUpdateLabel();
        return EditState::Continue;
      default:
        break;
    }
  }
  char32_t c = event.character;
  // The key event may carry no character of its own for these keys, so the line break is set here.
  if (event.key == ::Engine::Keys::Return || event.key == kKeypadEnter) c = '\n';
  if (multiLine()) {
    if (c == '\r' || c == kEndOfText) c = '\n';
  } else {
    if (c == '\t' || c == '\n' || c == '\r') return EditState::Continue;
    if (c == kEndOfText) c = '\n';
  }
  // Keys that produce no character arrive as 0 and are ignored. A character the label's font
  // cannot draw is refused, so the text does not gain something the user cannot see.
  if (c != 0 && IsValidCharacter(c)) Append(c);
  return EditState::Continue;
}

// Returns whether the field used the key, which is true for any key while it has focus. The
// refresh here covers the moves that do not refresh the label themselves.
bool InputField::ProcessEvent(const InputKeyEvent& event) {
  if (!m_AllowInput) return false;
  if (KeyPressed(event) == EditState::Finish) {
    DeactivateInputField();
    return true;
  }
  UpdateLabel();
  return true;
}

// The event gets only a key and, in the printable ASCII range, a character; its modifiers keep
// their default values.
bool InputField::OnKeyDown(int key) {
  if (!m_AllowInput) return false;
  InputKeyEvent event;
  event.key = key;
  // The engine names a printable key by its character.
  if (key >= ' ' && key < 0x7F) event.character = static_cast<char32_t>(key);
  return ProcessEvent(event);
}

// ---- Events ------------------------------------------------------------------------------------

void InputField::SendOnValueChanged() {
  // The text is read once, so both receivers get the same value even if the first one changes the
  // field.
  const std::string value = text();
  m_OnValueChange.Execute(value);
  ValueChanging(value);
}

void InputField::SendOnValueChangedAndUpdateLabel() {
  SendOnValueChanged();
  UpdateLabel();
}

void InputField::SendOnSubmit() {
  const std::string value = text();
  m_EndEdit.Execute(value);
  EditEnded(value);
}

// ---- Activation --------------------------------------------------------------------------------

void InputField::ActivateInputField() {
  // Only asks for focus. Pressing, selecting and clicking can all ask within one frame, and the
  // single flag makes that one activation in LateUpdate.
  if (!m_TextComponent || !ActiveAndEnabled() || !IsInteractable()) return;
  m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal() {
  // The test avoids selecting an object that is already selected. If selecting it raises the
  // activation flag again, the next LateUpdate clears it without effect, because m_AllowInput is
  // set by then.
  if (::Engine::EventSystem* events = Engine::EngineContext::GetEventSystem())
    if (events->Selected() != &Object()) events->SetSelected(&Object());
  SelectAll();
  m_AllowInput = true;
  // Kept so that Escape can restore it.
  m_OriginalText = m_Text;
  m_WasCanceled = false;
  MakeCaretVisible();
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  // m_AllowInput is tested and then cleared before any event goes out, so a handler that
  // deactivates the field again returns here and the edit is not submitted twice.
  if (!m_AllowInput) return;
  m_HasDoneFocusTransition = false;
  m_AllowInput = false;
  if (m_TextComponent && IsInteractable()) {
    // Goes through setText, so listeners hear of the restored text if it differs. A cancelled edit
    // is then reported as ended like any other, with the old text.
    if (m_WasCanceled) setText(Base::ToUtf8(m_OriginalText));
    m_CaretPosition = m_CaretSelectPosition = 0;
    SendOnSubmit();
    valueChanged(text());
  }
  m_CaretVisible = false;
  UpdateLabel();
}

void InputField::LateUpdate() {
  if (m_ShouldActivateNextUpdate) {
    m_ShouldActivateNextUpdate = false;
    // A request made while the field already has focus is dropped; otherwise SelectAll would undo
    // a caret position the user had just clicked.
    if (!m_AllowInput) {
      ActivateInputFieldInternal();
      return;
    }
  }
  UpdateCaret();
}

void InputField::MakeCaretVisible() {
  m_CaretVisible = true;
  // Restarting the blink here puts the caret at the beginning of its visible half.
  m_BlinkStartTime = HasObject() ? Manager().Time().unscaledTime : 0;
}

void InputField::UpdateCaret() {
  ::Engine::Label* label = m_TextComponent.Get();
  // Runs each frame and creates the caret object on first focus, so a field that is never edited
  // does not get one.
  if (!label || !shouldHideMobileInput()) return;
  if (!caret && m_AllowInput) {
    ::Engine::GameObject* parent = label->Object().Parent();
    if (!parent) return;
    // A copy of the field comes with a copy of the caret, already pointed at it.
    if (::Engine::GameObject* copied = parent->FindChild(Object().Name() + kCaretSuffix))
      if (auto* found = copied->GetComponent<InputCaret>(); found && found->field.Get() == this)
        caret = found;
  }
  // The parent needs no test here: the block above runs under the same condition and returns
  // without one.
  if (!caret && m_AllowInput) {
    ::Engine::GameObject* parent = label->Object().Parent();
    ::Engine::GameObject& object = parent->AddChild(Object().Name() + kCaretSuffix);
    // Being the first child puts the highlight behind the text instead of over it.
    object.SetAsFirstSibling();
    object.SetLayer(Object().Layer());
    InputCaret& made = object.AddComponent<InputCaret>();
    made.field = this;
    caret = &made;
  }
  InputCaret* drawn = caret.Get();
  if (!drawn) return;
  // The caret lies over the text exactly, so both share one local space.
  const auto& from = label->Rect();
  auto& to = drawn->Rect();
  // Each value is written only when it differs, since this runs every frame and the label may have
  // been moved or resized since the last one.
  if (to.AnchorMin() != from.AnchorMin() || to.AnchorMax() != from.AnchorMax())
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
  if (to.Pivot() != from.Pivot()) to.SetPivot(from.Pivot());
  if (to.SizeDelta() != from.SizeDelta()) to.SetSizeDelta(from.SizeDelta());
  if (to.AnchoredPosition() != from.AnchoredPosition())
    to.SetAnchoredPosition(from.AnchoredPosition());
  drawn->color = label->color;
  if (!m_AllowInput) return;
  if (m_CaretBlinkRate <= 0) {
    m_CaretVisible = true;
  } else {
    // The rate is in blinks per second: a rate of 2 gives a period of 0.5 seconds, with the caret
    // shown for the first 0.25. Unscaled time keeps it blinking while game time is slowed or
    // stopped.
    const double period = 1.0 / m_CaretBlinkRate;
    const double since = Manager().Time().unscaledTime - m_BlinkStartTime;
    m_CaretVisible = std::fmod(std::max(0.0, since), period) < period / 2;
  }
  // There is no rectangle in the hidden half of a blink or during a selection, so the platform
  // then keeps the last position it was told.
  if (auto rect = CaretRect()) ReportCompositionCursor(*rect);
}

bool InputField::DragAllowed(const ::Engine::PointerEvent& event) const {
  return m_AllowInput && IsInteractable() && event.button == kLeftButton && m_TextComponent &&
         !InputFieldPlatform::Current().onScreenKeyboard;
}

std::optional<int> InputField::PositionUnder(const ::Engine::PointerEvent& event) const {
  const ::Engine::Label* label = m_TextComponent.Get();
  if (!label) return std::nullopt;
  const ::Engine::Canvas* canvas = ::Engine::Canvas::Of(label->Object());
  glm::vec2 local{0, 0};
  if (!canvas || !canvas->ScreenToLocal(event.position, label->Rect(), local)) return std::nullopt;
  // The hit counts from the first visible character: with the window starting at 5 a hit on 3 is
  // position 8. Composed text is still included, and the callers subtract it.
  return m_DrawStart + CharacterIndexAt(local);
}

void InputField::OnPointerDown(::Engine::PointerEvent& event) {
  if (event.button != kLeftButton || !IsInteractable() || !m_TextComponent) return;
  // Taken before selecting, which can change the focus. The press that gives focus does not place
  // the caret; only a press on an already focused field does.
  const bool wasFocused = m_AllowInput;
  if (::Engine::EventSystem* events = Engine::EngineContext::GetEventSystem())
    events->SetSelected(&Object());
  ::Engine::Selectable::OnPointerDown(event);
  if (!wasFocused || !DragAllowed(event)) return;
  if (auto position = PositionUnder(event)) {
    m_CaretPosition = m_CaretSelectPosition = Clamp(*position - CompositionLength());
    MakeCaretVisible();
  }
  UpdateLabel();
  event.used = true;
}

void InputField::OnBeginDrag(::Engine::PointerEvent& event) {
  if (DragAllowed(event)) m_UpdateDrag = true;
}

void InputField::OnEndDrag(::Engine::PointerEvent&) {
  m_UpdateDrag = false;
  m_DragPositionOutOfBounds = false;
}

void InputField::OnDrag(::Engine::PointerEvent& event) {
  if (!DragAllowed(event)) return;
  if (auto position = PositionUnder(event)) {
    // Only the moving end follows the pointer; the fixed end stays where the press put it.
    m_CaretSelectPosition = Clamp(*position - CompositionLength());
    UpdateLabel();
  }
  const ::Engine::Label* label = m_TextComponent.Get();
  const ::Engine::Canvas* canvas = label ? ::Engine::Canvas::Of(label->Object()) : nullptr;
  // Stores the pointer in the label's space for DragOutsideRect, which goes on scrolling from it
  // when the pointer rests and no more drag events come.
  if (canvas && canvas->ScreenToLocal(event.position, label->Rect(), m_DragLocal)) {
    const ::Engine::Rect rect = label->Rect().LocalRect();
    m_DragPositionOutOfBounds = multiLine()
                                    ? m_DragLocal.y < rect.y || m_DragLocal.y > rect.y + rect.height
                                    : m_DragLocal.x < rect.x || m_DragLocal.x > rect.x + rect.width;
    // At most one scroll routine runs; a second would double the speed.
    if (m_DragPositionOutOfBounds && HasObject() && !Manager().Routines().IsRunning(dragRoutine))
      dragRoutine = StartRoutine(DragOutsideRect());
  }
  event.used = true;
}

Base::Routine InputField::DragOutsideRect() {
  // Moves one step, then waits, until the drag ends, the pointer comes back inside or focus is
  // lost. The label is fetched again on each round because it may have gone during the wait.
  while (m_UpdateDrag && m_DragPositionOutOfBounds && m_AllowInput) {
    const ::Engine::Label* label = m_TextComponent.Get();
    if (!label) break;
    const ::Engine::Rect rect = label->Rect().LocalRect();
    if (multiLine()) {
      // Local y runs upwards, so above the rectangle means towards earlier lines.
      if (m_DragLocal.y > rect.y + rect.height)
        MoveUp(true);
      else
        MoveDown(true);
    } else {
      if (m_DragLocal.x < rect.x)
        MoveLeft(true, false);
      else
        MoveRight(true, false);
    }
    UpdateLabel();
    // The two constants are waits between steps, so a larger value scrolls more slowly. Real
    // seconds keep it independent of the game's time scale.
    co_await Base::WaitForRealSeconds{multiLine() ? kVScrollSpeed : kHScrollSpeed};
  }
}

// ---- Caret and selection geometry --------------------------------------------------------------

const InputField::TextGeometry& InputField::Geometry(float pixelScale) const {
  // The caller must have checked that the label exists. The result refers to the cache, so a later
  // call with another text, scale, box or font size overwrites it. Its lengths are in pixels, with
  // line tops counted downwards from the top of the box.
  const ::Engine::Label& label = *m_TextComponent.Get();
  const std::string& text = label.Text();
  const glm::vec2 box = label.Rect().Size();
  const ::Engine::TextLayout& layout = label.Layout(pixelScale);
  const float fontSize = label.FittedSize() * pixelScale;
  GeometryCache& cache = geometryCache;
  // Filling the tables measures a prefix for each position, too much work to repeat on every draw
  // and pointer move.
  if (cache.text == text && cache.scale == pixelScale && cache.box == box &&
      cache.fontSize == fontSize)
    return cache.geometry;
  cache.text = text;
  cache.scale = pixelScale;
  cache.box = box;
  cache.fontSize = fontSize;
  TextGeometry& geometry = cache.geometry;
  geometry = {};
  geometry.fontSize = fontSize;
  geometry.scale = pixelScale;
  const int length = static_cast<int>(Base::Utf16Length(text));
  // One entry more than there are units, for the caret position after the last one.
  geometry.x.assign(static_cast<std::size_t>(length) + 1, 0.0f);
  geometry.lineOf.assign(static_cast<std::size_t>(length) + 1, 0);
  ::Engine::FontLibrary* fonts = label.Manager().Fonts();
  const float boxWidth = box.x * pixelScale, boxHeight = box.y * pixelScale;
  const float textHeight = layout.lines.empty() ? fontSize : layout.size.y;
  float firstTop = 0;
  if (label.settings.verticalAlign == ::Engine::TextVerticalAlign::Middle)
    firstTop = (boxHeight - textHeight) / 2;
  else if (label.settings.verticalAlign == ::Engine::TextVerticalAlign::Bottom)
    firstTop = boxHeight - textHeight;
  // An empty text has no lines, yet the caret needs a place: one line is made that all positions
  // share. This also means the result always has at least one line, which the callers rely on.
  if (layout.lines.empty() || !fonts) {
    float x = 0;
    if (label.settings.align == ::Engine::TextAlign::Center) x = boxWidth / 2;
    if (label.settings.align == ::Engine::TextAlign::Right) x = boxWidth;
    std::fill(geometry.x.begin(), geometry.x.end(), x);
    geometry.lines.push_back({0, length, firstTop, fontSize});
    return geometry;
  }
  ::Engine::TextSettings measured = label.settings;
  // The layout has already chosen the size and the breaks; both features are switched off so that
  // a prefix is measured as one plain run.
  measured.size = fontSize;
  measured.autoSize = false;
  measured.wrap = false;
  const auto count = static_cast<int>(layout.lines.size());
  const float spacing = layout.size.y / static_cast<float>(count);
  int previousEnd = 0;
  for (int i = 0; i < count; ++i) {
    const ::Engine::TextLine& line = layout.lines[static_cast<std::size_t>(i)];
    const int begin = static_cast<int>(Base::ByteOffsetToUtf16Index(text, line.byteBegin));
    const int end = static_cast<int>(Base::ByteOffsetToUtf16Index(text, line.byteEnd));
    const float top = firstTop + (line.baseline - layout.lines[0].baseline);
    geometry.lines.push_back({begin, end, top, spacing});
    // Positions between lines (a line break, a space the wrap ate) belong to the line before.
    for (int p = previousEnd; p < begin; ++p) {
      geometry.x[static_cast<std::size_t>(p)] = geometry.x[static_cast<std::size_t>(previousEnd)];
      geometry.lineOf[static_cast<std::size_t>(p)] = std::max(0, i - 1);
    }
    // Includes the line's end position, to the right of its last character. If the next line
    // begins at that same position, its own pass overwrites the entry, so the caret at such a wrap
    // stands at the start of the lower line.
    for (int p = begin; p <= end && p <= length; ++p) {
      const std::size_t from = line.byteBegin;
      const std::size_t to = Base::Utf16IndexToByteOffset(text, static_cast<std::size_t>(p));
      const float advance =
          to > from ? ::Engine::MeasureText(*fonts, std::string_view(text).substr(from, to - from),
                                            measured)
                          .x
                    : 0.0f;
      geometry.x[static_cast<std::size_t>(p)] = line.left + advance;
      geometry.lineOf[static_cast<std::size_t>(p)] = i;
    }
    previousEnd = end;
  }
  // Positions after the last laid-out line share the place where that line ends.
  for (int p = previousEnd + 1; p <= length; ++p) {
    geometry.x[static_cast<std::size_t>(p)] = geometry.x[static_cast<std::size_t>(previousEnd)];
    geometry.lineOf[static_cast<std::size_t>(p)] = count - 1;
  }
  return geometry;
}

std::optional<::Engine::Rect> InputField::CaretRect(float pixelScale) const {
  const ::Engine::Label* label = m_TextComponent.Get();
  // The caret gives way to the highlight: there is no caret rectangle while something is selected.
  if (!label || !m_AllowInput || !m_CaretVisible || HasSelection() || pixelScale <= 0)
    return std::nullopt;
  const TextGeometry& geometry = Geometry(pixelScale);
  const int position =
      std::clamp(caretPosition() - m_DrawStart, 0, static_cast<int>(geometry.x.size()) - 1);
  const auto& line = geometry.lines[static_cast<std::size_t>(geometry.lineOf[position])];
  const ::Engine::Rect rect = label->Rect().LocalRect();
  const float height = geometry.fontSize / pixelScale;
  // Turns pixels back into local units and keeps the one-unit caret inside the right edge: a
  // rectangle from -50 with width 100 allows at most x = 49.
  const float x = std::min(rect.x + geometry.x[static_cast<std::size_t>(position)] / pixelScale,
                           rect.x + rect.width - 1);
  // Line tops count downwards while local y runs upwards. With rect.y = -20, height 40, a line top
  // of 10 pixels and scale 2, the result is 20 - 5 = 15.
  const float top = rect.y + rect.height - line.top / pixelScale;
  return ::Engine::Rect{x, top - height, 1, height};
}

std::vector<::Engine::Rect> InputField::SelectionRects(float pixelScale) const {
  std::vector<::Engine::Rect> rects;
  const ::Engine::Label* label = m_TextComponent.Get();
  if (!label || !m_AllowInput || !HasSelection() || pixelScale <= 0) return rects;
  const TextGeometry& geometry = Geometry(pixelScale);
  const int last = static_cast<int>(geometry.x.size()) - 1;
  const int composition = CompositionLength();
  // Both ends are moved into window positions and clamped, so a selection that reaches beyond the
  // visible part is drawn only as far as the text shown.
  const int from = std::clamp(
      std::min(m_CaretPosition, m_CaretSelectPosition) + composition - m_DrawStart, 0, last);
  const int to = std::clamp(
      std::max(m_CaretPosition, m_CaretSelectPosition) + composition - m_DrawStart, 0, last);
  const ::Engine::Rect rect = label->Rect().LocalRect();
  const float height = geometry.lines.front().height / pixelScale;
  for (int index = geometry.lineOf[from]; index <= geometry.lineOf[to]; ++index) {
    const auto& line = geometry.lines[static_cast<std::size_t>(index)];
    const int begin = std::max(from, line.begin);
    const int end = std::min(to, line.end);
    if (end <= begin) continue;
    const float left = rect.x + geometry.x[static_cast<std::size_t>(begin)] / pixelScale;
    float right = rect.x + geometry.x[static_cast<std::size_t>(end)] / pixelScale;
    right = std::min(right, rect.x + rect.width);
    const float top = rect.y + rect.height - line.top / pixelScale;
    if (right > left) rects.push_back({left, top - height, right - left, height});
  }
  return rects;
}

int InputField::CharacterIndexAt(glm::vec2 local) const {
  const ::Engine::Label* label = m_TextComponent.Get();
  if (!label) return 0;
  // At scale 1 the tables are in local units, so they compare directly with the point.
  const TextGeometry& geometry = Geometry(1);
  const ::Engine::Rect rect = label->Rect().LocalRect();
  const float fromTop = rect.y + rect.height - local.y;
  std::size_t lineIndex = 0;
  // A point above the text stays on the first line, and one below it stops at the last.
  while (lineIndex + 1 < geometry.lines.size() && fromTop >= geometry.lines[lineIndex + 1].top)
    ++lineIndex;
  const auto& line = geometry.lines[lineIndex];
  const float x = local.x - rect.x;
  // Picks the nearest gap between characters, not the character hit. With edges at 0 and 10, x = 6
  // gives the second; an exact tie at 5 keeps the first, because the comparison is strict.
  int best = line.begin;
  for (int p = line.begin; p <= line.end && p < static_cast<int>(geometry.x.size()); ++p)
    if (std::abs(geometry.x[static_cast<std::size_t>(p)] - x) <
        std::abs(geometry.x[static_cast<std::size_t>(best)] - x))
      best = p;
  return best;
}

void InputField::OnPointerClick(::Engine::PointerEvent& event) {
  if (event.button != kLeftButton) return;
  FocusContainingWindow(*this);
  ActivateInputField();
}

void InputField::OnSelect() {
  ::Engine::Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  // The edit ends, and its events go out, before the base class handles the loss of selection.
  DeactivateInputField();
  ::Engine::Selectable::OnDeselect();
}

void InputField::OnSubmit() {
  // Lets a selected field whose edit has ended be opened again without the pointer.
  if (ActiveAndEnabled() && IsInteractable() && !m_AllowInput) m_ShouldActivateNextUpdate = true;
}

// ---- Life cycle and the label ------------------------------------------------------------------

void InputField::Awake() {
  ::Engine::Selectable::Awake();
  m_EndEdit.Initialize();
  m_OnValueChange.Initialize();
}

void InputField::OnEnable() {
  ::Engine::Selectable::OnEnable();
  // The positions may not fit the text the field holds when it is enabled, so they are brought
  // into range before the label is built from them.
  ClampPositions();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  ::Engine::Selectable::OnDisable();
}

void InputField::SetDrawRangeToContainCaretPosition(int caret) {
  const ::Engine::Label* label = m_TextComponent.Get();
  ::Engine::FontLibrary* fonts = label ? label->Manager().Fonts() : nullptr;
  const std::u16string text = Base::ToUtf16(shown);
  const int length = static_cast<int>(text.size());
  if (!label || !fonts) {
    // Nothing to measure with: the whole line.
    m_DrawStart = 0;
    m_DrawEnd = length;
    return;
  }
  // The line as one run at the label's own size; a label that shrinks to fit is measured at
  // its smallest size, the size at which it stops shrinking.
  ::Engine::TextSettings measured = label->settings;
  if (measured.autoSize) measured.size = measured.minSize;
  measured.autoSize = false;
  measured.wrap = false;
  // Entry p is the width of the first p units, so the width of one unit is the difference of two
  // neighbours.
  std::vector<float> x(static_cast<std::size_t>(length) + 1, 0.0f);
  for (int p = 1; p <= length; ++p)
    x[static_cast<std::size_t>(p)] =
        ::Engine::MeasureText(*fonts, Base::ToUtf8(text.substr(0, static_cast<std::size_t>(p))),
                              measured)
            .x;
  const auto width = [&x](int p) {
    return x[static_cast<std::size_t>(p) + 1] - x[static_cast<std::size_t>(p)];
  };
  const float available = label->Rect().Size().x;
  caret = std::clamp(caret, 0, length);
  m_DrawStart = std::clamp(m_DrawStart, 0, length);
  // The range is first cut to what fits from its start.
  int fits = m_DrawStart;
  for (float sum = 0; fits < length && sum + width(fits) <= available; ++fits) sum += width(fits);
  m_DrawEnd = std::clamp(m_DrawEnd, m_DrawStart, fits);
  float used = 0;
  // Past the window, the caret becomes its right end and the start is found by walking back. With
  // units 10 wide, 30 available, window 0 to 3 and caret 5, the window becomes 2 to 5. The second
  // case refills from the left after deletions at the end of a scrolled line, which would
  // otherwise leave a gap.
  if (caret > m_DrawEnd || (caret == m_DrawEnd && m_DrawStart > 0)) {
    m_DrawEnd = caret;
    m_DrawStart = caret;
    for (int p = caret - 1; p >= 0 && used + width(p) <= available; --p) {
      used += width(p);
      m_DrawStart = p;
    }
  } else {
    // A caret left of the window pulls the start with it, and the loop below fills up to the
    // right: window 2 to 5 with caret 1 becomes 1 to 4.
    if (m_DrawStart > caret) m_DrawStart = caret;
    m_DrawEnd = m_DrawStart;
  }
  while (m_DrawEnd < length && used + width(m_DrawEnd) <= available) used += width(m_DrawEnd++);
  // Never split a character that takes two units.
  const auto low = [&text](int p) {
    return p > 0 && p < static_cast<int>(text.size()) &&
           text[static_cast<std::size_t>(p)] >= 0xDC00 &&
           text[static_cast<std::size_t>(p)] <= 0xDFFF;
  };
  // Both ends move inwards, so the half that is cut off disappears instead of showing as a broken
  // character.
  if (low(m_DrawStart)) ++m_DrawStart;
  if (low(m_DrawEnd)) --m_DrawEnd;
  m_DrawEnd = std::max(m_DrawEnd, m_DrawStart);
}

void InputField::ReportCompositionCursor(const ::Engine::Rect& caretRect) const {
  const auto& report = InputFieldPlatform::Current().setCompositionCursor;
  const ::Engine::Label* label = m_TextComponent.Get();
  const ::Engine::Canvas* canvas = label ? ::Engine::Canvas::Of(label->Object()) : nullptr;
  // Tells the platform where its composition window belongs. Both ends of the caret are projected
  // to the screen, so the reported height includes the canvas scale.
  if (!report || !canvas) return;
  const auto& rect = label->Rect();
  const glm::vec2 top = canvas->WorldToScreen(
      rect.TransformPoint(glm::vec3(caretRect.x, caretRect.y + caretRect.height, 0)));
  const glm::vec2 bottom =
      canvas->WorldToScreen(rect.TransformPoint(glm::vec3(caretRect.x, caretRect.y, 0)));
  // Screen pixels run upwards; the platform counts from the top.
  report({top.x, label->Manager().Screen().Size().y - top.y}, std::abs(top.y - bottom.y));
}

void InputField::UpdateLabel() {
  // Enabling the placeholder or setting the label's text may lead back here; the flag stops that
  // recursion. Any new early exit below must clear it, or the label would never change again.
  if (updatingLabel) return;
  updatingLabel = true;
  std::u16string full = m_Text;
  // The composed text goes into a copy only; m_Text does not change until the characters are
  // actually entered.
  if (const auto& compose = InputFieldPlatform::Current().compositionString;
      compose && m_AllowInput)
    full.insert(static_cast<std::size_t>(Clamp(m_CaretPosition)), Base::ToUtf16(compose()));
  // A password shows one mask character per UTF-16 unit, not per visible character, so positions
  // in the shown text and in m_Text still agree.
  shown = m_InputType == InputType::Password
              ? Base::ToUtf8(std::u16string(full.size(), m_AsteriskChar))
              : Base::ToUtf8(full);
  // Depends on the text with the composition included, so the placeholder goes away as soon as
  // composing begins.
  if (::Engine::Graphic* placeholder = m_Placeholder.Get()) placeholder->SetEnabled(full.empty());
  const std::u16string shown16 = Base::ToUtf16(shown);
  // Only a focused single line scrolls. In the other cases the whole text goes to the label and
  // window positions equal text positions.
  if (m_AllowInput && !multiLine() && !shown16.empty()) {
    SetDrawRangeToContainCaretPosition(caretPosition());
  } else {
    m_DrawStart = 0;
    m_DrawEnd = static_cast<int>(shown16.size());
  }
  if (::Engine::Label* label = m_TextComponent.Get())
    label->SetText(
        m_DrawStart == 0 && m_DrawEnd == static_cast<int>(shown16.size())
            ? shown
            : Base::ToUtf8(shown16.substr(static_cast<std::size_t>(m_DrawStart),
                                          static_cast<std::size_t>(m_DrawEnd - m_DrawStart))));
  // The caret shows steadily for a moment after each edit or move, then blinks again.
  if (m_AllowInput) MakeCaretVisible();
  updatingLabel = false;
}

}  // namespace Tarvello::UI
