/*
 * Plays whole save histories against the backend to check that coins survive a change of device, a
 * lost network and a killed server. Each data folder stands for one device with a document of its
 * own, and AssignAlias ties that document to the player's account. When the account already has
 * another document, a data conflict is raised and the handler from AnswerConflicts settles it.
 * Taking the account's data becomes visible only after RestartGame; keeping the local data needs
 * no restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Codec.h"
#include "base/MainThread.h"
#include "framework/cloud/CloudFixture.h"
#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/cloud/gamehost/GameHostClient.h"
#include "framework/data/DataService.h"
#include "framework/data/IDataService.h"
#include "framework/data/controllers/DataConflict.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::Testing {
namespace {

using DataPoints::CachedDataPointDataProvider;
using DataPoints::DataPointService;

class CloudSaveTest : public CloudTest {
 protected:
  // Null when the service is missing or the provider is of another type. Tests call this anew
  // after a restart instead of holding on to an earlier provider.
  std::shared_ptr<CachedDataPointDataProvider> Provider() {
    auto* service = Core::GetService<DataPointService>();
    return service ? std::dynamic_pointer_cast<CachedDataPointDataProvider>(
                         service->GetDataProvider("DataPoint"))
                   : nullptr;
  }

  /// Links the cloud container to the signed-in account; the two flags of the answer.
  std::pair<bool, bool> AssignAlias() {
    // The empty optional tells "no answer yet" from an answer of two false flags. A wait that runs
    // out yields (false, false) as well.
    std::optional<std::pair<bool, bool>> answer;
    Core::GetService<DataPointService>()->AssignAlias(
        "DataPoint", "GameServices",
        DataPointService::AssignAliasCallback(
            [&](bool ok, bool restart) { answer = std::make_pair(ok, restart); }));
    PumpUntil([&] { return answer.has_value(); });
    return answer.value_or(std::make_pair(false, false));
  }

  /// Answers every data conflict the data service raises, a step after it was raised.
  void AnswerConflicts(bool useCurrent) {
    auto* data = Core::GetService<Data::DataService>();
    // A failed ASSERT returns from this function only, and it compiles only where the return type
    // is void.
    ASSERT_NE(data, nullptr);
    data->DataConflictRaised.Connect(
        [this, useCurrent](std::shared_ptr<Data::DataConflict> conflict) {
          ++conflicts;
          // The posted function holds its own shared pointer, so the conflict stays alive until it
          // is answered, after the code that raised it has returned.
          Base::MainThread::Post([conflict, useCurrent] {
            if (useCurrent)
              conflict->UseCurrentData();
            else
              conflict->UseAlternativeData();
          });
        },
        answering);
  }

  // Starts again from inside the shutdown callback, so the store and the shipped configuration
  // stay in place, unlike with StopGame and StartGame. The callback's success flag is ignored; the
  // container check decides.
  bool RestartGame() {
    bool up = false;
    Core::Deinitialize([&up] { Core::Initialize([&up](bool) { up = true; }); });
    return PumpUntil(
        [&] { return up && Core::Data() && Core::Data()->IsContainerInitialized("DataPoint"); });
  }

  /// The server's copy of the cloud container's document, read straight from the backend.
  std::shared_ptr<DataPoints::DataPointResponseData> ServerCopy() {
    // A failed or unanswered request leaves the copy null, so callers assert on it before they
    // read its contents.
    auto provider = Provider();
    std::shared_ptr<DataPoints::DataPointResponseData> copy;
    bool answered = false;
    Core::GetService<DataPointService>()->DataPointClient().GetDataPoint(
        provider->DataPointId(), true, [&](DataPoints::DataPointResponse& reply) {
          answered = true;
          if (reply.isSuccessful) copy = reply.data;
        });
    PumpUntil([&] { return answered; });
    return copy;
  }

  // Keeps counting through restarts and further games in one test, so a new scenario sets it back
  // to 0 first.
  int conflicts = 0;
  Base::Lifetime answering;
};

// The phone saves 42 and links its document, which needs no restart. The tablet starts with 0
// coins and another document, takes the account's one, and shows 42 under the phone's document id
// after the restart.
TEST_F(CloudSaveTest, ASaveReachesASecondDataFolderThroughTheSameAccount) {
  ASSERT_TRUE(StartGame("phone"));
  SetCoins(42);
  ASSERT_TRUE(SaveCloud());
  EXPECT_FALSE(Provider()->IsOffline());
  EXPECT_EQ(AssignAlias(), std::make_pair(true, false));
  std::string phoneDocument = Provider()->DataPointId();
  StopGame();

  ASSERT_TRUE(StartGame("tablet"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_NE(Provider()->DataPointId(), phoneDocument);
  AnswerConflicts(false);
  // The account already has a document: taking it asks for a restart.
  EXPECT_EQ(AssignAlias(), std::make_pair(true, true));
  EXPECT_EQ(conflicts, 1);
  answering.Restart();
  ASSERT_TRUE(RestartGame());
  EXPECT_EQ(Provider()->DataPointId(), phoneDocument);
  EXPECT_EQ(Coins(), 42);
}

// In each round the phone saves 1 and links, the tablet takes that document over and saves 3, and
// the phone saves 2 offline. The phone's next online start then finds 2 in its cache against 3 on
// the server.
TEST_F(CloudSaveTest, DivergedSavesRaiseOneConflictAndEitherAnswerWorks) {
  for (bool keepLocal : {true, false}) {
    SCOPED_TRACE(keepLocal ? "keep the local data" : "take the server's data");
    std::string phone = keepLocal ? "phone-a" : "phone-b";
    std::string tablet = keepLocal ? "tablet-a" : "tablet-b";
    // A new account for each round, "player-phone-a" and then "player-phone-b", so the second one
    // starts without a linked document.
    plugins.games.playerId = "player-" + phone;
    ASSERT_TRUE(StartGame(phone));
    SetCoins(1);
    ASSERT_TRUE(SaveCloud());
    ASSERT_EQ(AssignAlias(), std::make_pair(true, false));
    StopGame();

    ASSERT_TRUE(StartGame(tablet));
    AnswerConflicts(false);
    ASSERT_EQ(AssignAlias(), std::make_pair(true, true));
    answering.Restart();
    ASSERT_TRUE(RestartGame());
    SetCoins(3);
    ASSERT_TRUE(SaveCloud());
    StopGame();

    // The phone plays on without a network meanwhile.
    http.SetOffline(true);
    ASSERT_TRUE(StartGame(phone));
    EXPECT_TRUE(Provider()->IsOffline());
    SetCoins(2);
    ASSERT_TRUE(SaveCloud());
    StopGame();
    http.SetOffline(false);

    conflicts = 0;
    // The conflict can come up while the game is still starting, so the handler has to be
    // connected from the start callback; after StartGame returns it could be too late.
    ASSERT_TRUE(StartGame(phone, [&] { AnswerConflicts(keepLocal); }));
    // Waits for the resolution as well as the conflict, since the coins and the server's copy are
    // settled only once the answer has been carried out.
    PumpUntil([&] { return conflicts > 0 && !Provider()->IsResolvingConflict; }, 10);
    EXPECT_EQ(conflicts, 1);
    answering.Restart();
    if (keepLocal) {
      EXPECT_EQ(Coins(), 2);
      auto server = ServerCopy();
      ASSERT_TRUE(server);
      EXPECT_TRUE(Provider()->EqualsCacheData(server->contents.get(), true));
    } else {
      ASSERT_TRUE(RestartGame());
      EXPECT_EQ(Coins(), 3);
    }
    StopGame();
  }
}

TEST_F(CloudSaveTest, AServerKilledMidSaveLeavesPlayGoingAndTheDataIsUploadedLater) {
  ASSERT_TRUE(StartGame("phone"));
  SetCoins(5);
  bool answered = false;
  bool success = false;
  Core::Data()->Save("DataPoint", [&](const std::string&, const Data::DataOperationResult& r) {
    answered = true;
    success = r.IsSuccess;
  });
  // No step runs between the save and the kill, so the answer can only arrive with the server
  // already gone.
  backend.Kill();
  ASSERT_TRUE(PumpUntil([&] { return answered; }, 30));
  EXPECT_TRUE(success);  // the cache holds it
  EXPECT_TRUE(Provider()->IsOffline());

  SetCoins(6);
  EXPECT_TRUE(SaveCloud());
  EXPECT_EQ(Coins(), 6);

  // The backend returns with its old port and database, so the running game reaches it without a
  // new configuration, and the next save brings the provider online.
  ASSERT_TRUE(backend.Start());
  SetCoins(7);
  EXPECT_TRUE(SaveCloud());
  EXPECT_FALSE(Provider()->IsOffline());
  auto server = ServerCopy();
  ASSERT_TRUE(server);
  EXPECT_TRUE(Provider()->EqualsCacheData(server->contents.get(), true));
}

TEST_F(CloudSaveTest, ARestartAfterAnOfflineStartComesBackOnceTheServerIsBack) {
  // Set before StartGame, which bakes it into the configuration. The 3 coins are never saved
  // explicitly, so they outlast the restart only through the shutdown save.
  saveOnShutdown = true;
  backend.Kill();
  ASSERT_TRUE(StartGame("phone"));
  EXPECT_TRUE(Provider()->IsOffline());
  SetCoins(3);
  ASSERT_TRUE(backend.Start());
  // The shutdown save tries to go online while the game host client is already down: it must
  // be answered, or the framework never finishes going down and the retry never starts it.
  ASSERT_TRUE(RestartGame());
  EXPECT_EQ(Coins(), 3);
  EXPECT_FALSE(Provider()->IsOffline());
}

// The laptop is the proof: a third folder that takes the account's data reads the tablet's 8 and
// not the phone's 1, so the account now points at the tablet's document.
TEST_F(CloudSaveTest, KeepingTheLocalDataMovesTheAccountToThisDevicesDocument) {
  ASSERT_TRUE(StartGame("phone"));
  SetCoins(1);
  ASSERT_TRUE(SaveCloud());
  ASSERT_EQ(AssignAlias(), std::make_pair(true, false));
  StopGame();

  ASSERT_TRUE(StartGame("tablet"));
  SetCoins(8);
  ASSERT_TRUE(SaveCloud());
  AnswerConflicts(true);
  EXPECT_EQ(AssignAlias(), std::make_pair(true, false));
  EXPECT_EQ(conflicts, 1);
  EXPECT_EQ(Coins(), 8);
  answering.Restart();
  StopGame();

  conflicts = 0;
  ASSERT_TRUE(StartGame("laptop"));
  AnswerConflicts(false);
  ASSERT_EQ(AssignAlias(), std::make_pair(true, true));
  answering.Restart();
  ASSERT_TRUE(RestartGame());
  EXPECT_EQ(Coins(), 8);
}

TEST_F(CloudSaveTest, ATakeOverThatFailsHalfWayLeavesTheGameSavingWhereItDid) {
  ASSERT_TRUE(StartGame("phone"));
  SetCoins(1);
  ASSERT_TRUE(SaveCloud());
  ASSERT_EQ(AssignAlias(), std::make_pair(true, false));
  StopGame();

  ASSERT_TRUE(StartGame("tablet"));
  std::string own = Provider()->DataPointId();
  SetCoins(5);
  // The player takes the account's data, and the server goes away at that very moment.
  Core::GetService<Data::DataService>()->DataConflictRaised.Connect(
      [this](std::shared_ptr<Data::DataConflict> conflict) {
        // Killing the server inside the handler lets the conflict be found but leaves the
        // take-over no server to finish with.
        backend.Kill();
        conflict->UseAlternativeData();
      },
      answering);
  EXPECT_EQ(AssignAlias(), std::make_pair(false, false));
  answering.Restart();
  // The provider has to come up again after the failed take-over before its document id can be
  // compared. The save that follows still succeeds although no server is running.
  ASSERT_TRUE(PumpUntil([&] { return Provider()->IsInitialized(); }, 30));
  EXPECT_EQ(Provider()->DataPointId(), own);
  SetCoins(6);
  EXPECT_TRUE(SaveCloud());
  EXPECT_EQ(Coins(), 6);
}

TEST_F(CloudSaveTest, AnAccessCodeIsReadFromTheReply) {
  ASSERT_TRUE(StartGame("phone"));
  std::optional<std::pair<bool, std::optional<std::string>>> answer;
  Core::GetService<DataPointService>()->GetAccessCode(
      "DataPoint", [&](bool ok, std::optional<std::string> code) {
        answer = {ok, code};
      });
  ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->first);
  ASSERT_TRUE(answer->second);
  EXPECT_EQ(answer->second->size(), 16u);

  std::optional<std::pair<bool, bool>> empty;
  // The qualified name calls the base class's version directly, without virtual dispatch. The kill
  // follows before any step, so the look-up has to fail, and its second flag carries no meaning
  // then.
  Provider()->DataPointDataProvider::IsProfileEmpty("", [&](bool ok, bool isEmpty) {
    empty = {ok, isEmpty};
  });
  backend.Kill();
  ASSERT_TRUE(PumpUntil([&] { return empty.has_value(); }, 30));
  EXPECT_EQ(*empty, std::make_pair(false, false));  // a failed look-up says nothing
}

TEST_F(CloudSaveTest, NoTokenSessionOrSecretReachesTheLog) {
  ASSERT_TRUE(StartGame("phone"));
  SetCoins(9);
  ASSERT_TRUE(SaveCloud());
  EXPECT_EQ(AssignAlias(), std::make_pair(true, false));
  auto* client = Core::GetService<GameHost::GameHostClient>();
  std::string session = client->SharedSession().sessionId;
  std::string device =
      Core::Data()
          ->GetProperty<std::string>("DataPointDeviceId", "", std::string("Internal"))
          ->Value();
  // An empty id would be found in every log line, so the check below would fail for the wrong
  // reason; the device id is guarded likewise.
  ASSERT_FALSE(session.empty());
  // Proves that request parameters are logged at all; without it the checks for absent text would
  // pass on an empty log.
  EXPECT_TRUE(Logged("Adding request parameter 'sessid : ***'"));
  EXPECT_FALSE(Logged(session));
  EXPECT_FALSE(Logged(kTestSecret));
  if (!device.empty()) {
    EXPECT_FALSE(Logged(device));
  }
  for (const std::string& line : console) EXPECT_EQ(line.find("'auth : 0"), std::string::npos);
}

}  // namespace
}  // namespace Tarvello::Testing
