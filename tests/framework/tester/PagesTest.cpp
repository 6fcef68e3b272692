/*
 * Exercises the tester menu's pages, its version report and the gesture that opens it. The
 * inspector and cleanup tests run on TesterFixture, with its own scene, data folder and preference
 * store; the other tests build their input themselves. Where a page is laid out, the test reads
 * its labels back and raises its button events, so shown texts are pinned along with behaviour.
 * The type registry is global and outlives a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/support/RegisteredTypes.h"
#include "framework/tester/TesterFixture.h"
#include "framework/tester/TesterGUILauncherService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/pages/BuiltInPages.h"
#include "framework/tester/pages/ModuleInfoFoldout.h"

namespace Tarvello::TesterGUI {
namespace {

namespace fs = std::filesystem;
using ModuleInfo::TesterGUI::ModuleInfoFoldout;
using ModuleInfo::TesterGUI::VersionChecker;

// Parent directories come first because an output stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the file is written when the function
// returns.
void Write(const fs::path& file, const std::string& text = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// A component the inspector shows: a field, and methods a tester may run or not.
class Counter : public ::Engine::Component {
 public:
  void Bump() { ++bumps; }
  void Add(int amount) { bumps += amount; }
  std::int32_t bumps = 0;
  std::string label = "spoon";
  double weight = 2.5;
};

class InspectorTest : public Testing::TesterFixture {
 protected:
  InspectorTest() {
    // Every test constructs the fixture anew but the registry is global, so a static initializer
    // runs the registration once per process.
    static const bool registered = [] {
      Base::Registry::Global().Add<Counter>([](Base::TypeBuilder<Counter> type) {
        type.Named("Tests.Tester.Counter")
            .Module("Tests")
            .Inherits<::Engine::Component>()
            .Field("bumps", &Counter::bumps)
            .Field("label", &Counter::label)
            .Field("weight", &Counter::weight)
            .Method("Bump", &Counter::Bump)
            .Method("Add", &Counter::Add);
      });
      return true;
    }();
    (void)registered;
  }
  static std::vector<std::string> Texts(::Engine::GameObject& element) {
    std::vector<std::string> texts;
    for (auto* label : element.GetComponentsInChildren<::Engine::Label>())
      texts.push_back(label->Text());
    return texts;
  }
};

TEST_F(InspectorTest, AComponentsSectionShowsItsFieldsValuesAndRunsItsMethodsThatTakeNothing) {
  ::Engine::GameObject& object = scene.CreateObject("Counted");
  Counter& counter = object.AddComponent<Counter>();
  ::Engine::GameObject& area = Area();
  ElementFactory factory(area, nullptr);
  BasicInspectorFoldout().HandleComponent(counter, factory);
  const std::vector<std::string> texts = Texts(area);
  for (const char* shown : {"label: spoon", "weight: 2.5"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end())
        << shown << " in " << ::testing::PrintToString(texts);
  const auto methods = std::find(texts.begin(), texts.end(), "Public methods:");
  // Ends the test if the heading is missing, because the next line steps past this iterator. That
  // line compares all later labels, so an extra "Add" fails too.
  ASSERT_NE(methods, texts.end()) << ::testing::PrintToString(texts);
  EXPECT_EQ(std::vector<std::string>(methods + 1, texts.end()), std::vector<std::string>{"Bump"})
      << "a method that takes an argument has no button";
  // A button is recognized by the label below it. Raising Clicked needs no pointer input, and
  // bumps going from 0 to 1 shows that the button acts on this very component.
  for (auto* button : area.GetComponentsInChildren<::Engine::Button>()) {
    const auto* label = button->Object().GetComponentInChildren<::Engine::Label>();
    if (label && label->Text() == "Bump") button->Clicked.Raise();
  }
  EXPECT_EQ(counter.bumps, 1);
}

class CleanupTest : public Testing::TesterFixture {};

TEST_F(CleanupTest, ClearsOnlyTheGamesOwnFilesAndNeverThroughALink) {
  // Lies beside the data folder, not in it, so the fixture's destructor does not remove it and the
  // test has to do so itself.
  const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
  fs::create_directories(outside);
  Write(outside / "lastPatch.json", "the player's");
  Write(folder / "lastPatch.json");
  Write(folder / "cached_config.json");
  Write(folder / "Core/compressed_config.bytes");
  // Of the two .log files just this one has the "Log", date and time form that is cleared;
  // notes.log must survive despite its extension.
  Write(folder / "Log 26-01-01 10-00-00.log");
  Write(folder / "notes.log", "the player's own");
  Write(folder / "backend.db", "the server's");
  Write(folder / "billing-ledger.json", "the stand-in's");
  fs::create_symlink(outside / "lastPatch.json", folder / "lastCounterPatch.json");

  const std::string line = CleanupFoldout::ClearGameFiles(folder.string());
  EXPECT_FALSE(fs::exists(folder / "lastPatch.json"));
  EXPECT_FALSE(fs::exists(folder / "cached_config.json"));
  EXPECT_FALSE(fs::exists(folder / "Core/compressed_config.bytes"));
  EXPECT_FALSE(fs::exists(folder / "Log 26-01-01 10-00-00.log"));
  // The test did not write preferences.db: the fixture opened it in this folder as its store.
  for (const char* kept : {"notes.log", "backend.db", "billing-ledger.json", "preferences.db"})
    EXPECT_TRUE(fs::exists(folder / kept)) << kept;
  // is_symlink looks at the link itself, while exists would follow it to the target.
  EXPECT_TRUE(fs::is_symlink(folder / "lastCounterPatch.json"));
  EXPECT_TRUE(fs::exists(outside / "lastPatch.json"));
  // The four are lastPatch.json, cached_config.json, the file in Core and the dated log; the link
  // is reported but not counted.
  EXPECT_NE(line.find("Deleted 4 "), std::string::npos) << line;
  EXPECT_NE(line.find("lastCounterPatch.json (not a plain file)"), std::string::npos) << line;
  fs::remove_all(outside);

  for (const char* refused : {"", "/"})
    EXPECT_TRUE(CleanupFoldout::ClearGameFiles(refused).starts_with("Nothing deleted")) << refused;
}

// The body is compared as text, so spacing and key order count. A version splits at its slash:
// "1.2.0/beta" gives "1.2.0" and stream "beta", while "3.1" leaves the stream empty.
TEST(VersionReport, EscapesEveryValueInItsFixedLayout) {
  CoreModuleData quoted;
  quoted.id = "core\"x";
  quoted.version = "1.2.0/beta";
  CoreModuleData plain;
  plain.id = "ui";
  plain.version = "3.1";
  const std::string body = VersionChecker::RequestBody({quoted, plain});
  EXPECT_EQ(body,
            "{\"entries\": [\n{\n\t\"moduleId\": \"core\\\"x\",\n\t\"version\": \"1.2.0\",\n"
            "\t\"stream\": \"beta\"\n},\n{\n\t\"moduleId\": \"ui\",\n\t\"version\": \"3.1\",\n"
            "\t\"stream\": \"\"\n}\n]}");
  EXPECT_EQ(VersionChecker::RequestBody({}), "{\"entries\": [\n]}");
}

TEST(VersionReport, AnswersNothingWithoutAnAddressOrOnAnErrorStatus) {
  VersionChecker::SetServerUrl("");
  // Becomes true only if the handler runs without a value. It is checked right after the call, so
  // the answer must arrive before CheckModules returns.
  bool answered = false;
  VersionChecker().CheckModules({}, [&](auto entries) { answered = !entries.has_value(); });
  EXPECT_TRUE(answered);
  Testing::ConsoleCapture console;
  EXPECT_FALSE(VersionChecker::ReadReply(404, "{}"));
  EXPECT_TRUE(console.Has("Installer api returned a response with status : NotFound"));
  EXPECT_FALSE(VersionChecker::ReadReply(200, "not json"));
  auto read = VersionChecker::ReadReply(
      200, R"({"entries": [{"moduleId": "ui", "status": 3, "newerPublicVersionsCount": 2}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ((*read)[0].status, 3);
  EXPECT_FALSE((*read)[0].statusDetails);
}

TEST(VersionReport, SaysHowFarBehindAModuleIs) {
  // The first span is 40 days, 5 weeks and 5 days; the second is 34 days, 4 weeks and 6 days. Days
  // left over are dropped, not rounded.
  EXPECT_EQ(ModuleInfoFoldout::WeeksBehind("2026-01-01T00:00:00", "2026-02-10T00:00:00"), 5);
  EXPECT_EQ(ModuleInfoFoldout::WeeksBehind("2026-01-01T00:00:00", "2026-02-04T00:00:00"), 4);
  EXPECT_EQ(ModuleInfoFoldout::BehindText(2, 5),
            "Module is 2 versions behind (5 weeks older than newest) ");
  EXPECT_EQ(ModuleInfoFoldout::BehindText(1, 4), "Module is 1 versions behind");
}

TEST(TesterPages, AreShownByTheirConfigurationEntryElseByTheirClassDefault) {
  Base::Registry& types = Testing::RegisteredTypes();
  const Base::Type& inspector = *types.Of<BasicInspectorFoldout>();  // hidden by default
  const Base::Type& time = *types.Of<TimeFoldout>();                 // shown by default
  Configuration::FoldoutVisibility visibility;
  EXPECT_FALSE(TesterGUIService::ShouldDisplayFoldout(visibility, inspector));
  EXPECT_TRUE(TesterGUIService::ShouldDisplayFoldout(visibility, time));
  // Both entries go against the class defaults checked above, so the next two results can come
  // only from the configuration.
  visibility.foldoutStatus = {{"", "BasicInspectorFoldout", true, false},
                              {"", "TimeFoldout", false, true}};
  EXPECT_TRUE(TesterGUIService::ShouldDisplayFoldout(visibility, inspector));
  EXPECT_FALSE(TesterGUIService::ShouldDisplayFoldout(visibility, time));
  // Every page of the menu is one the registry makes.
  std::vector<std::string> pages;
  for (const Base::Type* type :
       ReflectionUtility::GetInheritingTypes(*types.Of<ITesterGUIFoldout>()))
    pages.push_back(type->Name());
  for (const char* page :
       {"ConsoleFoldout", "ConsoleLogReplayFoldout", "FpsCounterFoldout", "ModuleInfoFoldout",
        "BasicAppInfoFoldout", "CleanupFoldout", "TimeFoldout"})
    EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
}

TEST(Launcher, FindsTheCornerOfAPointOnTheScreenAsItIsNow) {
  using C = Configuration::ScreenCorner;
  struct Case {
    glm::vec2 point, screen;
    C zone;
  };
  // Zones scale with the current screen. With 0.2 the left side of a 1000 wide screen reaches x =
  // 200, which still counts, while 201 does not. The right side starts at 800 there but at 1600 on
  // a 2000 wide screen, so x = 990 drops out. The y axis points up.
  for (Case c :
       {Case{{200, 400}, {1000, 500}, C::TopLeft}, Case{{201, 400}, {1000, 500}, C::None},
        Case{{990, 10}, {1000, 500}, C::BottomRight},
        Case{{990, 10}, {2000, 500}, C::None},  // the window grew: not a corner now
        Case{{1990, 490}, {2000, 500}, C::TopRight}, Case{{0, 0}, {1000, 500}, C::BottomLeft}})
    EXPECT_EQ(TesterGUILauncherService::ZoneOf(c.point, c.screen, 0.2f), c.zone)
        << c.point.x << "," << c.point.y;
}

TEST(Launcher, OpensOnlyForTheCornersInTheirOrderWithinOneDrag) {
  using C = Configuration::ScreenCorner;
  const glm::vec2 screen{1000, 500}, middle{500, 250};
  const std::map<C, glm::vec2> at = {{C::TopLeft, {50, 450}},
                                     {C::TopRight, {950, 450}},
                                     {C::BottomRight, {950, 50}},
                                     {C::BottomLeft, {50, 50}}};
  struct Case {
    std::vector<C> sequence;
    std::vector<C> path;  // None: the middle of the screen
    bool opens;
  };
  const C TL = C::TopLeft, TR = C::TopRight, BR = C::BottomRight, BL = C::BottomLeft, N = C::None;
  // Crossing the middle keeps the progress, a wrong corner loses it: after TL and BL, the TR that
  // follows cannot start the sequence. For TL, TL, BR one stay in TL counts once, so BR comes too
  // early; going through the middle makes the second TL count.
  for (const Case& c :
       {Case{{TL, TR, BR}, {TL, N, TR, N, BR}, true}, Case{{TL, TR, BR}, {TL, TR, BR}, true},
        Case{{TL, TR, BR}, {TL, BL, TR, BR}, false},
        Case{{TL, TR, BR}, {TL, BR, TL, TR, BR}, true},  // a wrong corner starts over
        Case{{TL, TL, BR}, {TL, BR}, false},
        Case{{TL, TL, BR}, {TL, N, TL, BR}, true}}) {  // the same corner anew
    // The launcher keeps the progress through its sequence, so each case starts with a new one.
    TesterGUILauncherService launcher;
    launcher.Configure({c.sequence, 0.2f});
    bool opened = false;
    // Track stands left of the ||, so every point still reaches the launcher after it has opened.
    for (C corner : c.path)
      opened = launcher.Track(corner == N ? middle : at.at(corner), screen) || opened;
    EXPECT_EQ(opened, c.opens) << c.path.size();
    if (opened) {
      EXPECT_EQ(launcher.CurrentSequenceIndex(), 0);  // back at the start
    }
  }
}

}  // namespace
}  // namespace Tarvello::TesterGUI
