/*
 * Runs the Server in process against a database file in a temporary folder, with a virtual clock
 * in place of real time. Most tests go through Post, which adds a fresh signature, and Send, which
 * encodes the form, calls Handle and parses the JSON reply. A refused call still answers status
 * 200, so tests look at "Ss" for success or "Err" for the code. The usual order is a session, then
 * a document id, then a device login that yields the access token, then updates with that token in
 * that same session.
 */
#include "backend/Server.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/Store.h"
#include "base/Clock.h"
#include "base/Codec.h"

namespace Backend {
namespace {

// Enters the hash as it stands, "&" included; it is never sent or form-encoded.
constexpr const char* kSecret = "s3cret-&-setting-not-built-in-x";

using Fields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes everything but letters, digits and "-_.~", so "&" (0x26) becomes "%26" and a
// space "%20", not "+". The loop variable is unsigned because isalnum is undefined for negative
// values, and so that the shift gives a table index from 0 to 15.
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

/// The "r" and "auth" fields that sign a request with `random`.
Fields SignedPair(const std::string& random, const std::string& secret = kSecret) {
  // The hash covers the secret and `random`, not the other fields, so one pair fits any endpoint
  // and body. The tests on reused pairs depend on that.
  return {{"r", random}, {"auth", Base::Md5Hex("a:" + secret + ":" + random)}};
}

// Keeps order and duplicates. Both matter, because the server goes by the last "r" and "auth" in a
// form.
Fields Joined(std::initializer_list<Fields> parts) {
  Fields joined;
  for (const Fields& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

class ServerTest : public ::testing::Test {
 protected:
  // The order of these members counts: the clock is installed before the server is built, and
  // Database() reads `folder`, which therefore has to come before `server`.
  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  std::filesystem::path folder = MakeFolder();
  std::unique_ptr<Server> server = std::make_unique<Server>(Settings{kSecret}, Database());

  ~ServerTest() override {
    // The server goes first so that it no longer holds the database when its folder is deleted.
    server.reset();
    std::filesystem::remove_all(folder);
  }

  static std::filesystem::path MakeFolder() {
    // mkdtemp overwrites the six X in place, which is why it gets the string's own writable
    // buffer.
    std::string name = (std::filesystem::temp_directory_path() / "backend-test-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    return name;
  }
  std::filesystem::path Database() const { return folder / "backend.db"; }

  /// A signed form post; `secret` signs it.
  nlohmann::json Post(const std::string& endpoint, Fields fields,
                      const std::string& secret = kSecret, bool gzip = false) {
    // The counter makes each "r" different ("r1abc...", "r2abc..."), as the server takes a pair
    // once only. The new pair goes last, behind any "r" and "auth" already in `fields`.
    fields =
        Joined({fields, SignedPair("r" + std::to_string(++requests) + "abcdefghijklmn", secret)});
    return Send(endpoint, fields, gzip);
  }

  /// The form exactly as given, with whatever pairs it carries.
  nlohmann::json Send(const std::string& endpoint, const Fields& fields, bool gzip = false) {
    std::string body;
    for (const auto& [name, value] : fields)
      body += (body.empty() ? "" : "&") + Encode(name) + "=" + Encode(value);
    Request request{"POST", "/api/" + endpoint, {}, body};
    // Compresses the finished form, signature included, so the server has to inflate it before it
    // can check anything.
    if (gzip) {
      Base::Bytes packed = Base::Gzip(body);
      request.body.assign(packed.begin(), packed.end());
      request.headers.emplace_back("Content-Encoding", "gzip");
    }
    Reply reply = server->Handle(request);
    // Holds for refusals as well; tests that expect another status call Handle themselves.
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_NE(reply.contentType.find("application/json"), std::string::npos);
    // The raw text is kept because nlohmann::json sorts object keys, which hides the order the
    // server sent. It also serves as the message of failed checks.
    lastBody = reply.body;
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing
    // here.
    return nlohmann::json::parse(reply.body, nullptr, false);
  }

  std::string Session() { return Post("StartSession", {})["Data"]["sessid"]; }

  /// The tokens `device`'s login gets for `ids` in `session`; the reply's error when refused.
  nlohmann::json Login(const std::string& session, const std::vector<std::string>& ids,
                       const std::string& device) {
    // The ids travel as the text of a JSON array inside one form field.
    return Post(
        "AuthorizeDatapointAccessWithDeviceId",
        {{"sessid", session}, {"DeviceId", device}, {"DataPoints", nlohmann::json(ids).dump()}});
  }

  struct Owned {
    std::string id;
    std::string token;
  };
  /// A new document of `device`, as the client makes one: handed out, then logged in for.
  Owned NewDocument(const std::string& session, const std::string& device) {
    // Without a DataPoint field the call hands out a new id.
    auto created = Post("GetDatapoint", {{"sessid", session}, {"AppID", "app"}});
    EXPECT_EQ(created["Data"]["TokenVerificationEnabled"], true);
    std::string id = created["Data"]["DataPoint"];
    auto login = Login(session, {id}, device);
    EXPECT_EQ(login["Ss"], true) << lastBody;
    // Gives an empty token if the reply has none for this id.
    return {id, login["Data"]["AccessTokens"].value(id, "")};
  }

  nlohmann::json Update(const std::string& session, const std::string& id, const std::string& token,
                        const std::string& contents) {
    Fields fields = {{"sessid", session}, {"DataPoint", id}, {"UpdateMode", "full"}};
    // An empty token leaves the field out altogether, so callers can test a write that carries no
    // token.
    if (!token.empty()) fields.emplace_back("AccessToken", token);
    fields.emplace_back("Contents", contents);
    return Post("UpdateDatapoint", fields);
  }

  int requests = 0;
  std::string lastBody;
};

// Code 100 answers a bad signature and 105 a session the server does not know.
TEST_F(ServerTest, RefusesAWrongSignatureAndAnUnknownSession) {
  EXPECT_EQ(Post("StartSession", {}, "another-secret")["Err"], 100);
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", "not-issued"}})["Err"], 105);
  std::string session = Session();
  EXPECT_EQ(Post("ValidateSession", {{"sessid", session}})["Data"]["active"], true);
  // A retry carries every earlier pair too; the last one counts.
  Fields retried = {{"sessid", session}, {"r", "old"}, {"auth", "stale"}};
  // Post appends its pair, so the form holds r=old, auth=stale and then the valid two. Reading the
  // first pair would refuse it.
  EXPECT_EQ(Post("ValidateSession", retried)["Ss"], true);
}

TEST_F(ServerTest, KeepsADocumentAsSentAndGivesEachUpdateALaterSaveTime) {
  std::string session = Session();
  auto created = Post("GetDatapoint", {{"sessid", session}, {"AppID", "app"}});
  std::string id = created["Data"]["DataPoint"];
  // Zero stands for never saved; even then the contents are not empty but carry "_sig".
  EXPECT_EQ(created["Data"]["DataPointLastSave"], 0);
  EXPECT_TRUE(created["Data"]["Contents"].contains("_sig"));
  std::string token = Login(session, {id}, "device-a")["Data"]["AccessTokens"][id];

  std::string contents = R"({"b":"1.10","a":{"z":2,"y":[1,2]}})";
  // Sent as gzip, so this update covers the compressed path as well.
  auto first = Post("UpdateDatapoint",
                    {{"sessid", session},
                     {"DataPoint", id},
                     {"UpdateMode", "full"},
                     {"RetMode", "signatures"},
                     {"AccessToken", token},
                     {"Contents", contents},
                     {"AppID", "app"}},
                    kSecret, true);
  ASSERT_EQ(first["Ss"], true) << lastBody;
  std::int64_t saved = first["Data"]["DataPointLastSave"];
  auto second = Update(session, id, token, contents);
  // The test never moves the virtual clock, so the later save time cannot come from time passing
  // between the two updates, though their contents are equal.
  EXPECT_GT(second["Data"]["DataPointLastSave"].get<std::int64_t>(), saved);

  Post("GetDatapoint", {{"sessid", session}, {"DataPoint", id}, {"AppID", "app"}});
  // Searches the raw reply: "b" before "a" and the text "1.10" have to survive. The pattern leaves
  // out the opening brace, so members may come before "b", but it ends with the closing one, so
  // none may follow "a".
  EXPECT_NE(lastBody.find(R"("b":"1.10","a":{"z":2,"y":[1,2]}})"), std::string::npos) << lastBody;
  // Three refusals with different codes: a document of another app (811), contents that are not a
  // JSON object (100), and an id of the wrong form (800).
  EXPECT_EQ(
      Post("GetDatapoint", {{"sessid", session}, {"DataPoint", id}, {"AppID", "other"}})["Err"],
      811);
  EXPECT_EQ(Update(session, id, token, "[1]")["Err"], 100);
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", session}, {"DataPoint", "../../etc"}})["Err"], 800);
}

TEST_F(ServerTest, AliasesFindTheirDocumentAndAFreedAliasIsFree) {
  std::string session = Session();
  auto [id, token] = NewDocument(session, "device-a");
  nlohmann::json alias = {{"DataPointXType", "game_services_3"}, {"DataPointXId", "alias_DP_u"}};
  // `alias` alone is enough to look a document up; `entry` adds the document and its token, which
  // changing an alias takes.
  nlohmann::json entry = alias;
  entry["DataPoint"] = id;
  entry["AccessToken"] = token;
  ASSERT_EQ(
      Post("ManageDatapointsAliases", {{"sessid", session},
                                       {"DataPointsInfo", nlohmann::json::array({entry}).dump()},
                                       {"UpdateMode", "Add"}})["Ss"],
      true);
  auto info =
      Post("GetDatapointsInfo",
           {{"sessid", session}, {"DataPointsData", nlohmann::json::array({alias}).dump()}});
  EXPECT_EQ(info["Data"]["DataPointsInfo"][0]["DataPoint"], id);
  // The account's document is reached through the account: it asks no token.
  EXPECT_EQ(Post("GetDatapoint",
                 {{"sessid", session}, {"DataPoint", id}})["Data"]["TokenVerificationEnabled"],
            false);
  // Finds the document by alias, with no id in the request. RetMode "none" still returns the id.
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", session},
                                  {"DataPointXType", "game_services_3"},
                                  {"DataPointXId", "alias_DP_u"},
                                  {"RetMode", "none"}})["Data"]["DataPoint"],
            id);
  // An empty DataPoint under "Replace" takes the alias off its document.
  entry["DataPoint"] = "";
  Post("ManageDatapointsAliases", {{"sessid", session},
                                   {"ClearSession", "true"},
                                   {"DataPointsInfo", nlohmann::json::array({entry}).dump()},
                                   {"UpdateMode", "Replace"}});
  info = Post("GetDatapointsInfo",
              {{"sessid", session}, {"DataPointsData", nlohmann::json::array({alias}).dump()}});
  // A free alias is still listed in the reply, with an empty id.
  EXPECT_EQ(info["Data"]["DataPointsInfo"][0]["DataPoint"], "");
}

TEST_F(ServerTest, AnswersTheTimeAsText) {
  // A plain GET outside /api/, unsigned and without a session. The exact text can be expected
  // because the virtual clock starts at that date and is not moved here.
  Reply reply = server->Handle(Request{"GET", "/time", {}, ""});
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "2024-01-01T00:00:00");
  EXPECT_EQ(server->Handle(Request{"GET", "/elsewhere", {}, ""}).status, 404);
}

TEST_F(ServerTest, APairSignsOneRequestOnlyAndARetryCountsByItsNewest) {
  // Sent with Send throughout, since Post would add a valid pair of its own at the end.
  auto used = SignedPair("used-once-0123456");
  auto started = Send("StartSession", used);
  ASSERT_TRUE(started["Data"].contains("sessid")) << lastBody;
  std::string session = started["Data"]["sessid"];
  auto fresh = SignedPair("fresh-pair-012345");
  struct Case {
    const char* what;
    Fields pairs;
    bool accepted;
  };
  // The cases run in order and build on each other. `used` was spent by StartSession, so the first
  // fails. The second ends in `fresh`, unspent until then, and passes. That spends `fresh`, so the
  // third fails. In the fourth the spent pair comes last, and the new one before it does not help.
  for (const auto& [what, pairs, accepted] :
       {Case{"the same pair again", used, false},
        Case{"a retry whose first try got through", Joined({used, fresh}), true},
        Case{"that retry once more", Joined({used, fresh}), false},
        Case{"a new pair before a used one", Joined({SignedPair("new-then-old-0123"), used}),
             false}}) {
    EXPECT_EQ(Send("ValidateSession", Joined({{{"sessid", session}}, pairs}))["Ss"], accepted)
        << what;
  }
  // A pair signs nothing else either: another endpoint, another body, a session's start.
  EXPECT_EQ(Send("GetDatapoint", Joined({{{"sessid", session}}, used}))["Err"], 100);
  EXPECT_EQ(Send("StartSession", fresh)["Err"], 100);
  // The refusals above have not harmed the session.
  EXPECT_EQ(Post("ValidateSession", {{"sessid", session}})["Ss"], true);
}

TEST_F(ServerTest, ASessionExpiresOnceUnusedForItsIdlePeriod) {
  Settings settings{kSecret};
  settings.sessionIdleSeconds = 600;
  // The new server is built before the assignment destroys the old one, so for a moment both have
  // the same database open.
  server = std::make_unique<Server>(settings, Database());
  std::string session = Session();
  // Adds up to 1499 seconds, far over the limit of 600, yet the session lives because every
  // accepted request starts the idle period again. An idle time of exactly 600 is still allowed;
  // 601 is not.
  for (double idle : {599.0, 600.0, 300.0}) {
    clock.Advance(idle);
    EXPECT_EQ(Post("ValidateSession", {{"sessid", session}})["Ss"], true) << idle;
  }
  clock.Advance(601);
  EXPECT_EQ(Post("ValidateSession", {{"sessid", session}})["Err"], 105);
  // The refused call just before did not revive the session.
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", session}})["Err"], 105);
  EXPECT_EQ(Post("ValidateSession", {{"sessid", Session()}})["Ss"], true);
}

TEST_F(ServerTest, AHandedOutDocumentIsKeptOnlyOnceItsDeviceLogsIn) {
  std::string session = Session();
  std::vector<std::string> ids;
  // Twenty is more than a session may have pending, so the first id is dropped while the last is
  // kept.
  for (int call = 0; call < 20; ++call)
    ids.push_back(
        Post("GetDatapoint", {{"sessid", session}, {"AppID", "app"}})["Data"]["DataPoint"]);
  EXPECT_NE(ids.front(), ids.back());
  {
    // A second Store on the server's own file, to see what was really written. The block closes it
    // before the requests go on.
    Store store(Database());
    for (const std::string& id : ids) EXPECT_FALSE(store.FindDataPoint(id)) << id;
    // A session keeps only its newest ids: an endless caller fills nothing.
    EXPECT_FALSE(store.FindPending(ids.front()));
    EXPECT_TRUE(store.FindPending(ids.back()));
  }
  // Another session (a read-only view) sees the handed-out id as an empty document.
  EXPECT_EQ(Post("GetDatapoint", {{"sessid", Session()}, {"DataPoint", ids.back()}})["Ss"], true);
  // The id alone gives no right to write: until a device has logged in for it, an update fails
  // with 814.
  EXPECT_EQ(Update(session, ids.back(), "", R"({"k":1})")["Err"], 814);
  auto login = Login(session, {ids.back()}, "device-a");
  ASSERT_EQ(
      Update(session, ids.back(), login["Data"]["AccessTokens"][ids.back()], R"({"k":1})")["Ss"],
      true)
      << lastBody;
  // Opened after the update to read the finished state: the app id given at hand-out has reached
  // the document, and the pending entry is gone.
  Store store(Database());
  auto stored = store.FindDataPoint(ids.back());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->appId, "app");
  EXPECT_EQ(stored->contents, R"({"k":1})");
  EXPECT_FALSE(store.FindPending(ids.back()));
}

TEST_F(ServerTest, OnlyTheDeviceThatOwnsADocumentChangesItOrGetsItsTokens) {
  std::string sessionB = Session();
  auto [documentB, tokenB] = NewDocument(sessionB, "device-b");
  ASSERT_EQ(Update(sessionB, documentB, tokenB, R"({"b":1})")["Ss"], true) << lastBody;
  // An id that device B's session was given but has not logged in for yet.
  std::string handedToB = Post("GetDatapoint", {{"sessid", sessionB}})["Data"]["DataPoint"];
  std::string sessionA = Session();
  auto [documentA, tokenA] = NewDocument(sessionA, "device-a");
  // Builds the alias list for a given document and token. The same list is refused for B's
  // document and accepted for A's at the end.
  auto entries = [](const std::string& id, const std::string& token) {
    return nlohmann::json::array({{{"DataPointXType", "game_services_3"},
                                   {"DataPointXId", "alias-of-a"},
                                   {"DataPoint", id},
                                   {"AccessToken", token}}})
        .dump();
  };
  struct Case {
    const char* what;
    std::string endpoint;
    Fields fields;
    int error;
  };
  // Code 814 answers calls that lack a valid token for the document, 813 a login by the wrong
  // device. The login case names A's own document next to B's: one foreign id fails the whole
  // call. Tokens belong to a session too, so even B's token is refused when A's session sends it.
  for (const auto& [what, endpoint, fields, error] : {
           Case{"a write without a token",
                "UpdateDatapoint",
                {{"DataPoint", documentB}, {"Contents", R"({"a":1})"}},
                814},
           Case{"a write with the caller's own token",
                "UpdateDatapoint",
                {{"DataPoint", documentB}, {"AccessToken", tokenA}, {"Contents", "{}"}},
                814},
           Case{"a write with the owner's token from another session",
                "UpdateDatapoint",
                {{"DataPoint", documentB}, {"AccessToken", tokenB}, {"Contents", "{}"}},
                814},
           Case{"another device's login",
                "AuthorizeDatapointAccessWithDeviceId",
                {{"DeviceId", "device-a"},
                 {"DataPoints", nlohmann::json::array({documentA, documentB}).dump()}},
                813},
           Case{"an alias put on the document",
                "ManageDatapointsAliases",
                {{"DataPointsInfo", entries(documentB, tokenA)}, {"UpdateMode", "Add"}},
                814},
           Case{"a login for an id handed out to another session",
                "AuthorizeDatapointAccessWithDeviceId",
                {{"DeviceId", "device-a"},
                 {"DataPoints", nlohmann::json::array({handedToB}).dump()}},
                813},
           Case{"an access code for it", "GetDatapointAccessCode", {{"DataPoint", documentB}}, 814},
           Case{"its app changed",
                "OverrideApplicationID",
                {{"DataPoint", documentB}, {"AppID", "other"}},
                814},
       }) {
    // Every case runs in A's session, properly signed, so only ownership can be the reason for the
    // refusal.
    Fields asA = {{"sessid", sessionA}};
    asA.insert(asA.end(), fields.begin(), fields.end());
    EXPECT_EQ(Post(endpoint, asA)["Err"], error) << what << ": " << lastBody;
  }
  // The owner's document is as it was, and the owner's device gets in again from a new session.
  std::string later = Session();
  // Reading asks for no token. B's contents must still be there, and no alias may have been left
  // behind by the refused call.
  EXPECT_NE(Post("GetDatapoint", {{"sessid", later}, {"DataPoint", documentB}})["Data"]["Contents"]
                .dump()
                .find(R"("b":1)"),
            std::string::npos);
  EXPECT_TRUE(Post("GetDatapoint", {{"sessid", later}, {"DataPoint", documentB}})["Data"]["Aliases"]
                  .empty());
  // The new session needs a login of its own, as the earlier token does not carry over.
  auto again = Login(later, {documentB}, "device-b");
  ASSERT_EQ(again["Ss"], true) << lastBody;
  EXPECT_EQ(Update(later, documentB, again["Data"]["AccessTokens"][documentB], "{}")["Ss"], true);
  // A's own document takes A's alias with A's token.
  EXPECT_EQ(Post("ManageDatapointsAliases", {{"sessid", sessionA},
                                             {"DataPointsInfo", entries(documentA, tokenA)},
                                             {"UpdateMode", "Add"}})["Ss"],
            true);
}

TEST_F(ServerTest, AKeptSaveOfAnEarlierBuildLoadsAndItsDeviceTakesItOver) {
  // The server has to let go of its database before the file is swapped. The old file is removed
  // because copy_file fails when the target exists.
  server.reset();
  std::filesystem::remove(Database());
  std::filesystem::copy_file(std::filesystem::path(SIMMERAK_SAVES) / "naples" / "backend.db",
                             Database());
  server = std::make_unique<Server>(Settings{kSecret}, Database());
  const std::string id = "936e2ad8b4f40b754dc7d972455fc2ba";
  std::string session = Session();
  auto document = Post("GetDatapoint", {{"sessid", session}, {"DataPoint", id}});
  // The size shows that the saved contents were loaded and not an empty document.
  EXPECT_GT(document["Data"]["Contents"].dump().size(), 2000u);
  EXPECT_EQ(document["Data"]["TokenVerificationEnabled"], true);
  auto login = Login(session, {id}, "device-a");
  ASSERT_EQ(login["Ss"], true) << lastBody;
  // After device-a has logged in and written, another device is refused like any stranger.
  EXPECT_EQ(Update(session, id, login["Data"]["AccessTokens"][id], R"({"k":2})")["Ss"], true);
  EXPECT_EQ(Login(Session(), {id}, "device-b")["Err"], 813);
}

TEST_F(ServerTest, RefusesABodyOverTheLimitAsSentOrOnceInflated) {
  Settings settings{kSecret};
  // 64 KiB is 65536 bytes. The tail adds 58, so the first form has 61440 + 58 = 61498 bytes and
  // passes, while the second starts at 66560 and gets 413.
  settings.maxBodyBytes = 64 * 1024;
  server = std::make_unique<Server>(settings, Database());
  Fields pair = SignedPair("limit-case-012345");
  // Needs no encoding: the random text and the hex digest hold only letters, digits and "-".
  std::string signedTail = "&r=" + pair[0].second + "&auth=" + pair[1].second;
  auto gzip = [](const std::string& text) {
    Base::Bytes packed = Base::Gzip(text);
    return std::string(packed.begin(), packed.end());
  };
  struct Case {
    const char* what;
    std::string body;
    bool gzipped;
    int status;
  };
  // All three share one pair. That does no harm: a spent pair would still answer 200, so 413 and
  // 400 can only come from the size. The gzip body is small as sent and passes 1 MiB only while
  // being inflated, hence the different status.
  for (const auto& [what, body, gzipped, status] : {
           Case{"a form at the limit", std::string(60 * 1024, 'p') + signedTail, false, 200},
           Case{"a form over the limit", std::string(65 * 1024, 'p') + signedTail, false, 413},
           Case{"a small gzip body that inflates past the limit",
                gzip("pad=" + std::string(1 << 20, 'p') + signedTail), true, 400},
       }) {
    Request request{"POST", "/api/StartSession", {}, body};
    if (gzipped) request.headers.emplace_back("Content-Encoding", "gzip");
    EXPECT_EQ(server->Handle(request).status, status) << what;
  }
}

// The key is taken from the gameHostClient section or, without that section, from the top level.
// With no key in either place, loading throws instead of running with an empty secret.
TEST(BackendSettings, ComeFromTheGameHostSectionAndNeedASecret) {
  EXPECT_EQ(
      Settings::FromConfiguration(R"({"gameHostClient":{"authenticationSecretKey":"k"}})").secret,
      "k");
  EXPECT_EQ(Settings::FromConfiguration(R"({"authenticationSecretKey":"k2"})").secret, "k2");
  EXPECT_THROW(Settings::FromConfiguration(R"({"gameHostClient":{}})"), std::runtime_error);
}

}  // namespace
}  // namespace Backend
