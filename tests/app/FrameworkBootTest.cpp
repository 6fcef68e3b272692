#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "SettledStep.h"
#include "app/Application.h"
#include "app/Framework.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "base/Text.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "framework/ads/adverts/IAdvertsService.h"
#include "framework/assets/AssetsConfig.h"
#include "framework/assets/AssetsService.h"
#include "framework/audio/AudioConfigNode.h"
#include "framework/audio/AudioService.h"
#include "framework/data/IDataService.h"
#include "framework/data/properties/Properties.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/services/FacadeRoles.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/Label.h"
#include "framework/states/IStateService.h"
#include "framework/ui/service/UIService.h"
#include "framework/ui/service/WindowTemplates.h"
#include "framework/ui/windows/Window.h"

namespace App {
namespace {

/// A window that takes back requests itself and counts them.
class BackProbeWindow : public Tarvello::UI::ModalWindow, public Tarvello::UI::IBackRequestHandler {
 public:
  static inline int requests = 0;
  void ProcessBackRequest() override { ++requests; }
};

/// The whole game headless, with the framework core started from the baked configuration.
class FrameworkBoot : public ::testing::Test {
 protected:
  FrameworkBoot() { Base::Clock::SetCurrent(&clock); }
  ~FrameworkBoot() override { Base::Clock::SetCurrent(nullptr); }

  Options Settings() const {
    Options options;
    options.headless = true;
    options.size = {640, 360};
    options.dataDir = data.Path();
    options.content = SIMMERAK_CONTENT;
    options.drawEachFrame = false;
    return options;
  }

  /// Steps frames until `done` holds, at most `frames` of them. Saves serialize on a worker, so
  /// each frame also gives a worker's answer a moment to arrive.
  template <typename F>
  bool RunUntil(Application& game, F done, int frames = 300) {
    for (int i = 0; i < frames && !done(); ++i) {
      Base::MainThread::WaitForPosted(5);
      Testing::SettledStep(game, clock);
    }
    return done();
  }

  Base::VirtualClock clock;
  Engine::Testing::ScratchFolder data;
};

TEST_F(FrameworkBoot, TheCoreStartsFromTheBakedConfigurationOnceTheFirstSceneHasLoaded) {
  Application game(Settings());
  EXPECT_FALSE(Tarvello::Core::IsInitialized());
  ASSERT_TRUE(RunUntil(game, [] { return Tarvello::Core::IsInitialized(); }));

  // The document in use is the shipped one, unchanged since the bake.
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(Tarvello::ConfigTools::IsConfigFileUnchanged());
  auto data = config->GetPropertyTree("data");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetProperty("defaultCloudDataContainerKey"), nullptr);
  EXPECT_EQ(data->GetProperty("defaultCloudDataContainerKey")->Value(), "DataPoint");

  // The framework's services run on the engine the game opened.
  ASSERT_NE(Tarvello::Core::Data(), nullptr);
  EXPECT_TRUE(Tarvello::Core::Data()->IsInitialized());
  EXPECT_EQ(Tarvello::Core::Data()->DefaultLocalContainerKey(), "Local");
  ASSERT_NE(Tarvello::Core::States(), nullptr);
  EXPECT_NE(Tarvello::Core::UI(), nullptr);
  EXPECT_NE(Tarvello::Core::Audio(), nullptr);
  EXPECT_NE(Tarvello::Core::Assets(), nullptr);
  EXPECT_NE(Tarvello::Core::EngineBehaviourHost(), nullptr);
  // The older adverts service the services list names runs beside the ads service.
  ASSERT_NE(Tarvello::Core::Adverts(), nullptr);
  EXPECT_TRUE(Tarvello::Core::Adverts()->IsInitialized());

  EXPECT_TRUE(game.Framework().Stop());
  EXPECT_FALSE(Tarvello::Core::IsInitialized());
  EXPECT_EQ(Tarvello::Core::Data(), nullptr);
}

// A label keeps its own font for a language that font can draw, and otherwise takes the
// framework's fallback font: whichever face a scene names, every shipped text must come out
// whole in the font its label ends up with.
TEST_F(FrameworkBoot, EveryShippedTextDrawsInTheFontItsLabelChooses) {
  namespace L = Tarvello::Localization;
  Application game(Settings());
  ASSERT_TRUE(RunUntil(game, [] { return Tarvello::Core::IsInitialized(); }));
  L::ILocalizationService* service = Tarvello::Core::Localization();
  ASSERT_NE(service, nullptr);
  const std::vector<const L::ILanguage*> languages = service->GetAllLanguages();
  ASSERT_GE(languages.size(), 3u);
  ASSERT_FALSE(game.Fonts().Fallbacks().empty());
  for (Engine::Font* face : game.Fonts().Fallbacks()) {
    const L::IFont& own = L::EngineFont::Of(*face);
    for (const L::ILanguage* language : languages) {
      const L::IFont* chosen =
          service->FontSupportsLanguage(&own, language) ? &own : L::Fonts::Default();
      ASSERT_NE(chosen, nullptr) << face->Name() << " in " << language->Name();
      std::string lacking;  // the first character the chosen font lacks, with its text
      for (const std::string& text : service->GetAllStrings(language)) {
        const std::u16string units = Base::ToUtf16(text);
        for (std::size_t i = 0; i < units.size() && lacking.empty(); ++i) {
          if (units[i] >= 0xDC00 && units[i] <= 0xDFFF) continue;
          const char32_t c = Base::CodePointAtUtf16(units, i);
          if (c != '\n' && c != '\r' && !chosen->HasCharacter(c))
            lacking = fmt::format("U+{:04X} of \"{}\"", static_cast<std::uint32_t>(c), text);
        }
      }
      EXPECT_EQ(lacking, "") << face->Name() << " in " << language->Name() << " becomes "
                             << chosen->Name();
    }
  }
}

TEST_F(FrameworkBoot, TheCoreStopsAndStartsAgainFromInsideItsOwnSuccessEvent) {
  Application game(Settings());
  int successes = 0;
  bool restarted = false;
  bool restartResult = false;
  Base::Lifetime lifetime;
  Tarvello::Core::InitializationSucceeded().Connect(
      [&] {
        if (++successes != 1) return;
        Tarvello::Core::Deinitialize([&] {
          Tarvello::Core::Initialize([&](bool success) {
            restarted = true;
            restartResult = success;
          });
        });
      },
      lifetime);
  ASSERT_TRUE(RunUntil(game, [&] { return restarted; }));
  EXPECT_TRUE(restartResult);
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(Tarvello::Core::IsInitialized());
  EXPECT_NE(Tarvello::Core::Data(), nullptr);
  // The restarted core runs frames like the first one, and stops with the game.
  RunUntil(
      game, [] { return false; }, 10);
  EXPECT_TRUE(Tarvello::Core::IsInitialized());
}

TEST_F(FrameworkBoot, TheFrameworksBackRequestReachesTheFocusedWindowThatTakesIt) {
  Application game(Settings());
  ASSERT_TRUE(RunUntil(game, [] { return Tarvello::Core::IsInitialized(); }));
  auto* ui = Tarvello::Core::GetService<Tarvello::UI::UIService>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(Tarvello::Core::GetService<Tarvello::IWindowsFacadeRole>(),
            static_cast<Tarvello::IWindowsFacadeRole*>(ui));

  Tarvello::UI::WindowTemplates::Register("Test/BackProbe", [](Engine::GameObject& object) {
    object.AddComponent<BackProbeWindow>().key = "BackProbe";
  });
  BackProbeWindow::requests = 0;
  auto* probe = dynamic_cast<BackProbeWindow*>(ui->LoadAndRegisterWindow("Test/BackProbe"));
  ASSERT_NE(probe, nullptr);
  probe->Show();
  ASSERT_TRUE(RunUntil(game, [&] { return ui->GetCurrentFocusedWindow() == probe; }));

  // The back key's route: the focused window takes the request itself; the state machine, whose
  // current state would otherwise handle it, is not asked.
  Tarvello::Core::RequestBack();
  EXPECT_EQ(BackProbeWindow::requests, 1);

  ui->UnloadAndUnregisterWindow(probe);
  Tarvello::UI::WindowTemplates::Unregister("Test/BackProbe");
  EXPECT_TRUE(game.Framework().Stop());
}

TEST_F(FrameworkBoot, AudioAndAssetsReadTheirConfiguredNodesAndAudioSettingsOutliveARestart) {
  Application game(Settings());
  ASSERT_TRUE(RunUntil(game, [] { return Tarvello::Core::IsInitialized(); }));

  auto* audio = Tarvello::Core::GetService<Tarvello::Audio::AudioService>();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->ConfigNode(), nullptr);
  const auto& sounds = audio->ConfigNode()->soundsData;
  const auto click = std::find_if(sounds.begin(), sounds.end(),
                                  [](const auto& sound) { return sound.key == "GenericButton"; });
  ASSERT_NE(click, sounds.end());
  EXPECT_EQ(click->pathToAudioFile, "sounds/generic-button");
  EXPECT_EQ(audio->ConfigNode()->predefinedSounds->buttonClick->key, "GenericButton");
  EXPECT_EQ(audio->ConfigNode()->audioSourcePoolSize, 8);
  EXPECT_FLOAT_EQ(audio->GetVolume(Tarvello::Audio::SoundType::Music), 0.8f);

  auto* assets = Tarvello::Core::GetService<Tarvello::Assets::AssetsService>();
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(assets->ConfigNode(), nullptr);
  ASSERT_NE(assets->ConfigNode()->serverConfig, nullptr);
  EXPECT_EQ(assets->ConfigNode()->serverConfig->url, "https://backend.invalid/bundles/");

  // Volumes live in the data service's local container, so they come back after a restart.
  audio->SetVolume(0.25f);
  auto stored = Tarvello::Core::Data()->GetProperty<float>("masterVolume", 1.0f);
  ASSERT_NE(stored, nullptr);
  EXPECT_FLOAT_EQ(stored->Value(), 0.25f);
  bool restarted = false;
  Tarvello::Core::Deinitialize(
      [&] { Tarvello::Core::Initialize([&](bool success) { restarted = success; }); });
  ASSERT_TRUE(RunUntil(game, [&] { return restarted; }));
  ASSERT_NE(Tarvello::Core::Audio(), nullptr);
  EXPECT_FLOAT_EQ(Tarvello::Core::Audio()->GetVolume(), 0.25f);
}

TEST_F(FrameworkBoot, AGameStartedAfterAnotherBootsAFreshCore) {
  {
    Application first(Settings());
    ASSERT_TRUE(RunUntil(first, [] { return Tarvello::Core::IsInitialized(); }));
  }
  EXPECT_FALSE(Tarvello::Core::IsInitialized());
  EXPECT_EQ(Tarvello::Core::Data(), nullptr);
  EXPECT_EQ(Tarvello::Core::GetConfig(), nullptr) << "the document went with the game";
  Application second(Settings());
  ASSERT_TRUE(RunUntil(second, [] { return Tarvello::Core::IsInitialized(); }));
}

}  // namespace
}  // namespace App
