#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Selectable.h"
#include "framework/states/events/Event.h"

namespace Engine {
class Graphic;
class Label;
}  // namespace Engine

namespace Tarvello::UI {

class InputCaret;

enum class ContentType {
  Standard = 0,
  Autocorrected = 1,
  IntegerNumber = 2,
  DecimalNumber = 3,
  Alphanumeric = 4,
  Name = 5,
  EmailAddress = 6,
  Password = 7,
  Pin = 8,
  Custom = 9
};
enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
enum class CharacterValidation {
  None = 0,
  Integer = 1,
  Decimal = 2,
  Alphanumeric = 3,
  Name = 4,
  EmailAddress = 5
};
enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
/// The result of handling one key event.
enum class EditState { Continue = 0, Finish = 1 };

/// One key event as the field reads it: the key (the engine's key codes), the character it
/// types (0 for none), and the modifiers held. `command` is the Command key of a Mac keyboard.
struct InputKeyEvent {
  int key = 0;
  char32_t character = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool command = false;
};

/// What the platform lends the field: the clipboard and the IME composition under way. The
/// desktop has no on-screen keyboard, so the field reads keys itself. Unset, the clipboard is
/// the field's own and nothing is composed.
struct InputFieldPlatform {
  std::function<std::string()> getClipboard;
  std::function<void(const std::string&)> setClipboard;
  std::function<std::string()> compositionString;
  /// Where the platform should put its composition window: the caret's top left and height,
  /// in screen pixels from the top left.
  std::function<void(glm::vec2 topLeft, float height)> setCompositionCursor;
  bool onScreenKeyboard = false;
  bool macKeyboard = false;

  static InputFieldPlatform& Current();
};

/// The framework's single- and multi-line text entry control. A click on it first focuses the
/// window that holds it and then starts editing; every typed or pasted character passes the
/// validation its content type chooses, and the field reports edits through `onValueChange`
/// (every change) and `onEndEdit` (when editing ends), and `valueChanged` once at the end.
/// Positions count UTF-16 units. While focused it draws a blinking caret, or the selection's
/// highlight, through a child object of the text's parent; a press in a focused field places the
/// caret under the pointer and a drag extends the selection. Main thread only.
class InputField : public ::Engine::Selectable,
                   public ::Engine::PointerClickHandler,
                   public ::Engine::DragHandler,
                   public ::Engine::KeyDownHandler,
                   public ::Engine::SubmitHandler {
 public:
  static constexpr char16_t kSeparators[] = u" .,";
  static constexpr char16_t kEmailSpecialCharacters[] = u"!#$%&'*+-/=?^_`{|}~";
  /// How often a drag held outside the text moves the caret on: by a character in a single
  /// line, by a line in several.
  static constexpr double kHScrollSpeed = 0.05;
  static constexpr double kVScrollSpeed = 0.10;

  using ValidateInput =
      std::function<char32_t(const std::string& text, int position, char32_t character)>;

  InputField() = default;
  InputField(const InputField& other);

  // Stored settings.
  Base::Handle<::Engine::Label> m_TextComponent;
  Base::Handle<::Engine::Graphic> m_Placeholder;
  char16_t m_AsteriskChar = u'*';
  int m_KeyboardType = 0;
  bool m_HideMobileInput = false;
  int m_CharacterLimit = 0;
  Events::StringEngineEvent m_EndEdit;
  Events::StringEngineEvent m_OnValueChange;
  ::Engine::Color m_SelectionColor{168 / 255.0f, 206 / 255.0f, 1, 192 / 255.0f};
  float m_CaretBlinkRate = 0.85f;

  /// Raised with the text on every change and when editing ends (the stored events' code-side
  /// twins, so code can listen without stored actions).
  Base::Signal<const std::string&> ValueChanging;
  Base::Signal<const std::string&> EditEnded;
  /// Raised once when editing ends, with the text.
  Base::Signal<const std::string&> valueChanged;

  ContentType contentType() const { return m_ContentType; }
  void setContentType(ContentType value);
  LineType lineType() const { return m_LineType; }
  void setLineType(LineType value);
  InputType inputType() const { return m_InputType; }
  void setInputType(InputType value);
  CharacterValidation characterValidation() const { return m_CharacterValidation; }
  void setCharacterValidation(CharacterValidation value);
  const ValidateInput& onValidateInput() const { return m_OnValidateInput; }
  void setOnValidateInput(ValidateInput value) { m_OnValidateInput = std::move(value); }
  bool multiLine() const { return m_LineType != LineType::SingleLine; }
  bool shouldHideMobileInput() const;

  std::string text() const;
  void setText(const std::string& value);
  bool isFocused() const { return m_AllowInput; }
  bool wasCanceled() const { return m_WasCanceled; }
  int caretPosition() const { return m_CaretSelectPosition + CompositionLength(); }
  void setCaretPosition(int value);
  int selectionAnchorPosition() const { return m_CaretPosition + CompositionLength(); }
  void setSelectionAnchorPosition(int value);
  int selectionFocusPosition() const { return m_CaretSelectPosition + CompositionLength(); }
  void setSelectionFocusPosition(int value);
  /// The whole text as shown, masked for a password; the label shows the part of it from
  /// `drawStart` to `drawEnd`.
  const std::string& ShownText() const { return shown; }
  /// The shown range, in UTF-16 units of `ShownText`. A focused single line that is wider than
  /// its box shows the stretch around the caret; otherwise the range is the whole text.
  int drawStart() const { return m_DrawStart; }
  int drawEnd() const { return m_DrawEnd; }

  void ActivateInputField();
  void DeactivateInputField();
  /// Handles one key of the focused field; returns whether it consumed it.
  bool ProcessEvent(const InputKeyEvent& event);
  void MoveTextStart(bool shift);
  void MoveTextEnd(bool shift);
  virtual void Append(const std::string& input);
  virtual void Append(char32_t input);
  /// The character to insert for `character` typed at `position` of `text`, or 0 to refuse it.
  char32_t Validate(const std::u16string& text, int position, char32_t character) const;

  /// Where the caret is drawn now, in the text's local space (y up), for a text laid out at
  /// `pixelScale` window pixels a unit: none while unfocused, with a selection, or in the hidden
  /// half of a blink.
  std::optional<::Engine::Rect> CaretRect(float pixelScale = 1) const;
  /// One highlight per line the selection covers, in the same space; none while unfocused.
  std::vector<::Engine::Rect> SelectionRects(float pixelScale = 1) const;
  /// The text position nearest to a point in the text's local space.
  int CharacterIndexAt(glm::vec2 local) const;
  bool caretVisible() const { return m_CaretVisible; }

  void OnPointerDown(::Engine::PointerEvent& event) override;
  void OnPointerClick(::Engine::PointerEvent& event) override;
  void OnBeginDrag(::Engine::PointerEvent& event) override;
  void OnDrag(::Engine::PointerEvent& event) override;
  void OnEndDrag(::Engine::PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnSubmit() override;
  bool OnKeyDown(int key) override;
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void UpdateLabel();

 private:
  /// Where each position of the shown text sits once laid out, in layout units.
  struct TextGeometry {
    struct Line {
      int begin = 0, end = 0;  // positions on it
      float top = 0, height = 0;
    };
    std::vector<Line> lines;
    std::vector<float> x;     // per position 0..length
    std::vector<int> lineOf;  // per position
    float fontSize = 0;
    float scale = 1;
  };
  const TextGeometry& Geometry(float pixelScale) const;
  bool DragAllowed(const ::Engine::PointerEvent& event) const;
  /// The position under a screen point, or none when it misses the text's plane.
  std::optional<int> PositionUnder(const ::Engine::PointerEvent& event) const;
  void UpdateCaret();
  void MakeCaretVisible();
  /// Moves the shown range of a single line so that it holds the caret, as much text around it
  /// as fits the box, measured at the label's settings.
  void SetDrawRangeToContainCaretPosition(int caret);
  /// Tells the platform where the caret is, for its composition window.
  void ReportCompositionCursor(const ::Engine::Rect& caretRect) const;
  /// While a drag stays outside the text, moves the selection's focus on toward it.
  Base::Routine DragOutsideRect();

  EditState KeyPressed(const InputKeyEvent& event);
  void ActivateInputFieldInternal();
  bool HasSelection() const { return m_CaretPosition != m_CaretSelectPosition; }
  int CompositionLength() const;
  int Clamp(int position) const;
  void ClampPositions();
  void SelectAll();
  void DeleteSelection();
  void Backspace();
  void ForwardSpace();
  void MoveLeft(bool shift, bool control);
  void MoveRight(bool shift, bool control);
  void MoveUp(bool shift);
  void MoveDown(bool shift);
  int FindNextWordBegin() const;
  int FindPrevWordBegin() const;
  std::string SelectedText() const;
  void Insert(char16_t character);
  void SendOnValueChanged();
  void SendOnValueChangedAndUpdateLabel();
  void SendOnSubmit();
  bool IsValidCharacter(char32_t character) const;
  bool ControlHeld(const InputKeyEvent& event) const;
  std::string Clipboard() const;
  void SetClipboard(const std::string& value) const;

  ContentType m_ContentType = ContentType::Standard;
  InputType m_InputType = InputType::Standard;
  LineType m_LineType = LineType::SingleLine;
  CharacterValidation m_CharacterValidation = CharacterValidation::None;
  ValidateInput m_OnValidateInput;
  std::u16string m_Text;
  std::u16string m_OriginalText;
  int m_CaretPosition = 0;
  int m_CaretSelectPosition = 0;
  bool m_AllowInput = false;
  bool m_ShouldActivateNextUpdate = false;
  bool m_WasCanceled = false;
  bool m_HasDoneFocusTransition = false;
  bool m_CaretVisible = false;
  int m_DrawStart = 0;
  int m_DrawEnd = 0;
  bool m_UpdateDrag = false;
  bool m_DragPositionOutOfBounds = false;
  glm::vec2 m_DragLocal{0, 0};  // the last drag point, in the text's local space
  Base::RoutineHandle dragRoutine;
  double m_BlinkStartTime = 0;
  bool updatingLabel = false;
  std::string shown;
  Base::Handle<InputCaret> caret;
  struct GeometryCache {
    std::string text;
    float scale = 0;
    glm::vec2 box{-1, -1};
    float fontSize = 0;
    TextGeometry geometry;
  };
  mutable GeometryCache geometryCache;
};

}  // namespace Tarvello::UI
