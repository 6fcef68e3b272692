#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "framework/support/EngineFixture.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::UI {
namespace {

constexpr int kHome = 0x4000004A;
constexpr int kEnd = 0x4000004D;

/// A field with its label in the test scene, focused for editing.
class InputFieldTest : public Tarvello::Testing::EngineFixture {
 protected:
  InputFieldTest() {
    ::Engine::GameObject& object = scene.CreateUiObject("Field");
    ::Engine::GameObject& text = object.AddChild("Text");
    label = &text.AddComponent<::Engine::Label>();
    field = &object.AddComponent<InputField>();
    field->m_TextComponent = label;
    field->ValueChanging.Connect([this](const std::string& v) { events.push_back("change " + v); },
                                 owner);
    field->EditEnded.Connect([this](const std::string& v) { events.push_back("end " + v); }, owner);
    field->valueChanged.Connect([this](const std::string& v) { events.push_back("value " + v); },
                                owner);
  }

  void Focus() {
    field->ActivateInputField();
    Step();
    ASSERT_TRUE(field->isFocused());
    // Activation selects everything; start typing at the end.
    field->MoveTextEnd(false);
  }
  void Key(int key, char32_t character = 0, bool shift = false, bool control = false) {
    InputKeyEvent event;
    event.key = key;
    event.character = character;
    event.shift = shift;
    event.control = control;
    field->ProcessEvent(event);
  }
  void Type(const std::u32string& typed) {
    for (char32_t c : typed) Key(c < 0x80 ? static_cast<int>(c | 0x20) : 0, c);
  }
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
  Base::Lifetime owner;
};

TEST_F(InputFieldTest, ContentTypesValidateWhatIsTyped) {
  struct Case {
    ContentType type;
    std::u32string typed;
    std::string kept;
  };
  for (const Case& given : {
           Case{ContentType::IntegerNumber, U"-12-3a", "-123"},
           Case{ContentType::DecimalNumber, U"1.5.2", "1.52"},
           Case{ContentType::Alphanumeric, U"a-B 9!", "aB9"},
           Case{ContentType::Name, U"ann  o'neil's", "Ann O'neils"},
           Case{ContentType::EmailAddress, U"a@b@c..d", "a@bc.d"},
           Case{ContentType::Standard, U"Hi, du!", "Hi, du!"},
       }) {
    EXPECT_EQ(Typed(given.type, given.typed), given.kept) << static_cast<int>(given.type);
    field->DeactivateInputField();
  }
  // A character typed in front of a leading minus is refused.
  Typed(ContentType::IntegerNumber, U"-4");
  Key(kHome);
  Type(U"7");
  EXPECT_EQ(field->text(), "-4");
}

TEST_F(InputFieldTest, APasswordShowsMasksAndCopiesNothing) {
  EXPECT_EQ(Typed(ContentType::Password, U"secret"), "secret");
  EXPECT_EQ(label->Text(), "******");
  Key('a', 'a', false, true);
  Key('c', 'c', false, true);
  Key(::Engine::Keys::Right);
  Key('v', 'v', false, true);
  EXPECT_EQ(field->text(), "secret");
}

TEST_F(InputFieldTest, EditingKeysCutPasteAndMoveByWords) {
  Typed(ContentType::Standard, U"one two three");
  Key(::Engine::Keys::Left, 0, false, true);  // to "three"
  Key(::Engine::Keys::Left, 0, true, false);  // select the blank before it
  Key(::Engine::Keys::Backspace);
  EXPECT_EQ(field->text(), "one twothree");
  Key(kHome);
  Key(::Engine::Keys::Delete);
  EXPECT_EQ(field->text(), "ne twothree");
  Key(kEnd, 0, true);
  Key('x', 'x', false, true);
  EXPECT_EQ(field->text(), "");
  // Pasting drops tabs and line breaks.
  InputFieldPlatform::Current().getClipboard = [] { return std::string("a\tb\nc"); };
  Key('v', 'v', false, true);
  InputFieldPlatform::Current().getClipboard = {};
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndEndsTheEdit) {
  field->setText("old");
  events.clear();
  Focus();
  Type(U"er");
  Key(::Engine::Keys::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(field->wasCanceled());
  EXPECT_EQ(field->text(), "old");
  EXPECT_EQ(events, (std::vector<std::string>{"change olde", "change older", "change old",
                                              "end old", "value old"}));
}

TEST_F(InputFieldTest, ReturnEndsASingleLineAndBreaksAMultiLineNewlineField) {
  Typed(ContentType::Standard, U"ab");
  Key(::Engine::Keys::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events.back(), "value ab");
  field->setLineType(LineType::MultiLineNewline);
  EXPECT_EQ(field->contentType(), ContentType::Standard);
  Focus();
  Key(::Engine::Keys::Return);
  Type(U"c");
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "ab\nc");
  Key(::Engine::Keys::Up);
  EXPECT_EQ(field->caretPosition(), 1);

  field->setContentType(ContentType::IntegerNumber);
  field->setLineType(LineType::MultiLineSubmit);
  EXPECT_EQ(field->contentType(), ContentType::Custom);
}

TEST_F(InputFieldTest, TheLimitCountsAfterTheSelectionIsGone) {
  field->m_CharacterLimit = 10;
  Typed(ContentType::Standard, U"0123456789x");
  EXPECT_EQ(field->text(), "0123456789");
  Key(::Engine::Keys::Left, 0, true);
  Key(::Engine::Keys::Left, 0, true);
  Key(::Engine::Keys::Left, 0, true);
  Type(U"y");
  EXPECT_EQ(field->text(), "0123456y");
  // Text set by code is not limited.
  field->setText("far more than ten");
  EXPECT_EQ(field->text(), "far more than ten");
}

TEST_F(InputFieldTest, AFieldThatIsNotFocusedTakesNoKeys) {
  EXPECT_FALSE(field->OnKeyDown('a'));
  field->m_TextComponent = nullptr;
  field->ActivateInputField();
  Step();
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace Tarvello::UI
