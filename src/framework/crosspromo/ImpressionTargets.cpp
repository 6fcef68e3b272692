/*
 * Sends impression links one after another, waiting for each answer, and reports true when at
 * least one was delivered. EngineWebRequestImpressionTarget talks to the HTTP client directly with
 * a time limit, while DefaultImpressionTarget goes through NetworkHandler. In both, the overload
 * taking only links forwards to the one with processUrls, the first passing false and the second
 * true; that flag decides whether the ad's tracking events rewrite the links before sending.
 */
#include "framework/crosspromo/ImpressionTargets.h"

#include <algorithm>
#include <cctype>

#include "base/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "framework/crosspromo/ClickTargets.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/Log.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::CrossPromo {
namespace {

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char matters:
// isspace is undefined for negative values, which plain char can give for non-ASCII bytes.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

/// One GET of the link, its reply awaited; held by the caller's handler so that a request
/// outliving its target is dropped.
Base::Task<::Engine::HttpReply> SendWebRequestAsync(std::string link,
                                                    std::shared_ptr<Base::Lifetime> owner) {
  ::Engine::HttpReply none;
  none.error = "no HTTP client";
  ::Engine::HttpClient* client = Web::WebClients::Client();
  if (!client) co_return none;
  ::Engine::HttpRequest request;
  request.url = std::move(link);
  request.timeoutMs = EngineWebRequestImpressionTarget::TimeoutMs;
  // Turns the client's callback into something that can be awaited. The callback holds its own
  // reference, so the completion source is still there if the answer comes after this coroutine
  // has gone.
  auto reply = std::make_shared<Base::TaskCompletionSource<::Engine::HttpReply>>();
  client->Send(std::move(request), owner->GetToken(),
               [reply](const ::Engine::HttpReply& answer) { reply->TrySetResult(answer); });
  co_return co_await reply->GetTask();
}

}  // namespace

void EngineWebRequestImpressionTarget::Describe(
    Base::TypeBuilder<EngineWebRequestImpressionTarget> type) {
  type.Named("Tarvello.CrossPromo.EngineWebRequestImpressionTarget")
      .Implements<IImpressionTarget>();
}

Base::Task<bool> EngineWebRequestImpressionTarget::ExecuteImpression(
    AdUnit, std::shared_ptr<IAdInfo> adInfo) {
  std::vector<std::string> links = adInfo->Impressions();
  co_return co_await ExecuteImpression(adInfo, std::move(links), false);
}

Base::Task<bool> EngineWebRequestImpressionTarget::ExecuteImpression(
    std::shared_ptr<IAdInfo> adInfo, std::vector<std::string> links) {
  co_return co_await ExecuteImpression(std::move(adInfo), std::move(links), false);
}

// A bad or failed link is logged and skipped, never ending the loop. With one blank link, one
// refused by the server and one delivered, the result is true; an empty list gives false at once.
Base::Task<bool> EngineWebRequestImpressionTarget::ExecuteImpression(
    std::shared_ptr<IAdInfo> adInfo, std::vector<std::string> links, bool processUrls) {
  if (links.empty()) co_return false;
  bool anySuccess = false;
  // Without tracking events the links go out unchanged, even when processing was asked for.
  if (processUrls && adInfo->TrackingEvents()) links = adInfo->TrackingEvents()->ProcessUrls(links);
  // One lifetime serves the whole list, and its token goes with each request.
  auto owner = std::make_shared<Base::Lifetime>();
  for (const std::string& link : links) {
    if (IsBlank(link)) {
      Log::Warning("[CP] Skipping null, empty, or whitespace impression URL.");
      continue;
    }
    if (!IsFetchableLink(link)) {
      Log::WarningFormat("[CP] Impression tracking failed -> URL: {0}, Error: {1}",
                         NetworkHandler::LogSafe(link), "only http and https links are fetched");
      continue;
    }
    // The next link waits for this reply, so time limits add up: three links that never answer can
    // hold the task for about 30 seconds.
    const ::Engine::HttpReply reply = co_await SendWebRequestAsync(link, owner);
    if (reply.Ok()) {
      anySuccess = true;
      Log::InfoFormat("[CP] Impression tracking link fired -> {0}", NetworkHandler::LogSafe(link));
    } else {
      Log::WarningFormat("[CP] Impression tracking failed -> URL: {0}, Error: {1}",
                         NetworkHandler::LogSafe(link), NetworkHandler::LogSafe(reply.error));
    }
  }
  co_return anySuccess;
}

void DefaultImpressionTarget::Describe(Base::TypeBuilder<DefaultImpressionTarget> type) {
  type.Named("Tarvello.CrossPromo.DefaultImpressionTarget").Implements<IImpressionTarget>();
}

// The link is taken by value and the handler is a local, so both live in the coroutine's frame
// until the request has finished. A link that is not fetchable returns false before any handler is
// made.
Base::Task<bool> DefaultImpressionTarget::Send(std::string link) {
  if (!IsFetchableLink(link)) co_return false;
  NetworkHandler handler;
  const bool delivered = co_await handler.SendGetAsync(link, "[CP]");
  Log::InfoFormat("[CP] Impression tracking request was {0}.", delivered ? "success" : "failure");
  co_return delivered;
}

// Takes the links from the ad itself and sends them as they are, without ProcessUrls. The ad unit
// plays no part.
Base::Task<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit,
                                                            std::shared_ptr<IAdInfo> adInfo) {
  bool anySuccess = false;
  for (const std::string& link : adInfo->Impressions()) {
    Log::InfoFormat("[CP] impression {0}.", NetworkHandler::LogSafe(link));
    if (link.empty()) continue;
    if (co_await Send(link)) anySuccess = true;
  }
  co_return anySuccess;
}

Base::Task<bool> DefaultImpressionTarget::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                            std::vector<std::string> links) {
  co_return co_await ExecuteImpression(std::move(adInfo), std::move(links), true);
}

Base::Task<bool> DefaultImpressionTarget::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                            std::vector<std::string> links,
                                                            bool processUrls) {
  bool anySuccess = false;
  // The processed list replaces the parameter, so the loop below logs and sends the links in their
  // final form.
  if (processUrls && adInfo->TrackingEvents()) links = adInfo->TrackingEvents()->ProcessUrls(links);
  for (const std::string& link : links) {
    Log::InfoFormat("[CP] Sent impression at {0}.", NetworkHandler::LogSafe(link));
    // A failure leaves anySuccess alone, so a later failed link cannot undo an earlier delivery.
    // An empty list skips the loop and gives false.
    if (co_await Send(link)) anySuccess = true;
  }
  co_return anySuccess;
}

}  // namespace Tarvello::CrossPromo
