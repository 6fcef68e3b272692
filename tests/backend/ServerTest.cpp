#include "backend/Server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/Codec.h"

namespace Backend {
namespace {

constexpr const char* kSecret = "s3cret-&-setting-not-built-in-x";

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string Encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

class ServerTest : public ::testing::Test {
 protected:
  Server server{Settings{kSecret}, ":memory:"};

  /// A signed form post; `secret` signs it.
  nlohmann::json Post(const std::string& endpoint, Fields fields,
                      const std::string& secret = kSecret, bool gzip = false) {
    std::string random = "r" + std::to_string(++requests) + "abcdefghijklmn";
    fields.emplace_back("r", random);
    fields.emplace_back("auth", Base::Md5Hex("a:" + secret + ":" + random));
    std::string body;
    for (const auto& [name, value] : fields)
      body += (body.empty() ? "" : "&") + Encode(name) + "=" + Encode(value);
    Request request{"POST", "/api/" + endpoint, {}, body};
    if (gzip) {
      Base::Bytes packed = Base::Gzip(body);
      request.body.assign(packed.begin(), packed.end());
      request.headers.emplace_back("Content-Encoding", "gzip");
    }
    Reply reply = server.Handle(request);
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_NE(reply.contentType.find("application/json"), std::string::npos);
    lastBody = reply.body;
    return nlohmann::json::parse(reply.body, nullptr, false);
  }

  std::string Session() { return Post("StartSession", {})["Data"]["sessid"]; }

  int requests = 0;
  std::string lastBody;
};

TEST_F(ServerTest, RefusesAWrongSignatureAndAnUnknownSession) {
  EXPECT_EQ(Post("StartSession", {}, "another-secret")["Err"], 100);
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", "not-issued"}})["Err"], 105);
  std::string session = Session();
  EXPECT_EQ(Post("ValidateSession", {{"sessid", session}})["Data"]["active"], true);
  // A retry carries every earlier pair too; the last one counts.
  Fields retried = {{"sessid", session}, {"r", "old"}, {"auth", "stale"}};
  EXPECT_EQ(Post("ValidateSession", retried)["Ss"], true);
}

TEST_F(ServerTest, KeepsADocumentAsSentAndGivesEachUpdateALaterSaveTime) {
  std::string session = Session();
  auto created = Post("GetDatapoint", {{"sessid", session}, {"AppID", "app"}});
  std::string id = created["Data"]["DataPoint"];
  EXPECT_EQ(created["Data"]["DataPointLastSave"], 0);
  EXPECT_TRUE(created["Data"]["Contents"].contains("_sig"));

  std::string contents = R"({"b":"1.10","a":{"z":2,"y":[1,2]}})";
  auto first = Post("UpdateDatapoint",
                    {{"sessid", session},
                     {"DataPoint", id},
                     {"UpdateMode", "full"},
                     {"RetMode", "signatures"},
                     {"Contents", contents},
                     {"AppID", "app"}},
                    kSecret, true);
  ASSERT_EQ(first["Ss"], true) << lastBody;
  std::int64_t saved = first["Data"]["DataPointLastSave"];
  auto second =
      Post("UpdateDatapoint",
           {{"sessid", session}, {"DataPoint", id}, {"Contents", contents}, {"AppID", "app"}});
  EXPECT_GT(second["Data"]["DataPointLastSave"].get<std::int64_t>(), saved);

  Post("GetDatapoint", {{"sessid", session}, {"DataPoint", id}, {"AppID", "app"}});
  EXPECT_NE(lastBody.find(R"("b":"1.10","a":{"z":2,"y":[1,2]}})"), std::string::npos) << lastBody;
  EXPECT_EQ(
      Post("GetDatapoint", {{"sessid", session}, {"DataPoint", id}, {"AppID", "other"}})["Err"],
      811);
  EXPECT_EQ(
      Post("UpdateDatapoint", {{"sessid", session}, {"DataPoint", id}, {"Contents", "[1]"}})["Err"],
      100);
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", session}, {"DataPoint", "../../etc"}})["Err"], 800);
}

TEST_F(ServerTest, AliasesFindTheirDocumentAndAFreedAliasIsFree) {
  std::string session = Session();
  std::string id = Post("GetDatapoint", {{"sessid", session}})["Data"]["DataPoint"];
  nlohmann::json alias = {{"DataPointXType", "game_services_3"}, {"DataPointXId", "alias_DP_u"}};
  nlohmann::json entry = alias;
  entry["DataPoint"] = id;
  entry["AccessToken"] = "";
  ASSERT_EQ(
      Post("ManageDatapointsAliases", {{"sessid", session},
                                       {"DataPointsInfo", nlohmann::json::array({entry}).dump()},
                                       {"UpdateMode", "Add"}})["Ss"],
      true);
  auto info =
      Post("GetDatapointsInfo",
           {{"sessid", session}, {"DataPointsData", nlohmann::json::array({alias}).dump()}});
  EXPECT_EQ(info["Data"]["DataPointsInfo"][0]["DataPoint"], id);
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", session},
                                  {"DataPointXType", "game_services_3"},
                                  {"DataPointXId", "alias_DP_u"},
                                  {"RetMode", "none"}})["Data"]["DataPoint"],
            id);
  entry["DataPoint"] = "";
  Post("ManageDatapointsAliases", {{"sessid", session},
                                   {"ClearSession", "true"},
                                   {"DataPointsInfo", nlohmann::json::array({entry}).dump()},
                                   {"UpdateMode", "Replace"}});
  info = Post("GetDatapointsInfo",
              {{"sessid", session}, {"DataPointsData", nlohmann::json::array({alias}).dump()}});
  EXPECT_EQ(info["Data"]["DataPointsInfo"][0]["DataPoint"], "");
}

TEST_F(ServerTest, AnswersTheTimeAsText) {
  Reply reply = server.Handle(Request{"GET", "/time", {}, ""});
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body.size(), std::string("2024-01-01T00:00:00").size()) << reply.body;
  EXPECT_EQ(server.Handle(Request{"GET", "/elsewhere", {}, ""}).status, 404);
}

TEST(BackendSettings, ComeFromTheGameHostSectionAndNeedASecret) {
  EXPECT_EQ(
      Settings::FromConfiguration(R"({"gameHostClient":{"authenticationSecretKey":"k"}})").secret,
      "k");
  EXPECT_EQ(Settings::FromConfiguration(R"({"authenticationSecretKey":"k2"})").secret, "k2");
  EXPECT_THROW(Settings::FromConfiguration(R"({"gameHostClient":{}})"), std::runtime_error);
}

}  // namespace
}  // namespace Backend
