#pragma once

#include <cstdint>
#include <string>

namespace Tarvello::Assets {

/// The status codes every asset request reports, and their texts.
class AssetsRequestStatusCode {
 public:
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t UnknownError = 1;
  static constexpr std::int32_t ResourceSaveFailed = 100;
  static constexpr std::int32_t NoSpaceOnDisk = 101;
  static constexpr std::int32_t ResourceLoadFailed = 200;
  static constexpr std::int32_t BadWebRequest = 400;
  static constexpr std::int32_t WebRequestCanceled = 401;
  static constexpr std::int32_t AlreadyDownloading = 402;
  static constexpr std::int32_t ClientClosedRequest = 499;
  static constexpr std::int32_t ServerError = 500;

  /// The text of a code; empty for any other code.
  static std::string GetMessage(std::int32_t statusCode);
  /// A file download's status in this vocabulary; applying it twice changes nothing.
  static std::int32_t AnalyzeFileDownloaderStatusCode(std::int32_t statusCode);
};

}  // namespace Tarvello::Assets
