/*
 * Answers consent requests from a stored choice or, when one must be made, through a dialog.
 * Listeners wait in one list while the dialog is up; OnDecided stores the choice and sends them
 * all the same answer through the main-thread queue. The advertising id reply reads that stored
 * choice through a shared ConsentPlatform.
 */
#include "desktop/ConsentPlatform.h"

#include "base/Guid.h"
#include "desktop/ConsentDialog.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Log.h"

namespace Desktop {

namespace {

constexpr const char* DecidedKey = "decided";
constexpr const char* AcceptedKey = "accepted";
constexpr const char* AdvertisingIdKey = "advertisingId";
constexpr const char* NoScreen = "There is no screen to ask for consent on.";

}  // namespace

ConsentPlatform::ConsentPlatform(std::filesystem::path file, ::Engine::SceneManager* scenes)
    : store(std::move(file)), scenes(scenes) {}

// Defined here because the header only forward-declares ConsentDialog, and unique_ptr needs the
// complete type to delete it.
ConsentPlatform::~ConsentPlatform() = default;

// Any stored text other than "true" counts as no.
bool ConsentPlatform::IsDecided() const { return store.Get(DecidedKey) == "true"; }
bool ConsentPlatform::IsAccepted() const { return store.Get(AcceptedKey) == "true"; }

// One status serves all the templates. Before a choice each status is false and
// shouldCollectConsent is true; after Decline the statuses stay false but shouldCollectConsent
// turns false.
std::string ConsentPlatform::Answer() const {
  const std::string status = IsDecided() && IsAccepted() ? "true" : "false";
  std::string consents;
  for (const char* id : TemplateIds)
    consents += std::string(consents.empty() ? "" : ",") + R"({"templateId":")" + id +
                R"(","status":)" + status + "}";
  return R"({"consents":[)" + consents + R"(],"shouldCollectConsent":)" +
         (IsDecided() ? "false" : "true") + "}";
}

void ConsentPlatform::showFirstLayerIfNeeded(std::shared_ptr<Listener> listener, bool, std::int32_t,
                                             bool forcePopupDisplay) {
  if (IsDecided() && !forcePopupDisplay) {
    Tarvello::ThreadUtility::QueueForMainThread(
        [listener, answer = Answer()] { listener->ResponseReceived(answer); });
    return;
  }
  Ask(std::move(listener), false);
}

void ConsentPlatform::showSecondLayer(std::shared_ptr<Listener> listener, bool) {
  Ask(std::move(listener), true);
}

void ConsentPlatform::reinitialize(const std::optional<std::string>&) {
  Tarvello::Log::Info("Desktop :: ConsentPlatform reinitialize: the stored choice stays");
}

void ConsentPlatform::Ask(std::shared_ptr<Listener> listener, bool reviewing) {
  if (!scenes) {
    Tarvello::ThreadUtility::QueueForMainThread([listener] { listener->ResponseFailed(NoScreen); });
    return;
  }
  // Queued before the dialog check, so a request arriving while the dialog is open joins it and
  // gets the same answer; the open dialog keeps its wording.
  waiting.push_back(std::move(listener));
  if (dialog && dialog->IsShown()) return;
  dialog = std::make_unique<ConsentDialog>(*scenes, reviewing);
  dialog->Decided.Connect([this](bool accepted) { OnDecided(accepted); },
                          Base::LifetimeToken::Forever());
}

void ConsentPlatform::OnDecided(bool accepted) {
  // Accepted is set before decided, so a first choice never reads as decided while its value is
  // still missing.
  store.Set(AcceptedKey, accepted ? "true" : "false");
  store.Set(DecidedKey, "true");
  Tarvello::Log::InfoFormat("Desktop :: ConsentPlatform the player chose {0}",
                            accepted ? "Accept" : "Decline");
  std::vector<std::shared_ptr<Listener>> answered = std::move(waiting);
  waiting.clear();
  const std::string answer = Answer();
  // The dialog is gone by the next frame; answer then, as the native side would.
  Tarvello::ThreadUtility::QueueForMainThread([answered, answer] {
    for (const auto& listener : answered) listener->ResponseReceived(answer);
  });
}

AdvertisingIdStandIn::AdvertisingIdStandIn(std::filesystem::path file,
                                           std::shared_ptr<ConsentPlatform> consent)
    : store(std::move(file)), consent(std::move(consent)) {
  if (store.Get(AdvertisingIdKey).empty())
    store.Set(AdvertisingIdKey, Base::Guid::NewGuid().ToString());
}

void AdvertisingIdStandIn::fetchAdvertisingIdInfo(
    std::shared_ptr<Tarvello::AdvertisingId::Android::IGaidEngineProxyListener> listener) {
  // Worked out at the call, not when the reply runs. Without a ConsentPlatform, or before a
  // choice, the reply limits tracking and carries an empty id.
  const bool usable = consent && consent->IsDecided() && consent->IsAccepted();
  Tarvello::ThreadUtility::QueueForMainThread([listener, usable, id = store.Get(AdvertisingIdKey)] {
    listener->AdvertisingIdInfoReceived(!usable, usable ? id : std::string(), "");
  });
}

}  // namespace Desktop
