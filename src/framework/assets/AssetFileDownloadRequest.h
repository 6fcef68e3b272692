#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "framework/assets/AssetRequest.h"

namespace Engine {
class HttpClient;
struct HttpReply;
}  // namespace Engine

namespace Tarvello::Assets {

/// One file download of the assets service: fetches a URL into a cache path, writes the meta
/// file beside it with the version and the response's type, and appends the extension that
/// type names to the data file. The file appears only once the whole body has arrived; a failed
/// or cut-off download removes whatever was at the path, so it leaves no cache entry. Events
/// arrive on the main thread through the HTTP client's pump.
class AssetFileDownloadRequest : public IAssetFileDownloadRequest,
                                 public std::enable_shared_from_this<AssetFileDownloadRequest> {
 public:
  AssetFileDownloadRequest(::Engine::HttpClient* client, std::string url,
                           std::string relativeSavePath, std::uint32_t version,
                           std::int32_t timeout);
  ~AssetFileDownloadRequest() override;

  bool IsDone() const override { return done; }
  bool IsSuccessful() const override { return successful; }
  std::int32_t StatusCode() const override { return statusCode; }
  void SetStatusCode(std::int32_t value) override { statusCode = value; }
  int HttpStatus() const override { return httpStatus; }
  std::string Error() const override { return error; }
  std::string DestinationPath() const override;
  std::string DownloadedFileLocation() const override { return downloadedFileLocation; }
  std::string FileUrl() const override { return url; }
  void StartDownload(std::function<void(float)> progressChangedTo, Handler succeeded,
                     Handler failed) override;
  void StartDownload() override { StartDownload(nullptr, nullptr, nullptr); }
  void CancelDownload() override;
  /// Marks the request done; the status is the download's, in the service's vocabulary.
  void Finalize(bool success);

  /// Handlers the service runs before the request's own handling of the outcome.
  std::function<void(float)> serviceProgress;
  Handler serviceSucceeded;
  Handler serviceFailed;

  const std::string& RelativeSavePath() const { return relativeSavePath; }
  /// Drops every handler, and with them what they hold; done once the outcome is delivered,
  /// and by the service for downloads still under way when it goes.
  void ReleaseHandlers();

 private:
  void OnReply(const ::Engine::HttpReply& reply);
  void Fail(std::string text, std::int32_t code);
  static std::string ExtensionForType(const std::string& contentType);

  ::Engine::HttpClient* client;
  std::string url;
  std::string relativeSavePath;
  std::uint32_t version;
  std::int32_t timeout;
  bool done = false;
  bool successful = false;
  std::int32_t statusCode = 0;
  std::int32_t downloadStatus = 0;
  int httpStatus = 0;
  std::string error;
  std::string downloadedFileLocation;
  bool downloadStarted = false;
  std::uint64_t transfer = 0;
  Handler successCallback;
  Handler failureCallback;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The answer to a temporary download refused before it started.
class FailedProcessingAssetFileDownloadRequest : public IAssetFileDownloadRequest {
 public:
  explicit FailedProcessingAssetFileDownloadRequest(std::string fileUrl)
      : fileUrl(std::move(fileUrl)) {}
  bool IsDone() const override { return true; }
  bool IsSuccessful() const override { return false; }
  std::int32_t StatusCode() const override { return statusCode; }
  void SetStatusCode(std::int32_t value) override { statusCode = value; }
  std::string Error() const override { return "Request failed during processing."; }
  std::string DestinationPath() const override { return {}; }
  std::string DownloadedFileLocation() const override { return {}; }
  std::string FileUrl() const override { return fileUrl; }
  void StartDownload(std::function<void(float)>, Handler, Handler) override {}
  void StartDownload() override {}
  void CancelDownload() override {}

 private:
  std::int32_t statusCode = 0;
  std::string fileUrl;
};

}  // namespace Tarvello::Assets
