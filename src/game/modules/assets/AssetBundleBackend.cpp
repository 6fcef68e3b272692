/*
 * Forwards the bundle code's requests to the framework service that handles them, looked up anew
 * at each call, so the backend keeps no state of its own. An absent service turns into a plain
 * result such as null, false, an empty optional or no action, and for a download into a call of
 * the failure handler. Standard exceptions from the assets service's loads, checks and downloads
 * are caught and logged here, as are scene parse errors. Delayed calls run as routines on the
 * engine host and are tied to the caller's lifetime token.
 */
#include "game/modules/assets/AssetBundleBackend.h"

#include <algorithm>
#include <exception>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "framework/audio/IAudioService.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/states/IStateService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/city/DownloadingBundlesPopup.h"

namespace Simmerak::Data::AssetBundles {

namespace {

/// The running framework: the assets service, the engine's resources, the audio service, the
/// engine host, the state and window services.
class FrameworkBackend : public IAssetBundleBackend {
 public:
  static Tarvello::Assets::AssetsService* Service() {
    return Tarvello::Core::GetService<Tarvello::Assets::AssetsService>();
  }

  void AddDefaultVariant(const std::string& variant) override {
    if (auto* service = Service()) {
      auto& variants = service->GetDefaultVariants();
      // The assets module adds its variant at every start; this test keeps a repeated start from
      // listing it twice.
      if (std::find(variants.begin(), variants.end(), variant) == variants.end())
        service->AddDefaultVariant(variant);
    }
  }

  std::shared_ptr<Tarvello::Assets::BundleRequest> LoadBundle(const std::string& resource,
                                                              const std::string& variant) override {
    auto* service = Service();
    // Null stands for both a missing service and a thrown error, so the caller needs a single
    // test; only the error is logged here.
    if (!service) return nullptr;
    try {
      return service->LoadBundle(resource, variant, nullptr);
    } catch (const std::exception& error) {
      // An undeclared bundle or one without the game's variant: a configuration fault.
      Tarvello::Log::Error("Bundle " + resource + " cannot be loaded: " + error.what());
      return nullptr;
    }
  }

  bool IsResourceUpToDate(const std::string& resource, const std::string& variant) override {
    auto* service = Service();
    // Without a service, as after an exception below, the resource counts as out of date, so an
    // unchecked bundle is not taken for a present one.
    if (!service) return false;
    try {
      return service->IsResourceUpToDate(resource, variant);
    } catch (const std::exception& error) {
      Tarvello::Log::Error("Bundle " + resource + " cannot be checked: " + error.what());
      return false;
    }
  }

  void DownloadResource(const std::string& resource, const std::string& variant,
                        Tarvello::Assets::ProgressHandler progress,
                        Tarvello::Assets::DownloadHandler succeeded,
                        Tarvello::Assets::DownloadHandler failed) override {
    auto* service = Service();
    std::string why = "No assets service.";
    if (service) {
      try {
        // The failure handler is copied while the other two are moved, because it is needed again
        // below when this call throws.
        service->DownloadResource(resource, variant, std::move(progress), std::move(succeeded),
                                  failed);
        return;
      } catch (const std::exception& error) {
        why = error.what();
      }
    }
    // A missing service and a throw both reach the caller as a failed request for the resource,
    // and they do so before this method returns. A failure handler must therefore cope with
    // running while its caller is still starting the download.
    Tarvello::Assets::FailedProcessingAssetFileDownloadRequest refused(resource);
    Tarvello::Log::Error("Bundle " + resource + " cannot be downloaded: " + why);
    if (failed) failed(refused);
  }

  void UnloadBundle(const ::Engine::Bundle& bundle, bool) override {
    // The engine keeps nothing loaded from a bundle apart from the bundle itself.
    if (auto* resources = Tarvello::Engine::EngineContext::GetResources())
      resources->UnloadBundle(bundle.Name());
  }

  std::shared_ptr<::Engine::SceneOperation> LoadBundleScene(const ::Engine::Bundle& bundle,
                                                            const std::string& entry,
                                                            const std::string& scenePath,
                                                            ::Engine::LoadMode mode) override {
    auto* scenes = Tarvello::Engine::EngineContext::Scenes();
    if (!scenes) {
      Tarvello::Log::Error("No scene manager to load " + scenePath + " into.");
      return nullptr;
    }
    auto text = bundle.ReadText(entry);
    if (!text) {
      Tarvello::Log::Error("Unable to read scene " + entry + " of bundle " + bundle.Name() + ": " +
                           text.Error());
      return nullptr;
    }
    try {
      // Read afresh at each load of the bundle, so a bundle loaded again brings its own copy.
      ::Engine::RegisterSceneData(
          *scenes, scenePath, ::Engine::SceneFile::Parse(text.Take(), bundle.Name() + ":" + entry));
    } catch (const ::Engine::SceneFileError& error) {
      Tarvello::Log::Error(error.what());
      return nullptr;
    }
    // The scene manager is given only the path, so the parsed data has to be registered under that
    // same path first.
    return scenes->LoadSceneAsync(scenePath, mode);
  }

  std::optional<std::vector<std::string>> LoadBundleSounds(
      const ::Engine::Bundle& bundle) override {
    auto* audio = Tarvello::Core::Audio();
    // Gives the same answer as a refused batch; the assets module then keeps the bundle without
    // sound keys.
    if (!audio) return std::nullopt;
    return audio->LoadAssetBundleSounds(&bundle);
  }

  void UnloadBundleSounds(const std::vector<std::string>& keys) override {
    if (auto* audio = Tarvello::Core::Audio()) audio->UnloadAssetBundleSounds(&keys);
  }

  void InvokeAfter(std::function<void()> callback, float seconds,
                   Base::LifetimeToken owner) override {
    StartRoutine(Delayed(std::move(callback), seconds, owner), owner);
  }

  void StartRoutine(Base::Routine routine, Base::LifetimeToken owner) override {
    // Without a host the routine is dropped, and the callback of an InvokeAfter never comes.
    if (auto* host = Tarvello::Core::EngineBehaviourHost())
      host->StartRoutine(std::move(routine), {}, owner);
  }

  // Takes its arguments by value, since the coroutine resumes after InvokeAfter has returned and
  // references to its parameters would dangle. With seconds at 0 the callback comes after the
  // frame wait alone; with 2 it comes after that wait plus two seconds of real time.
  static Base::Routine Delayed(std::function<void()> callback, float seconds,
                               Base::LifetimeToken owner) {
    // Never within the asking call, even without a delay.
    co_await Base::NextFrame{};
    if (seconds > 0) co_await Base::WaitForRealSeconds{seconds};
    // The owner can end during either wait, so it is tested right before the call. The callback
    // must hold a target, as it is called untested.
    if (owner.Alive()) callback();
  }

  bool IsStartingUp() override {
    auto* states = Tarvello::Core::States();
    auto* state = states ? states->CurrentState() : nullptr;
    // With no current state the game does not count as starting.
    if (!state) return false;
    const std::string id = state->Identifier();
    return id == "CoreInit" || id == "InitState";
  }

  bool ShowRetryDialog(const std::string& titleKey, const std::string& message,
                       const std::string& buttonKey, std::function<void(int)> pressed) override {
    auto* ui = Tarvello::Core::UI();
    auto* dialog = ui ? ui->GetWindow<Tarvello::UI::IMessageDialogWindow>() : nullptr;
    // On false the pressed handler is not kept and will not be called, so the caller has to carry
    // on by itself.
    if (!dialog) return false;
    Tarvello::UI::MessageDialogContent content;
    content.titleContent = Tarvello::UI::DialogText::Key(titleKey);
    // The message goes in as finished text, while the title and the button go in as localization
    // keys.
    content.textContent = Tarvello::UI::DialogText{message, true, {}};
    content.buttonsContent = {Tarvello::UI::DialogText::Key(buttonKey)};
    dialog->Show(content, std::move(pressed));
    return true;
  }

  DownloadingBundlesPopup* DownloadPopup() override {
    auto* ui = Tarvello::Core::UI();
    return ui ? ui->GetWindow<DownloadingBundlesPopup>() : nullptr;
  }

  std::string GetString(const std::string& key) override {
    auto* localization = Tarvello::Core::Localization();
    return localization ? localization->GetString(key) : key;
  }
};

}  // namespace

// Makes a new object at each call. Since services are looked up only when used, it can be made
// before the framework runs.
std::shared_ptr<IAssetBundleBackend> IAssetBundleBackend::Default() {
  return std::make_shared<FrameworkBackend>();
}

}  // namespace Simmerak::Data::AssetBundles
