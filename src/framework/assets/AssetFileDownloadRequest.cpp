#include "framework/assets/AssetFileDownloadRequest.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/net/HttpClient.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Assets {

namespace fs = std::filesystem;

namespace {

/// The file download's status of an HTTP outcome, before it is put in the service's terms.
std::int32_t DownloadStatus(const ::Engine::HttpReply& reply) {
  if (reply.outcome == ::Engine::HttpOutcome::Aborted)
    return AssetsRequestStatusCode::WebRequestCanceled;
  if (reply.outcome == ::Engine::HttpOutcome::DataError)
    return AssetsRequestStatusCode::ResourceSaveFailed;
  const int http = reply.status;
  if (http >= 500 && http <= 599) return AssetsRequestStatusCode::ServerError;
  if (http >= 200 && http <= 299) return AssetsRequestStatusCode::UnknownError;
  return AssetsRequestStatusCode::BadWebRequest;
}

}  // namespace

AssetFileDownloadRequest::AssetFileDownloadRequest(::Engine::HttpClient* client, std::string url,
                                                   std::string relativeSavePath,
                                                   std::uint32_t version, std::int32_t timeout)
    : client(client),
      url(std::move(url)),
      relativeSavePath(std::move(relativeSavePath)),
      version(version),
      timeout(timeout) {}

AssetFileDownloadRequest::~AssetFileDownloadRequest() {
  if (client && transfer && !done) client->Abort(transfer);
}

std::string AssetFileDownloadRequest::DestinationPath() const {
  auto path = Cache::Absolute(relativeSavePath);
  return path ? path->string() : std::string();
}

std::string AssetFileDownloadRequest::ExtensionForType(const std::string& contentType) {
  if (contentType == "video/mp4") return ".mp4";
  if (contentType == "text/html") return ".html";
  if (contentType == "image/png") return ".png";
  if (contentType == "image/gif") return ".gif";
  if (contentType == "image/jpg" || contentType == "image/jpeg") return ".jpg";
  return {};
}

void AssetFileDownloadRequest::StartDownload(std::function<void(float)> progressChangedTo,
                                             Handler succeeded, Handler failed) {
  if (done) {
    Log::Error("The download process has already been finalized.");
    return;
  }
  if (downloadStarted) {
    Log::Error("The download process has already been started");
    return;
  }
  downloadStarted = true;
  successCallback = std::move(succeeded);
  failureCallback = std::move(failed);
  auto destination = Cache::Absolute(relativeSavePath);
  if (!destination || !client) {
    Fail(destination ? "There is no web client to download with."
                     : "The download's cache path is refused.",
         AssetsRequestStatusCode::BadWebRequest);
    return;
  }
  std::error_code folderError;
  fs::create_directories(destination->parent_path(), folderError);
  if (folderError) {
    Fail(folderError.message(), folderError == std::errc::no_space_on_device
                                    ? AssetsRequestStatusCode::NoSpaceOnDisk
                                    : AssetsRequestStatusCode::UnknownError);
    return;
  }
  ::Engine::HttpRequest request;
  request.url = url;
  request.timeoutMs = std::max(timeout, 1);
  request.downloadTo = *destination;
  std::weak_ptr<AssetFileDownloadRequest> self = weak_from_this();
  request.progress = [self, progressChangedTo = std::move(progressChangedTo)](float value) {
    auto alive = self.lock();
    if (!alive) return;
    if (alive->serviceProgress) alive->serviceProgress(value);
    if (progressChangedTo) progressChangedTo(value);
  };
  transfer = client->Send(std::move(request), lifetime.GetToken(),
                          [this](const ::Engine::HttpReply& reply) { OnReply(reply); });
}

void AssetFileDownloadRequest::CancelDownload() {
  if (client && transfer && !done) client->Abort(transfer);
}

void AssetFileDownloadRequest::OnReply(const ::Engine::HttpReply& reply) {
  auto self = weak_from_this().lock();  // the callbacks may drop the last owner
  transfer = 0;
  httpStatus = reply.status;
  if (!reply.Ok()) {
    std::string text = reply.outcome == ::Engine::HttpOutcome::Aborted
                           ? "Request has been cancelled."
                           : reply.error;
    Fail(text, DownloadStatus(reply));
    return;
  }
  const std::string contentType = reply.Header("Content-Type").value_or("");
  const std::string extension = ExtensionForType(contentType);
  try {
    Cache::CreateFileMeta(relativeSavePath, version, contentType, extension);
  } catch (const std::logic_error&) {
    Log::Error(fmt::format(
        "Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
        relativeSavePath, version));
    Fail(error.empty() ? "The downloaded file could not be recorded." : error,
         AssetsRequestStatusCode::ResourceSaveFailed);
    return;
  } catch (const std::system_error& failure) {
    bool full = failure.code() == std::errc::no_space_on_device;
    Log::Error(full ? fmt::format("Could not create meta file for asset '{0}' in version '{1}', "
                                  "because disk is full.",
                                  relativeSavePath, version)
                    : fmt::format("Could not create meta file for asset '{0}' in version '{1}'. "
                                  "The file might be corrupted.",
                                  relativeSavePath, version));
    Fail(failure.what(), full ? AssetsRequestStatusCode::NoSpaceOnDisk
                              : AssetsRequestStatusCode::ResourceSaveFailed);
    return;
  }
  if (!extension.empty()) {
    auto from = Cache::Absolute(relativeSavePath);
    auto to = Cache::Absolute(relativeSavePath + extension);
    std::error_code moveError;
    if (from && to) fs::rename(*from, *to, moveError);
    relativeSavePath += extension;
  }
  downloadedFileLocation = relativeSavePath;
  downloadStatus = AssetsRequestStatusCode::Success;
  statusCode = downloadStatus;
  if (serviceSucceeded) serviceSucceeded(*this);
  Finalize(true);
  if (auto callback = successCallback) callback(*this);
  ReleaseHandlers();
}

void AssetFileDownloadRequest::ReleaseHandlers() {
  serviceProgress = nullptr;
  serviceSucceeded = nullptr;
  serviceFailed = nullptr;
  successCallback = nullptr;
  failureCallback = nullptr;
}

void AssetFileDownloadRequest::Fail(std::string text, std::int32_t code) {
  error = std::move(text);
  downloadStatus = code;
  statusCode = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(code);
  Cache::DeleteFile(relativeSavePath, true);
  if (serviceFailed) serviceFailed(*this);
  Finalize(false);
  if (auto callback = failureCallback) callback(*this);
  ReleaseHandlers();
}

void AssetFileDownloadRequest::Finalize(bool success) {
  done = true;
  successful = success;
  statusCode = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(downloadStatus);
}

}  // namespace Tarvello::Assets
