/*
 * Drives Promotion in process, with no socket: a test builds a request, hands it to Handle and
 * checks the status, body and headers of the reply. The fixture writes a small catalogue and one
 * creative to a temporary folder, and what the replies name follows from that catalogue. Hits are
 * counted inside the Promotion object, so a test that checks counts sends its requests through the
 * same fixture first. Each test gets a new fixture and so starts from zero.
 */
#include "backend/Promotion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace Backend {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// A catalogue of two games, one with a rewarded creative pair, in a folder of its own.
class PromotionTest : public ::testing::Test {
 protected:
  // The process id and the test name keep parallel runs and neighbouring tests apart. Members are
  // initialised before this body runs, so `promotion` is built while the folder and catalogue.json
  // do not exist yet; the catalogue can only be read after construction.
  PromotionTest()
      : folder(fs::temp_directory_path() /
               ("simmerak-promo-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder / "brine");
    Write("brine/rewarded.html", "<html>brine</html>");
    Write("brine/rewarded.png", "png");
    Write("catalogue.json", R"({
      "games": [
        {"id": "brine", "name": "Brine Bay", "bundleId": "com.emberbanquet.brinebay",
         "assets": [{"format": "htmlRewardedFormat", "file": "brine/rewarded.html"},
                    {"format": "videoRewardedFormat", "file": "brine/rewarded.png"}]},
        {"id": "kiln", "name": "Kiln & Kettle", "bundleId": "com.emberbanquet.kiln",
         "assets": [{"format": "hdBannerFormat", "file": "kiln/banner.png"}]}
      ],
      "queues": {"offline": ["brine", "kiln"]},
      "moreGames": {"page": "moregames.html", "games": ["brine", "kiln"]}
    })");
  }
  ~PromotionTest() override { fs::remove_all(folder); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // The query goes in twice, as the request's last field and as Handle's second argument; Post
  // leaves both at their defaults.
  Reply Get(const std::string& path, const std::string& query = {}) {
    return promotion.Handle({"GET", path, {}, {}, query}, query);
  }
  Reply Post(const std::string& path, const Json& body) {
    return promotion.Handle({"POST", path, {}, body.dump()});
  }

  // Has to stay declared above `promotion`, which is initialised from it.
  fs::path folder;
  Promotion promotion{folder};
};

TEST_F(PromotionTest, AQueueReplyListsTheGamesWithCreativesForTheUnitsAskedFor) {
  Reply reply = Post("/api/runtime/queue", {{"productId", "com.emberbanquet.simmerak"},
                                            {"queueName", "offline"},
                                            {"adUnits", {"rewarded", "banner", "embedded"}}});
  ASSERT_EQ(reply.status, 200);
  Json body = Json::parse(reply.body);
  EXPECT_EQ(body["productId"], "com.emberbanquet.simmerak");
  // "rewarded" is met by brine and "banner" by kiln, while no asset has an embedded format: three
  // units asked for, two queues back. The assertion also guards the indexing below.
  ASSERT_EQ(body["queues"].size(), 2u) << "no embedded creative: no embedded queue";
  const Json& item = body["queues"][0]["queue"][0];
  EXPECT_EQ(body["queues"][0]["adUnit"], "rewarded");
  EXPECT_EQ(item["assets"][0]["url"], "https://promo.invalid/promo/creatives/brine/rewarded.html");
  EXPECT_EQ(item["clickTargets"]["googlePlay"]["bundleId"], "com.emberbanquet.brinebay");
  // The reply carries the placeholder itself, not a value put in its place.
  EXPECT_NE(item["analytics"]["onClick"][0]["uri"].get<std::string>().find("{GAID}"),
            std::string::npos);
}

TEST_F(PromotionTest, AnswersNoContentWhenItHasNothing) {
  // Two ways to have nothing: a queue name the catalogue lacks, and a known queue whose games have
  // no creative for the unit.
  for (const Json& query : {Json{{"queueName", "default"}, {"adUnits", {"rewarded"}}},
                            Json{{"queueName", "offline"}, {"adUnits", {"interstitial"}}}})
    EXPECT_EQ(Post("/api/runtime/queue", query).status, 204) << query.dump();
  EXPECT_EQ(promotion.Handle({"POST", "/api/runtime/queue", {}, "not json"}).status, 400);
}

TEST_F(PromotionTest, ClickLinksRedirectTwiceThenToAnEncodedStorePage) {
  std::string target = "/promo/click/brine/0";
  std::string query = "gaid=1";
  std::string location;
  // Runs ClickHops + 1 times. Every request must answer 302, and the Location of the last one is
  // the store page.
  for (int hop = 0; hop <= Promotion::ClickHops; ++hop) {
    Reply reply = Get(target, query);
    ASSERT_EQ(reply.status, 302) << target;
    ASSERT_EQ(reply.headers.size(), 1u);
    location = reply.headers[0].second;
    // Cuts the public base off by length and then drops the query, since Get takes the path and
    // query apart. On the last hop this cuts up the store address, but the loop ends before
    // `target` is used again.
    const std::string path = location.substr(std::string(Promotion::PublicBase).size());
    target = path.substr(0, path.find('?'));
  }
  // The referrer is encoded as one value: its inner "=" becomes %3D and its "&" becomes %26, so
  // utm_campaign stays part of the referrer and does not become a parameter of the store page.
  EXPECT_EQ(location,
            "https://play.google.com/store/apps/details?id=com.emberbanquet.brinebay"
            "&referrer=utm_source%3Dember%20banquet%26utm_campaign%3Dbrine");
  // Each hop is counted under its own path and query.
  EXPECT_EQ(promotion.Hits("/promo/click/brine/0?gaid=1"), 1);
  EXPECT_EQ(promotion.Hits("/promo/click/brine/1?gaid=1"), 1);
  EXPECT_EQ(Get("/promo/click/nobody/0").status, 404);
}

TEST_F(PromotionTest, ServesCreativesFromItsFolderOnly) {
  Reply page = Get("/promo/creatives/brine/rewarded.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_EQ(page.body, "<html>brine</html>");
  // The second path leaves "/etc/passwd" after the prefix; joining an absolute path to a folder
  // with std::filesystem's "/" drops the folder.
  for (const char* path : {"/promo/creatives/../catalogue.json", "/promo/creatives//etc/passwd",
                           "/promo/creatives/brine/missing.png"})
    EXPECT_EQ(Get(path).status, 404) << path;
}

TEST_F(PromotionTest, TheMoreGamesReplyNamesThePageAndEveryListedGame) {
  Reply reply = Post("/api/runtime/MoreGamesQueue", {{"productId", "x"}});
  ASSERT_EQ(reply.status, 200);
  Json body = Json::parse(reply.body);
  // The address comes from the catalogue's page name; the fixture writes no such file. The maps
  // below are keyed by bundle id, not by the catalogue's short id.
  EXPECT_EQ(body["htmlUrl"], "https://promo.invalid/promo/creatives/moregames.html");
  EXPECT_TRUE(body["clickTargets"].contains("com.emberbanquet.kiln"));
  EXPECT_TRUE(body["analytics"].contains("com.emberbanquet.brinebay"));
}

TEST_F(PromotionTest, CountsEveryHitAndReportsThem) {
  Get("/promo/impression/brine", "creative=a");
  Get("/promo/impression/brine", "creative=a");
  // The key is path, "?" and query joined, the same text /promo/hits uses in its JSON.
  EXPECT_EQ(promotion.Hits("/promo/impression/brine?creative=a"), 2);
  Json hits = Json::parse(Get("/promo/hits").body);
  EXPECT_EQ(hits["/promo/impression/brine?creative=a"], 2);
}

}  // namespace
}  // namespace Backend
