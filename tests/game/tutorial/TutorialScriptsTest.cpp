/*
 * Plays the tutorial scripts against a fake environment and checks that they start under the right
 * conditions, advance on the right moves and let go of the screen afterwards. Scripts holds a
 * TutorialModule that owns the fake: a test sets facts and progress on the fake, sends moves
 * through the module or the fake screen, and reads overlay calls, locks and saved progress back.
 * AllScripts is the shared table of scripts with their moves, and some tests take entries from it
 * by index. Facts and records have to be in place before the calls that open a level or the city,
 * because the module picks and starts lessons in those calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "base/Random.h"

#include <fstream>
#include <sstream>

#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"
#include "game/city/BuildingPresentation.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/support/GameFixture.h"
#include "game/tutorial/GrindTutorial.h"
#include "game/tutorial/SpecificTutorialBase.h"
#include "game/tutorial/TutorialFakes.h"
#include "game/tutorial/TutorialModule.h"

namespace Simmerak::Tutorial {
namespace {

using namespace Testing;
using Data::TutorialType;

// Makes records whose locale keys are the type's name with a number from 1 up, so a count of 2
// ends in 1 and 2. The count has to be at least 1, as the first record is written to after the
// loop without a check.
std::shared_ptr<Data::TutorialData> Records(TutorialType type, int count) {
  auto data = std::make_shared<Data::TutorialData>();
  data->id = type;
  for (int i = 0; i < count; ++i) {
    Data::TutorialStepData step;
    step.speakLocaleKey = std::string(Data::TutorialTypeName(type)) + std::to_string(i + 1);
    data->stepsData.push_back(step);
  }
  // Each tutorial's first record gets these entries, whether or not its script reads them. dish1
  // holds two values parted by a semicolon, the others one each.
  data->stepsData[0].additionalDatas = {{"dish1", "a;b"}, {"dish2", "c"}, {"dish3", "d"}};
  return data;
}

/// The level or the city, and the module, as the game drives them.
class Scripts {
 public:
  Scripts() {
    Simmerak::Testing::RegisterAllTypes();
    // The bare pointer is taken before the move. From then on the module owns the environment, so
    // env is valid just as long as module is.
    auto owned = std::make_unique<FakeEnvironment>();
    env = owned.get();
    module = std::make_unique<TutorialModule>(std::move(owned));
    // Collects the announced names in order. The step number is dropped, since the name already
    // ends in it.
    module->TutorialStepStarted.Connect(
        [this](const std::string& name, int) { announced.push_back(name); }, listening);
    // City rules do not run before the first lesson is done, so it counts as done from the start.
    // The city rules test clears this for its last check.
    env->progress.completed.insert(TutorialType::FirstTutorial);
    burger.buildingId = "sf.r2_burger_truck";
    lombard.buildingId = "sf.l1_lombard_street";
    chinaTown.buildingId = "sf.l2_china_town";
    neptune.buildingId = "nap.l1_neptune";
  }

  // The opening of a level, in order. OnRestaurantInitialized alone is enough for the rules to
  // pick a lesson, and the level rules test stops there; a script that is to be played gets all
  // four calls.
  void PlayLevel() {
    module->OnRestaurantInitialized();
    module->UnlockTutorialStartWindow();
    module->OnRestaurantStart();
    module->TryDelayedRestaurantStart(true);
  }
  void EnterCity() { module->OnCityStart(); }

  // The player's moves.
  void Tap() { module->OnTutorialTapAnywhere(); }
  // A null device and a made-up name: the scripts played here move on from the click itself, not
  // from which device was clicked.
  void Holder() { module->OnDishHolderClicked(nullptr, "device"); }
  void Processor() { module->OnDishProcessorClicked(nullptr, "device"); }
  void Transition() { module->OnDishTransition(dish); }
  void Transfer() { module->OnDishTransfer(dish); }
  void Burn() { module->OnDishBurned(cooker, 0); }
  // One move made of two reports. The second does not name a building, so it has to follow the one
  // that does.
  void Built(City::BuildingPresentation& building) {
    module->OnCityBuildingFinished(&building);
    module->OnCityBuildingFinishedAnimation();
  }
  void Click(UiObject object, std::string name = {}) { env->screen.Click({object, name, 0}); }
  void ClickNamed(const std::string& name) { env->screen.Click(UiRef::Named(name)); }
  void Shown(TutorialWindow window) { env->screen.Shown(window); }

  FakeEnvironment* env = nullptr;
  std::unique_ptr<TutorialModule> module;
  std::vector<std::string> announced;
  // Declared after module and announced, so it is destroyed before both. The handler tied to it is
  // then gone before the list it writes to, even if the module still announced something while
  // being destroyed.
  Base::Lifetime listening;
  Gameplay::Restaurants::Dish dish;
  FakeProcessor cooker;
  City::BuildingPresentation burger, lombard, chinaTown, neptune;
};

using Move = std::function<void(Scripts&)>;

// One script and the way through it. Records and moves need not be equal in number: the upgrade
// script has 8 records and 13 moves, the combo script 6 records and 5 moves.
struct ScriptCase {
  TutorialType type;
  int records;
  bool inKitchen;
  std::vector<Move> moves;  // the right move at each step, in order, until it finishes
  Move afterwards = {};     // what the game does once the script is done
};

// This and the functions below turn a move into a value the table can hold. It runs later, on
// whichever Scripts it is handed, so one table serves many separate runs.
Move Tap() {
  return [](Scripts& s) { s.Tap(); };
}
Move Holder() {
  return [](Scripts& s) { s.Holder(); };
}
Move Processor() {
  return [](Scripts& s) { s.Processor(); };
}
Move Transition() {
  return [](Scripts& s) { s.Transition(); };
}
Move Transfer() {
  return [](Scripts& s) { s.Transfer(); };
}
Move Burn() {
  return [](Scripts& s) { s.Burn(); };
}
// Captures by value, because the table outlives the arguments it was built from.
Move Click(UiObject object, std::string name = {}) {
  return [object, name](Scripts& s) { s.Click(object, name); };
}
Move ClickNamed(std::string name) {
  return [name](Scripts& s) { s.ClickNamed(name); };
}
Move Shown(TutorialWindow window) {
  return [window](Scripts& s) { s.Shown(window); };
}
Move TapBuilding(std::string id) {
  return [id](Scripts& s) { s.env->screen.TapBuilding(id); };
}
// Takes a pointer to member because no Scripts exists yet when the table is built. The building is
// looked up in the run at hand, so Built(&Scripts::lombard) reports that run's own lombard.
Move Built(City::BuildingPresentation Scripts::*building) {
  return [building](Scripts& s) { s.Built(s.*building); };
}

// The order matters: tests further down take entries 4, 9, 18, 19, 20, 28 and 29 by index. A new
// entry goes at the end, or those numbers have to move with it.
const std::vector<ScriptCase>& AllScripts() {
  using T = TutorialType;
  using W = TutorialWindow;
  // Built on first use and not changed afterwards, so references to its entries stay valid for the
  // whole run.
  static const std::vector<ScriptCase> cases = {
      {T::FirstTutorial,
       7,
       true,
       {Tap(), Holder(), Transition(), Holder(), Processor(), Holder(), Holder()}},
      {T::BurnedFoodTutorial,
       2,
       true,
       {Burn(), [](Scripts& s) { s.module->OnDishHolderTrashedClicked(nullptr, "plates"); }}},
      {T::ComboTutorial, 6, true, {Tap(), Holder(), Holder(), Holder(), Tap()}},
      {T::LifeLosingTutorial, 2, false, {Tap(), Tap()}},
      {T::UpgradeTutorial,
       8,
       false,
       {Shown(W::RestaurantPresentation), Click(UiObject::LevelWindowUpgradesButton),
        Shown(W::UpgradesOfFirstRestaurant), [](Scripts& s) { s.env->screen.Selected("Cooker"); },
        Shown(W::UpgradePopup), Click(UiObject::UpgradePopupBuyButton),
        [](Scripts& s) { s.env->screen.Selected("Plates"); }, Shown(W::UpgradePopup),
        Click(UiObject::UpgradePopupBuyButton),
        Click(UiObject::KeyedUpgradesCloseButton, "sf.r1_pancake_cafe_upgrades"),
        Shown(W::RestaurantPresentation), Tap(), Click(UiObject::LevelWindowPlayButton)}},
      {T::TimerTutorial, 1, true, {Tap()}},
      {T::MapTutorial, 4, false, {Tap(), Tap(), Tap(), TapBuilding("sf.r1_pancakes_cafe")}},
      {T::PauseTutorial,
       2,
       true,
       {Click(UiObject::KitchenPauseButton), Shown(W::PauseWindow), Tap()},
       // The pause window owns the pause the script leaves; the player resumes there.
       [](Scripts& s) { s.env->kitchen.UnpauseGame(); }},
      {T::SecondChanceTutorial, 2, true, {Burn(), Tap()}},
      {T::LandmarkTutorial,
       2,
       false,
       {Built(&Scripts::lombard), Tap(), TapBuilding("sf.r2_burger_truck")}},
      {T::SecondRestaurantMapTutorial, 2, false, {Built(&Scripts::burger), Tap(), Tap()}},
      {T::DontBurnTutorial, 1, true, {Tap()}},
      {T::DontTrashTutorial, 1, true, {Tap()}},
      {T::NoLosingCustomersTutorial, 1, true, {Tap()}},
      {T::SecondRestaurantTutorial,
       6,
       true,
       {Tap(), Holder(), Holder(), Transition(), Holder(), Transfer(), Holder()}},
      {T::LosingDishGoalTutorial, 1, true, {[](Scripts& s) { s.module->OnLooseTimeUp(); }, Tap()}},
      {T::LikeMechanicTutorial, 2, true, {Tap(), Tap()}},
      {T::DailyMissionsTutorial, 1, false, {Tap()}},
      {T::BoosterTutorial,
       4,
       false,
       {Click(UiObject::CityShopButton), Shown(W::ShopPanel),
        ClickNamed(BoosterTutorial::FreeButton), ClickNamed(BoosterTutorial::GemsButton), Tap()}},
      {T::DishAdditionTutorial, 1, true, {Processor()}},
      {T::WorldMapTutorial,
       3,
       false,
       {Shown(W::CityUnlocked), Click(UiObject::CongratsOkButton), ClickNamed("ButtonTravel"),
        Tap()}},
      {T::LandmarkSecondTutorial,
       2,
       false,
       {Built(&Scripts::chinaTown), Tap(), TapBuilding("sf.r2_burger_truck")}},
      {T::SpecialCustomer1Tutorial, 1, true, {Tap()}},
      {T::SpecialCustomer2Tutorial, 1, true, {Tap()}},
      {T::SpecialCustomer3Tutorial, 1, true, {Tap()}},
      {T::SpecialCustomer4Tutorial, 1, true, {Tap()}},
      {T::NaplesTutorial, 2, false, {Tap(), Tap()}},
      {T::FoodFestivalGrillPartyTutorial,
       7,
       true,
       {Tap(), Holder(), Holder(), Transition(), Holder(), Transfer(), Holder()}},
      {T::FoodFestivalUnlockTutorial, 2, false, {Tap(), ClickNamed("FFIndicatorButton")}},
      {T::NaplesAlbumTutorial, 2, false, {Built(&Scripts::neptune), Tap(), Tap()}},
      {T::FoodFestivalTropicalTutorial,
       6,
       true,
       {Tap(), Processor(), Processor(), Holder(), Transfer(), Holder()}},
      {T::FoodFestivalCandyTutorial, 1, true, {Tap()}},
      {T::GrindTutorial,
       2,
       false,
       {[](Scripts& s) { s.env->overlay.PressButton(); }, Shown(W::RestaurantPresentation), Tap()}},
      {T::ComboFFTutorial, 1, true, {Tap()}},
      {T::Hk02DimsumTutorial,
       6,
       true,
       {Tap(), Processor(), Processor(), Holder(), Transfer(), Holder()}},
  };
  return cases;
}

// Gives the records first, then forces the lesson, and opens the level or the city last. The
// lesson is thus already there when the opening calls run, and their rules need not choose one.
void Start(Scripts& s, const ScriptCase& c) {
  s.env->progress.data[c.type] = Records(c.type, c.records);
  s.module->ForceTutorialCreation(c.type);
  if (c.inKitchen)
    s.PlayLevel();
  else
    s.EnterCity();
}

/// Nothing of the tutorial holds the player: no darkening, no pause, no lock, a free map.
void ExpectScreenFree(Scripts& s) {
  EXPECT_FALSE(s.env->overlay.visible) << "the overlay still covers the screen";
  EXPECT_FALSE(s.env->overlay.buttonActive);
  EXPECT_FALSE(s.env->kitchen.paused) << "the level stays paused";
  EXPECT_EQ(s.env->kitchen.inputLock, 0) << "the kitchen's input stays locked";
  EXPECT_TRUE(s.env->screen.dragEnabled) << "the map cannot be dragged";
  EXPECT_TRUE(s.env->screen.scrollEnabled) << "the city selection cannot scroll";
}

TEST(TutorialScripts, EveryScriptIsRegisteredUnderItsTypeName) {
  Simmerak::Testing::RegisterAllTypes();
  // A new script needs an entry in the table and this number raised. The next test holds the
  // shipped configuration against the same table.
  EXPECT_EQ(AllScripts().size(), 35u);
  for (const ScriptCase& c : AllScripts()) {
    Scripts s;
    s.env->progress.data[c.type] = Records(c.type, c.records);
    // Created only, with no level or city opened: the point is that a type leads to a lesson that
    // reports that same type.
    s.module->ForceTutorialCreation(c.type);
    EXPECT_EQ(s.module->GetCurrentTutorialType(), c.type) << Data::TutorialTypeName(c.type);
  }
}

TEST(TutorialScripts, TheShippedConfigurationHasEachScriptsRecords) {
  // One record too many and a script never finishes; one too few and it stops early.
  std::ifstream file("content/config/game/TutorialsConfig.json");
  ASSERT_TRUE(file) << "run from the source folder";
  std::stringstream text;
  text << file.rdbuf();
  auto root = Tarvello::Json::GetPropertyTreeFromJson(text.str());
  auto list = root->GetPropertyTree("tutorialsData");
  ASSERT_NE(list, nullptr);
  std::map<std::string, std::size_t> shipped;
  // The list's entries are children keyed by their index as text: "0", "1" and so on.
  for (std::size_t i = 0; i < list->PropertyTrees().Count(); ++i) {
    auto entry = list->GetPropertyTree(std::to_string(i));
    auto steps = entry->GetPropertyTree("stepsData");
    // A tutorial without stepsData counts as zero records. It then fails the comparison below,
    // where each script expects at least one, instead of reaching through a null pointer here.
    shipped[entry->GetProperty("id")->Value()] = steps ? steps->PropertyTrees().Count() : 0;
  }
  // Compared before the loop, because looking up a name that is absent adds it to the map with a
  // zero. The loop asks only for names in the table, so a surplus tutorial in the file shows up
  // here and nowhere else.
  EXPECT_EQ(shipped.size(), AllScripts().size());
  for (const ScriptCase& c : AllScripts())
    EXPECT_EQ(shipped[std::string(Data::TutorialTypeName(c.type))], std::size_t(c.records))
        << Data::TutorialTypeName(c.type);
}

TEST(TutorialScripts, EachFinishesOnItsRightMovesAndFreesTheScreen) {
  for (const ScriptCase& c : AllScripts()) {
    SCOPED_TRACE(Data::TutorialTypeName(c.type));
    Scripts s;
    Start(s, c);
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      // The upgrade tutorial is saved and dropped before its last move.
      if (c.type != TutorialType::UpgradeTutorial || i + 1 < c.moves.size()) {
        // Of the upgrade script's 13 moves, only the one at i = 12 goes without this check.
        ASSERT_NE(s.module->GetCurrentTutorial(), nullptr) << "ended before move " << i;
      }
      // Windows of their own lead the upgrade tutorial between its pointings, and the first
      // moves of the world map tutorial.
      bool windowLeads = c.type == TutorialType::UpgradeTutorial ||
                         (c.type == TutorialType::WorldMapTutorial && i < 2);
      // Move 0 is excused because some scripts first wait unseen for an event, such as a burn or a
      // finished building.
      EXPECT_TRUE(s.env->overlay.visible || i == 0 || windowLeads)
          << "nothing shows the player move " << i;
      c.moves[i](s);
    }
    if (c.afterwards) c.afterwards(s);
    EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
    EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(c.type));
    // Fatal, because back() below needs a list that is not empty. For the map tutorial's 4
    // records, the last name has to end in "_4".
    ASSERT_EQ(s.announced.size(), std::size_t(c.records)) << "every record is announced once";
    EXPECT_EQ(s.announced.back(),
              std::string(Data::TutorialTypeName(c.type)) + "_" + std::to_string(c.records));
    ExpectScreenFree(s);
  }
}

TEST(TutorialScripts, LeavingAtAnyStepFreesTheScreenAndALevelPlayedAgainStartsOver) {
  for (const ScriptCase& c : AllScripts()) {
    // leaveAt is the number of moves already made: 0 leaves right after the start, and the last
    // round leaves with one move to go. A script of 5 moves is left five times, each time in a new
    // Scripts.
    for (std::size_t leaveAt = 0; leaveAt < c.moves.size(); ++leaveAt) {
      SCOPED_TRACE(testing::Message()
                   << Data::TutorialTypeName(c.type) << " left before move " << leaveAt);
      Scripts s;
      Start(s, c);
      for (std::size_t i = 0; i < leaveAt; ++i) c.moves[i](s);
      // Escape out of the level, the level's restart or the map's end all end the state.
      if (c.inKitchen)
        s.module->OnRestaurantLeft();
      else
        s.module->OnCityLeft();
      ExpectScreenFree(s);
      // Only a kitchen lesson that is still there can be played again. Three of the city scripts
      // have their own test of coming back to the map.
      if (!c.inKitchen || !s.module->GetCurrentTutorial()) continue;

      // The level opens again on the same module, so a step kept from before the leaving would
      // show in the check below.
      s.PlayLevel();
      // The combo lesson stands at step 1 once the level is open. Its tap leads to 2, three holder
      // clicks to 5, and the last tap ends it, which is why five moves do for six records.
      EXPECT_EQ(s.module->GetCurrentTutorial()->CurrentStep(),
                c.type == TutorialType::ComboTutorial ? 1 : 0);
      for (const Move& move : c.moves) move(s);
      if (c.afterwards) c.afterwards(s);
      EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
      ExpectScreenFree(s);
    }
  }
}

// The level's guest can be served while the loading screen fades, before the lesson shows: the
// lesson then points at the next staged dish still waiting (or the combo meter), not at an empty
// holder whose tap would never come.
TEST(TutorialScripts, TheComboLessonPassesOverADishServedBeforeItPointedAtIt) {
  using Slot = std::pair<std::string, int>;
  // A slot is a device's id and a place on it. The names count places, not turns: second, at place
  // 1, is the dish the lesson points at first.
  const Slot second{"sf.r1_pancakes_cafe.plates", 1}, first{"sf.r1_pancakes_cafe.plates", 0},
      coffee{"sf.r1_pancakes_cafe.coffee_machine", 0};
  struct Case {
    const char* name;
    std::vector<Slot> served;
    int step;                       // where the first tap anywhere leads
    std::optional<Slot> pointedAt;  // none: the combo meter
  };
  // Each dish already served takes the first tap one step further: from step 1 to 2 with none
  // gone, to 3 with one, to 4 with two, and to 5, the meter, with all three.
  const Case cases[] = {{"nothing served", {}, 2, second},
                        {"the first dish", {second}, 3, first},
                        {"both doughnuts", {second, first}, 4, coffee},
                        {"the whole order", {second, first, coffee}, 5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripts s;
    // The moves stay empty because Start does not read them; this test makes its own.
    Start(s, {TutorialType::ComboTutorial, 6, true, {}});
    // A reference and not a copy, so that the fake kitchen itself loses the served dishes before
    // the lesson looks for them.
    std::vector<Slot>& staged = s.env->kitchen.spawnedDishes;
    // Checked first, because std::erase does nothing and reports nothing when a slot is not in the
    // list.
    ASSERT_EQ(staged.size(), 3u);
    for (const Slot& slot : c.served) std::erase(staged, slot);
    s.Tap();
    SpecificTutorialBase* lesson = s.module->GetCurrentTutorial();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->CurrentStep(), c.step);
    ASSERT_FALSE(s.env->overlay.calls.empty());
    const OverlayCall& shown = s.env->overlay.calls.back();
    EXPECT_EQ(shown.kind, "show");
    if (c.pointedAt) {
      const std::optional<glm::vec2> spot =
          s.env->kitchen.SpotScreenPoint(c.pointedAt->first, c.pointedAt->second);
      ASSERT_TRUE(spot);
      EXPECT_EQ(glm::vec2(shown.hole1), *spot);
    } else {
      EXPECT_TRUE(shown.second) << "the combo meter is pointed out in the second hole";
    }
    // From there the lesson goes on to its end as usual.
    while (s.module->GetCurrentTutorial() && s.module->GetCurrentTutorial()->CurrentStep() < 5)
      s.Holder();
    // The loop stops at step 5, as the meter takes a tap and not a holder click. From step 3 that
    // is two clicks, from step 5 none.
    s.Tap();
    EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(TutorialType::ComboTutorial));
    ExpectScreenFree(s);
  }
}

// The combo meter's ring takes in the flame and every cell and stays between the screen's side
// and the goal's star: at 4:3 the least ring round the meter would run off the screen's side and
// over the star, so it stands off the meter's centre, into the room between them; with room
// round the meter it keeps to the meter's centre. Screen pixels, y up, as the kitchen's top bar
// at 1024x768 in a right-to-left language draws them.
TEST(TutorialScripts, TheComboMetersRingStaysBetweenTheScreensSideAndTheGoalsStar) {
  using Box = std::pair<glm::vec2, glm::vec2>;
  struct Case {
    const char* name;
    float width;      // the screen's
    float meterAt;    // how far the meter stands from where it does at 4:3
    // Each box is its low corner followed by its high corner.
    Box star, count;  // the goal's
    bool centred;     // on the meter
  };
  const Case cases[] = {
      {"4:3", 1024, 0, {{399.6f, 689.8f}, {467.9f, 758}}, {{444.4f, 699}, {728.8f, 748.8f}}, false},
      {"room round the meter",
       2560,
       300,
       {{1100, 689.8f}, {1168, 758}},
       {{1145, 699}, {1430, 748.8f}},
       true},
  };
  // The line's inner edge as a share of the bright line's radius, 0.8125: a radius of 200 leaves
  // room for pieces up to 162.5 from the centre.
  constexpr float InnerEdge = 26.0f / 32;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Moves the flame and the cells only; the goal's boxes are given in full for each case.
    const glm::vec2 along{c.meterAt, 0};
    const Box flame{glm::vec2{227.5f, 684.1f} + along, glm::vec2{298.6f, 755.2f} + along};
    const Box cells{glm::vec2{56.9f, 706.1f} + along, glm::vec2{227.6f, 736} + along};
    Scripts s;
    // The same 100 turns the ring's size into pixels further down, so the two have to change
    // together.
    s.env->overlay.ringUnit = 100;
    auto& boxes = s.env->screen.boxes;
    // The bar reaches from x = 0 across the full width, so its box gives the lesson the screen's
    // sides.
    boxes["LevelHud/TopBar"] = {{0, 0}, {c.width, 768}};
    boxes["LevelHud/TopBar/Combo/Flame"] = flame;
    boxes["LevelHud/TopBar/Combo/Cells"] = cells;
    boxes["LevelHud/TopBar/Progress/Star"] = c.star;
    boxes["LevelHud/TopBar/Progress/Value"] = c.count;
    Start(s, {TutorialType::ComboTutorial, 6, true, {}});
    // The tap leads from step 1 to 2 and the three holder clicks to 5, where the meter is ringed.
    s.Tap();
    s.Holder();
    s.Holder();
    s.Holder();
    ASSERT_FALSE(s.env->overlay.calls.empty());
    const OverlayCall& meter = s.env->overlay.calls.back();
    ASSERT_TRUE(meter.second);
    // The ring's bright line, from the size and ratio the overlay was given.
    const glm::vec2 centre(meter.hole2);
    // size2 is the upright radius and ratio2 widens it: a size of 0.5 with a ratio of 3 would
    // reach 50 up and 150 sideways from the centre.
    const glm::vec2 bright{meter.size2 * 100 * meter.ratio2, meter.size2 * 100};
    EXPECT_GE(centre.x - bright.x, 0) << "off the screen's side";
    EXPECT_LE(centre.x + bright.x, c.star.first.x) << "over the goal's star";
    // At 4:3 the pieces run from x = 56.9 to 298.6, with their middle at 177.75. That leaves
    // 177.75 to the screen's side but 221.85 to the star at 399.6, so the ring has to move off the
    // middle. In the wide case the middle is 477.75 and the star is 622.25 away, so it may stay.
    EXPECT_EQ(centre.x == (flame.second.x + cells.first.x) * 0.5f, c.centred) << centre.x;
    // Every corner of the flame and the cells within the line's inner edge.
    for (const Box& piece : {flame, cells})
      for (const float x : {piece.first.x, piece.second.x})
        for (const float y : {piece.first.y, piece.second.y})
          EXPECT_LT(std::hypot((x - centre.x) / (bright.x * InnerEdge),
                               (y - centre.y) / (bright.y * InnerEdge)),
                    1)
              << x << "," << y;
  }
}

TEST(TutorialScripts, AMissingPieceEndsTheScriptAndFreesTheScreen) {
  // Everything a script can name, gone at once: devices, customers, controls, windows,
  // buildings and the map camera.
  auto breakAll = [](Scripts& s) {
    s.env->kitchen.activeIds.clear();
    s.env->kitchen.hasFuel = false;
    s.env->kitchen.hasCustomers = false;
    FakeScreen& screen = s.env->screen;
    // The fake looks up a control by object, name and argument together, so each combination a
    // script may ask for is entered separately. An enumerator added after the bound used here
    // needs the bound moved, and the same goes for the windows below.
    for (int object = 0; object <= int(UiObject::KeyedUpgradesCloseButton); ++object)
      for (int argument : {0, 1, 2, 4})
        for (const char* name : {"", "sf.r1_pancake_cafe_upgrades"})
          screen.missing.insert(FakeScreen::Key(UiRef{UiObject(object), name, argument}));
    for (int window = 0; window <= int(TutorialWindow::CitySelection); ++window)
      screen.missing.insert(FakeScreen::Key(TutorialWindow(window)));
    for (const char* name :
         {BoosterTutorial::FreeButton, BoosterTutorial::GemsButton, BoosterTutorial::GemsAdvert,
          "ButtonTravel", "CityButtonNaples/Unlocked", "DailyQuestsButton", "FFIndicatorButton",
          "SoftCurrencyIndicator", "ButtonSpecialCustomers", "Cooker", "Plates",
          "sf.r1_pancakes_cafe", "sf.r2_burger_truck", "sf.l1_lombard_street", "sf.l2_china_town",
          "nap.l1_neptune", "MapCamera", "CitySelection"})
      screen.missing.insert(name);
  };
  for (const ScriptCase& c : AllScripts()) {
    // Each script runs twice: once with an overlay but nothing to point at, and once with no
    // overlay to show anything on.
    for (bool noOverlay : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << Data::TutorialTypeName(c.type) << (noOverlay ? " without the overlay" : ""));
      Scripts s;
      // Broken before Start, so the lesson meets the gaps from its first step on.
      breakAll(s);
      s.env->hasOverlay = !noOverlay;
      Start(s, c);
      for (const Move& move : c.moves) {
        // Some scripts end at the first missing piece; the moves left over then have no lesson to
        // go to.
        if (!s.module->GetCurrentTutorial()) break;
        move(s);
      }
      if (c.afterwards) c.afterwards(s);
      // Scripts waiting for an event that a missing piece never raises may still wait; they
      // must not hold the screen meanwhile.
      ExpectScreenFree(s);
      s.env->screen.missing.clear();
      s.env->screen.dragEnabled = s.env->screen.scrollEnabled = true;
    }
  }
}

/// Every script's records, as the shipped configuration has them.
void GiveAllRecords(Scripts& s) {
  // With each lesson's records present, the outcome of a trigger test depends on the rules and not
  // on which data happens to be there.
  for (const ScriptCase& c : AllScripts())
    s.env->progress.data[c.type] = Records(c.type, c.records);
}

TEST(TutorialTriggers, CityStartTakesTheFirstRuleThatHolds) {
  using T = TutorialType;
  struct Case {
    const char* name;
    std::function<void(CityFacts&)> facts;
    bool livesLow;
    T expected;
  };
  // Several cases let two rules hold at once to pin their order. Low lives give the life lesson
  // when nothing else applies, but lose to Naples unlocked, level 1, the festival and twenty
  // levels. The last two cases mark the limit: 20 completed levels start the daily missions
  // lesson, 19 do not.
  const Case cases[] = {
      {"nothing", [](CityFacts&) {}, false, T::None},
      {"lives low", [](CityFacts&) {}, true, T::LifeLosingTutorial},
      {"naples unlocked",
       [](CityFacts& f) {
         f.unlockedCityToShow = "nap";
         f.currentCityId = "nap";
       },
       true, T::WorldMapTutorial},
      {"in naples",
       [](CityFacts& f) {
         f.currentCityId = "nap";
         f.firstRestaurantLevel1Unlocked = true;
       },
       false, T::NaplesTutorial},
      {"lombard queued",
       [](CityFacts& f) {
         // The truck stands first in the queue and still the landmark lesson is expected: the
         // order of the rules decides, not the order of the queue.
         f.buildingUpgradeQueue = {"sf.r2_burger_truck", "sf.l1_lombard_street"};
       },
       false, T::LandmarkTutorial},
      {"truck queued", [](CityFacts& f) { f.buildingUpgradeQueue = {"sf.r2_burger_truck"}; }, false,
       T::SecondRestaurantMapTutorial},
      {"level 1", [](CityFacts& f) { f.firstRestaurantLevel1Unlocked = true; }, true,
       T::MapTutorial},
      {"level 6 before 4",
       [](CityFacts& f) {
         // Both levels are open, so this holds only if level 6 is asked about before level 4.
         f.firstRestaurantLevel4Unlocked = f.firstRestaurantLevel6Unlocked = true;
       },
       false, T::BoosterTutorial},
      {"level 4", [](CityFacts& f) { f.firstRestaurantLevel4Unlocked = true; }, false,
       T::UpgradeTutorial},
      {"festival",
       [](CityFacts& f) {
         f.festivalRequirementMet = true;
         f.activeFestivalId = "CandyLand";
       },
       true, T::FoodFestivalUnlockTutorial},
      {"festival without id", [](CityFacts& f) { f.festivalRequirementMet = true; }, false,
       T::None},
      {"twenty levels", [](CityFacts& f) { f.firstCityCompletedLevelCount = 20; }, true,
       T::DailyMissionsTutorial},
      {"nineteen levels", [](CityFacts& f) { f.firstCityCompletedLevelCount = 19; }, false,
       T::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripts s;
    GiveAllRecords(s);
    // The case edits the fake's own facts, so whatever it does not mention keeps the fake's
    // default.
    c.facts(s.env->screen.facts);
    s.env->progress.livesBelowMaximum = c.livesLow;
    s.EnterCity();
    EXPECT_EQ(s.module->GetCurrentTutorialType(), c.expected);
  }
  // Before the first lesson is done, no city rule runs.
  Scripts s;
  // Takes out the first tutorial that the Scripts constructor entered. With it, level 1 unlocked
  // would start the map tutorial, as in the table above.
  s.env->progress.completed.clear();
  s.env->screen.facts.firstRestaurantLevel1Unlocked = true;
  s.EnterCity();
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
}

TEST(TutorialTriggers, LevelRulesKeepTheirOrderAndPlaces) {
  using T = TutorialType;
  struct Case {
    const char* name;
    std::function<void(LevelFacts&)> level;
    T expected;
  };
  const Case cases[] = {
      {"café level", [](LevelFacts&) {}, T::ComboTutorial},
      {"truck's first level", [](LevelFacts& l) { l.restaurantId = "sf.r2_burger_truck"; },
       T::SecondRestaurantTutorial},
      // The combo lesson needs the café's devices.
      {"truck's later level",
       [](LevelFacts& l) {
         l.restaurantId = "sf.r2_burger_truck";
         l.levelIndex = 2;
       },
       T::None},
      {"dish addition",
       [](LevelFacts& l) {
         l.levelIndex = 3;
         l.stageIndex = 1;
       },
       T::DishAdditionTutorial},
      {"dim sum",
       [](LevelFacts& l) {
         l.restaurantId = "hk.r2_dimsum";
         l.cityId = "hk";
       },
       T::Hk02DimsumTutorial},
      {"grill party",
       [](LevelFacts& l) {
         l.restaurantId = "ff.grill_party";
         l.cityId = "ff";
         l.festivalId = "GrillParty";
       },
       T::FoodFestivalGrillPartyTutorial},
      {"festival counter",
       [](LevelFacts& l) {
         l.restaurantId = "ff.x";
         l.cityId = "ff";
         l.foodFestivalFailCoinsGoal = 3;
       },
       T::ComboFFTutorial},
      {"both burn flags",
       [](LevelFacts& l) {
         l.restaurantId = "sf.r2_burger_truck";
         l.levelIndex = 1;
         // Both flags hold and the burning lesson is expected, so its rule has to come before the
         // one for binning.
         l.dontBurn = l.dontBin = true;
       },
       T::DontBurnTutorial},
      {"likes",
       [](LevelFacts& l) {
         l.restaurantId = "sf.r2_burger_truck";
         l.levelIndex = 1;
         l.collectLikes = true;
       },
       T::LikeMechanicTutorial},
      {"dragon at level 1, leprechaun at 2",
       [](LevelFacts& l) {
         l.restaurantId = "sf.r2_burger_truck";
         l.levelIndex = 1;
         // At level 1 the leprechaun, due at 2, is passed over. The dragon and the surfer both
         // fit, and the dragon's lesson is the one taken.
         l.landmarkCustomers = {{"leprechaun", 2}, {"dragon", 1}, {"surfer", 1}};
       },
       T::SpecialCustomer2Tutorial},
      {"special customers skip the festival city",
       [](LevelFacts& l) {
         l.restaurantId = "ff.x";
         l.cityId = "ff";
         l.landmarkCustomers = {{"dragon", 1}};
       },
       T::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripts s;
    GiveAllRecords(s);
    // Counted as done so that it does not win in the other cases; dish addition, for one, also
    // plays in the default café. The first case takes it out again and is recognised by its name,
    // so the name there and in the condition below must stay the same.
    s.env->progress.completed.insert(TutorialType::ComboTutorial);
    if (std::string(c.name) == "café level") s.env->progress.completed.erase(T::ComboTutorial);
    c.level(s.env->kitchen.facts);
    s.module->OnRestaurantInitialized();
    EXPECT_EQ(s.module->GetCurrentTutorialType(), c.expected);
  }
  // A burn starts the burnt food lesson only where burning and binning are allowed.
  for (bool flagged : {false, true}) {
    Scripts s;
    s.env->progress.data[T::BurnedFoodTutorial] = Records(T::BurnedFoodTutorial, 2);
    s.env->kitchen.facts.dontBin = flagged;
    // No level was opened and no lesson is running, so this burn reaches the module's own trigger
    // and not a step of some script.
    s.Burn();
    EXPECT_EQ(s.module->GetCurrentTutorialType(), flagged ? T::None : T::BurnedFoodTutorial);
    if (!flagged) {
      EXPECT_EQ(s.module->GetCurrentTutorial()->CurrentStep(), 1) << "the same burn is shown";
    }
  }
}

TEST(TutorialGrind, SuggestsALevelWithAnUnfinishedStage) {
  // Describes a level with a stage still to win. Levels with nothing left to win are given as
  // nullopt in the tables below.
  auto stage = [](const char* restaurant, int level, bool noCanceled = false) {
    return std::optional<GrindStage>(GrindStage{restaurant, level, noCanceled});
  };
  const char* cafe = "sf.r1_pancakes_cafe";
  const char* truck = "sf.r2_burger_truck";
  struct Case {
    const char* name;
    GrindFacts facts;
    std::set<std::pair<std::string, int>> candidates;
  };
  // In the first case only level 0 can be suggested: level 1 has nothing left to win and level 2
  // is marked noCanceled. The truck with 1 level also draws on the café's list, while with 15
  // levels it keeps to its own.
  const Case cases[] = {
      {"café",
       {"sf", cafe, 3, {stage(cafe, 0), std::nullopt, stage(cafe, 2, true)}, {}},
       {{cafe, 0}}},
      {"truck with few levels adds the café",
       {"sf", truck, 1, {stage(truck, 0)}, {stage(cafe, 4), std::nullopt}},
       {{truck, 0}, {cafe, 4}}},
      {"truck with fifteen levels",
       {"sf", truck, 15, {stage(truck, 14)}, {stage(cafe, 4)}},
       {{truck, 14}}},
      {"outside sf", {"nap", cafe, 1, {stage(cafe, 0)}, {}}, {}},
      {"another restaurant", {"sf", "sf.r3_x", 1, {stage("sf.r3_x", 0)}, {}}, {}},
      {"nothing unlocked", {"sf", "", 0, {}, {}}, {}},
      {"all stages won", {"sf", cafe, 2, {std::nullopt, std::nullopt}, {}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::pair<std::string, int>> seen;
    // A fixed seed makes the draws the same on each run.
    Base::Random random(7);
    // One call suggests one level, so it takes many draws to see them all; no case has more than
    // two.
    for (int draw = 0; draw < 40; ++draw) {
      std::string restaurant;
      int level = 0;
      bool found = GrindTutorial::GrindTutorialLevelPossible(c.facts, random, restaurant, level);
      EXPECT_EQ(found, !c.candidates.empty());
      if (found) seen.emplace(restaurant, level);
      if (!found) {
        // level went in as 0, so -1 shows that a failed search writes its result and does not
        // leave the argument alone.
        EXPECT_EQ(level, -1);
        EXPECT_TRUE(restaurant.empty());
      }
    }
    // Equal sets check both ways: a level that should not be suggested fails, and so does one that
    // was never drawn.
    EXPECT_EQ(seen, c.candidates);
  }
}

TEST(TutorialGrind, ComesBackAfterADayAndLetsGoWhenDropped) {
  Scripts s;
  s.env->progress.data[TutorialType::GrindTutorial] = Records(TutorialType::GrindTutorial, 2);
  // A single café level with an unfinished stage, so the random choice can fall on nothing else.
  s.env->screen.grind = {
      "sf", "sf.r1_pancakes_cafe", 1, {GrindStage{"sf.r1_pancakes_cafe", 0, false}}, {}};
  // Goes through the module's own check instead of forcing the lesson, because the checks of
  // saving and of the day's wait below depend on that path.
  s.module->CheckGrindTutorial();
  ASSERT_EQ(s.module->GetCurrentTutorialType(), TutorialType::GrindTutorial);
  EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(TutorialType::GrindTutorial))
      << "saved as completed from its start";
  EXPECT_EQ(s.env->progress.grindShownStored, 1);
  EXPECT_EQ(s.env->overlay.buttonLabel, "text:UITutorialTakeMeThere");
  EXPECT_EQ(dynamic_cast<GrindTutorial*>(s.module->GetCurrentTutorial())->RestaurantId(),
            "sf.r1_pancakes_cafe");

  // Dismissed: a later showing of the level window draws nothing over the next tutorial.
  s.env->overlay.PressButton();
  s.Tap();
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
  // Counted after the lesson has gone. If the number stays the same when the window shows, the
  // dropped lesson no longer draws on that event.
  std::size_t calls = s.env->overlay.calls.size();
  s.Shown(TutorialWindow::RestaurantPresentation);
  EXPECT_EQ(s.env->overlay.calls.size(), calls);

  // Within a day it stays away; after more than a day it comes again.
  s.env->progress.daysSinceGrind = 1.0;
  // Tries the limit itself: exactly 1.0 days still holds the lesson back, so the comparison has to
  // be strict.
  s.module->CheckGrindTutorial();
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
  s.env->progress.daysSinceGrind = 1.01;
  s.module->CheckGrindTutorial();
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::GrindTutorial);
}

TEST(TutorialCityScripts, BoosterGivesOneBoosterAndCountsAsDoneBeforeTheGems) {
  for (bool videoLocked : {false, true}) {
    SCOPED_TRACE(videoLocked ? "video locked" : "video free");
    Scripts s;
    s.env->screen.videoLocked = videoLocked;
    Start(s, AllScripts()[18]);
    // Also guards the index above: if the table's order changes, the test stops here and does not
    // play another script.
    ASSERT_EQ(s.module->GetCurrentTutorialType(), TutorialType::BoosterTutorial);
    s.Click(UiObject::CityShopButton);
    s.Shown(TutorialWindow::ShopPanel);
    EXPECT_TRUE(s.env->screen.active[BoosterTutorial::FreeButton]);
    s.ClickNamed(BoosterTutorial::FreeButton);
    s.ClickNamed(BoosterTutorial::FreeButton);  // hidden now: nothing more is granted
    EXPECT_EQ(s.env->screen.granted,
              (std::vector<std::pair<std::string, int>>{{"BoostMoreCustomers", 1}}));
    EXPECT_FALSE(s.env->screen.active[BoosterTutorial::FreeButton]);
    EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(TutorialType::BoosterTutorial));
    // Saved as completed while still the current lesson: the saving belongs to the free booster,
    // not to the end of the script.
    EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::BoosterTutorial);
    // With the video locked, this press ends the lesson. Otherwise one more pointing follows,
    // which the script's last tap in the table closes.
    s.ClickNamed(BoosterTutorial::GemsButton);
    EXPECT_EQ(s.module->GetCurrentTutorialType(),
              videoLocked ? TutorialType::None : TutorialType::BoosterTutorial);
    EXPECT_EQ(s.env->overlay.visible, !videoLocked);
  }
}

TEST(TutorialCityScripts, UpgradeIsSavedAtTheLevelListAndKeepsThePlayButtonShown) {
  Scripts s;
  const ScriptCase& upgrade = AllScripts()[4];
  ASSERT_EQ(upgrade.type, TutorialType::UpgradeTutorial);
  Start(s, upgrade);
  EXPECT_EQ(s.env->screen.lastPresented, "sf.r1_pancakes_cafe");
  // Makes all moves but the last, 12 of 13, and so stops just before the press on the play button.
  for (std::size_t i = 0; i + 1 < upgrade.moves.size(); ++i) upgrade.moves[i](s);
  EXPECT_EQ(s.env->screen.selectedLevel, 3);
  EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(TutorialType::UpgradeTutorial));
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
  // The module has no current tutorial any more, yet the ring is still up. Whatever takes it down
  // has to go on listening after the lesson has ended, for the play button as well as for the
  // window closing.
  ASSERT_TRUE(s.env->overlay.visible);
  EXPECT_TRUE(s.env->overlay.calls.back().second) << "play button and the level, together";
  // Another tutorial may start meanwhile; the play button still lets go of the overlay.
  upgrade.moves.back()(s);
  EXPECT_FALSE(s.env->overlay.visible);
  // So does the level window closing without play (the back key): no ring stays on the map.
  Scripts closed;
  Start(closed, upgrade);
  for (std::size_t i = 0; i + 1 < upgrade.moves.size(); ++i) upgrade.moves[i](closed);
  ASSERT_TRUE(closed.env->overlay.visible);
  closed.env->screen.Hidden(TutorialWindow::RestaurantPresentation);
  EXPECT_FALSE(closed.env->overlay.visible);
  // With the level window already open, the upgrades button is pointed at at once.
  Scripts open;
  // Set before Start: the lesson has to look at the window's state by itself, since no Shown event
  // follows here.
  open.env->screen.restaurantWindowVisible = true;
  Start(open, upgrade);
  EXPECT_TRUE(open.env->overlay.visible);
}

TEST(TutorialKitchenScripts, DishAdditionWithoutTheToppingEndsUnpaused) {
  Scripts s;
  // The sixth id in the fake's list is the topping this lesson needs. A change to the order of
  // that list would take out another device here.
  s.env->kitchen.activeIds.erase(s.env->kitchen.activeIds.begin() + 5);
  Start(s, AllScripts()[19]);
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
  EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(TutorialType::DishAdditionTutorial));
  // Not one call, not even a hide: the lesson gives up before it has drawn anything.
  EXPECT_TRUE(s.env->overlay.calls.empty());
  EXPECT_FALSE(s.env->kitchen.paused);
}

TEST(TutorialCityScripts, ReturningToTheMapShowsTheStepAgain) {
  // The world map tutorial is saved as soon as the map starts it.
  {
    Scripts s;
    Start(s, AllScripts()[20]);
    EXPECT_TRUE(s.env->progress.IsTutorialTypeCompleted(TutorialType::WorldMapTutorial));
  }
  // Back at the festival button, and at the burger truck after a landmark: both can be tapped.
  struct Case {
    std::size_t script;
    std::size_t movesBefore;
    std::function<void(Scripts&)> finish;
  };
  // The first number picks the script, the second how many moves come before leaving: the festival
  // button after one tap, the landmark after its building and one tap, and the album lesson right
  // after its building, with both taps still to make.
  const Case cases[] = {
      {28, 1, [](Scripts& s) { s.ClickNamed("FFIndicatorButton"); }},
      {9, 2, [](Scripts& s) { s.env->screen.TapBuilding("sf.r2_burger_truck"); }},
      {29, 1,
       [](Scripts& s) {
         s.Tap();
         s.Tap();
       }},
  };
  for (const Case& c : cases) {
    const ScriptCase& script = AllScripts()[c.script];
    SCOPED_TRACE(Data::TutorialTypeName(script.type));
    Scripts s;
    Start(s, script);
    for (std::size_t i = 0; i < c.movesBefore; ++i) script.moves[i](s);
    s.module->OnCityLeft();
    s.env->screen.windowsClosed = 0;
    // The lesson is not forced again: the module has kept it across the leaving and has to show
    // its step by itself.
    s.EnterCity();
    EXPECT_TRUE(s.env->overlay.visible);
    EXPECT_EQ(s.env->overlay.calls.back().kind, "show");
    c.finish(s);
    EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
    ExpectScreenFree(s);
  }
}

TEST(TutorialCityScripts, WorldMapPointsAtNaplesOnceTheCitySelectionHasShown) {
  Scripts s;
  Start(s, AllScripts()[20]);
  ASSERT_EQ(s.module->GetCurrentTutorialType(), TutorialType::WorldMapTutorial);
  // The travel button's press reaches the lesson before the selection opens.
  s.env->screen.missing.insert("CitySelection");
  s.Shown(TutorialWindow::CityUnlocked);
  s.Click(UiObject::CongratsOkButton);
  s.ClickNamed("ButtonTravel");
  ASSERT_EQ(s.module->GetCurrentTutorialType(), TutorialType::WorldMapTutorial)
      << "the lesson ended before the selection could show";
  EXPECT_TRUE(s.env->screen.scrollEnabled) << "nothing was centred yet";
  // Put back before the event below, because the lesson looks for the selection when it hears that
  // the window has shown.
  s.env->screen.missing.erase("CitySelection");
  const std::size_t calls = s.env->overlay.calls.size();
  // In the table's run the selection can be found from the start, so there the travel button leads
  // to the pointing without this event.
  s.Shown(TutorialWindow::CitySelection);
  EXPECT_FALSE(s.env->screen.scrollEnabled) << "the selection is held still for the pointing";
  EXPECT_GT(s.env->overlay.calls.size(), calls);
  EXPECT_TRUE(s.env->overlay.visible);
  s.Tap();
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
  ExpectScreenFree(s);
}

TEST(TutorialCityScripts, ALandmarkBeforeTheTruckIsBuiltEndsInsteadOfPointingAtIt) {
  Scripts s;
  // Only the key with the "built:" prefix is missing, not the truck's plain id. The lesson
  // therefore has to ask whether the truck is built, not just whether it can be found.
  s.env->screen.missing.insert("built:sf.r2_burger_truck");
  Start(s, AllScripts()[9]);
  s.Built(s.lombard);
  ASSERT_TRUE(s.env->overlay.visible);
  // This tap ends the words about the landmark. The truck would be pointed at next, and with no
  // truck built the lesson finishes here.
  s.Tap();
  EXPECT_EQ(s.module->GetCurrentTutorialType(), TutorialType::None);
  ExpectScreenFree(s);
  // Built, the truck is pointed at over a map cleared of windows.
  Scripts built;
  Start(built, AllScripts()[9]);
  built.Built(built.lombard);
  built.Tap();
  EXPECT_EQ(built.env->screen.windowsClosed, 1);
  EXPECT_EQ(built.env->overlay.calls.back().hand, ShowHand::Right);
}

}  // namespace
}  // namespace Simmerak::Tutorial
