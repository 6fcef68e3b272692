#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "engine/render/Texture.h"
#include "framework/crosspromo/AdUnitControllers.h"

namespace Tarvello::CrossPromo {

class InteractiveIcon;

/// One frame of an animated icon and how long the file says it lasts.
struct DisplayFrame {
  std::int32_t delayInMilliseconds = 0;
  ::Engine::Texture texture;
};

/// Loads an icon's picture from the device: a still image into one texture, and an animated GIF
/// into frames that it cycles through on every rendered frame. Decoding runs on the thread
/// pool, bounded by the engine's image limits; the textures are made on the main thread.
/// Disposing stops every routine of the display and frees its textures.
class IconDisplay {
 public:
  static constexpr int MaxFramesCount = 60;
  using ShownCallback = std::function<void(bool)>;

  IconDisplay(std::string id, std::string assetPath, ShownCallback shown);
  ~IconDisplay();
  IconDisplay(const IconDisplay&) = delete;
  IconDisplay& operator=(const IconDisplay&) = delete;

  /// The texture to draw now; empty while nothing is loaded.
  ::Engine::Texture Tex() const { return current; }
  bool IsReady() const { return static_cast<bool>(current) || !frames.empty(); }
  const std::string& Id() const { return id; }
  const std::vector<DisplayFrame>& Frames() const { return frames; }
  void Dispose();

 private:
  Base::Task<> LoadStill(ShownCallback shown);
  Base::Task<> LoadGif();
  void CycleFrames();

  std::vector<DisplayFrame> frames;
  std::string id;
  std::string assetPath;
  ::Engine::Texture still;
  ::Engine::Texture current;
  double clock = 0;
  double lastChange = 0;
  std::size_t index = 0;
  Base::Lifetime cycling;   // the frame-cycling routine, bound to the host's frames
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The interactive-icons unit: ordinary queues, but one icon per promoted game at a time, and
/// the queue moves on when an icon is handed out.
class InteractiveIconsController final : public AdUnitControllerBase {
 public:
  static void Describe(Base::TypeBuilder<InteractiveIconsController> type);

  AdUnit SupportedAdUnit() const override { return AdUnit::InteractiveIcon; }
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  /// The icon is gone: its game may have an icon again.
  void OnAdUnloaded(const std::string& adId);
  const std::map<std::string, std::weak_ptr<InteractiveIcon>>& Icons() const { return icons; }
  const Base::Lifetime& Life() const { return lifetime; }

 private:
  bool PromotesAlready(const std::string& appId) const;

  std::map<std::string, std::weak_ptr<InteractiveIcon>> icons;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A small clickable picture of a promoted game, which the game's own interface shows: it reads
/// `Tex` every frame (so GIF icons animate) and passes clicks on.
class InteractiveIcon final : public IAd, public std::enable_shared_from_this<InteractiveIcon> {
 public:
  InteractiveIcon(std::string id, std::string asset, class DisplayedAdInfo adInfo,
                  InteractiveIconsController* controller);
  ~InteractiveIcon() override;

  std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
  /// Creates the display; loading starts at once.
  void Show() override;
  void Click() override;
  void Hide() override;
  /// Unloads the icon: the controller is told, the textures freed.
  void Destroy() override;
  void Impress() override;
  void AddTrackingParam(const std::string& key, const std::string& value) override;

  const std::string& Id() const { return id; }
  bool IsVisible() const { return visible; }
  bool IsUnloaded() const { return unloaded; }
  ::Engine::Texture Tex() const;
  bool IsReady() const { return static_cast<bool>(Tex()); }
  IconDisplay* Display() const { return iconDisplay.get(); }
  const class DisplayedAdInfo& AdInfo() const { return adInfo; }

 private:
  void OnShown(bool success);
  Base::Task<> ClickAsync(std::shared_ptr<class DisplayedAdInfo> copy);

  std::string id;
  std::string asset;
  class DisplayedAdInfo adInfo;
  std::unique_ptr<IconDisplay> iconDisplay;
  bool impressionTracked = false;
  InteractiveIconsController* controller;
  Base::LifetimeToken controllerLife;
  bool visible = false;
  bool unloaded = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

void InstallInteractiveIcons();

}  // namespace Tarvello::CrossPromo
