/*
 * Runs drive scripts against a fake screen and checks the answers they print and the inputs they
 * cause. RunScript gives each script a new DriveScript, which reads the commands, acts through the
 * DriveHost interface and writes ok or an error for each. FakeHost holds objects with times of
 * appearing and going, and its clock moves only when the driver runs or steps it, so waits take no
 * real time. Tests in which a tap changes the screen set the released hook, which plays the part
 * of the game.
 */
#include "drive/DriveScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
  // An object is visible from appearsAt up to but not including goesAt, so setting goesAt to the
  // current time hides it at once.
  std::optional<ScreenRect> FindVisible(const std::string& name) override {
    auto found = objects.find(name);
    if (found == objects.end() || time < found->second.appearsAt || time >= found->second.goesAt)
      return std::nullopt;
    return found->second.rect;
  }
  // Visibility is checked first, so the indexing below finds an existing entry and does not add
  // one to the map.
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
  // The release is logged before the hook runs, so the hook may change objects and time without
  // disturbing the order of events.
  void PointerUp(float x, float y) override {
    Log("up", x, y);
    if (released) released(x, y);
  }
  bool Key(const std::string& name) override {
    events.push_back("key " + name);
    // The count is raised before it is compared, so it is at least 1 here and the default of -1
    // never makes the game quit.
    if (name == "Escape" && ++backs == quitAfterBacks) quitting = true;
    return name == "Escape";
  }
  std::optional<std::string> Shot(const std::string& file) override {
    if (file.starts_with("/nowhere")) return "cannot write " + file;
    return std::nullopt;
  }
  // The first setting that applies decides the answer: city, then coins, then answers. With none
  // of them set the state stays the same whatever is pressed, which is what the monkey reports as
  // a dead screen.
  std::string State() override {
    if (!city.empty()) return "{\"state\":\"CityState\",\"city\":\"" + city + "\"}";
    if (coins >= 0) return "{\"state\":\"City\",\"coins\":" + std::to_string(coins) + "}";
    // A screen that answers shows every back key it has taken.
    if (answers) return "{\"state\":\"City\",\"backs\":" + std::to_string(backs) + "}";
    return "{\"state\":\"City\"}";
  }
  void SkipTime(double seconds) override { skipped += seconds; }
  void SetNetwork(bool on) override { network = on; }
  void Pause() override { events.push_back("pause"); }
  void Resume() override { events.push_back("resume"); }
  std::optional<std::string> Autoplay(int stages, const std::string& until,
                                      std::ostream& /*output*/) override {
    if (!until.empty()) autoplayedUntil = until;
    if (stages > 3) return std::string("no more stages to win");
    return std::nullopt;
  }
  // The reason is written only when there is no destination; the driver prints it as its error.
  std::optional<Destination> NextCity(std::string& why) override {
    if (!next) why = "no open city has levels left to win";
    return next;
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
  int coins = -1;    // shown in the state when set
  std::string city;  // the map on screen, shown in the state when set
  std::optional<Destination> next;
  /// What a press released at a point does to the screen.
  std::function<void(float x, float y)> released;
};

// The seed is fixed at 7, so random input repeats between runs. The host belongs to the caller and
// keeps its time and events from one script to the next.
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
  // Comments and blank lines get no answer. After a failed command the script goes on, as the last
  // case shows with ok, an error and ok, but the run as a whole counts as failed.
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
           Case{"kill-at-write 3",
                "error: kill-at-write: the save's writes are not counted (--count-writes)\n",
                false},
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
  // The centre is 100 + 50 / 2 = 125 across and 200 + 20 / 2 = 210 down.
  EXPECT_EQ(host.events[0], "down 125 210");
  EXPECT_EQ(host.events[1], "up 125 210");
  EXPECT_EQ(host.events[2], "down 0 0");
  EXPECT_EQ(host.events.back(), "up 100 0");
}

TEST(DriveScript, DragsAHeldPathThroughEveryPointGiven) {
  FakeHost host;
  EXPECT_EQ(RunScript(host, "drag 0 0 100 0 100 50"), "ok\n");
  ASSERT_GE(host.events.size(), 3u);
  EXPECT_EQ(host.events.front(), "down 0 0");
  EXPECT_EQ(host.events.back(), "up 100 50");
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "up 100 50"), 1);
  // The corner must be reached exactly: a path that cut from the first point to the last would
  // miss what lies there.
  EXPECT_NE(std::find(host.events.begin(), host.events.end(), "move 100 0"), host.events.end());
  EXPECT_EQ(std::count_if(host.events.begin(), host.events.end(),
                          [](const std::string& e) { return e.starts_with("down"); }),
            1);  // one press for the whole path
  // An odd number of coordinates, a single point and a word in place of a number all get the same
  // usage error.
  for (const char* wrong : {"drag 0 0 100", "drag 0 0", "drag 0 0 1 x"})
    EXPECT_TRUE(RunScript(host, wrong).starts_with("error: usage: drag X Y X Y [X Y ...]"))
        << wrong;
}

TEST(DriveScript, WaitsUntilAnObjectAppearsOrGoesWithinItsLimit) {
  FakeHost host;
  // The dialog shows from second 2 to second 5, so until returns soon after 2 and gone soon after
  // 5. The tolerance covers the length of a step.
  host.objects["Dialog"] = {{0, 0, 10, 10}, "", 2.0, 5.0};
  EXPECT_EQ(RunScript(host, "until Dialog\ngone Dialog"), "ok\nok\n");
  EXPECT_NEAR(host.time, 5.0, 0.05);

  FakeHost late;
  late.objects["Dialog"] = {{0, 0, 10, 10}, "", 40.0};
  // A limit of 100 seconds is cut to 30, so the wait ends before the dialog appears at 40. The
  // next script starts at about 30 on the same host and gives up a second later, still too early.
  EXPECT_EQ(RunScript(late, "until Dialog 100"), "error: Dialog did not appear within 30 s\n");
  EXPECT_NEAR(late.time, 30.0, 0.05);
  EXPECT_EQ(RunScript(late, "until Dialog 1"), "error: Dialog did not appear within 1 s\n");
}

TEST(DriveScript, QuitEndsTheScriptAndTheMonkeyRepeatsWithItsSeed) {
  FakeHost host;
  // One ok means that the wait after quit was not run. The count of 1 below shows that the end of
  // the script does not quit a second time.
  EXPECT_EQ(RunScript(host, "quit\nwait 1"), "ok\n");
  EXPECT_EQ(host.quits, 1);

  FakeHost first, second;
  RunScript(first, "monkey 50");
  RunScript(second, "monkey 50");
  EXPECT_EQ(first.events, second.events);
  EXPECT_GT(first.events.size(), 20u);
}

TEST(DriveScript, TheMonkeyReportsADeadScreenAndAQuitGame) {
  // Here the state changes with each back key, so the monkey sees the screen respond and can
  // finish its 3000 inputs.
  FakeHost answering;
  answering.answers = true;
  EXPECT_EQ(RunScript(answering, "monkey 3000"), "ok\n");

  FakeHost dead;
  const std::string answer = RunScript(dead, "monkey 3000");
  // The report also carries the last state and what holds the screen, so that a dead screen can be
  // traced to its cause.
  EXPECT_TRUE(answer.starts_with("error: dead screen after ")) << answer;
  EXPECT_NE(answer.find("{\"state\":\"City\"}"), std::string::npos) << answer;
  EXPECT_NE(answer.find("holding the screen: focus [LostPopup]"), std::string::npos) << answer;

  FakeHost quitting;
  quitting.answers = true;
  // The third back key makes the host ask to quit, and the monkey must report that as an error
  // instead of playing on.
  quitting.quitAfterBacks = 3;
  EXPECT_TRUE(RunScript(quitting, "monkey 3000").starts_with("error: the game quit during random"));
}

// With 300 coins the driver takes Oven for 90, leaving 210, then Fryer for 120, leaving 90. Grill
// at 900 is too dear, and Cheap is passed over although 50 coins would do, because it is not
// recommended.
TEST(DriveScript, BuysTheCheapestRecommendedUpgradesTheCoinsPayFor) {
  FakeHost host;
  host.coins = 300;
  const std::string body = "sf.r1_cafe_upgrades/Frame/Body/";
  const std::string popup = "UIRestaurantUpgradePopup/Frame/Body/Upgrade";
  host.objects["LevelSelect/Frame/Body/Upgrades/Open"] = {{0, 0, 10, 10}};
  host.objects["LevelSelect/Frame/Body/Stage/Play"] = {{0, 20, 10, 10}};
  struct Card {
    const char* name;
    int price;
    bool recommended;
  };
  std::map<std::string, int> prices;
  // Cards stand 100 pixels apart, so the hook can tell from the x of a tap which one was pressed.
  float x = 100;
  for (auto [name, price, recommended] : {Card{"Cheap", 50, false}, Card{"Fryer", 120, true},
                                          Card{"Oven", 90, true}, Card{"Grill", 900, true}}) {
    host.objects[body + name] = {{x, 100, 10, 10}};
    host.objects[body + name + "/Caption/Price/Value"] = {{x, 110, 10, 5}, std::to_string(price)};
    if (recommended) host.objects[body + name + "/Recommended"] = {{x, 100, 4, 4}};
    prices[name] = price;
    x += 100;
  }
  std::string chosen;
  host.released = [&](float at, float y) {
    // This band holds the cards but not the price labels, which start at y 110. The button that
    // opens the upgrades is tapped near y 5 and so falls through both branches.
    if (y >= 100 && y < 110) {
      // The cast drops the fraction: a tap on the centre of Oven at x 305 gives 3.
      chosen = std::map<int, std::string>{
          {1, "Cheap"}, {2, "Fryer"}, {3, "Oven"}, {4, "Grill"}}[static_cast<int>(at / 100)];
      // The whole object is replaced, which also resets goesAt; otherwise the popup would stay
      // hidden after the first purchase.
      host.objects[popup] = {{500, 500, 50, 20}, "", host.time};
    } else if (at >= 500 && !chosen.empty()) {
      // Bought: the card's mark goes and its next level costs more.
      host.coins -= prices[chosen];
      host.objects.erase(body + chosen + "/Recommended");
      host.objects[body + chosen + "/Caption/Price/Value"].text = "5000";
      host.objects[popup].goesAt = host.time;
    }
  };
  EXPECT_EQ(RunScript(host, "buy-upgrades"),
            "bought Oven for 90 coins\nbought Fryer for 120 coins\nok\n");
  EXPECT_EQ(host.coins, 90);
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "key Escape"), 1)
      << "the upgrades screen is put away";

  FakeHost closed;
  EXPECT_EQ(RunScript(closed, "buy-upgrades"), "ok\n") << "no upgrades button: nothing to buy";
  EXPECT_TRUE(closed.events.empty());
}

TEST(DriveScript, TravelsOnByTheCitySelectionToTheNextCityUntilItsMapShows) {
  const std::string card = "UICitySelectionPanel/Frame/Body/hk/Body/Travel";
  struct Case {
    const char* what;
    bool selectionOpen;  // the map's own button opened it already
  };
  for (const Case& test : {Case{"from the map", false}, Case{"from the open selection", true}}) {
    FakeHost host;
    host.city = "nap";
    host.next = Destination{"hk", card};
    host.objects["ButtonTravel"] = {{10, 10, 20, 20}};
    host.objects["NextLevelButton"] = {{600, 600, 40, 20}};
    if (test.selectionOpen) host.objects[card] = {{300, 300, 40, 20}};
    double arrived = -1;
    // The places of the objects tell the taps apart: the travel button's centre is at x 20, the
    // card's at 320.
    host.released = [&](float x, float) {
      // The tap on the travel button is answered late, by half a second, so a driver that taps the
      // card without waiting for it would miss.
      if (x < 30) {
        host.objects[card] = {{300, 300, 40, 20}, "", host.time + 0.5};  // the window grows in
      } else if (x >= 300 && x < 340 && host.FindVisible(card)) {
        // The old map goes at once; the new one shows once its pictures are loaded.
        host.city = "hk";
        host.objects[card].goesAt = host.time;
        // The state names hk four seconds before its button shows, so a driver that trusted the
        // city alone would return too early and fail the check on time below.
        arrived = host.time + 4;
        host.objects["NextLevelButton"].appearsAt = arrived;
      }
    };
    EXPECT_EQ(RunScript(host, "travel-on"), "ok\n") << test.what;
    EXPECT_EQ(host.city, "hk") << test.what;
    EXPECT_GE(host.time, arrived) << test.what << ": it waits for the new map";
    // Each tap is a press and a release. From the map that makes two taps and four events; with
    // the selection open only the card is tapped.
    EXPECT_EQ(host.events.size(), test.selectionOpen ? 2u : 4u) << test.what;
  }

  FakeHost done;
  done.city = "hk";
  done.objects["ButtonTravel"] = {{10, 10, 20, 20}};
  // The destination is asked for before anything is tapped, so the screen is left as it was when
  // there is none.
  EXPECT_EQ(RunScript(done, "travel-on"), "error: no open city has levels left to win\n");
  EXPECT_TRUE(done.events.empty()) << "nothing is tapped when there is nowhere to go";
}

}  // namespace
}  // namespace Drive
