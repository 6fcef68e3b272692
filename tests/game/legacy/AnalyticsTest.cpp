/*
 * Checks which analytics events the legacy kitchen sends and with what parameters, without a real
 * tracking service. The fixture puts a plug-in service in the kernel slot whose tracking stores
 * each named event with its parameters, and the tests read that list back after calling the
 * handler. Events get through only after Ready has created the plug-in initialization; before that
 * the handler writes a console line instead. The device queries are tested apart from this,
 * through a drawing device that a test installs for a moment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "framework/integrations/testplugins/Tracking.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tracking/DataTrackingHandler.h"
#include "game/legacy/tracking/PluginManagerInitialization.h"
#include "game/support/ParameterPlugins.h"

namespace Simmerak::Legacy {
namespace {

/// The simulated tracking, keeping what it was sent.
class RecordingTracking : public Tarvello::TestPlugins::Tracking::Tracking {
 public:
  using Tracking::LogEvent;
  // Declaring this override would hide the base class's other LogEvent overloads, which is why the
  // using line above brings them back.
  void LogEvent(const std::string& eventName,
                const std::map<std::string, std::string>& parameters) override {
    // Stores copies, so the list stays valid after the caller's strings and map are gone.
    events.emplace_back(eventName, parameters);
  }
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

// Hands out the recorder wherever the game asks the plug-in service for tracking. The recorder
// stays a member, so callers must not delete it.
class TrackingPlugins : public Simmerak::Testing::ParameterPlugins {
 public:
  Tarvello::Plugins::ITracking* Tracking() override { return &tracking; }
  RecordingTracking tracking;
};

class LegacyAnalyticsTest : public Testing::LegacyTest {
 protected:
  // The service and the current level are in place before the object wakes. Both components are
  // added while it is dormant, so each can find the other when SetActive runs.
  LegacyAnalyticsTest() {
    Tarvello::Core::SetSlot("Tarvello.Plugins.IPluginsService",
                            static_cast<Tarvello::Plugins::IPluginsService*>(&plugins));
    LevelProgress::SetCurrentLevel(Testing::MakeLevel({.customersToWin = 3, .customersCount = 5}));
    Engine::GameObject& object = Dormant("Analytics");
    handler = &object.AddComponent<DataTrackingHandler>();
    progress = &object.AddComponent<LevelProgress>();
    object.SetActive(true);
    LevelProgress::SetupInGameUI();
  }
  // The slot points at the plugins member, so it is emptied before that member is destroyed.
  ~LegacyAnalyticsTest() override {
    Tarvello::Core::SetSlot("Tarvello.Plugins.IPluginsService", nullptr);
  }

  // Kept out of the constructor so that a test can also look at the time before the plug-in layer
  // is ready.
  void Ready() {
    Engine::GameObject& object = scene.CreateObject("Plugins");
    object.AddComponent<PluginManagerInitialization>();
  }

  TrackingPlugins plugins;
  DataTrackingHandler* handler = nullptr;
  LevelProgress* progress = nullptr;
};

// Between start and end two customers are served and one dish burns, so those counters have to
// read 2 and 1 in the end event.
TEST_F(LegacyAnalyticsTest, ALevelEndRepeatsItsStartAndAddsTheCounters) {
  Ready();
  handler->LevelStarted();
  LevelProgress::AddCustomer(2);
  ++progress->DishesBurned;
  handler->LevelEnded("win");
  auto& events = plugins.tracking.events;
  // Fatal, because the lines below index both events.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "level_start");
  EXPECT_EQ(events[1].first, "level_end");
  const auto& start = events[0].second;
  const auto& end = events[1].second;
  EXPECT_EQ(start.at("level_number"), "3");
  EXPECT_EQ(start.at("restaurant_name"), "sanfrancisco01");
  EXPECT_EQ(start.at("special_customer_1"), "none");
  // Every parameter of the start must come back with the same value; at throws if the end lacks
  // the key.
  for (const auto& [key, value] : start) EXPECT_EQ(end.at(key), value) << key;
  EXPECT_EQ(end.at("result"), "win");
  EXPECT_EQ(end.at("customers_served"), "2");
  EXPECT_EQ(end.at("food_burned"), "1");
  EXPECT_EQ(end.at("new_stars"), "1");
  // The nine extra keys are the result and eight counters, so a parameter added to only one of the
  // events changes this sum.
  EXPECT_EQ(end.size(), start.size() + 9) << "the result and eight counters";

  // The first end used up the start, so a second end is written to the console and the list stays
  // at two events.
  handler->LevelEnded("lose");
  EXPECT_EQ(events.size(), 2u) << "an end without a start is not sent";
  EXPECT_TRUE(console.Has("level_end event is tracked before level_start was even tracked!"));
  // A tutorial step needs no running level. Its name and number are joined with an underscore into
  // one parameter.
  handler->TutorialStep("ComboTutorial", 3);
  EXPECT_EQ(events.back().second.at("step_name"), "ComboTutorial_3");
}

// Two calls give exactly two console lines, one for each event that was held back, and the
// recorder stays empty.
TEST_F(LegacyAnalyticsTest, NothingIsSentBeforeThePlugInLayerIsReady) {
  handler->LevelStarted();
  handler->AdWatched("shop", "gems", 5);
  EXPECT_TRUE(plugins.tracking.events.empty());
  EXPECT_EQ(console.Count("Plugin Manager is not ready!"), 2);
}

/// A drawing device that names itself, and makes no texture.
class NamedDevice : public Engine::TextureStore {
 public:
  // Returns an empty texture handle whatever size and pixels it is given, since the test only asks
  // for the device's description.
  Engine::Texture CreateTexture(int, int, std::span<const std::uint8_t>, bool) override {
    return {};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}
  Engine::GraphicsDeviceInfo DeviceInfo() const override {
    return {.name = "Test GPU",
            .type = "opengl",
            .vendor = "Test Vendor",
            .version = "4.6",
            .memoryMegabytes = 512,
            .textureFormats = {"SDL_PIXELFORMAT_ARGB8888", "SDL_PIXELFORMAT_ABGR8888"}};
  }
};

// The handler reaches the drawing device by way of the scene manager's font library, so the test
// swaps that library to change the answers.
TEST_F(LegacyAnalyticsTest, TheDeviceQueriesNameTheDrawingDevice) {
  // Without a drawing device the line still has every part.
  EXPECT_EQ(handler->GetSupportedTextureFormats(), "");
  // With no device the labels stay, the names after them are empty and the memory size reads 0.
  EXPECT_EQ(handler->GetGPUInfo(),
            "Graphic device name: , device type: , device vendor: , device version : , memory "
            "size: 0");

  NamedDevice device;
  Engine::FontLibrary fonts(device, {});
  Engine::SceneManager& manager = handler->Manager();
  // Remembered because the manager has to get its own library back at the end.
  Engine::FontLibrary* before = manager.Fonts();
  manager.SetFonts(&fonts);
  // Each format is followed by a comma and a space, the last one too, so two formats give two
  // separators.
  EXPECT_EQ(handler->GetSupportedTextureFormats(),
            "SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, ");
  EXPECT_EQ(handler->GetGPUInfo(),
            "Graphic device name: Test GPU, device type: opengl, device vendor: Test Vendor, "
            "device version : 4.6, memory size: 512");
  // The library and its device are locals of this test; putting the old pointer back keeps the
  // manager from holding them after they are gone.
  manager.SetFonts(before);
}

}  // namespace
}  // namespace Simmerak::Legacy
