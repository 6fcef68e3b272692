#include "framework/web/FileDownloadRequest.h"

#include <filesystem>
#include <system_error>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/net/Http.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Web {

namespace {

namespace fs = std::filesystem;
using Code = FileDownloaderStatusCode;

constexpr std::string_view kDiskFull = "No space left on device";
constexpr int kStallStepMilliseconds = 500;

/// The last segment of the URL's path, without query or fragment; empty when there is none
/// that could name a file.
std::string FileNameOf(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const std::size_t path = url.find('/');
    url = path == std::string_view::npos ? std::string_view() : url.substr(path);
  }
  std::string name(url.substr(url.rfind('/') + 1));
  if (name == "." || name == ".." ||
      name.find_first_of(std::string_view("\\\0", 2)) != std::string::npos)
    return {};
  return name;
}

std::string Resolve(const std::string& relative, Utility::TargetDirectory target,
                    std::string& refusal) {
  if (relative.empty()) {
    refusal = "The download has no file name to store under.";
    return {};
  }
  std::string path = Utility::FileUtility::GetGlobalPathToFile(relative, target);
  if (path.empty()) refusal = "The download target \"" + relative + "\" leaves its folder.";
  return path;
}

}  // namespace

std::string GetMessage(std::int32_t code) {
  switch (static_cast<Code>(code)) {
    case Code::Success:
      return "File has been successfully downloaded.";
    case Code::UnknownError:
      return "Unknown file downloading error.";
    case Code::Timeout:
      return "Request timed out.";
    case Code::FileSaveFailed:
      return "Unknown error while saving file on disk.";
    case Code::NoSpaceOnDisk:
      return "Not enough space on disk to save file.";
    case Code::FileAlreadyExist:
      return "Destination target file exists. Set OverwriteIfExists to true, if you want to "
             "enable file overwrites";
    case Code::BadWebRequest:
      return "Invalid web request.";
    case Code::WebRequestCanceled:
      return "Web request has been cancelled.";
    case Code::ServerError:
      return "Unknown server error.";
  }
  return {};
}

FileDownloaderStatusCode AnalyzeHttpStatusCode(int httpStatus) {
  if (httpStatus >= 200 && httpStatus <= 299) return Code::Success;
  if (httpStatus >= 500 && httpStatus <= 599) return Code::ServerError;
  return Code::BadWebRequest;
}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, std::string destinationPath,
                                         int timeout)
    : fileUrl(std::move(fileUrl)), destinationPath(std::move(destinationPath)), request(timeout) {
  if (this->destinationPath.empty()) refusal = "The download has no file name to store under.";
}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, std::string relativePath,
                                         Utility::TargetDirectory targetDirectory, int timeout)
    : fileUrl(std::move(fileUrl)), request(timeout) {
  destinationPath = Resolve(relativePath, targetDirectory, refusal);
}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl,
                                         Utility::TargetDirectory targetDirectory, int timeout)
    : fileUrl(std::move(fileUrl)), request(timeout) {
  destinationPath = Resolve(FileNameOf(this->fileUrl), targetDirectory, refusal);
}

FileDownloadRequest::~FileDownloadRequest() { Base::MainThread::CancelTimer(stallTimer); }

void FileDownloadRequest::StartDownload() {
  if (started) {
    Log::Warning("A file download is started once; this one is already under way or done.");
    return;
  }
  started = true;
  if (destinationPath.empty()) return Fail(refusal, Code::FileSaveFailed);
  std::error_code failure;
  if (!OverwriteIfExists && fs::exists(destinationPath, failure))
    return Fail("Destination target file (" + destinationPath +
                    ") exists. Set OverwriteIfExists to true, if you want to enable file "
                    "overwrites.",
                Code::FileAlreadyExist);
  const fs::path parent = fs::path(destinationPath).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, failure)) {
    fs::create_directories(parent, failure);
    if (failure == std::errc::no_space_on_device) {
      Log::Error(Log::Builder([&] {
        return "Can't start download, because disk is full. HResult: " +
               std::to_string(failure.value()) + ", Message: " + failure.message() + " ";
      }));
      return Fail("There is no space on the disk.", Code::NoSpaceOnDisk);
    }
    if (failure == std::errc::permission_denied || failure == std::errc::operation_not_permitted) {
      Log::Error(Log::Builder([&] {
        return "Can't start download, because cannot create directory: Permission denied. "
               "Message: " +
               failure.message() + " ";
      }));
      return Fail("Can't start download, because cannot create directory: Permission denied.",
                  Code::UnknownError);
    }
    if (failure) return Fail("IOException: " + failure.message(), Code::UnknownError);
  }
  const bool sent = request.DownloadFileAsync(
      fileUrl, destinationPath, [this](float progress) { OnProgress(progress); },
      [this](const ::Engine::HttpReply& reply) { OnCompleted(reply); });
  if (!sent) return Fail("No HTTP client is set up for file downloads.", Code::UnknownError);
  WatchForStall();
}

void FileDownloadRequest::WatchForStall() {
  stallTimer = Base::MainThread::After(kStallStepMilliseconds * Base::Clock::TicksPerMillisecond,
                                       [this, token = lifetime.GetToken()] {
                                         if (token.Alive()) CheckStall();
                                       });
}

void FileDownloadRequest::CheckStall() {
  stallTimer = 0;
  if (!request.IsBusy()) return;
  stallTicks = progressSinceCheck ? 0 : stallTicks + 1;
  progressSinceCheck = false;
  if (stallTicks > request.Timeout() / kStallStepMilliseconds) {
    stalled = true;
    request.CancelAsync();
    return;
  }
  WatchForStall();
}

void FileDownloadRequest::CancelDownload() { request.CancelAsync(); }

void FileDownloadRequest::OnProgress(float progress) {
  progressSinceCheck = true;
  Raise([this, progress] {
    downloadProgress = progress;
    DownloadProgressChanged.Raise();
    DownloadProgressChangedTo.Raise(downloadProgress);
  });
}

void FileDownloadRequest::OnCompleted(const ::Engine::HttpReply& reply) {
  Base::MainThread::CancelTimer(stallTimer);
  stallTimer = 0;
  if (stalled) return Fail("Request timed out.", Code::Timeout);
  switch (reply.outcome) {
    case ::Engine::HttpOutcome::Success:
      return Succeed();
    case ::Engine::HttpOutcome::Aborted:
      return Fail("Request has been cancelled.", Code::WebRequestCanceled);
    case ::Engine::HttpOutcome::Timeout:
      return Fail("Request timed out.", Code::Timeout);
    case ::Engine::HttpOutcome::DataError:
      if (reply.error.find(kDiskFull) != std::string::npos) {
        Log::Error("Can't start download, because disk is full");
        return Fail("There is no space on the disk to download the file", Code::NoSpaceOnDisk);
      }
      return Fail("Unhandled IO exception during file download.\n" + reply.error + " ",
                  Code::FileSaveFailed);
    default:
      return Fail(reply.error, AnalyzeHttpStatusCode(request.StatusCode()));
  }
}

void FileDownloadRequest::Succeed() {
  Raise([this] {
    completed = true;
    statusCode = static_cast<std::int32_t>(Code::Success);
    auto token = lifetime.GetToken();
    Succeded.Raise();
    if (token.Alive()) Executed.Raise();
  });
}

void FileDownloadRequest::Fail(std::string text, FileDownloaderStatusCode code) {
  Raise([this, text = std::move(text), code] {
    error = text;
    statusCode = code == Code::Success ? static_cast<std::int32_t>(Code::UnknownError)
                                       : static_cast<std::int32_t>(code);
    completed = true;
    auto token = lifetime.GetToken();
    Failed.Raise();
    if (token.Alive()) Executed.Raise();
  });
}

void FileDownloadRequest::Raise(std::function<void()> raise) {
  if (!DispatchEventsInMainThread) {
    raise();
    return;
  }
  ThreadUtility::QueueForMainThread([token = lifetime.GetToken(), raise = std::move(raise)] {
    if (token.Alive()) raise();
  });
}

}  // namespace Tarvello::Web
