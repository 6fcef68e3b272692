/*
 * Drives OffersGroupAssets through a binding whose transfers end when the test calls Succeed or
 * Fail, so the tracker can be inspected between callbacks. GroupWith builds a group holding one
 * offer, the tracker collects the addresses of both, and Outcome counts the signals it raises.
 * Follow has to run before DownloadRequiredAssets, because a pass with nothing to fetch reports
 * success inside that call. The last test uses CoreOffersAssetsBinding itself to check which
 * addresses it accepts.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/offers/OffersAssets.h"
#include "framework/offers/OffersGroup.h"

namespace Tarvello::LiveOps::Offers {
namespace {

/// Assets that are cached or whose transfers the test ends.
class ManualAssets : public CoreOffersAssetsBinding {
 public:
  void DownloadAsset(const std::string& url, ProgressCallback progress, UrlCallback success,
                     UrlCallback failure) override {
    started.push_back(url);
    // Callbacks are kept by address and nothing is called yet; a repeated request for the same
    // address replaces the earlier callbacks.
    transfers[url] = {std::move(progress), std::move(success), std::move(failure)};
  }
  bool IsAssetDownloaded(const std::string& url) override { return cached.contains(url); }
  void Progress(const std::string& url, float value) { transfers[url].progress(url, value); }
  void Succeed(const std::string& url) {
    // The address joins the cache before the callback runs, so a tracker that asks
    // IsAssetDownloaded from inside the callback already gets true.
    cached.insert(url);
    transfers[url].success(url);
  }
  void Fail(const std::string& url) { transfers[url].failure(url); }

  struct Transfer {
    ProgressCallback progress;
    UrlCallback success, failure;
  };
  std::set<std::string> cached;
  std::vector<std::string> started;
  std::map<std::string, Transfer> transfers;
};

std::shared_ptr<OffersGroup> GroupWith(std::vector<std::string> groupUrls,
                                       std::vector<std::string> offerUrls) {
  auto group = std::make_shared<OffersGroup>();
  // The counter runs on from the group's assets to the offer's, so no key repeats: one address in
  // each list gives keys "1" and "2".
  int id = 0;
  for (const auto& url : groupUrls) group->presentation->assets[std::to_string(++id)] = url;
  auto offer = std::make_shared<Offer>();
  for (const auto& url : offerUrls) offer->presentation->assets[std::to_string(++id)] = url;
  group->offers.push_back(offer);
  return group;
}

struct Outcome {
  int successes = 0, failures = 0;
  std::vector<float> progress;
  Base::Lifetime lifetime;
  void Follow(OffersGroupAssets& assets) {
    // The handlers capture this, so an Outcome must stay at the same address while it is
    // connected.
    assets.DownloadSuccess.Connect([this] { ++successes; }, lifetime);
    assets.DownloadFailed.Connect([this] { ++failures; }, lifetime);
    assets.ProgressChanged.Connect([this](float value) { progress.push_back(value); }, lifetime);
  }
};

TEST(OffersAssets, AGroupWithoutAssetsOrWithAllCachedSucceedsAtOnce) {
  ManualAssets binding;
  auto empty = GroupWith({}, {});
  EXPECT_TRUE(binding.AreAssetsDownloaded(*empty));
  Outcome outcome;
  OffersGroupAssets tracker(*empty, binding);
  outcome.Follow(tracker);
  tracker.DownloadRequiredAssets();
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(tracker.RequiredAssetsCount(), 0);

  binding.cached = {"https://cdn.example/a.png"};
  // The same address is required by the group under key "1" and by the offer under key "2", yet
  // the tracker counts it once.
  auto cached = GroupWith({"https://cdn.example/a.png"}, {"https://cdn.example/a.png"});
  OffersGroupAssets again(*cached, binding);
  Outcome second;
  second.Follow(again);
  again.DownloadRequiredAssets();
  EXPECT_EQ(second.successes, 1);
  EXPECT_FALSE(again.IsDownloading());
  EXPECT_EQ(again.RequiredAssetsCount(), 1) << "one state per distinct address";
  EXPECT_TRUE(binding.started.empty());
}

TEST(OffersAssets, AFailedAssetFailsThePassAndIsTheOnlyOneFetchedAgain) {
  ManualAssets binding;
  auto group = GroupWith({"https://cdn.example/a.png"}, {"https://cdn.example/b.bundle"});
  Outcome outcome;
  OffersGroupAssets tracker(*group, binding);
  outcome.Follow(tracker);
  tracker.DownloadRequiredAssets();
  EXPECT_TRUE(tracker.IsDownloading());
  binding.Progress("https://cdn.example/a.png", 1.5f);
  // Two assets are required: the first is capped from 1.5 to 1 and the second is still at 0, so
  // the mean is 0.5. Without the cap it would be 0.75.
  EXPECT_FLOAT_EQ(tracker.Progress(), 0.5f) << "a report above 1 counts as 1";
  binding.Fail("https://cdn.example/b.bundle");
  EXPECT_EQ(outcome.failures, 0) << "one transfer is still running";
  // This ends the last open transfer, so the pass closes here and reports the earlier failure
  // once.
  binding.Succeed("https://cdn.example/a.png");
  binding.Succeed("https://cdn.example/a.png");  // a second report changes nothing
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(tracker.DownloadedAssetsCount(), 1);

  // Emptied so that the next check sees the requests of the second pass alone.
  binding.started.clear();
  tracker.DownloadRequiredAssets();
  EXPECT_EQ(binding.started, (std::vector<std::string>{"https://cdn.example/b.bundle"}));
  binding.Succeed("https://cdn.example/b.bundle");
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_TRUE(tracker.AreAssetsDownloaded());
}

TEST(OffersAssets, OnlyWebAddressesAreFetched) {
  // The scheme is matched without regard to case, local and relative paths are refused, and a
  // scheme with no host after it is refused too.
  for (auto [url, web] : {std::pair{"https://cdn.example/a.png", true},
                          {"HTTP://cdn.example/a.png", true},
                          {"file:///etc/passwd", false},
                          {"../../secret", false},
                          {"/abs/path", false},
                          {"https://", false}})
    EXPECT_EQ(CoreOffersAssetsBinding::IsWebUrl(url), web) << url;

  CoreOffersAssetsBinding binding;
  std::vector<std::string> failed;
  // Progress and success are left empty because a refused address goes straight to the failure
  // callback, before DownloadAsset returns.
  binding.DownloadAsset("file:///etc/passwd", {}, {},
                        [&](const std::string& url) { failed.push_back(url); });
  EXPECT_EQ(failed, (std::vector<std::string>{"file:///etc/passwd"}));
  EXPECT_FALSE(binding.IsAssetDownloaded("file:///etc/passwd"));
}

}  // namespace
}  // namespace Tarvello::LiveOps::Offers
