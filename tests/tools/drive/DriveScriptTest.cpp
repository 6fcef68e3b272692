#include "drive/DriveScript.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "drive/DriveHost.h"

namespace Drive {
namespace {

/// A screen with named objects that appear at given times, recording every input it receives.
class FakeHost : public DriveHost {
 public:
  struct Object {
    ScreenRect rect;
    std::string text;
    double appearsAt = 0;
    double goesAt = 1e9;
  };

  void Run(double seconds) override { time += seconds; }
  void Step() override { time += DriveScript::StepSeconds; }
  std::optional<ScreenRect> FindVisible(const std::string& name) override {
    auto found = objects.find(name);
    if (found == objects.end() || time < found->second.appearsAt || time >= found->second.goesAt)
      return std::nullopt;
    return found->second.rect;
  }
  std::optional<std::string> TextOf(const std::string& name) override {
    if (!FindVisible(name)) return std::nullopt;
    return objects[name].text;
  }
  std::vector<TreeEntry> Tree() override {
    std::vector<TreeEntry> entries;
    for (auto& [name, object] : objects)
      if (FindVisible(name)) entries.push_back({"Canvas/" + name, object.rect, object.text});
    return entries;
  }
  void PointerDown(float x, float y) override { Log("down", x, y); }
  void PointerMove(float x, float y) override { Log("move", x, y); }
  void PointerUp(float x, float y) override { Log("up", x, y); }
  bool Key(const std::string& name) override {
    events.push_back("key " + name);
    if (name == "Escape" && ++backs == quitAfterBacks) quitting = true;
    return name == "Escape";
  }
  std::optional<std::string> Shot(const std::string& file) override {
    if (file.starts_with("/nowhere")) return "cannot write " + file;
    return std::nullopt;
  }
  std::string State() override {
    // A screen that answers shows every back key it has taken.
    if (answers) return "{\"state\":\"City\",\"backs\":" + std::to_string(backs) + "}";
    return "{\"state\":\"City\"}";
  }
  void SkipTime(double seconds) override { skipped += seconds; }
  void SetNetwork(bool on) override { network = on; }
  void Pause() override { events.push_back("pause"); }
  void Resume() override { events.push_back("resume"); }
  std::optional<std::string> Autoplay(int stages, const std::string& until) override {
    if (!until.empty()) autoplayedUntil = until;
    if (stages > 3) return std::string("no more stages to win");
    return std::nullopt;
  }
  void Quit() override {
    ++quits;
    quitting = true;
  }
  bool QuitRequested() override { return quitting; }
  bool WouldConfirmQuit(float, float) override { return false; }
  std::optional<ScreenRect> Hint() override { return std::nullopt; }
  ScreenRect Screen() override { return {0, 0, 1920, 1080}; }
  std::string ScreenHolds() override { return "focus [LostPopup]"; }

  void Log(const char* what, float x, float y) {
    events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + " " +
                     std::to_string(static_cast<int>(y)));
  }

  std::map<std::string, Object> objects;
  std::vector<std::string> events;
  double time = 0;
  double skipped = 0;
  bool network = true;
  int quits = 0;
  std::string autoplayedUntil;
  bool quitting = false;
  bool answers = false;
  int backs = 0;
  int quitAfterBacks = -1;
};

std::string RunScript(FakeHost& host, const std::string& script, bool* succeeded = nullptr) {
  DriveScript driver(host, 7);
  std::istringstream input(script);
  std::ostringstream output;
  const bool result = driver.Run(input, output);
  if (succeeded) *succeeded = result;
  return output.str();
}

TEST(DriveScript, AnswersEachCommandWithOkOrAnError) {
  struct Case {
    const char* script;
    const char* answer;
    bool succeeds;
  };
  for (auto [script, answer, succeeds] : {
           Case{"wait 1.5", "ok\n", true},
           Case{"state", "{\"state\":\"City\"}\nok\n", true},
           Case{"# a comment\n\nnetwork off", "ok\n", true},
           Case{"tree", "Canvas/Play 10 20 100 40 \"Play\"\nok\n", true},
           Case{"expect Play Play", "ok\n", true},
           Case{"expect Play Stop", "error: Play shows \"Play\"\n", false},
           Case{"tap Missing", "error: Missing is not visible\n", false},
           Case{"wait soon", "error: usage: wait SECONDS\n", false},
           Case{"key NoSuchKey", "error: no key is named NoSuchKey\n", false},
           Case{"shot /nowhere/x.png", "error: cannot write /nowhere/x.png\n", false},
           Case{"autoplay 5", "error: no more stages to win\n", false},
           Case{"autoplay 1 Bonus Extra", "error: usage: autoplay N [NAME]\n", false},
           Case{"dance", "error: unknown command dance\n", false},
           Case{"wait 1\nfly\nwait 1", "ok\nerror: unknown command fly\nok\n", false},
       }) {
    FakeHost host;
    host.objects["Play"] = {{10, 20, 100, 40}, "Play"};
    bool succeeded = false;
    EXPECT_EQ(RunScript(host, script, &succeeded), answer) << script;
    EXPECT_EQ(succeeded, succeeds) << script;
    EXPECT_EQ(host.quits, 1) << "the end of input quits: " << script;
  }
}

TEST(DriveScript, AutoplayStopsAtTheControlNamed) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "autoplay 2 LevelHud/Bonus"), "ok\n");
  EXPECT_EQ(host.autoplayedUntil, "LevelHud/Bonus");
}

TEST(DriveScript, TapsTheCentreOfANamedObjectWithRealPointerEvents) {
  FakeHost host;
  host.objects["Play"] = {{100, 200, 50, 20}, "Play"};
  RunScript(host, "tap Play\ndrag 0 0 100 0");
  ASSERT_GE(host.events.size(), 4u);
  EXPECT_EQ(host.events[0], "down 125 210");
  EXPECT_EQ(host.events[1], "up 125 210");
  EXPECT_EQ(host.events[2], "down 0 0");
  EXPECT_EQ(host.events.back(), "up 100 0");
}

TEST(DriveScript, WaitsUntilAnObjectAppearsOrGoesWithinItsLimit) {
  FakeHost host;
  host.objects["Dialog"] = {{0, 0, 10, 10}, "", 2.0, 5.0};
  EXPECT_EQ(RunScript(host, "until Dialog\ngone Dialog"), "ok\nok\n");
  EXPECT_NEAR(host.time, 5.0, 0.05);

  FakeHost late;
  late.objects["Dialog"] = {{0, 0, 10, 10}, "", 40.0};
  EXPECT_EQ(RunScript(late, "until Dialog 100"), "error: Dialog did not appear within 30 s\n");
  EXPECT_NEAR(late.time, 30.0, 0.05);
  EXPECT_EQ(RunScript(late, "until Dialog 1"), "error: Dialog did not appear within 1 s\n");
}

TEST(DriveScript, QuitEndsTheScriptAndTheMonkeyRepeatsWithItsSeed) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "quit\nwait 1"), "ok\n");
  EXPECT_EQ(host.quits, 1);

  FakeHost first, second;
  RunScript(first, "monkey 50");
  RunScript(second, "monkey 50");
  EXPECT_EQ(first.events, second.events);
  EXPECT_GT(first.events.size(), 20u);
}

TEST(DriveScript, TheMonkeyReportsADeadScreenAndAQuitGame) {
  FakeHost answering;
  answering.answers = true;
  EXPECT_EQ(RunScript(answering, "monkey 3000"), "ok\n");

  FakeHost dead;
  const std::string answer = RunScript(dead, "monkey 3000");
  EXPECT_TRUE(answer.starts_with("error: dead screen after ")) << answer;
  EXPECT_NE(answer.find("{\"state\":\"City\"}"), std::string::npos) << answer;
  EXPECT_NE(answer.find("holding the screen: focus [LostPopup]"), std::string::npos) << answer;

  FakeHost quitting;
  quitting.answers = true;
  quitting.quitAfterBacks = 3;
  EXPECT_TRUE(RunScript(quitting, "monkey 3000").starts_with("error: the game quit during random"));
}

}  // namespace
}  // namespace Drive
