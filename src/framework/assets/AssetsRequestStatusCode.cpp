/*
 * Gives the texts of the asset status codes and narrows a file download's code to those an asset
 * request reports, with two switches that keep no state.
 */
#include "framework/assets/AssetsRequestStatusCode.h"

namespace Tarvello::Assets {

std::string AssetsRequestStatusCode::GetMessage(std::int32_t statusCode) {
  switch (statusCode) {
    case Success:
      return "Loading the resource has loaded successfully.";
    case UnknownError:
      return "Unknown assets request error.";
    case ResourceSaveFailed:
      return "Unknown error while saving the resource on disk.";
    case NoSpaceOnDisk:
      return "Not enough space on disk to save the resource.";
    case ResourceLoadFailed:
      return "Unknown error while loading the resource to memory.";
    case BadWebRequest:
      return "Invalid web request. Check settings of the resource variant in the config.";
    case WebRequestCanceled:
      return "Web request has been cancelled.";
    case AlreadyDownloading:
      return "Already downloading the assets resource by another request.";
    case ClientClosedRequest:
      return "Client closed the request.";
    case ServerError:
      return "Unknown server error.";
    default:
      return {};
  }
}

std::int32_t AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(std::int32_t statusCode) {
  switch (statusCode) {
    case Success:
    case UnknownError:
    case ResourceSaveFailed:
    case NoSpaceOnDisk:
    case BadWebRequest:
    case WebRequestCanceled:
    case ServerError:
      return statusCode;
    // 102 has no constant in this class, so it is folded into 100; a second pass then maps 100 to
    // itself.
    case 102:  // the destination existed and was not to be overwritten
      return ResourceSaveFailed;
    // Codes that GetMessage knows but that are not listed above also end here: 200, 402 and 499
    // come out as 1.
    default:
      return UnknownError;
  }
}

}  // namespace Tarvello::Assets
