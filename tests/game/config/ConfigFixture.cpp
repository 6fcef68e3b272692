/*
 * Implements the in-memory player and the two fixtures that the configuration tests build on. The
 * constructors install a type registry, player state, console sink, engine context and host in
 * process-wide places, and the destructors take them out again so that the next test starts clear.
 * Load puts a document in place, Run drives the holder over a few frames, and Start does both and
 * expects success.
 */
#include "game/config/ConfigFixture.h"

#include "engine/EngineTypes.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "game/config/IdUtility.h"
#include "game/config/RegisterTypes.h"

namespace Simmerak::Testing {

// An exact entry decides first. An id without a level also counts as unlocked when its level 1 is:
// with only "sf.r1+1" stored, "sf.r1" is unlocked and "sf.r1+2" is not.
bool FakeContentState::IsUnlocked(const std::string& id) const {
  if (unlocked.contains(id)) return true;
  std::int32_t level = 0;
  if (Data::IdUtility::TryGetItemLevel(id, level)) return false;
  return unlocked.contains(Data::IdUtility::AppendItemLevel(id, 1));
}

// Accepts the id with or without a level and ignores gaps: entries for levels 1 and 3 give 3.
// Without an entry that carries a level the answer is 0.
std::int32_t FakeContentState::HighestUnlockedLevel(const std::string& id) const {
  const std::string bare = Data::IdUtility::StripItemLevel(id);
  std::int32_t highest = 0;
  for (const std::string& entry : unlocked) {
    std::int32_t level = 0;
    std::string stripped;
    if (Data::IdUtility::TryGetItemLevel(entry, level, stripped) && stripped == bare)
      highest = std::max(highest, level);
  }
  return highest;
}

// Needs exactly three distinct stages, or exactly one for a festival level. Stages are held in a
// set, so completing one twice changes nothing.
bool FakeContentState::IsLevelCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                                        bool isFoodFestival) const {
  auto restaurant = completed.find(restaurantId);
  if (restaurant == completed.end()) return false;
  auto level = restaurant->second.find(levelIndex);
  if (level == restaurant->second.end()) return false;
  return level->second.size() == (isFoodFestival ? 1u : 3u);
}

// Level 0 is open from the start. A later level opens as soon as the one before it has any stage
// recorded, even if that level is not yet completed.
bool FakeContentState::IsLevelUnlocked(const std::string& restaurantId,
                                       std::int32_t levelIndex) const {
  if (levelIndex == 0) return true;
  auto restaurant = completed.find(restaurantId);
  return restaurant != completed.end() && restaurant->second.contains(levelIndex - 1);
}

bool FakeContentState::IsStageCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                                        std::int32_t stageIndex) const {
  auto restaurant = completed.find(restaurantId);
  if (restaurant == completed.end()) return false;
  auto level = restaurant->second.find(levelIndex);
  return level != restaurant->second.end() && level->second.contains(stageIndex);
}

// Derived from how many levels have an entry, so tests should fill levels from 0 without gaps:
// entries for levels 0 and 1 give 1. A partly finished level counts, and an unknown restaurant
// gives -1.
std::int32_t FakeContentState::GetHighestCompletedLevelInRestaurant(
    const std::string& restaurantId) const {
  auto restaurant = completed.find(restaurantId);
  if (restaurant == completed.end()) return -1;
  return static_cast<std::int32_t>(restaurant->second.size()) - 1;
}

std::int32_t FakeContentState::GetSuggestedLevelIndexInRestaurant(
    const std::string& restaurantId) const {
  auto found = suggested.find(restaurantId);
  return found == suggested.end() ? 0 : found->second;
}

ConfigTest::ConfigTest() {
  ::Engine::RegisterTypes(registry);
  Tarvello::RegisterKernelTypes(registry);
  Data::RegisterTypes(registry);
  Tarvello::TypeRegistry::Use(registry);
  previousState = Data::ContentState::Install(state);
  // The sink captures `this`, so the destructor has to put the previous one back before the
  // fixture goes away.
  previousSink = Base::Console::SetSink([this](Base::Console::Level level, std::string_view text) {
    lines.push_back({level, std::string(text)});
  });
}

ConfigTest::~ConfigTest() {
  // Captured lines are printed only for a failed test, where they help to explain the failure.
  if (HasFailure())
    for (const Line& line : lines) std::cerr << "  console: " << line.text << "\n";
  // Destructor bodies run before members are destroyed, so the slot is emptied while `config`
  // still exists. The same holds for `registry` below.
  Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  Base::Console::SetSink(previousSink);
  Data::ContentState::Install(previousState);
  Tarvello::TypeRegistry::Use(Base::Registry::Global());
}

// A failed ASSERT here leaves only this function, and the calling test carries on.
void ConfigTest::Load(const std::string& json) {
  auto tree = Tarvello::Json::GetPropertyTreeFromJson(json);
  ASSERT_TRUE(tree) << json;
  config = std::make_unique<Tarvello::Config>(registry, *tree);
  // The assignment above destroys any earlier configuration, so the slot must be pointed at the
  // new one on each call.
  Tarvello::Core::SetSlot("Tarvello.Config", config.get());
}

int ConfigTest::CountLogged(const std::string& text) const {
  int count = 0;
  for (const Line& line : lines)
    if (line.text.find(text) != std::string::npos) ++count;
  return count;
}

std::vector<std::string> ConfigTest::Problems() const {
  std::vector<std::string> problems;
  for (const Line& line : lines)
    if (line.level != Base::Console::Level::Log) problems.push_back(line.text);
  return problems;
}

HostedConfigTest::HostedConfigTest() {
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
  Step(0);
  host = std::make_unique<Tarvello::Engine::EngineBehaviourHostService>();
  host->Initialize();
  Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                          static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(host.get()));
  Data::Configuration::SetErrorReporter(
      [this](const std::string& text) { reported.push_back(text); });
}

// Runs before the ConfigTest destructor. The error reporter captures `this` and is dropped first,
// and the slot is cleared before the host it points to is destroyed.
HostedConfigTest::~HostedConfigTest() {
  Data::Configuration::SetErrorReporter({});
  Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
  host.reset();
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
}

void HostedConfigTest::Step(double seconds) {
  // The clock moves first, so the frame already sees the new time.
  clock.Advance(seconds);
  frame.Step();
}

// Returns every callback result instead of one flag, so a missing or repeated callback shows up in
// the size. An empty vector means that five frames of 0.1 seconds were not enough.
std::vector<bool> HostedConfigTest::Run() {
  std::vector<bool> results;
  configuration.Initialize([&results](bool ok) { results.push_back(ok); });
  for (int i = 0; i < 5; ++i) Step();
  return results;
}

void HostedConfigTest::Start(const std::string& json) {
  Load(json);
  ASSERT_EQ(Run(), std::vector<bool>{true});
}

}  // namespace Simmerak::Testing
