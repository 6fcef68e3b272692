#include "framework/assets/AssetRequest.h"

#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Assets {

void AssetRequest::Finish(bool success) {
  if (done) return;
  successful = success;
  if (success) {
    Log::Info("Asset request has been completed.");
  } else if (error.empty()) {
    error = "Unknown texture request error.";
    statusCode = AssetsRequestStatusCode::UnknownError;
    Log::Error("Asset request finished with an unknown error.");
  } else {
    Log::Error("Asset request finished with an error: \"" + error + "\".");
  }
  SetProgress(1.0f);
  done = true;
  state = AssetRequestState::Idle;
  RaiseFinished();
}

void AssetRequest::CancelDownload() {
  if (state != AssetRequestState::Downloading) {
    Log::Warning("Cannot cancel request which is currently not downloading file.");
    return;
  }
  if (FileDownloadRequest) FileDownloadRequest->CancelDownload();
  successful = false;
  error = "Client closed the request.";
  statusCode = AssetsRequestStatusCode::ClientClosedRequest;
  SetProgress(1.0f);
  done = true;
  state = AssetRequestState::Idle;
  RaiseFinished();
}

void BundleRequest::SetProgress(float value) {
  AssetRequest::SetProgress(value);
  ProgressUpdated.Raise(*this);
}

void TextureRequest::SetProgress(float value) {
  AssetRequest::SetProgress(value);
  ProgressUpdated.Raise(*this);
}

}  // namespace Tarvello::Assets
