/*
 * Checks the factory that builds the tester menu's controls, along with the extensions, progress
 * bar and log view built on it. The tests make controls, act on them as a user would by pressing
 * buttons or opening sections, and then read the result back from the scene objects. Values given
 * a key go through the store, so a second control with that key starts where the first ended.
 * Factories also listen to the service's Hidden event, which ends them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/tester/elements/LogFoldout.h"
#include "framework/tester/elements/ProgressBar.h"
#include "framework/tester/elements/UIStyles.h"

namespace Tarvello::TesterGUI {
namespace {

namespace Ext = ElementFactoryExtensions;

class ElementFactoryTest : public Testing::TesterFixture {
 protected:
  /// The texts of the labels shown below `element`, in order.
  static std::vector<std::string> Texts(::Engine::GameObject& element) {
    std::vector<std::string> texts;
    for (auto* label : element.GetComponentsInChildren<::Engine::Label>())
      texts.push_back(label->Text());
    return texts;
  }
  // Returns null both when no child has the name and when the child is no button, so a test can
  // use it to check that a button is absent.
  static ::Engine::Button* ButtonNamed(::Engine::GameObject& element, const std::string& name) {
    ::Engine::GameObject* found = element.FindChild(name);
    return found ? found->GetComponent<::Engine::Button>() : nullptr;
  }
};

TEST_F(ElementFactoryTest, ABranchIsExpandedOnlyWhileEverySectionAboveIsOpen) {
  ElementFactory page("Page");
  ::Engine::Foldout& section = page.GetToolFoldout();
  // This factory builds inside the section's own object, so the section becomes the first of the
  // levels that must be open.
  ElementFactory pageFactory(section.Object(), nullptr);
  auto sub = Ext::AddSubFactory(pageFactory, "Sub");
  auto deeper = Ext::AddSubFactory(*sub, "Deeper");
  auto row = Ext::AddRow(*deeper, "Row");
  EXPECT_FALSE(deeper->IsBranchExpanded());
  section.SetExpanded(true);
  sub->SetIsExpanded(true);
  // The two outer sections are open, but the factory's own is still closed, and that counts too.
  EXPECT_FALSE(deeper->IsBranchExpanded());
  deeper->SetIsExpanded(true);
  EXPECT_TRUE(deeper->IsBranchExpanded());
  EXPECT_FALSE(row->IsBranchExpanded());  // a row is no section
  // Closing a section in the middle is enough, although the inner one is itself still expanded.
  sub->SetIsExpanded(false);
  EXPECT_FALSE(deeper->IsBranchExpanded());
}

TEST_F(ElementFactoryTest, ValueLabelsOfferACopyOnlyForAValue) {
  ElementFactory factory(Area(), nullptr);
  struct Case {
    std::optional<std::string> value;
    bool copyable;
    const char* shown;
    bool copy;
  };
  // The Copy button needs both a value and permission: a missing value shows "no value" and gets
  // no button even if copying is allowed, and "x" gets none because it is not.
  for (Case c : {Case{"1.2.3", true, "1.2.3", true}, Case{std::nullopt, true, "no value", false},
                 Case{"x", false, "x", false}}) {
    ::Engine::GameObject& box = Ext::AddValueLabel(factory, "Version", c.value, c.copyable);
    const std::vector<std::string> texts = Texts(box);
    // The caption is the first label in the box, so the value is searched for among all of them.
    EXPECT_EQ(texts.front(), "Version");
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << c.shown;
    EXPECT_EQ(ButtonNamed(box, "Copy") != nullptr, c.copy) << c.shown;
    EXPECT_TRUE(StyleClasses::Has(box, UIStyles::valueBoxClass));
  }
}

TEST_F(ElementFactoryTest, AConfirmationCancelsByClosingAndConfirmsOnce) {
  ElementFactory factory(Area(), nullptr);
  int confirmed = 0;
  ::Engine::Foldout& section = Ext::AddConfirmation(factory, "Wipe", [&] { ++confirmed; });
  section.SetExpanded(true);
  // Cancel does nothing but close the section, so it has to be expanded again before the second
  // half of the test.
  ButtonNamed(section.Object(), "Cancel")->Press();
  EXPECT_FALSE(section.IsExpanded());
  EXPECT_EQ(confirmed, 0);
  section.SetExpanded(true);
  ButtonNamed(section.Object(), "Confirm")->Press();
  EXPECT_EQ(confirmed, 1);
  // Confirming runs the callback but leaves the section open; a caller that wants it closed must
  // do so itself.
  EXPECT_TRUE(section.IsExpanded());
}

TEST_F(ElementFactoryTest, AnOnOffToggleShowsItsStartingStateWithoutActing) {
  ElementFactory factory(Area(), nullptr);
  int on = 0, off = 0;
  ::Engine::GameObject& row = factory.GetOnOffToggle(
      "Ads", true, [&] { ++on; }, [&] { ++off; });
  factory.Add(row);
  EXPECT_EQ(Texts(row).front(), "Ads : True");
  // The starting state is only displayed. Neither callback has run, so building the row can't
  // switch anything by itself.
  EXPECT_EQ(on + off, 0);
  ButtonNamed(row, "Off")->Press();
  EXPECT_EQ(off, 1);
  EXPECT_EQ(Texts(row).front(), "Ads : False");
  // The state is now off, and the button for the other state, "On", is the faded one.
  EXPECT_FLOAT_EQ(row.FindChild("On")->GetComponent<::Engine::CanvasGroup>()->alpha, 0.4f);
}

TEST_F(ElementFactoryTest, PersistedControlsStartFromWhatWasStored) {
  ElementFactory factory;
  ::Engine::Slider& plain = factory.GetSlider("Plain");
  EXPECT_EQ(plain.Object().FindChild("Value")->GetComponent<::Engine::Label>()->Text(), "0");

  ::Engine::Slider& first = factory.GetSlider("Opacity", "opacity", 0.8f, {});
  EXPECT_FLOAT_EQ(first.Value(), 0.8f);  // never stored: the default
  first.SetValue(0.5f);
  // A new slider with the same key and the same default 0.8 starts at 0.5, so the stored value
  // goes before the default.
  EXPECT_FLOAT_EQ(factory.GetSlider("Opacity", "opacity", 0.8f, {}).Value(), 0.5f);

  std::vector<bool> seen;
  ::Engine::Toggle& toggle = factory.GetToggle(
      "Numbers", "numbers", [&](bool value) { seen.push_back(value); }, false);
  toggle.SetIsOn(true);
  // The list holds just the one change, so creating the toggle did not call back with its starting
  // value.
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(factory.GetToggle("Numbers", "numbers", {}, false).IsOn());
}

TEST_F(ElementFactoryTest, EveryFactoryEndsOnceWithTheFirstHideAfterItWasMade) {
  TesterGUIService service;
  // The service is set for all factories at once and must be in place before they are made, since
  // they connect to its Hidden event.
  ElementFactory::UseService(&service);
  int ended = 0;
  {
    ElementFactory gone;
    gone.Destroyed.Connect([&] { ++ended; }, Base::LifetimeToken::Forever());
  }  // a factory that is gone hears nothing
  auto kept = std::make_unique<ElementFactory>();
  kept->Destroyed.Connect([&] { ++ended; }, Base::LifetimeToken::Forever());
  // Two factories were made, but the first disconnected when it was destroyed, so one listener is
  // left.
  EXPECT_EQ(service.Hidden.Count(), 1u);
  service.Hidden.Raise();
  // The counter is shared by both factories, so 1 means that only the living one was told.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(service.Hidden.Count(), 0u);  // no list that grows with each opening
  service.Hidden.Raise();
  // The factory let go of Hidden at the first hide, so a second hide does not end it again.
  EXPECT_EQ(ended, 1);
  // The service is a local of this test; clearing the shared pointer keeps later factories from
  // reaching an object that is gone.
  ElementFactory::UseService(nullptr);
}

TEST_F(ElementFactoryTest, AProgressBarFillsFromEitherEndWithinItsTrack) {
  ElementFactory factory;
  ProgressBar bar(factory, "Loading");
  struct Case {
    float value;
    bool rightToLeft;
    float width;
    int percent;
  };
  // Filling from the right turns the width round but not the figure: 0.25 gives a width of 75 and
  // still reads 25 percent. Values outside 0 to 1 are held to the ends. The width keeps its
  // fraction while the percentage is rounded, with halves going to the even number: 12.5 becomes
  // 12 and 37.5 becomes 38.
  for (Case c : {Case{0.5f, false, 50, 50}, Case{0.5f, true, 50, 50}, Case{0.25f, true, 75, 25},
                 Case{1.7f, false, 100, 100}, Case{-0.2f, false, 0, 0},
                 Case{0.125f, false, 12.5f, 12}, Case{0.375f, false, 37.5f, 38}}) {
    bar.SetRightToLeft(c.rightToLeft);
    bar.SetNormalizedValue(c.value);
    EXPECT_FLOAT_EQ(bar.FillWidthPercent(), c.width) << c.value << c.rightToLeft;
    EXPECT_EQ(bar.Percent(), c.percent) << c.value;
  }
  bar.SetIsWarning(true);
  bar.SetIsWarning(false);
  EXPECT_FALSE(bar.IsWarning());
}

TEST_F(ElementFactoryTest, ALogViewKeepsItsLastLinesAndCountsWhatItDropped) {
  ElementFactory factory;
  LogFoldout log(factory);
  for (int i = 1; i <= 12; ++i) log.Log("line " + std::to_string(i));
  // The section is looked at after a frame has run, here and again after clearing.
  Step();
  ::Engine::GameObject& section = log.GetVisualElement();
  ::Engine::GameObject* body = section.FindChild("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->ChildCount(), 11);  // ten lines and the removed-lines note
  EXPECT_EQ(body->Child(0).GetComponent<::Engine::Label>()->Text(),
            "<color=#888888>2 lines removed</color>");
  // The note is coloured by a tag inside its text, which would be shown as plain characters
  // without rich text.
  EXPECT_TRUE(body->Child(0).GetComponent<::Engine::Label>()->richText);
  // The caption counts every line logged, including the two no longer shown.
  EXPECT_EQ(section.GetComponent<::Engine::Foldout>()->Caption(), "Logs (12)");
  log.Clear();
  // The second call finds the log already empty; it must not add another button to the extras.
  log.Clear();
  Step();
  EXPECT_EQ(body->ChildCount(), 0);
  EXPECT_EQ(section.GetComponent<::Engine::Foldout>()->Caption(), "Logs (0)");
  EXPECT_EQ(section.FindChild("Extras")->ChildCount(), 1);  // one "Clear", not two
}

}  // namespace
}  // namespace Tarvello::TesterGUI
