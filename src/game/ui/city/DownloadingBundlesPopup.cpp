/*
 * Follows one batch of downloads on screen. Show keeps the end callback before the popup appears,
 * OnWillShow then picks the background and the title for this showing, DownloadUpdate refreshes
 * the bar and the count, and OnDownloadFinish runs the callback and hides the popup. Widgets that
 * are not set are skipped.
 */
#include "game/ui/city/DownloadingBundlesPopup.h"

#include <fmt/format.h>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "game/flow/CityState.h"
#include "game/ui/city/LocalizedText.h"

namespace Simmerak {

namespace {

/// The city state, or a state derived from it, is current.
bool IsCityShown() {
  auto* states = Tarvello::Core::States();
  return states && dynamic_cast<Flow::CityState*>(states->CurrentState());
}

}  // namespace

void DownloadingBundlesPopup::Show(std::function<void()> downloadFinishCallback) {
  onDownloadFinishCallback = std::move(downloadFinishCallback);
  ShowWithoutTransition();
}

void DownloadingBundlesPopup::OnWillShow() {
  // Decided again at each showing, because the same popup can appear over the city or elsewhere.
  if (blackBackground) blackBackground->SetActive(!IsCityShown());
  if (titleText && !titleKey.empty()) titleText->SetText(UI::LocalizedText(titleKey));
  Tarvello::UI::ModalWindow::OnWillShow();
}

void DownloadingBundlesPopup::DownloadUpdate(float progress, int filesDownloaded,
                                             int filesToDownload) {
  if (progresSlider) progresSlider->SetValue(progress);
  // With 3 of 8 files done the label reads "3/8".
  if (onProgressText)
    onProgressText->SetText(fmt::format("{0}/{1}", filesDownloaded, filesToDownload));
}

void DownloadingBundlesPopup::OnDownloadFinish() {
  // Moved out and cleared before the call, so a callback that calls Show with a new one does not
  // have it wiped afterwards. The explicit clearing is needed because a moved-from std::function
  // has no specified content.
  std::function<void()> callback = std::move(onDownloadFinishCallback);
  onDownloadFinishCallback = {};
  if (callback) callback();
  HideWithoutTransition();
}

void DownloadingBundlesPopup::RemapReferences(const ::Engine::CloneMap& map) {
  Tarvello::UI::ModalWindow::RemapReferences(map);
  titleText = map.Remap(titleText);
  messageText = map.Remap(messageText);
  onProgressText = map.Remap(onProgressText);
  progresSlider = map.Remap(progresSlider);
  blackBackground = map.Remap(blackBackground);
}

}  // namespace Simmerak
