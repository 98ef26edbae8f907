/*
 * Tests creating, updating and protecting player records over HTTP on both databases. A player
 * made with a secret belongs to whoever holds it: the server keeps only a hash and asks for the
 * secret on each later write or read of the record. Creating an id that exists returns the stored
 * record instead of changing it. Tests that need to see what was kept read the record back over
 * HTTP, or ask the store directly for things a reply does not show, such as the hash.
 */
#include <fmt/format.h>

#include <thread>

#include "ServerTestSupport.h"
#include "server/auth/PlayerSecret.h"

namespace dld::server::test {
namespace {

using PlayerRecordApiTest = BackendTest;

// The first word of the reply tells the two outcomes apart, "Success" for a new record and
// "Returning" for one already stored.
TEST_P(PlayerRecordApiTest, CreateAnswersSuccessWithTheRecordThenReturningWithTheStoredOne) {
    auto record = NewRecord("player-1", "Zozeri Fan");
    record.numbers[RecordSlot(RecordNumber::NoOfCowrie)] = 12;
    auto secret = *PlayerSecret::Generate();
    auto created = client().Post("player_create.php", RecordBody(record), secret);
    ASSERT_EQ(created.status, 200);
    auto fields = Split(created.body, '|');
    // 26 fields: the status word, name, login type, 22 numbers and the id. The number in slot n is
    // therefore field n + 3, and the cowrie count in field 13 comes from slot 10.
    ASSERT_EQ(fields.size(), 26u) << "the reply carries no secret: " << created.body;
    EXPECT_EQ(fields[0], "Success");
    EXPECT_EQ(fields[1], "Zozeri Fan");
    EXPECT_EQ(fields[2], "google_play_games");
    EXPECT_EQ(fields[4], "1000");
    EXPECT_EQ(fields[5], "1");
    EXPECT_EQ(fields[13], "12");
    EXPECT_EQ(fields[25], "player-1");
    EXPECT_EQ(created.body.find(secret), std::string::npos);

    // A create sent again (its reply lost, say), even with other values, returns what is stored
    // and changes nothing.
    auto again = record;
    again.username = "Someone Else";
    // 999 and the other name must not appear below. A create that overwrote the record would undo
    // a player's progress when it is sent twice.
    again.numbers[RecordSlot(RecordNumber::NoOfCowrie)] = 999;
    auto returning = client().Post("player_create.php", RecordBody(again), secret);
    ASSERT_EQ(returning.status, 200);
    auto stored = Split(returning.body, '|');
    ASSERT_EQ(stored.size(), 26u) << returning.body;
    EXPECT_EQ(stored[0], "Returning");
    EXPECT_EQ(stored[1], "Zozeri Fan");
    EXPECT_EQ(stored[13], "12");
    EXPECT_EQ(stored[25], "player-1");

    // Well-formed but belonging to nobody, so the refusal is about ownership and not about the
    // header's form.
    auto stranger = *PlayerSecret::Generate();
    for (std::string_view other : {std::string_view(), std::string_view(stranger)}) {
        auto refused = client().Post("player_create.php", RecordBody(again), other);
        EXPECT_EQ(refused.status, 403) << "a create with another secret or none: " << other;
        EXPECT_FALSE(LooksAccepted(refused.body)) << refused.body;
    }
}

TEST_P(PlayerRecordApiTest, TheAuthorizationHeaderIsReadStrictly) {
    auto victim = NewRecord("victim", "Mazi");
    auto secret = CreatePlayer(client(), victim);
    auto otherSecret = CreatePlayer(client(), NewRecord("attacker", "Jack"));
    struct Case {
        std::string header;
        int status;
    };
    // A well-formed secret that is not the owner's gets 403, and so does no secret at all. A
    // header that cannot be read gets 400. The scheme may be in any case and extra blanks are
    // ignored. A secret one character short still counts as well-formed, while "short" does not.
    std::vector<Case> cases{
        {"Bearer " + secret, 200},
        {"bearer " + secret, 200},
        {"BEARER   " + secret + "  ", 200},
        {"", 403},
        {"Bearer " + otherSecret, 403},
        {"Bearer " + secret.substr(1), 403},
        {"Basic " + secret, 400},
        {"Bearer", 400},
        {"Bearer short", 400},
        {"Bearer " + secret + " " + secret, 400},
        {"Bearer " + secret + "\u00e9", 400},
    };
    for (const auto& c : cases) {
        HeaderList headers;
        // The empty row sends no Authorization header at all, which is not the same as sending an
        // empty one.
        if (!c.header.empty()) {
            headers.emplace_back("Authorization", c.header);
        }
        // The secret argument stays empty, so the only Authorization header is the one from the
        // row.
        auto reply =
            client().Send("POST", "/apis/player_update.php", "application/x-www-form-urlencoded",
                          RecordBody(victim), {}, headers);
        EXPECT_EQ(reply.status, c.status) << "Authorization: " << c.header;
        EXPECT_EQ(LooksAccepted(reply.body), c.status == 200) << reply.body;
    }

    // Two Authorization headers are refused, whichever of them is right.
    RawConnection raw(server->http.getPort());
    auto body = RecordBody(victim);
    raw.Send(
        fmt::format("POST /apis/player_update.php HTTP/1.1\r\nHost: x\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\n"
                    "Authorization: Bearer {}\r\nAuthorization: Bearer {}\r\n"
                    "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                    otherSecret, secret, body.size(), body));
    EXPECT_EQ(StatusOf(raw.ReadUntilClosed(std::chrono::seconds(10))), 400);

    // The id is checked as the form decodes it, so percent-encoding it changes nothing.
    auto encoded = RecordBody(victim);
    // %74 is 't', so the id still decodes to "victim". Comparing the undecoded text would miss the
    // player and answer as if it were unknown. The replacement at position 0 relies on player_id
    // being the first key of the form.
    encoded.replace(0, std::string("player_id=victim").size(), "player_id=vic%74im");
    auto reply = client().Post("player_update.php", encoded, otherSecret);
    EXPECT_EQ(reply.status, 403) << reply.body;
}

TEST_P(PlayerRecordApiTest, EveryRequestForAnOwnedPlayerNeedsItsOwnSecret) {
    auto victim = NewRecord("victim", "Mazi");
    victim.numbers[RecordSlot(RecordNumber::NoOfCowrie)] = 55;
    auto victimSecret = CreatePlayer(client(), victim);
    auto otherSecret = CreatePlayer(client(), NewRecord("attacker", "Jack"));
    ASSERT_NE(victimSecret, otherSecret);

    // Differs from the stored record in the cowrie count, 0 against 55, so a write that got
    // through would show at the end.
    auto forged = victim;
    forged.numbers[RecordSlot(RecordNumber::NoOfCowrie)] = 0;
    struct Attempt {
        const char* what;
        std::string endpoint;
        std::string body;
    };
    // The claim is for a week without scores and would otherwise be a conflict (409). Getting 403
    // shows that the owner is checked before the claim is.
    std::vector<Attempt> attempts{
        {"record write", "player_update.php", RecordBody(forged)},
        {"returning read", "player_create.php", RecordBody(forged)},
        {"score", "highscore_update_fetch_two.php", ScoreBody("victim", "Mazi", "0", "10")},
        {"claim", "highscore_update_fetch_one.php", ScoreBody("victim", "Mazi", "1", "10")},
    };
    for (const auto& attempt : attempts) {
        // Each attempt is made without a secret and with the valid secret of another player, eight
        // requests in all.
        for (std::string_view secret : {std::string_view(), std::string_view(otherSecret)}) {
            auto reply = client().Post(attempt.endpoint, attempt.body, secret);
            EXPECT_EQ(reply.status, 403) << attempt.what << " with secret '" << secret << "'";
            EXPECT_FALSE(LooksAccepted(reply.body)) << reply.body;
        }
    }
    auto stored = ReadBack(client(), victim, victimSecret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers[RecordSlot(RecordNumber::NoOfCowrie)], 55)
        << "no refused request changed the record";
}

TEST_P(PlayerRecordApiTest, ListsNeedNoSecretAndTellNothingOfAnId) {
    CreatePlayer(client(), NewRecord("known", "Sonia"));
    for (std::string endpoint : {"leaderboard_two.php", "leaderboard_one.php"}) {
        // The reply for an id that does not exist is the yardstick. One for an existing id must
        // match it in status and body, or the lists would reveal which ids are taken.
        auto unknown = client().Post(endpoint, ListBody("unknown"));
        auto stranger = *PlayerSecret::Generate();
        // Even a secret that does not belong to the id leaves the reply as it is.
        for (std::string_view secret : {std::string_view(), std::string_view(stranger)}) {
            auto known = client().Post(endpoint, ListBody("known"), secret);
            EXPECT_EQ(known.status, 200) << endpoint;
            EXPECT_EQ(known.status, unknown.status) << endpoint;
            EXPECT_EQ(known.body, unknown.body) << endpoint;
        }
    }
}

TEST_P(PlayerRecordApiTest, ARecordMadeWithoutASecretStaysOpenToEveryone) {
    auto record = NewRecord("open", "Madam");
    // No secret is sent, so the record is stored without an owner.
    auto created = client().Post("player_create.php", RecordBody(record));
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_EQ(Split(created.body, '|').size(), 26u);

    // A later secret does not lock the record: its first game keeps working without one.
    auto secret = *PlayerSecret::Generate();
    auto returning = client().Post("player_create.php", RecordBody(record), secret);
    EXPECT_TRUE(returning.body.starts_with("Returning|")) << returning.body;
    // Both updates must pass, the one without a secret and the one with a secret the record does
    // not know.
    record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 77;
    EXPECT_EQ(client().Post("player_update.php", RecordBody(record)).status, 200);
    EXPECT_EQ(client().Post("player_update.php", RecordBody(record), secret).status, 200);
    EXPECT_EQ(client()
                  .Post("highscore_update_fetch_two.php", ScoreBody("open", "Madam", "0", "5"))
                  .status,
              200);
    // Replies do not tell whether a record has an owner, so the store is asked.
    StoredPlayer stored;
    ASSERT_EQ(store->FindPlayer("open", stored), StoreStatus::Ok);
    EXPECT_FALSE(stored.secretHash) << "no secret was added to the open record";
}

TEST_P(PlayerRecordApiTest, RequiringOwnerSecretsRefusesOpenCreates) {
    // Replaces the server but keeps the store. The option concerns creates without a secret, which
    // now get 401, and a create with one still works at the end.
    StartServer({.requireOwnerSecret = true});
    auto open = client().Post("player_create.php", RecordBody(NewRecord("open", "Jack")));
    EXPECT_EQ(open.status, 401);
    EXPECT_FALSE(LooksAccepted(open.body));
    StoredPlayer stored;
    // The refusal must come before anything is written, or the id would be taken by a record
    // without an owner.
    EXPECT_EQ(store->FindPlayer("open", stored), StoreStatus::NotFound);
    CreatePlayer(client(), NewRecord("owned", "Jack"));
}

TEST_P(PlayerRecordApiTest, ConcurrentCreatesOfOneIdGiveItOneOwner) {
    constexpr int GAMES = 50;
    // All threads send the same id, each with its own secret. Only one can own the player,
    // whichever the database lets in first.
    auto record = NewRecord("contested", "Yomi");
    std::vector<std::string> secrets;
    for (int i = 0; i < GAMES; ++i) {
        secrets.push_back(*PlayerSecret::Generate());
    }
    // One slot per thread, allocated beforehand, so the replies need no lock.
    std::vector<HttpReply> replies(GAMES);
    std::vector<std::thread> games;
    for (int i = 0; i < GAMES; ++i) {
        games.emplace_back([&, i] {
            replies[i] = client().Post("player_create.php", RecordBody(record), secrets[i]);
        });
    }
    for (auto& game : games) {
        game.join();
    }
    int owners = 0;
    std::string ownerSecret;
    for (int i = 0; i < GAMES; ++i) {
        // The winner reads "Success". The others find the id owned by another secret and get 403,
        // so not one of them may read "Returning".
        if (replies[i].body.starts_with("Success|")) {
            ++owners;
            ownerSecret = secrets[i];
        } else {
            EXPECT_EQ(replies[i].status, 403) << replies[i].body;
        }
    }
    // Fatal because the lines below need the one owner's secret.
    ASSERT_EQ(owners, 1);
    EXPECT_TRUE(ReadBack(client(), record, ownerSecret));
    StoredPlayer stored;
    ASSERT_EQ(store->FindPlayer("contested", stored), StoreStatus::Ok);
    // The stored hash must be that of the game that was told "Success", or that game would be
    // locked out of its own record.
    EXPECT_EQ(stored.secretHash, PlayerSecret::Hash(ownerSecret));
}

TEST_P(PlayerRecordApiTest, OneAddressMayCreateOnlySoManyPlayersAMinute) {
    // The three creates below use up the allowance, so the fourth new id gets 429.
    StartServer({.createLimit = 3});
    std::vector<std::string> owners;
    for (int i = 0; i < 3; ++i) {
        owners.push_back(CreatePlayer(client(), NewRecord("p" + std::to_string(i), "x")));
    }
    auto secret = *PlayerSecret::Generate();
    auto refused = client().Post("player_create.php", RecordBody(NewRecord("p3", "x")), secret);
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(LooksAccepted(refused.body));
    // No proxy is configured, so the header is ignored and the request counts for the address it
    // really comes from.
    auto forwarded = client().Send(
        "POST", "/apis/player_create.php", "application/x-www-form-urlencoded",
        RecordBody(NewRecord("p4", "x")), secret, {{"X-Forwarded-For", "203.0.113.9"}});
    EXPECT_EQ(forwarded.status, 429) << "a client cannot name its own address";
    // The allowance is still used up here, so this shows that an existing id is not counted as a
    // create.
    auto returning =
        client().Post("player_create.php", RecordBody(NewRecord("p0", "x")), owners[0]);
    EXPECT_TRUE(returning.body.starts_with("Returning|")) << "a returning player is no new one";

    // Behind a trusted load balancer each forwarded client has its own count.
    StartServer({.createLimit = 3}, WeekCalendar{}, {.trustedProxies = {"127.0.0.1"}});
    for (int i = 0; i < 4; ++i) {
        auto reply =
            client().Send("POST", "/apis/player_create.php", "application/x-www-form-urlencoded",
                          RecordBody(NewRecord("f" + std::to_string(i), "x")), secret,
                          {{"X-Forwarded-For", fmt::format("198.51.100.{}", i)}});
        EXPECT_EQ(reply.status, 200) << reply.body;
    }
}

TEST_P(PlayerRecordApiTest, UpdateStoresTheWholeRecordAndEchoesIt) {
    auto record = NewRecord("player-2", "Yomi");
    auto secret = CreatePlayer(client(), record);
    for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
        // Gives 7, -1007, 2007, -3007 and so on. All values differ and the signs alternate, so two
        // swapped columns or a lost sign would show.
        record.numbers[i] = static_cast<std::int32_t>(i * 1000 + 7) * (i % 2 ? -1 : 1);
    }
    // Set after the loop, which would overwrite them. The two ends of the 32-bit range must pass
    // unchanged through the form, the database and the reply.
    record.numbers[RecordSlot(RecordNumber::HighScore)] = 2147483647;
    record.numbers[RecordSlot(RecordNumber::PlayerRank)] = -2147483648;
    // Name and login type differ from the created record, so an update has to store them as well
    // as the numbers.
    record.username = "Yomi the Swift";
    record.playerLoginType = "game_center_login";

    auto reply = client().Post("player_update.php", RecordBody(record), secret);
    ASSERT_EQ(reply.status, 200) << reply.body;
    auto fields = Split(reply.body, '|');
    ASSERT_EQ(fields.size(), 26u);
    EXPECT_EQ(fields[0], "Success");
    EXPECT_EQ(fields[3], "2147483647");
    EXPECT_EQ(fields[4], "-2147483648");
    EXPECT_EQ(fields[25], "player-2");

    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    // Compares the whole record, where the checks above only sample the reply.
    EXPECT_EQ(*stored, record);
}

TEST_P(PlayerRecordApiTest, UpdateOfAnUnknownPlayerIsRefusedAndCreatesNothing) {
    auto record = NewRecord("nobody", "Madam");
    // The secret is well-formed, so the answer is about the player: 404, not 403. An update must
    // not create the record it does not find.
    auto reply = client().Post("player_update.php", RecordBody(record), *PlayerSecret::Generate());
    EXPECT_EQ(reply.status, 404);
    EXPECT_FALSE(LooksAccepted(reply.body));
    StoredPlayer stored;
    EXPECT_EQ(store->FindPlayer("nobody", stored), StoreStatus::NotFound);
    // Without a secret the answer is 404 too, since there is no owner to ask for.
    auto score =
        client().Post("highscore_update_fetch_two.php", ScoreBody("nobody", "Madam", "0", "5"));
    EXPECT_EQ(score.status, 404);
}

TEST_P(PlayerRecordApiTest, OnlyTheHashOfTheSecretIsStored) {
    auto secret = CreatePlayer(client(), NewRecord("hashed", "Sonia"));
    StoredPlayer stored;
    ASSERT_EQ(store->FindPlayer("hashed", stored), StoreStatus::Ok);
    // Hashing the same secret again must give the same value, because that is how a later request
    // is matched to its owner.
    EXPECT_EQ(stored.secretHash, PlayerSecret::Hash(secret));
}

TEST_P(PlayerRecordApiTest, SeparatorsInNamesAreReplacedSoRepliesKeepTheirShape) {
    // A '|' kept in the name would add a field to the reply and shift those after it. Each
    // separator, and the line break, becomes one underscore.
    auto record = NewRecord("sep", "a|b;c:d/e\nf");
    record.playerLoginType = "type|x";
    auto secret = CreatePlayer(client(), record);
    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->username, "a_b_c_d_e_f");
    EXPECT_EQ(stored->playerLoginType, "type_x");

    // Scores carry their own copy of the name, so it is cleared of separators on this path too.
    // The list shows the name from this post, without the "_f" of the record.
    ASSERT_EQ(client()
                  .Post("highscore_update_fetch_two.php", ScoreBody("sep", "a|b;c:d/e", "0", "42"),
                        secret)
                  .status,
              200);
    EXPECT_EQ(client().Post("leaderboard_two.php", ListBody("sep"), secret).body,
              "Success;a_b_c_d_e:42");
}

TEST_P(PlayerRecordApiTest, NamesKeepTheirUnicodeAndPlusMeansBlank) {
    auto record = NewRecord("unicode", "Zoë 李");
    auto body = RecordBody(record);
    auto secret = CreatePlayer(client(), record);
    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->username, "Zoë 李");

    auto plus = NewRecord("plus", "");
    auto plusBody = RecordBody(plus);
    // Written into the finished body because encoding the name would turn a '+' into %2B. The name
    // is empty beforehand, so replacing the nine characters of "username=" supplies the whole
    // field.
    plusBody.replace(plusBody.find("username="), 9, "username=Big+Runner");
    auto reply = client().Post("player_create.php", plusBody);
    EXPECT_EQ(Split(reply.body, '|')[1], "Big Runner");
}

// Unlike the id, which is refused when empty, a name may have no characters.
TEST_P(PlayerRecordApiTest, AnEmptyUserNameIsKept) {
    auto record = NewRecord("empty-name", "");
    auto secret = CreatePlayer(client(), record);
    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->username, "");
}

TEST_P(PlayerRecordApiTest, ALongNameIsCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 100; ++i) {
        name += "é";  // two bytes each
    }
    // The leading "x" shifts the two-byte letters to odd positions. The name has 201 bytes. A cut
    // after 128 would split a letter, so it falls after 127: the "x" and 63 whole letters.
    name = "x" + name;
    auto record = NewRecord("long-name", name);
    auto secret = CreatePlayer(client(), record);
    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->username.size(), 127u);
    EXPECT_EQ(stored->username, name.substr(0, 127));
}

// Each malformed request gets a 4xx reply that the game cannot read as a success, and changes
// nothing.
TEST_P(PlayerRecordApiTest, MalformedRecordFormsAreRefusedWithoutChangingTheRecord) {
    auto record = NewRecord("strict", "Jack");
    record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 500;  // no_of_asa
    auto secret = CreatePlayer(client(), record);
    // Holds 1 where the stored record has 500. Most rows are made from this body, so one that was
    // accepted would change the count read at the end.
    auto good = record;
    good.numbers[RecordSlot(RecordNumber::NoOfAsa)] = 1;
    auto body = RecordBody(good);
    // The text to replace must occur in the body. If it does not, find returns npos and replace
    // throws. Only the first occurrence is changed.
    auto replaced = [&](std::string_view from, std::string_view to) {
        auto copy = body;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    // The first '&' ends the player id and the second ends the next field, so cutting there leaves
    // one or two keys.
    auto firstAmpersand = body.find('&');
    auto secondAmpersand = body.find('&', firstAmpersand + 1);
    struct Case {
        const char* what;
        std::string body;
    };
    // Keys must be complete, unrepeated and in order. Escapes are decoded before a value is
    // checked: "+1" arrives as a blank and 1, "%2B1" as a real plus sign, and %3A and %0A put a
    // ':' and a line break into the id.
    std::vector<Case> cases{
        {"missing last key", body.substr(0, body.rfind('&'))},
        {"missing middle key", replaced("&no_of_fura=0", "")},
        {"extra key", body + "&extra=1"},
        {"repeated key", body + "&current_environment=0"},
        {"keys out of order", replaced("username=Jack&player_login_type=google_play_games",
                                       "player_login_type=google_play_games&username=Jack")},
        {"unknown key in place", replaced("no_of_asa=", "no_of_gold=")},
        {"letters in a number", replaced("no_of_asa=1", "no_of_asa=1a")},
        {"empty number", replaced("no_of_asa=1", "no_of_asa=")},
        {"blank in a number", replaced("no_of_asa=1", "no_of_asa=+1")},
        {"plus sign", replaced("no_of_asa=1", "no_of_asa=%2B1")},
        {"decimal point", replaced("no_of_asa=1", "no_of_asa=1.0")},
        {"hex number", replaced("no_of_asa=1", "no_of_asa=0x10")},
        {"just a minus", replaced("no_of_asa=1", "no_of_asa=-")},
        {"above 32 bits", replaced("no_of_asa=1", "no_of_asa=2147483648")},
        {"below 32 bits", replaced("no_of_asa=1", "no_of_asa=-2147483649")},
        {"huge number", replaced("no_of_asa=1", "no_of_asa=99999999999999999999999")},
        {"broken escape", replaced("username=Jack", "username=Ja%4")},
        {"bad escape digits", replaced("username=Jack", "username=Ja%zz")},
        {"field without =", replaced("username=Jack", "usernameJack")},
        {"name not UTF-8", replaced("username=Jack", "username=Ja%FF")},
        {"empty id", replaced("player_id=strict", "player_id=")},
        {"id with a separator", replaced("player_id=strict", "player_id=st%3Arict")},
        {"id with a control character", replaced("player_id=strict", "player_id=st%0Arict")},
        {"id too long", replaced("player_id=strict", "player_id=" + std::string(129, 'i'))},
        {"only the id", body.substr(0, firstAmpersand)},
        {"empty body", ""},
        {"two keys", body.substr(0, secondAmpersand)},
    };
    for (const auto& c : cases) {
        // The owner's secret is sent with every row, so a refusal for the record's own id is not a
        // matter of ownership. Both endpoints must judge the form alike and answer in the 4xx
        // range, since a 5xx would mean the bad input got too far.
        for (auto endpoint : {"player_update.php", "player_create.php"}) {
            auto reply = client().Post(endpoint, c.body, secret);
            EXPECT_GE(reply.status, 400) << c.what << " to " << endpoint;
            EXPECT_LT(reply.status, 500) << c.what << " to " << endpoint;
            EXPECT_FALSE(LooksAccepted(reply.body)) << c.what << ": " << reply.body;
        }
    }
    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    // The single check at the end covers all rows and both endpoints.
    EXPECT_EQ(stored->numbers[RecordSlot(RecordNumber::NoOfAsa)], 500);
}

TEST_P(PlayerRecordApiTest, RecordsSurviveARestartOfTheStore) {
    auto record = NewRecord("durable", "Sonia");
    record.numbers[RecordSlot(RecordNumber::NoOfBroomstick)] = 77;
    auto secret = CreatePlayer(client(), record);
    // The order matters: the server uses the store and has to go first, and the old store is
    // closed before another is opened. The database object stays, so the new store finds the same
    // data.
    server.reset();
    store.reset();
    store = database->OpenStore();
    ASSERT_TRUE(store);
    // Starts on the newly opened store, so the record read below must come from the database and
    // not from the old server's memory.
    StartServer();
    auto stored = ReadBack(client(), record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers[RecordSlot(RecordNumber::NoOfBroomstick)], 77);
}

// Runs every test above once on each database, so both must give the same replies.
INSTANTIATE_TEST_SUITE_P(Backends, PlayerRecordApiTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace dld::server::test
