#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "framework/utility/FileUtility.h"
#include "framework/web/CoreWebClient.h"

namespace Engine {
struct HttpReply;
}

namespace Tarvello::Web {

enum class FileDownloaderStatusCode : std::int32_t {
  Success = 0,
  UnknownError = 1,
  Timeout = 2,
  FileSaveFailed = 100,
  NoSpaceOnDisk = 101,
  FileAlreadyExist = 102,
  BadWebRequest = 400,
  WebRequestCanceled = 401,
  ServerError = 500,
};

/// The text of a status code; empty for a code without one.
std::string GetMessage(std::int32_t code);
/// 2xx gives `Success`, 5xx `ServerError`, anything else `BadWebRequest`.
FileDownloaderStatusCode AnalyzeHttpStatusCode(int httpStatus);

/// Downloads one file from a URL to a file on this machine, with progress, cancellation, a stall
/// time-out and coded failures. The data goes to a temporary file beside the target, which
/// replaces the target only once the whole file has arrived, so a failed download leaves no
/// partial file. Targets under a base folder must stay inside it, also when the file name comes
/// from the URL; a refused target writes nothing. A download that reports no progress for longer
/// than its time-out, watched in half-second steps of the clock, fails as timed out. Every outcome
/// ends in `Succeded` or `Failed`, then `Executed`; nothing is thrown to the caller. The request
/// must outlive the download.
class FileDownloadRequest {
 public:
  static inline bool DispatchEventsToMainThreadByDefault = false;

  /// Into `destinationPath`, used as given.
  FileDownloadRequest(std::string fileUrl, std::string destinationPath,
                      int timeout = CoreWebClient::DefaultTimeout);
  FileDownloadRequest(std::string fileUrl, std::string relativePath,
                      Utility::TargetDirectory targetDirectory,
                      int timeout = CoreWebClient::DefaultTimeout);
  /// Into `targetDirectory`, named by the last segment of the URL's path.
  FileDownloadRequest(std::string fileUrl, Utility::TargetDirectory targetDirectory,
                      int timeout = CoreWebClient::DefaultTimeout);
  ~FileDownloadRequest();
  FileDownloadRequest(const FileDownloadRequest&) = delete;
  FileDownloadRequest& operator=(const FileDownloadRequest&) = delete;

  const std::string& FileUrl() const { return fileUrl; }
  /// Empty when the target was refused.
  const std::string& DestinationPath() const { return destinationPath; }

  Base::Signal<float> DownloadProgressChangedTo;
  Base::Signal<> DownloadProgressChanged;
  Base::Signal<> Succeded;
  Base::Signal<> Failed;
  Base::Signal<> Executed;

  float DownloadProgress() const { return downloadProgress; }
  bool OverwriteIfExists = false;
  bool DispatchEventsInMainThread = DispatchEventsToMainThreadByDefault;
  bool Completed() const { return completed; }
  const std::string& Error() const { return error; }
  std::int32_t StatusCode() const { return statusCode; }

  void StartDownload();
  void CancelDownload();

 private:
  void WatchForStall();
  void CheckStall();
  void OnProgress(float progress);
  void OnCompleted(const ::Engine::HttpReply& reply);
  void Succeed();
  void Fail(std::string text, FileDownloaderStatusCode code);
  void Raise(std::function<void()> raise);

  std::string fileUrl;
  std::string destinationPath;
  std::string refusal;
  CoreWebClient request;
  float downloadProgress = 0;
  bool started = false;
  bool completed = false;
  std::string error;
  std::int32_t statusCode = 0;
  int stallTicks = 0;
  bool progressSinceCheck = false;
  bool stalled = false;
  std::uint64_t stallTimer = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Web
