/*
 * Turns a ready cross-promotion ad into a clickable picture. The controller picks an ad whose game
 * has no icon yet and hands out an InteractiveIcon, which the caller owns; the controller keeps a
 * weak reference. Showing the icon builds an IconDisplay that decodes the file on a worker and
 * then makes textures; the still picture's result comes back through a callback that raises Shown
 * or ShowFailed. Destroying the icon first tells the controller, so the game may be promoted
 * again, and then frees the textures.
 */
#include "framework/crosspromo/InteractiveIcons.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "base/Guid.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/media/Gif.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr const char* GifSuffix = ".gif";

CrossPromoService* Service() { return Core::GetService<CrossPromoService>(); }

::Engine::TextureStore* Textures() {
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  ::Engine::FontLibrary* fonts = scenes ? scenes->Fonts() : nullptr;
  // Null until the scene manager and its font library exist, so callers check the result before
  // making or freeing textures.
  return fonts ? &fonts->Textures() : nullptr;
}

// Without a scene manager the frame time is zero, which makes an animation's clock stand still.
float FrameTime() {
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  return scenes ? scenes->Time().deltaTime : 0;
}

}  // namespace

// --- IconDisplay -------------------------------------------------------------------------

IconDisplay::IconDisplay(std::string id, std::string assetPath, ShownCallback shown)
    : id(std::move(id)), assetPath(std::move(assetPath)) {
  // This reserves room and sets no limit: a longer GIF makes the vector grow.
  frames.reserve(MaxFramesCount);
  // A GIF starts both loads. The suffix test is case-sensitive, and `this->` is needed because the
  // parameter of the same name has already been moved from.
  if (this->assetPath.ends_with(GifSuffix)) Base::Spawn(LoadGif(), lifetime);
  Base::Spawn(LoadStill(std::move(shown)), lifetime);
}

IconDisplay::~IconDisplay() { Dispose(); }

Base::Task<> IconDisplay::LoadStill(ShownCallback shown) {
  // The worker gets its own copy of the path, so it reads nothing from a display that may be
  // disposed meanwhile.
  const std::string path = assetPath;
  std::optional<::Engine::Bitmap> image;
  // The work and its task are named: a temporary in a co_await is freed twice by this compiler.
  auto decode = [path] { return ::Engine::DecodeImage(::Engine::ReadImageFile(path, path), path); };
  Base::Task<::Engine::Bitmap> decoding = Base::RunOnWorker(decode);
  try {
    image = co_await decoding;
  } catch (const std::exception& error) {
    Log::WarningFormat("[CP] The icon {0} cannot be shown: {1}", path, error.what());
  }
  ::Engine::TextureStore* store = Textures();
  if (image && store) {
    still = store->CreateTexture(image->width, image->height, image->rgba, false);
    // If the GIF finished first, cycling may already have put a frame here, and the still must not
    // replace it.
    if (!current) current = still;
  }
  // The callback also runs after a failed decode or without a texture store, then with false. It
  // reports the still picture only, not the GIF frames.
  if (shown) shown(static_cast<bool>(still));
}

Base::Task<> IconDisplay::LoadGif() {
  const std::string path = assetPath;
  const auto started = std::chrono::steady_clock::now();
  std::vector<::Engine::GifFrame> decoded;
  auto decode = [path] { return ::Engine::DecodeGif(::Engine::ReadImageFile(path, path), path); };
  Base::Task<std::vector<::Engine::GifFrame>> decoding = Base::RunOnWorker(decode);
  try {
    decoded = co_await decoding;
    Log::InfoFormat("Gif loaded in {0}ms.", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - started)
                                                .count());
  } catch (const std::exception&) {
    // An unreadable GIF leaves the still picture alone.
  }
  ::Engine::TextureStore* store = Textures();
  // With no frames nothing is connected, and `current` stays with the still picture.
  if (!store || decoded.empty()) co_return;
  for (const ::Engine::GifFrame& frame : decoded)
    frames.push_back(
        {frame.delayMilliseconds,
         store->CreateTexture(frame.image.width, frame.image.height, frame.image.rgba, false)});
  // The handler captures `this`, so its connection hangs on `cycling`, which Dispose restarts
  // before it destroys the frames' textures.
  if (auto* host = Core::GetService<Engine::IEngineBehaviourHostService>())
    host->Update().Connect([this] { CycleFrames(); }, cycling);
}

// Advances at most one frame per call. With a first delay of 100 ms and calls 16 ms apart, six
// calls reach 0.096 s and change nothing; the seventh reaches 0.112 s and steps. The overshoot is
// dropped because `lastChange` takes the clock's value. In a three-frame GIF the indexes run 1, 2,
// 0, as the first step leaves index 0.
void IconDisplay::CycleFrames() {
  if (frames.empty()) return;
  clock += FrameTime();
  // Every frame waits as long as the first: the files' timing as the icons have always shown it.
  if (clock - lastChange <= frames.front().delayInMilliseconds / 1000.0) return;
  lastChange = clock;
  index = (index + 1) % frames.size();
  current = frames[index].texture;
}

// May run twice, from Destroy and again from the destructor: the first run clears the handles and
// the frames, so the second finds nothing to free.
void IconDisplay::Dispose() {
  // Every routine of the display ends here: none may show a disposed icon or report it later.
  cycling.Restart();
  lifetime.Restart();
  ::Engine::TextureStore* store = Textures();
  if (store && still) store->DestroyTexture(still);
  // `current` is an alias of the still or of a frame's texture, so it is cleared but not destroyed
  // itself.
  still = current = {};
  for (const DisplayFrame& frame : frames)
    if (store && frame.texture) store->DestroyTexture(frame.texture);
  frames.clear();
}

// --- InteractiveIconsController ----------------------------------------------------------

void InteractiveIconsController::Describe(Base::TypeBuilder<InteractiveIconsController> type) {
  type.Named(CrossPromoService::InteractiveIconsControllerType).Implements<IAdUnitController>();
}

// An entry whose icon was released or unloaded does not count, so a stale weak reference cannot
// block its game.
bool InteractiveIconsController::PromotesAlready(const std::string& appId) const {
  for (const auto& [iconId, weak] : icons) {
    std::shared_ptr<InteractiveIcon> icon = weak.lock();
    if (icon && !icon->IsUnloaded() && icon->AdInfo().PromotedAppId() == appId) return true;
  }
  return false;
}

// Returns null if the unit is unavailable, the placement has no queue, no ad is ready, or the ads
// looked at all belong to games that have an icon.
std::shared_ptr<IAd> InteractiveIconsController::GetAdForPlacement(const std::string& placement) {
  if (!IsAvailable()) return nullptr;
  AdQueue* queue = FindQueue(placement);
  if (!queue) return nullptr;
  std::shared_ptr<AdData> ad = NextReadyAd(placement, false, true);
  if (!ad) return nullptr;
  const std::string first = ad->internalIdentifier;
  // At most one look at each ad of the queue: an advance may land on an ad still downloading,
  // so the first one need not come round again.
  for (int looked = 0; looked < queue->Size(); ++looked) {
    if (!PromotesAlready(ad->internalIdentifier)) {
      const std::string id = Base::Guid::NewGuid().ToString();
      const std::string path = ad->localContentAssetUrl().value_or("");
      // The icon keeps a raw pointer to this controller, together with a token of its lifetime
      // that Destroy checks first.
      auto icon = std::make_shared<InteractiveIcon>(
          id, path, DisplayedAdInfo::FromAdData(ad, placement), this);
      icons[id] = icon;
      Log::InfoFormat("[CP] Add icon id to icons. Id: {0} Uri: {1}.", id, path);
      // Moving on now makes the next request start from the following ad.
      AdvanceQueue(placement);
      Log::InfoFormat("[CP] Created interactive icon ad with content at index {0} out of {1}.",
                      ad->ContentIndex + 1, ad->contents.size());
      return icon;
    }
    AdvanceQueue(placement);
    ad = NextReadyAd(placement, false, true);
    // Back at the first ad, the round is over. With A and B both promoted already, the looks go A,
    // B, and the return to A ends the search.
    if (!ad || ad->internalIdentifier == first) return nullptr;
  }
  return nullptr;
}

void InteractiveIconsController::OnAdUnloaded(const std::string& adId) {
  Log::InfoFormat("[CP] Icon with id {0} has been unloaded.", adId);
  icons.erase(adId);
}

// --- InteractiveIcon ---------------------------------------------------------------------

InteractiveIcon::InteractiveIcon(std::string id, std::string asset, class DisplayedAdInfo adInfo,
                                 InteractiveIconsController* controller)
    : id(std::move(id)),
      asset(std::move(asset)),
      adInfo(std::move(adInfo)),
      controller(controller),
      controllerLife(controller ? controller->Life().GetToken() : Base::LifetimeToken()) {}

InteractiveIcon::~InteractiveIcon() = default;

// Builds a new copy on each call, so a later change of `alreadyClicked` does not show in copies
// given out before. The `class` keyword is needed because this method's name hides the type.
std::shared_ptr<IAdInfo> InteractiveIcon::DisplayedAdInfo() const {
  return std::make_shared<class DisplayedAdInfo>(adInfo);
}

::Engine::Texture InteractiveIcon::Tex() const {
  return iconDisplay && iconDisplay->IsReady() ? iconDisplay->Tex() : ::Engine::Texture{};
}

// The display's loading routine holds the callback, so it captures a weak pointer: a strong one
// would keep the icon alive through its own display. A repeated call replaces the display and
// frees the earlier one's textures.
void InteractiveIcon::Show() {
  std::weak_ptr<InteractiveIcon> self = weak_from_this();
  iconDisplay = std::make_unique<IconDisplay>(id, asset, [self](bool success) {
    if (auto icon = self.lock()) icon->OnShown(success);
  });
}

// The state is set and the impression sent before the signal, so handlers see the icon as already
// visible.
void InteractiveIcon::OnShown(bool success) {
  visible = success;
  if (!success) {
    ShowFailed.Raise();
    return;
  }
  Impress();
  Shown.Raise();
}

void InteractiveIcon::Impress() {
  // The flag is set before the service is looked up, so an icon makes one attempt at most, however
  // often it is shown.
  if (impressionTracked) return;
  impressionTracked = true;
  if (CrossPromoService* service = Service())
    service->ExecuteImpression(AdUnit::InteractiveIcon, DisplayedAdInfo(), false);
}

void InteractiveIcon::Click() {
  Log::InfoFormat("CP Interactive icon {0} has been clicked.", id);
  Base::Spawn(ClickAsync(std::make_shared<class DisplayedAdInfo>(adInfo)), lifetime);
}

Base::Task<> InteractiveIcon::ClickAsync(std::shared_ptr<class DisplayedAdInfo> copy) {
  try {
    CrossPromoService* service = Service();
    // Throwing here sends a missing service down the same logged path as a failed click, and
    // Clicked is not raised.
    if (!service) throw std::runtime_error("the cross-promotion service is not running");
    adInfo.alreadyClicked = co_await service->ExecuteClickAsync(AdUnit::InteractiveIcon, copy);
    Clicked.Raise();
  } catch (const std::exception& error) {
    Log::WarningFormat("[CP] Exception during click: {0}.", error.what());
  }
}

// Changes only the state; the display keeps its textures. Hiding an icon that is not visible
// raises nothing.
void InteractiveIcon::Hide() {
  if (!visible) return;
  visible = false;
  Hidden.Raise();
}

void InteractiveIcon::Destroy() {
  visible = false;
  unloaded = true;
  // The controller may be gone before the icon, so the raw pointer is used only while its token is
  // alive.
  if (controller && controllerLife.Alive()) controller->OnAdUnloaded(id);
  // The display object itself stays until the icon goes, so pointers from Display() remain valid
  // but report not ready.
  if (iconDisplay) iconDisplay->Dispose();
}

void InteractiveIcon::AddTrackingParam(const std::string& key, const std::string& value) {
  if (adInfo.trackingEvents) adInfo.trackingEvents->AddParameter(key, value);
}

void InstallInteractiveIcons() {
  CrossPromoService::RegisterAdClass(typeid(InteractiveIcon), AdUnit::InteractiveIcon);
}

}  // namespace Tarvello::CrossPromo
