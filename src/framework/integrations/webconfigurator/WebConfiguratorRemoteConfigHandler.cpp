/*
 * Downloads a configuration diff, removes the fields closed to remote changes and applies the rest
 * as a patch. Initialize starts the download, or waits for the core first, and the result passes
 * through OnConfigDiffDownloaded to FinishInitialization, which clears the loading flag and runs
 * the pending callback. Calls made during a download join it instead of starting another. The
 * callback tells only that the attempt has ended; lastApplied records whether a diff was applied.
 */
#include "framework/integrations/webconfigurator/WebConfiguratorRemoteConfigHandler.h"

#include <exception>

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"
#include "framework/integrations/webconfigurator/WebConfiguratorService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonSchema.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::WebConfigurator {

namespace {

/// Removes from `tree` the leaves and subtrees of fields of `type` marked as closed to remote
/// changes, walking into nested records.
void StripMarked(PropertyTree& tree, const Base::Type& type) {
  for (const Base::FieldInfo* field : type.AllFields()) {
    if (field->markers.Has<JsonDisableRemoteChangesAttribute>()) {
      // A patch may hold the name as a plain value or as a subtree, so both kinds are removed.
      tree.RemoveProperty(field->name);
      tree.RemovePropertyTree(field->name);
      continue;
    }
    // A field the patch does not mention has no subtree, and the recursion stops there.
    auto subtree = tree.GetPropertyTree(field->name);
    if (subtree && field->type) StripMarked(*subtree, *field->type);
  }
}

}  // namespace

void WebConfiguratorRemoteConfigHandler::Describe(
    Base::TypeBuilder<WebConfiguratorRemoteConfigHandler> type) {
  type.Named("Tarvello.WebConfigurator.WebConfiguratorRemoteConfigHandler")
      .Implements<IRemoteConfigHandler>();
}

std::optional<std::string> WebConfiguratorRemoteConfigHandler::StripLockedFields(
    const std::string& diff) {
  std::shared_ptr<PropertyTree> patch = Json::GetPropertyTreeFromJson(diff);
  if (!patch) return std::nullopt;
  const Base::Type* nodeType =
      TypeRegistry::Current().Of<Configuration::WebConfiguratorConfigNode>();
  auto node = patch->GetPropertyTree(Configuration::WebConfiguratorConfigNode::ConfigKey);
  // A patch without this section has nothing to strip and is returned as the original text.
  if (!node || !nodeType) return diff;
  // Edits the section inside patch, which is then written out again. A section with
  // uploadMenuSequence, requestUrl and timeoutSeconds keeps just timeoutSeconds, and the other
  // sections are not walked.
  StripMarked(*node, *nodeType);
  return Json::GetJsonFromPropertyTree(*patch);
}

void WebConfiguratorRemoteConfigHandler::Initialize(std::function<void()> callback) {
  if (loading) {
    Log::Info("Web Configurator Remote Config Handler config download already in progress");
    if (callback) {
      // The stored callback is wrapped with the new one, so they run in order of arrival: if A
      // started the download and B and C joined, the chain calls A, B, then C.
      std::function<void()> earlier = std::move(initializationCallback);
      initializationCallback = [earlier, callback] {
        if (earlier) earlier();
        callback();
      };
    }
    return;
  }
  Log::Info("Web Configurator Remote Config Handler starting config download");
  loading = true;
  initializationCallback = std::move(callback);
  if (Core::IsInitialized()) {
    StartConfigDownloadOnCoreInitialization();
    return;
  }
  waitingForCore = true;
  Core::InitializationSucceeded().Connect(
      this, &WebConfiguratorRemoteConfigHandler::StartConfigDownloadOnCoreInitialization, lifetime);
}

void WebConfiguratorRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
  // Cancels only the wait for the core; a download already under way goes on. Callers waiting on
  // Initialize are released first, then this method's own callback runs.
  if (waitingForCore) {
    lifetime.Restart();
    waitingForCore = false;
    lastApplied = false;
    FinishInitialization();
  }
  if (callback) callback();
}

void WebConfiguratorRemoteConfigHandler::StartConfigDownloadOnCoreInitialization() {
  waitingForCore = false;
  // Drops the connection to the core's signal, so a later initialization does not start another
  // download from it.
  lifetime.Restart();
  auto* service = Core::GetService<WebConfiguratorService>();
  if (!service) {
    Log::Error("Web Configurator Remote Config Handler found no Web Configurator Service");
    lastApplied = false;
    FinishInitialization();
    return;
  }
  // The download is bound to the service, not to this handler: a restart ends it as a failure,
  // and the flags are cleared whichever handler started it.
  service->DownloadConfigDiff([](bool success, const std::string& diff) {
    // A fresh object finishes the work, so the lambda captures nothing and does not depend on the
    // first handler still existing. This needs the loading flag and the pending callback to be
    // shared between handlers.
    WebConfiguratorRemoteConfigHandler finishing;
    finishing.OnConfigDiffDownloaded(success, diff);
  });
}

void WebConfiguratorRemoteConfigHandler::OnConfigDiffDownloaded(bool success,
                                                                const std::string& diff) {
  Log::InfoFormat("Web Configurator Remote Config Handler diff download result isSuccess = '{0}'",
                  success);
  // Cleared first, so each path that applies nothing leaves it false. loaded is not cleared here
  // and stays true after a later failure.
  lastApplied = false;
  if (success) {
    std::optional<std::string> patch;
    try {
      // An empty diff, or one whose parsing throws, leaves patch unset and ends at the check below
      // with nothing applied.
      patch = diff.empty() ? std::nullopt : StripLockedFields(diff);
    } catch (const std::exception& error) {
      Log::ErrorFormat("Web Configurator Remote Config Handler got a diff that is no JSON: {0}",
                       error.what());
    }
    if (!patch) {
      Log::Error("Web Configurator Remote Config Handler got an empty diff; nothing is applied");
    } else if (ConfigTools::ApplyPatch(*patch, true)) {
      // Runs after the patch is applied, because analytics reads the diff uuids from the patched
      // configuration.
      if (auto* service = Core::GetService<WebConfiguratorService>())
        service->SetUpConfigAnalytics();
      loaded = true;
      lastApplied = true;
    }
  }
  FinishInitialization();
}

void WebConfiguratorRemoteConfigHandler::FinishInitialization() {
  loading = false;
  // loading is cleared and the callback taken out before it is called, so a callback that calls
  // Initialize starts a new download and its own callback is not overwritten.
  std::function<void()> callback = std::move(initializationCallback);
  initializationCallback = nullptr;
  if (callback) callback();
}

}  // namespace Tarvello::WebConfigurator
