/*
 * Checks how the tester menu's settings are kept as text in a preference store, and which settings
 * let the menu open on start. The parameters read and write the fixture's `store` under a prefix
 * plus their name, so a test can inspect the raw text or plant its own. Building a second
 * parameter or toggle, or reopening the store, then shows what was really kept.
 */
#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/configuration/PrefsParamPrefs.h"
#include "framework/tester/configuration/PrefsToggle.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/elements/ElementFactory.h"

namespace Tarvello::TesterGUI::Configuration {
namespace {

using Fixture = Testing::TesterFixture;

TEST_F(Fixture, ParametersStoreInvariantTextUnderTheirPrefixAndSkipUnchangedValues) {
  FloatParam number("speed", 1);
  number.SetValue(34.5f);
  EXPECT_EQ(store->GetString("TesterGuiPrefs_speed"), "34.5");
  // A second parameter with the same name gives 34.5 and not its own default 1, so the value comes
  // from the store and not from the first object.
  EXPECT_FLOAT_EQ(FloatParam("speed", 1).Value(), 34.5f);

  BoolParam flag("flag", true);
  int changes = 0;
  flag.onChanged.Connect([&] { ++changes; }, Base::LifetimeToken::Forever());
  flag.SetValue(true);  // the default it already has: nothing written
  EXPECT_FALSE(store->Has("TesterGuiPrefs_flag"));
  EXPECT_EQ(changes, 0);
  flag.SetValue(false);
  EXPECT_EQ(store->GetString("TesterGuiPrefs_flag"), "False");
  EXPECT_EQ(changes, 1);

  StringParam text("free");
  EXPECT_FALSE(text.HasValue());
  text.SetValue("");  // no value yet, so even the empty text is written
  EXPECT_TRUE(text.HasValue());

  // A setting saved on every slider step is committed on a worker, never on the frame; what
  // the last commit has not taken yet is in the store for the next.
  for (int step = 0; step < 50; ++step) number.SetValue(static_cast<float>(step));
  EXPECT_EQ(store->GetString("TesterGuiPrefs_speed"), "49");
  // The flush has to succeed before the store is reopened, so that the last of the fifty steps,
  // 49, is among what must come back.
  ASSERT_TRUE(store->Flush().Ok());
  OpenStore();
  EXPECT_FLOAT_EQ(FloatParam("speed", 1).Value(), 49);
}

TEST_F(Fixture, AStoredTextThatIsNoNumberIsReportedAndGivesTheDefault) {
  store->SetString("TesterGuiPrefs_zoomFrom", "twenty");
  // Building the parameter and reading it once give a single report between them.
  FloatParam zoom("zoomFrom", 20);
  EXPECT_FLOAT_EQ(zoom.Value(), 20);
  EXPECT_EQ(console.Count("Failed to parse stored value for key TesterGuiPrefs_zoomFrom=twenty"),
            1);
  EXPECT_EQ(store->GetString("TesterGuiPrefs_zoomFrom"), "twenty");  // kept until the next write
}

TEST_F(Fixture, TheSimplerParameterReadsTheStoreAfreshAndWritesEveryValue) {
  PrefsParamPrefs<float> volume("volume", 0.5f);
  EXPECT_FALSE(volume.IsSet());  // a default is kept, never stored
  EXPECT_FLOAT_EQ(volume.Value(), 0.5f);
  int changes = 0;
  volume.onChanged.Connect([&] { ++changes; }, Base::LifetimeToken::Forever());
  volume.SetValue(0.5f);  // unchanged, still written
  EXPECT_EQ(store->GetString("PrefsParam_volume"), "0.5");
  EXPECT_EQ(changes, 1);
  store->SetString("PrefsParam_volume", "34.5");  // written by someone else
  EXPECT_FLOAT_EQ(volume.Value(), 34.5f);
  store->SetString("PrefsParam_volume", "loud");  // unreadable: the last value stays
  EXPECT_FLOAT_EQ(volume.Value(), 34.5f);
  EXPECT_EQ(console.Count("Writing PrefsParam_volume = 0.5"), 1);
  EXPECT_FALSE(PrefsParamPrefs<std::string>("other").HasValue());
}

TEST_F(Fixture, ARememberedToggleStartsAtItsStoredValueAndStoresEachChange) {
  {
    // The inner scope ends the first toggle and its factory, so the second toggle can learn of the
    // change only through the store.
    ElementFactory factory(Area(), nullptr);
    PrefsToggle toggle(factory, "Show hints", true);
    ASSERT_NE(toggle.Toggle(), nullptr);
    EXPECT_TRUE(toggle.Toggle()->IsOn());
    // Showing the default writes nothing; the key appears with the first change.
    EXPECT_FALSE(store->Has("TesterGuiPrefs_Show hints"));
    toggle.Toggle()->SetIsOn(false);
    EXPECT_EQ(store->GetString("TesterGuiPrefs_Show hints"), "False");
  }
  ElementFactory factory(Area(), nullptr);
  // The default passed here is still true, but the stored False wins.
  PrefsToggle again(factory, "Show hints", true);
  EXPECT_FALSE(again.Toggle()->IsOn());
  EXPECT_FALSE(again.Value());
}

TEST_F(Fixture, TheMenuOpensOnStartOnlyAsItsSettingsAndLastVisitSay) {
  struct Case {
    bool disabled, onStartup, remember;
    int stored;  // -1: never stored
    bool opens;
  };
  // Disabling beats everything, even a remembered open menu. Opening on startup needs no stored
  // state. Otherwise the menu opens only if remembering is on and the stored value is 1: a stored
  // 1 is ignored without remembering, and 0 or no value keeps it closed.
  for (Case c : {Case{true, true, true, 1, false}, Case{false, true, false, -1, true},
                 Case{false, false, true, 1, true}, Case{false, false, false, 1, false},
                 Case{false, false, true, 0, false}, Case{false, false, true, -1, false}}) {
    TesterGUIConfigNode node;
    node.generalConfiguration.disableTesterGUI = c.disabled;
    node.generalConfiguration.showOnStartup = c.onStartup;
    node.generalConfiguration.rememberStateBetweenSessions = c.remember;
    // The store outlives each round while the node is new, so the key is deleted first; otherwise
    // the -1 cases would see the value of an earlier case.
    store->Delete(TesterGUIConfigNode::VisibilityPrefsKey);
    if (c.stored >= 0) store->SetInt(TesterGUIConfigNode::VisibilityPrefsKey, c.stored);
    EXPECT_EQ(node.ShouldShowOnStart(), c.opens)
        << c.disabled << c.onStartup << c.remember << c.stored;
  }
}

TEST(TesterConfiguration, ShipsNoLauncherSequence) {
  EXPECT_TRUE(TesterGUIConfigNode().launcherConfiguration.sequence.empty());
}

}  // namespace
}  // namespace Tarvello::TesterGUI::Configuration
