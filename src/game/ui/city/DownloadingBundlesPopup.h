#pragma once

#include <functional>
#include <string>

#include "base/Handle.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Engine {
class CloneMap;
class GameObject;
class Label;
class Slider;
}  // namespace Engine

namespace Simmerak {

/// The popup that shows a batch of bundle downloads: a bar and a "done/all" count. The asset
/// module shows it for a batch and calls back through it when the batch is over. Over the city
/// map it leaves the map visible; elsewhere it darkens the screen. The back key does nothing.
class DownloadingBundlesPopup : public Tarvello::UI::ModalWindow,
                                public Tarvello::UI::IBackRequestHandler {
 public:
  using Tarvello::UI::ModalWindow::Show;

  /// The title, in the player's language from `titleKey` at each showing.
  Base::Handle<::Engine::Label> titleText;
  std::string titleKey;
  Base::Handle<::Engine::Label> messageText;
  Base::Handle<::Engine::Label> onProgressText;
  Base::Handle<::Engine::Slider> progresSlider;
  Base::Handle<::Engine::GameObject> blackBackground;

  /// Keeps the callback for the end of the batch and shows the popup.
  void Show(std::function<void()> downloadFinishCallback);
  void DownloadUpdate(float progress, int filesDownloaded, int filesToDownload);
  /// Runs the kept callback, once, and hides the popup.
  void OnDownloadFinish();
  void ProcessBackRequest() override {}
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void OnWillShow() override;

 private:
  std::function<void()> onDownloadFinishCallback;
};

}  // namespace Simmerak
