/*
 * Creates, updates and reloads players through the game's web API and checks how the server's
 * replies are judged. Create posts a full record and runs frames until the answer is in. Later
 * posts rely on the secret stored for that player id, so a create has to come first. Api() hands
 * out a new object on each call; what lasts between calls, such as the secrets, lives in the
 * services, which is why the refusal test can swap the store there.
 */
#include "OnlineFixture.h"
#include "online/PlayerRecord.h"

using online::ReplyKind;

namespace {

// Fields not set here keep the record's defaults. Rank 1000 and runner 1 are the values the first
// test expects back.
online::RecordValues NewPlayer(const std::string& id, const std::string& name) {
    online::RecordValues create;
    create.playerId = id;
    create.username = name;
    create.playerLoginType = "google_play_games";
    create.playerRank = 1000;
    create.selectedRunner = 1;
    return create;
}

class ServerProtocol : public OnlineFixture {
  protected:
    std::shared_ptr<engine::WebRequest> Create(const std::string& id, const std::string& name) {
        auto request = Api().PostCreate(Api().BaseUrl(), NewPlayer(id, name).Form(), id);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
        // returns a value. The request is returned even if the wait ran out.
        EXPECT_TRUE(Await(request));
        return request;
    }
};

}  // namespace

TEST_F(ServerProtocol, CreateThenReturnWithTheStoredRecord) {
    auto created = Create("p1", "Ada");
    ASSERT_EQ(Api().Judge(*created), ReplyKind::Success) << created->getText();
    ASSERT_TRUE(Api().Secrets().Get("p1")) << "the game made and kept its own secret";
    EXPECT_EQ(created->getText().find(*Api().Secrets().Get("p1")), std::string::npos)
        << "the reply carries no secret";
    // The profile has to take on id "p1" before PostRecord, which is given no record or id and
    // sends the current profile.
    ASSERT_TRUE(online::ApplyRecordReply(created->getText(), player()));
    EXPECT_EQ(player().getPlayerRank(), 1000);
    EXPECT_EQ(player().getSelectedRunner(), 1);
    EXPECT_EQ(player().getPlayerId(), "p1");

    player().setNoOfCowrie(12);
    auto update = Api().PostRecord(Api().BaseUrl());
    ASSERT_TRUE(Await(update));
    ASSERT_EQ(Api().Judge(*update), ReplyKind::Success) << update->getText();

    // Wipes the local count so the 12 below can only have come from the server. It also shows that
    // a second create returns the stored record instead of overwriting it.
    player().setNoOfCowrie(0);
    auto returning = Create("p1", "Ada");
    ASSERT_EQ(Api().Judge(*returning), ReplyKind::Returning) << returning->getText();
    ASSERT_TRUE(online::ApplyRecordReply(returning->getText(), player()));
    EXPECT_EQ(player().getNoOfCowrie(), 12);
}

TEST_F(ServerProtocol, AnEmptyUserNameStillSendsEveryKey) {
    ASSERT_EQ(Api().Judge(*Create("p2", "Bo")), ReplyKind::Success);
    auto created = Create("p2", "Bo");
    ASSERT_TRUE(online::ApplyRecordReply(created->getText(), player()));
    player().setUsername("");
    auto update = Api().PostRecord(Api().BaseUrl());
    ASSERT_TRUE(Await(update));
    EXPECT_EQ(Api().Judge(*update), ReplyKind::Success) << update->getText();
}

TEST_F(ServerProtocol, AnotherPlayersSecretOrNoneIsRefused) {
    ASSERT_EQ(Api().Judge(*Create("victim", "V")), ReplyKind::Success);
    ASSERT_EQ(Api().Judge(*Create("mallory", "M")), ReplyKind::Success);
    // Copied out now, because the loop below replaces the store it is read from.
    std::string mallorysSecret = *Api().Secrets().Get("mallory");

    // One secret is real but belongs to another player, the other was never issued; both must be
    // refused on update and on create alike.
    for (const std::string& secret : {mallorysSecret, std::string(64, 'a')}) {
        auto store = std::make_unique<platform::MemorySecretStore>();
        store->Put("victim", secret);
        services->secrets = std::move(store);
        for (const char* endpoint : {"player_update.php", "player_create.php"}) {
            auto request = Api().Post(Api().BaseUrl(), endpoint,
                                      NewPlayer("victim", "hijacked").Form(), "victim");
            ASSERT_TRUE(Await(request));
            EXPECT_EQ(request->getStatusCode(), 403) << endpoint;
            EXPECT_EQ(Api().Judge(*request), ReplyKind::Other)
                << endpoint << ": " << request->getText();
        }
    }
    // Without any secret the same holds.
    services->secrets = std::make_unique<platform::MemorySecretStore>();
    auto anonymous =
        Api().Post(Api().BaseUrl(), "player_update.php", NewPlayer("victim", "x").Form(), "victim");
    ASSERT_TRUE(Await(anonymous));
    EXPECT_EQ(anonymous->getStatusCode(), 403);
}

TEST_F(ServerProtocol, NetworkDownIsAFailureWithText) {
    // With the server gone the request must still finish, or the wait inside Create would fail the
    // test.
    server.Stop();
    auto request = Create("p3", "Cy");
    EXPECT_EQ(Api().Judge(*request), ReplyKind::NetworkFailure);
    EXPECT_FALSE(request->getError().empty());
}
