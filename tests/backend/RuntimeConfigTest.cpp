/*
 * Checks the routes that answer configuration diffs, first on RuntimeConfig directly and then
 * through a Server set up with the same seed file. A test seeds diffs.json in its own folder,
 * posts JSON and compares the diff that comes back. RuntimeConfig also logs what it is sent to a
 * file beside the seeds, one JSON object a line, and keeps it in memory, so the tests check both
 * records.
 */
#include "backend/RuntimeConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/Server.h"

namespace Backend {
namespace {

using Json = nlohmann::json;

class RuntimeConfigTest : public ::testing::Test {
 protected:
  // Clears the folder first: process ids are reused, and a log left by a run that died would put
  // old lines ahead of the ones read back here.
  RuntimeConfigTest() {
    folder = std::filesystem::temp_directory_path() /
             ("simmerak-runtime-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~RuntimeConfigTest() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // test reads it.
  void Seed(const Json& seeds) { std::ofstream(folder / "diffs.json") << seeds.dump(); }
  std::filesystem::path folder;
};

TEST_F(RuntimeConfigTest, AnswersEachFormWithItsSeededDiffAndRecordsTheRequest) {
  // The first two seeds share platform and version and differ in the application. A request from
  // "simmerak" must get the first, which names no application, and not the one for "other".
  Seed({{"diffs",
         {{{"platform", "linux"}, {"version", "0.1.0"}, {"diff", {{"a", {{"stars", 9}}}}}},
          {{"platform", "linux"},
           {"version", "0.1.0"},
           {"application", "other"},
           {"diff", {{"b", 1}}}},
          {{"versionConfig", "uuid-1"}, {"diff", {{"c", 2}}}}}}});
  RuntimeConfig routes(folder / "diffs.json");
  struct Case {
    const char* endpoint;
    Json request;
    Json reply;
  };
  const Json byName = {
      {"platform_id", "linux"}, {"version", "0.1.0"}, {"application_id", "simmerak"}};
  // The "v1/" prefix is optional. A request that matches no seed is no error: it gets 200 and an
  // empty object.
  for (const Case& c : {
           Case{"v1/runtime/get-diff-by-name", byName, {{"a", {{"stars", 9}}}}},
           Case{"runtime/get-diff-by-name",
                {{"platform_id", "android-gp"}, {"version", "0.1.0"}},
                Json::object()},
           Case{"v1/runtime/get-diff", {{"version_config_uuid", "uuid-1"}}, {{"c", 2}}},
           Case{"v1/runtime/get-diff", {{"version_config_uuid", "unknown"}}, Json::object()},
       }) {
    auto reply = routes.Handle(c.endpoint, c.request.dump());
    ASSERT_TRUE(reply) << c.endpoint;
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(Json::parse(reply->body), c.reply) << c.request.dump();
  }
  // Requests that found no diff are recorded too.
  EXPECT_EQ(routes.Requests().size(), 4u);
  std::ifstream recorded(folder / RuntimeConfig::RequestsFileName);
  std::string first;
  std::getline(recorded, first);
  EXPECT_EQ(Json::parse(first)["request"], byName);
  // Exactly owner read and write. The mask drops the bits outside the permission set before
  // comparing.
  EXPECT_EQ(std::filesystem::status(folder / RuntimeConfig::RequestsFileName).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // An empty result means the route belongs to someone else; a diff route with a body that is not
  // JSON is answered, with 400.
  EXPECT_FALSE(routes.Handle("v1/runtime/queue", "{}")) << "not a diff route";
  EXPECT_EQ(routes.Handle("v1/runtime/get-diff", "player_seed=1")->status, 400);
}

TEST_F(RuntimeConfigTest, TheServerRoutesUnsignedJsonBeforeReadingAForm) {
  Seed({{"diffs", {{{"platform", "linux"}, {"version", "1"}, {"diff", {{"k", 1}}}}}}});
  Settings settings;
  settings.secret = "a-setting";
  settings.configDiffs = folder / "diffs.json";
  Server server(settings, ":memory:");
  // Has neither "r" nor "auth", so a 200 shows that the route is taken before signatures are
  // checked.
  Request request{"POST",
                  "/api/v1/runtime/get-diff-by-name",
                  {{"Content-Type", "application/json"}},
                  Json{{"platform_id", "linux"}, {"version", "1"}}.dump()};
  Reply reply = server.Handle(request);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(Json::parse(reply.body), (Json{{"k", 1}}));
}

TEST_F(RuntimeConfigTest, TheTestUploadRouteRecordsWhatItIsSentAndServesNoDiff) {
  // No seeds are written here: uploads work without a diffs.json.
  RuntimeConfig routes(folder / "diffs.json");
  const std::string patch = "{\"kitchen\":{\"stars\":4}}\n\xff";  // any bytes
  auto reply = routes.Handle("v1/test/upload-config-diff/v%201%2F2", patch);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  ASSERT_EQ(routes.Uploads().size(), 1u);
  // The version stays encoded as sent. An encoded slash is part of the name, whereas the plain
  // slash in "a/b" below makes the path a 404.
  EXPECT_EQ(routes.Uploads()[0].first, "v%201%2F2");
  EXPECT_EQ(routes.Uploads()[0].second, patch);
  for (const char* refused : {"test/upload-config-diff/", "test/upload-config-diff/a/b"})
    EXPECT_EQ(routes.Handle(refused, patch)->status, 404) << refused;
  EXPECT_EQ(routes.Uploads().size(), 1u);
  EXPECT_TRUE(routes.Requests().empty()) << "an upload is not a diff request";
  std::ifstream recorded(folder / RuntimeConfig::RequestsFileName);
  std::string line;
  std::getline(recorded, line);
  // The log leaves out the "v1/" prefix and the version, and gives the body's size, 25 for this
  // patch. The lone \xff is not valid UTF-8, which nlohmann's dump throws on by default.
  EXPECT_EQ(Json::parse(line)["endpoint"], "test/upload-config-diff");
  EXPECT_EQ(Json::parse(line)["bytes"], patch.size());
}

}  // namespace
}  // namespace Backend
