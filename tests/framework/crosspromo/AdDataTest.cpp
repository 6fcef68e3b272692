/*
 * Covers ad data from single contents to the queue that offers them: link building, content
 * rotation, validity and readiness. Ads are built in memory by two helpers and nothing is
 * downloaded. A test marks a video as arrived by giving its asset a LocalUri.
 */
#include "framework/crosspromo/AdData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/WaterfallProtocol.h"

namespace Tarvello::CrossPromo {
namespace {

// The id holds "&" and the name a space, so missing encoding would show in the links. Without a
// local path the asset counts as still to be downloaded.
Asset Media(std::string remote, std::string local = {}) {
  Asset asset;
  asset.RemoteUri = std::move(remote);
  asset.LocalUri = std::move(local);
  asset.Info = AssetInfo{.assetId = "a&1", .originalName = "brine bay.mp4"};
  return asset;
}

std::shared_ptr<AdData> Ad(std::vector<Content> contents) {
  auto ad = std::make_shared<AdData>();
  ad->campaignId = "camp 7";
  ad->creativeId = "c1";
  ad->contents = std::move(contents);
  return ad;
}

TEST(TrackingEvents, ProcessesMacrosAndEncodesEveryParameter) {
  auto ad = Ad({Content(std::nullopt, Media("https://cdn/v.mp4"))});
  TrackingEvents events(ad);
  events.AddParameter("mark", "x&y z");
  struct Case {
    std::string raw;
    std::string processed;
  };
  // Macro values are encoded too, so "camp 7" becomes camp%207. The asset's id and name come next,
  // and parameters added by the caller follow them. Each call also passes an empty link, which
  // must yield no entry in the result.
  for (const Case& c : {
           Case{
               "https://t/c?id={CAMPAIGN_ID}&cr={CREATIVE_ID}",
               "https://t/c?id=camp%207&cr=c1&af_ad_id=a%261&af_ad=brine%20bay.mp4&mark=x%26y%20z"},
           // A link without a query keeps its macros and gets "?" before the parameters.
           Case{"https://t/c/{CAMPAIGN_ID}",
                "https://t/c/{CAMPAIGN_ID}?&af_ad_id=a%261&af_ad=brine%20bay.mp4&mark=x%26y%20z"},
       })
    EXPECT_EQ(events.ProcessUrls({c.raw, ""}), std::vector<std::string>{c.processed}) << c.raw;
}

TEST(AdData, RotatesThroughItsContentsAndLeavesAnAdWithoutAnyAlone) {
  auto ad = Ad({Content(std::nullopt, Media("1")), Content(std::nullopt, Media("2")),
                Content(std::nullopt, Media("3"))});
  std::vector<int> seen;
  // The index is recorded before each rotation, so four passes over three contents give 0, 1, 2
  // and then 0 after the wrap.
  for (int i = 0; i < 4; ++i, ad->RotateContent()) seen.push_back(ad->ContentIndex);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));

  // With no contents the index stays at 0 and the current content is null, so a caller has to
  // check for null before using it.
  auto empty = Ad({});
  empty->RotateContent();
  EXPECT_EQ(empty->ContentIndex, 0);
  EXPECT_EQ(empty->CurrentContent(), nullptr);
}

TEST(Content, IsValidForWhatAPageCanShow) {
  Asset page;
  page.RemoteUri = "https://h/page.html";
  Asset split = page;
  split.Info = AssetInfo{.isSplitScreen = true};
  Asset emptyPage;
  struct Case {
    const char* name;
    Content content;
    bool valid;
  };
  // A split-screen page is enough alone, while a plain page also needs media. Media does not make
  // up for a page that has no address.
  for (const Case& c : {Case{"nothing", Content(), false},
                        Case{"split page alone", Content(split, std::nullopt), true},
                        Case{"page without media", Content(page, std::nullopt), false},
                        Case{"page and media", Content(page, Media("https://h/v.mp4")), true},
                        Case{"empty page", Content(emptyPage, Media("https://h/v.mp4")), false}})
    EXPECT_EQ(c.content.IsValid(), c.valid) << c.name;
}

TEST(AdQueue, OffersReadyAdsInTurnAndWaitingOnesOnceTheyArrive) {
  AdQueue queue("default", nullptr);
  auto a = Ad({Content(std::nullopt, Media("https://h/a.mp4", "/tmp/a.mp4"))});
  auto b = Ad({Content(std::nullopt, Media("https://h/b.mp4"))});
  queue.Append(a);
  queue.Append(b);
  // Asking for an ad does not use it up: the queue moves on only with Advance, so repeated calls
  // return A.
  EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), a);
  EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), a) << "the same ad until its impression";
  queue.Advance();
  // B still downloads: it waits, and A comes round again.
  EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), a);
  // The queue shares this ad object, so filling in the path is enough to make B ready with no
  // further call. B is then offered ahead of another turn for A.
  b->contents[0].VideoAsset()->LocalUri = "/tmp/b.mp4";
  EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), b) << "from the waiting list";

  // An ad without contents can be queued but is not offered. The final Advance has no result to
  // compare and only has to return normally.
  AdQueue noContent("default", nullptr);
  noContent.Append(Ad({}));
  EXPECT_FALSE(noContent.IsNextAdAvailable(false, false));
  noContent.Advance();
}

}  // namespace
}  // namespace Tarvello::CrossPromo
