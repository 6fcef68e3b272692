/*
 * Drives an InputField with key, pointer and frame events and checks its text, caret, selection,
 * visible range and raised signals. The fixtures build on one another: the first makes a bare
 * field with a label, the second puts it on a canvas with fonts so that positions can be measured,
 * and the third fills it with a line too long for its box. Activation takes effect with the next
 * frame, so Focus runs one before keys are sent. Hooks set on InputFieldPlatform::Current() are
 * shared beyond a single test, so a test that sets one empties it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/controls/InputCaret.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::UI {
namespace {

// Passed to Key() like the codes in Engine::Keys. They come without a character, so the field must
// act on the code alone.
constexpr int kHome = 0x4000004A;
constexpr int kEnd = 0x4000004D;

/// A field with its label in the test scene, focused for editing.
class InputFieldTest : public Tarvello::Testing::EngineFixture {
 protected:
  // The three signals write to one list, each with its own prefix, so a test can check the order
  // across signals as well as the values.
  InputFieldTest() {
    ::Engine::GameObject& object = scene.CreateUiObject("Field");
    ::Engine::GameObject& text = object.AddChild("Text");
    label = &text.AddComponent<::Engine::Label>();
    field = &object.AddComponent<InputField>();
    // Without this link the field never gains focus; AFieldThatIsNotFocusedTakesNoKeys relies on
    // that.
    field->m_TextComponent = label;
    field->ValueChanging.Connect([this](const std::string& v) { events.push_back("change " + v); },
                                 owner);
    field->EditEnded.Connect([this](const std::string& v) { events.push_back("end " + v); }, owner);
    field->valueChanged.Connect([this](const std::string& v) { events.push_back("value " + v); },
                                owner);
  }

  // ActivateInputField only asks for focus, and the frame run by Step grants it. A failed
  // ASSERT_TRUE leaves this helper but not the test that called it.
  void Focus() {
    field->ActivateInputField();
    Step();
    ASSERT_TRUE(field->isFocused());
    // Activation selects everything; start typing at the end.
    field->MoveTextEnd(false);
  }
  // Hands the event straight to the field, so neither a window nor an event system takes part.
  // Keys that produce no text leave `character` at 0.
  void Key(int key, char32_t character = 0, bool shift = false, bool control = false) {
    InputKeyEvent event;
    event.key = key;
    event.character = character;
    event.shift = shift;
    event.control = control;
    field->ProcessEvent(event);
  }
  void Type(const std::u32string& typed) {
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'H' (0x48) goes out as key
    // 0x68 with the character 'H'. Characters from 0x80 up are sent with key 0 and count by their
    // character alone.
    for (char32_t c : typed) Key(c < 0x80 ? static_cast<int>(c | 0x20) : 0, c);
  }
  // Clears the text before the type changes and focuses afterwards, so each call types into an
  // empty field under the new rule. Returns what the field kept, which can be shorter than what
  // was typed.
  std::string Typed(ContentType type, const std::u32string& typed) {
    field->setText("");
    field->setContentType(type);
    Focus();
    Type(typed);
    return field->text();
  }

  ::Engine::Label* label = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> events;
  // Passed to each Connect above. As the last member it is destroyed first, before `events`, which
  // the handlers write to.
  Base::Lifetime owner;
};

TEST_F(InputFieldTest, ContentTypesValidateWhatIsTyped) {
  struct Case {
    ContentType type;
    std::u32string typed;
    std::string kept;
  };
  // Refused characters vanish and typing goes on. The integer keeps only a leading minus, the
  // decimal its first point and the address its first @ and single dots. The name gets capitals at
  // word starts, one blank for two, and only its first apostrophe.
  for (const Case& given : {
           Case{ContentType::IntegerNumber, U"-12-3a", "-123"},
           Case{ContentType::DecimalNumber, U"1.5.2", "1.52"},
           Case{ContentType::Alphanumeric, U"a-B 9!", "aB9"},
           Case{ContentType::Name, U"ann  o'neil's", "Ann O'neils"},
           Case{ContentType::EmailAddress, U"a@b@c..d", "a@bc.d"},
           Case{ContentType::Standard, U"Hi, du!", "Hi, du!"},
       }) {
    EXPECT_EQ(Typed(given.type, given.typed), given.kept) << static_cast<int>(given.type);
    // Ends the edit so that the next Typed starts from a fresh activation.
    field->DeactivateInputField();
  }
  // A character typed in front of a leading minus is refused.
  Typed(ContentType::IntegerNumber, U"-4");
  // With the caret at 0 the digit would make "74" with a minus in the middle, "7-4", which is no
  // integer.
  Key(kHome);
  Type(U"7");
  EXPECT_EQ(field->text(), "-4");
}

TEST_F(InputFieldTest, APasswordShowsMasksAndCopiesNothing) {
  EXPECT_EQ(Typed(ContentType::Password, U"secret"), "secret");
  // The label gets one mask per character while text() still returns the real value.
  EXPECT_EQ(label->Text(), "******");
  Key('a', 'a', false, true);
  Key('c', 'c', false, true);
  // Drops the selection before the paste. Pasting over the whole text would replace "secret" with
  // "secret" and hide a copy that did go through.
  Key(::Engine::Keys::Right);
  Key('v', 'v', false, true);
  EXPECT_EQ(field->text(), "secret");
}

TEST_F(InputFieldTest, EditingKeysCutPasteAndMoveByWords) {
  Typed(ContentType::Standard, U"one two three");
  // The caret goes from 13 to 8, the start of "three". Shift+Left then selects position 7, and
  // Backspace removes that one blank.
  Key(::Engine::Keys::Left, 0, false, true);  // to "three"
  Key(::Engine::Keys::Left, 0, true, false);  // select the blank before it
  Key(::Engine::Keys::Backspace);
  EXPECT_EQ(field->text(), "one twothree");
  Key(kHome);
  Key(::Engine::Keys::Delete);
  EXPECT_EQ(field->text(), "ne twothree");
  // The caret is at 0 after Home and Delete, so Shift+End selects the whole text and Ctrl+X leaves
  // nothing.
  Key(kEnd, 0, true);
  Key('x', 'x', false, true);
  EXPECT_EQ(field->text(), "");
  // Pasting drops tabs and line breaks.
  InputFieldPlatform::Current().getClipboard = [] { return std::string("a\tb\nc"); };
  Key('v', 'v', false, true);
  // The hook would otherwise stay in place for the tests that follow.
  InputFieldPlatform::Current().getClipboard = {};
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndEndsTheEdit) {
  field->setText("old");
  // Drops anything setText raised, so the list compared below holds only the edit itself.
  events.clear();
  Focus();
  Type(U"er");
  Key(::Engine::Keys::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(field->wasCanceled());
  EXPECT_EQ(field->text(), "old");
  // Each typed letter raises one change and the restoring raises a third. Only then do the end and
  // the final value follow, both with the restored text.
  EXPECT_EQ(events, (std::vector<std::string>{"change olde", "change older", "change old",
                                              "end old", "value old"}));
}

TEST_F(InputFieldTest, ReturnEndsASingleLineAndBreaksAMultiLineNewlineField) {
  Typed(ContentType::Standard, U"ab");
  Key(::Engine::Keys::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events.back(), "value ab");
  // Standard text may span lines, so the content type survives this switch, unlike the integer
  // type at the end of the test.
  field->setLineType(LineType::MultiLineNewline);
  EXPECT_EQ(field->contentType(), ContentType::Standard);
  Focus();
  Key(::Engine::Keys::Return);
  Type(U"c");
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "ab\nc");
  // The caret is at 4, one character into the second line, and Up keeps that column: position 1,
  // between "a" and "b".
  Key(::Engine::Keys::Up);
  EXPECT_EQ(field->caretPosition(), 1);

  field->setContentType(ContentType::IntegerNumber);
  field->setLineType(LineType::MultiLineSubmit);
  // An integer field cannot be multi-line, so asking for more lines gives up the content type
  // instead of refusing the line type.
  EXPECT_EQ(field->contentType(), ContentType::Custom);
}

TEST_F(InputFieldTest, TheLimitCountsAfterTheSelectionIsGone) {
  // Set before typing: the eleventh character, "x", is the one refused.
  field->m_CharacterLimit = 10;
  Typed(ContentType::Standard, U"0123456789x");
  EXPECT_EQ(field->text(), "0123456789");
  Key(::Engine::Keys::Left, 0, true);
  Key(::Engine::Keys::Left, 0, true);
  Key(::Engine::Keys::Left, 0, true);
  // Three steps left with shift selected "789". Replacing them leaves 7 + 1 = 8 characters, within
  // the limit; counting the full 10 before the removal would refuse the "y".
  Type(U"y");
  EXPECT_EQ(field->text(), "0123456y");
  // Text set by code is not limited.
  field->setText("far more than ten");
  EXPECT_EQ(field->text(), "far more than ten");
}

TEST_F(InputFieldTest, AFieldThatIsNotFocusedTakesNoKeys) {
  EXPECT_FALSE(field->OnKeyDown('a'));
  // Calls ActivateInputField directly, since Focus() asserts that the field gains focus and here
  // it must not.
  field->m_TextComponent = nullptr;
  field->ActivateInputField();
  Step();
  EXPECT_FALSE(field->isFocused());
}

// Lets FontLibrary lay out text without a renderer: it hands out handles of the requested size and
// drops the pixels.
class NoTextures : public ::Engine::TextureStore {
 public:
  ::Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                  bool) override {
    // Counts up before use, so the first handle is 1 and not 0.
    return {++last, width, height};
  }
  void UpdateTexture(::Engine::Texture, int, int, int, int,
                     std::span<const std::uint8_t>) override {}
  void DestroyTexture(::Engine::Texture) override {}

 private:
  std::uint32_t last = 0;
};

/// A focused field on a canvas, its text laid out with real fonts in a 300 by 40 box.
class InputFieldCaretTest : public InputFieldTest {
 protected:
  // The base constructor has already made field and label. This one moves them under a canvas and
  // gives them fonts and a fixed box, which caret positions depend on.
  InputFieldCaretTest() {
    scenes.Screen().width = 800;
    scenes.Screen().height = 600;
    scenes.SetFonts(&fonts);
    ::Engine::GameObject& root = scene.CreateUiObject("Canvas");
    canvas = &root.AddComponent<::Engine::Canvas>();
    field->Object().SetParent(&root, false);
    auto& rect = label->Rect();
    rect.SetSizeDelta({300, 40});
    label->settings.size = 20;
    label->settings.wrap = false;
    field->setText("hello world");
    Focus();
    Step();  // the frame after activation makes the caret
  }
  // Runs before `fonts` is destroyed, so the scenes, which come from the base fixture, are not
  // left pointing at it.
  ~InputFieldCaretTest() override { scenes.SetFonts(nullptr); }

  // Really moves the caret and leaves it there. With no caret to show it returns a far-off number,
  // so that comparisons fail instead of an empty optional being read.
  float CaretX(int position) {
    field->setCaretPosition(position);
    auto caret = field->CaretRect();
    return caret ? caret->x : -1e9f;
  }
  /// A press at a point of the text's local space, as the event system delivers it.
  void PressAt(glm::vec2 local) {
    const ::Engine::Rect rect = label->Rect().LocalRect();
    const auto corners = label->Rect().WorldCorners();  // lower left first, upper right third
    // Turns the point into a fraction of the box, 0.5 being the middle, and applies it to the
    // diagonal between two opposite corners. This works because the box is not rotated.
    const glm::vec2 t{(local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height};
    const glm::vec3 world = corners[0] + (corners[2] - corners[0]) * glm::vec3(t, 0);
    ::Engine::PointerEvent event;
    event.position = canvas->WorldToScreen(world);
    field->OnPointerDown(event);
  }

  // Declared before `fonts`, which is built from it and must be destroyed first.
  NoTextures textures;
  ::Engine::FontLibrary fonts{textures};
  ::Engine::Canvas* canvas = nullptr;
};

TEST_F(InputFieldCaretTest, TheCaretMovesAlongTheTextAndStaysInItsBox) {
  const ::Engine::Rect box = label->Rect().LocalRect();
  // Measured in this order, so the caret is left at 11, the end of the text, for the CaretRect
  // checks below.
  const float start = CaretX(0), middle = CaretX(5), end = CaretX(11);
  EXPECT_NEAR(start, box.x, 0.5f);
  EXPECT_GT(middle, start + 10);
  EXPECT_GT(end, middle + 10);
  EXPECT_LT(end, box.x + box.width);
  auto caret = field->CaretRect();
  ASSERT_TRUE(caret);
  EXPECT_FLOAT_EQ(caret->height, 20) << "as tall as the font";
  // Local y grows upwards, so y + height is the caret's top edge.
  EXPECT_NEAR(caret->y + caret->height, box.y + box.height, 0.5f) << "top line at the top";
  EXPECT_TRUE(field->SelectionRects().empty());

  ::Engine::GameObject* object = field->Object().FindChild("Field Input Caret");
  ASSERT_TRUE(object) << "made under the text's parent";
  EXPECT_EQ(object->SiblingIndex(), 0) << "behind the text";
  ASSERT_TRUE(object->GetComponent<InputCaret>());
  // The caret's graphic must not catch presses meant for the field.
  EXPECT_FALSE(object->GetComponent<InputCaret>()->raycastTarget);
}

TEST_F(InputFieldCaretTest, ASelectionIsHighlightedInsteadOfTheCaret) {
  // Measured before the selection exists, because CaretRect is empty while text is selected.
  const float from = CaretX(0), to = CaretX(5);
  field->setSelectionAnchorPosition(0);
  field->setSelectionFocusPosition(5);
  EXPECT_FALSE(field->CaretRect());
  auto rects = field->SelectionRects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects[0].x, from);
  EXPECT_FLOAT_EQ(rects[0].x + rects[0].width, to);
  EXPECT_GT(rects[0].height, 0);
  field->DeactivateInputField();
  EXPECT_TRUE(field->SelectionRects().empty());
  EXPECT_FALSE(field->CaretRect());
}

TEST_F(InputFieldCaretTest, TheCaretBlinksAndShowsAgainOnAnEdit) {
  field->m_CaretBlinkRate = 1;  // one blink a second: shown for half of it
  Key(kEnd);
  Step(0.2);
  EXPECT_TRUE(field->caretVisible());
  // 0.2 + 0.4 = 0.6 seconds falls in the second, hidden half of the one-second cycle.
  Step(0.4);
  EXPECT_FALSE(field->caretVisible());
  EXPECT_FALSE(field->CaretRect());
  Type(U"!");
  EXPECT_TRUE(field->caretVisible());
  // Without a restart by the typing, the cycle would stand at 0.8 and the caret would still be
  // hidden.
  Step(0.2);
  EXPECT_TRUE(field->caretVisible());
  field->m_CaretBlinkRate = 0;
  Step(0.6);
  EXPECT_TRUE(field->caretVisible()) << "a rate of 0 keeps it steady";
}

TEST_F(InputFieldCaretTest, APressInAFocusedFieldPlacesTheCaretUnderThePointer) {
  const float fifth = CaretX(5), sixth = CaretX(6);
  // Starts from a full selection, so the press also has to collapse it: anchor and caret must both
  // end at 5.
  field->setSelectionAnchorPosition(0);
  field->setSelectionFocusPosition(11);
  const ::Engine::Rect box = label->Rect().LocalRect();
  // Three tenths of the way from position 5 to 6 is nearer to 5. Ten units below the top is the
  // middle of the 20-unit line.
  PressAt({fifth + (sixth - fifth) * 0.3f, box.y + box.height - 10});
  EXPECT_EQ(field->selectionAnchorPosition(), 5);
  EXPECT_EQ(field->caretPosition(), 5);
  PressAt({box.x + box.width - 1, box.y + 5});
  EXPECT_EQ(field->caretPosition(), 11) << "past the end is the end";
  EXPECT_EQ(field->text(), "hello world");
}

TEST_F(InputFieldCaretTest, APressThatFocusesTheFieldLeavesTheCaretToTheActivation) {
  const float fifth = CaretX(5);
  field->DeactivateInputField();
  PressAt({fifth, label->Rect().LocalRect().y + 5});
  EXPECT_FALSE(field->isFocused()) << "focus comes with the next frame";
  // A press that placed the caret would have left it at 5, where the pointer was.
  EXPECT_EQ(field->caretPosition(), 0);
}

/// The same field holding a line four times wider than its box.
class InputFieldScrollTest : public InputFieldCaretTest {
 protected:
  static constexpr const char* kLong =
      "the quick brown fox jumps over the lazy dog while the cook fries doughnuts";
  // The base constructor focused the short text, so Focus() is called again to put the caret at
  // the end of the long one.
  InputFieldScrollTest() {
    field->setText(kLong);
    Focus();
  }
  // Counts bytes, which equal characters in this plain ASCII text: 74, also the caret position
  // after the last letter.
  int Length() const { return static_cast<int>(std::string(kLong).size()); }
  /// The caret lies in the box and in the shown range, and the label shows exactly that range.
  void ExpectCaretShown(const std::string& where) {
    const ::Engine::Rect box = label->Rect().LocalRect();
    EXPECT_LE(field->drawStart(), field->caretPosition()) << where;
    // Equality is allowed, since a caret behind the last shown character stands at drawEnd.
    EXPECT_GE(field->drawEnd(), field->caretPosition()) << where;
    EXPECT_EQ(label->Text(),
              std::string(kLong).substr(field->drawStart(), field->drawEnd() - field->drawStart()))
        << where;
    EXPECT_LT(field->drawEnd() - field->drawStart(), Length()) << where << ": only a stretch fits";
    auto caret = field->CaretRect();
    ASSERT_TRUE(caret) << where;
    EXPECT_GE(caret->x, box.x - 0.5f) << where;
    EXPECT_LE(caret->x, box.x + box.width) << where;
  }
  // Maps the point as PressAt does. Points beyond the box give fractions below 0 or above 1, and
  // so a pointer outside it.
  void DragTo(glm::vec2 local) {
    const ::Engine::Rect rect = label->Rect().LocalRect();
    const auto corners = label->Rect().WorldCorners();
    const glm::vec2 t{(local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height};
    ::Engine::PointerEvent event;
    event.position =
        canvas->WorldToScreen(corners[0] + (corners[2] - corners[0]) * glm::vec3(t, 0));
    field->OnDrag(event);
  }
  /// Lets `seconds` pass in frames of a sixtieth.
  void Hold(double seconds) {
    // Half a second becomes about 30 short frames, so the scrolling of a held drag gets its turn
    // in each.
    for (double passed = 0; passed < seconds; passed += 1.0 / 60) Step(1.0 / 60);
  }
};

TEST_F(InputFieldScrollTest, ALongLineScrollsToKeepTheCaretInItsBox) {
  EXPECT_EQ(field->caretPosition(), Length());
  EXPECT_GT(field->drawStart(), 0) << "the end is in view, the start scrolled away";
  EXPECT_EQ(field->drawEnd(), Length());
  ExpectCaretShown("at the end");

  Key(kHome);
  EXPECT_EQ(field->drawStart(), 0);
  ExpectCaretShown("at the start");
  EXPECT_NEAR(field->CaretRect()->x, label->Rect().LocalRect().x, 0.5f);

  // Walking right, the range follows the caret once it reaches the box's right edge.
  int scrolledAt = -1;
  for (int step = 1; step <= Length(); ++step) {
    Key(::Engine::Keys::Right);
    ExpectCaretShown("after " + std::to_string(step) + " steps right");
    // Remembers only the first step at which the range moved.
    if (scrolledAt < 0 && field->drawStart() > 0) scrolledAt = step;
  }
  EXPECT_GT(scrolledAt, 10) << "nothing scrolls while the caret is still in view";

  // A press in the scrolled view lands on the text under it, not on the text's start.
  const int start = field->drawStart();
  PressAt({label->Rect().LocalRect().x + 1, label->Rect().LocalRect().y + 5});
  EXPECT_EQ(field->caretPosition(), start);

  field->DeactivateInputField();
  EXPECT_EQ(field->drawStart(), 0);
  EXPECT_EQ(label->Text(), kLong) << "an idle field shows its text from the start";
}

TEST_F(InputFieldScrollTest, ADragHeldOutsideTheBoxKeepsExtendingTheSelection) {
  // Puts anchor and caret at the end, leaving the whole line to select towards the left.
  Key(kEnd);
  const ::Engine::Rect box = label->Rect().LocalRect();
  ::Engine::PointerEvent begin;
  field->OnBeginDrag(begin);
  DragTo({box.x - 30, box.y + box.height / 2});
  const int afterDrag = field->caretPosition();
  Hold(0.5);
  const int afterHold = field->caretPosition();
  EXPECT_LE(afterHold, afterDrag - 5) << "the focus moves on while the pointer stays outside";
  EXPECT_EQ(field->selectionAnchorPosition(), Length()) << "the anchor stays";
  EXPECT_LE(field->drawStart(), afterHold) << "and the range follows it";

  // Back inside the box, or once the drag ends, it stops.
  DragTo({box.x + 5, box.y + box.height / 2});
  const int inside = field->caretPosition();
  Hold(0.5);
  EXPECT_EQ(field->caretPosition(), inside);
  DragTo({box.x + box.width + 30, box.y + box.height / 2});
  field->OnEndDrag(begin);
  // Read after the drag has ended, so movement caused by DragTo itself is not counted.
  const int ended = field->caretPosition();
  Hold(0.5);
  EXPECT_EQ(field->caretPosition(), ended);
}

TEST_F(InputFieldCaretTest, TheCaretIsReportedToTheInputMethodWindow) {
  std::vector<std::pair<glm::vec2, float>> reported;
  InputFieldPlatform::Current().setCompositionCursor = [&reported](glm::vec2 at, float height) {
    reported.emplace_back(at, height);
  };
  // A steady caret, since CaretRect is empty during the hidden half of a blink.
  field->m_CaretBlinkRate = 0;
  field->setCaretPosition(5);
  Step();
  // The hook refers to the local `reported`, so it is removed before the first ASSERT that could
  // leave the test early.
  InputFieldPlatform::Current().setCompositionCursor = {};
  ASSERT_FALSE(reported.empty());
  const auto caret = field->CaretRect();
  ASSERT_TRUE(caret);
  const glm::vec2 top = canvas->WorldToScreen(
      label->Rect().TransformPoint(glm::vec3(caret->x, caret->y + caret->height, 0)));
  EXPECT_NEAR(reported.back().first.x, top.x, 0.5f);
  // WorldToScreen counts y from the bottom of the 600-high screen, so the reported value is 600
  // less that.
  EXPECT_NEAR(reported.back().first.y, 600 - top.y, 0.5f) << "counted from the screen's top";
  EXPECT_GT(reported.back().second, 0);
}

}  // namespace
}  // namespace Tarvello::UI
