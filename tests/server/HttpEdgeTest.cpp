/*
 * Runs a real server on a SQLite database and checks how it answers at the edges of HTTP: wrong
 * methods and paths, content types, oversized bodies, parallel clients and TLS. Requests go
 * through the client of the fixture's test server. The HTTPS tests start a second server on the
 * same routes with their own options. Refusals are judged by status and also by their body, which
 * must not look like an accepted reply to the game.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>

#include "ServerTestSupport.h"

namespace dld::server::test {
namespace {

// Members are destroyed in reverse order, so the server goes before the store it was given by
// reference, and the store before its database. Keep this order when adding members.
class HttpEdgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeDatabaseOrFail(Backend::Sqlite, database);
        store = database->OpenStore();
        // A fatal failure here makes GoogleTest skip the test body, so tests may use the server
        // without checking it.
        ASSERT_TRUE(store);
        server = std::make_unique<TestServer>(*store);
    }

    ServerLogCapture log;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<Store> store;
    std::unique_ptr<TestServer> server;
};

TEST_F(HttpEdgeTest, WrongMethodsAndUnknownPathsGetShortRefusals) {
    const auto& client = server->client;
    struct Case {
        const char* method;
        const char* path;
        int status;
    };
    // 405 is for a known path with the wrong method, 404 for a path that does not match in full.
    // Neither dropping the /apis prefix nor adding a suffix reaches an endpoint.
    std::vector<Case> cases{
        {"GET", "/apis/player_update.php", 405},
        {"PUT", "/apis/player_create.php", 405},
        {"DELETE", "/apis/leaderboard_two.php", 405},
        {"POST", "/apis/fetch_countdown_date.php", 405},
        {"POST", "/apis/daily_reward_timer.php", 405},
        {"GET", "/apis/unknown.php", 404},
        {"POST", "/apis/", 404},
        {"GET", "/", 404},
        {"GET", "/player_update.php", 404},
        {"GET", "/apis/daily_reward_timer.php/extra", 404},
    };
    for (const auto& c : cases) {
        // Every row sends the same well-formed form, so the refusal can only come from the method
        // or the path.
        auto reply =
            client.Send(c.method, c.path, "application/x-www-form-urlencoded", "player_id=x");
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.path;
        EXPECT_FALSE(reply.body.empty()) << c.method << " " << c.path;
        EXPECT_FALSE(LooksAccepted(reply.body)) << reply.body;
    }
}

TEST_F(HttpEdgeTest, FormEndpointsWantAFormBody) {
    struct Case {
        const char* contentType;
        int status;
    };
    // The media type is compared without regard to case, and parameters after ';' are ignored. The
    // row ending in "urlencodedx" shows that matching the beginning is not enough.
    const Case cases[] = {
        {"application/x-www-form-urlencoded", 200},
        {"application/x-www-form-urlencoded; charset=utf-8", 200},
        {"Application/X-WWW-Form-URLencoded", 200},
        {"APPLICATION/X-WWW-FORM-URLENCODED;charset=UTF-8", 200},
        {"application/json", 415},
        {"text/plain", 415},
        {"application/x-www-form-urlencodedx", 415},
        {"multipart/form-data; boundary=x", 415},
    };
    for (const auto& c : cases) {
        auto reply =
            server->client.Send("POST", "/apis/leaderboard_two.php", c.contentType, "player_id=x");
        EXPECT_EQ(reply.status, c.status) << c.contentType << ": " << reply.body;
        EXPECT_EQ(LooksAccepted(reply.body), c.status == 200)
            << c.contentType << ": " << reply.body;
    }
}

TEST_F(HttpEdgeTest, OversizedBodiesAreRefusedAndChangeNothing) {
    auto record = NewRecord("big", "Jack");
    auto secret = CreatePlayer(server->client, record);
    auto huge = record;
    // 70 * 1024 is 71680 bytes, so the name alone carries the body past the limit. The changed
    // broomstick count would show in the stored record if the update were applied.
    huge.username = std::string(70 * 1024, 'x');
    huge.numbers[RecordSlot(RecordNumber::NoOfBroomstick)] = 99;
    auto reply = server->client.Post("player_update.php", RecordBody(huge), secret);
    EXPECT_EQ(reply.status, 413);
    EXPECT_FALSE(LooksAccepted(reply.body));
    auto stored = ReadBack(server->client, record, secret);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers[RecordSlot(RecordNumber::NoOfBroomstick)], 0);

    // text/plain within the limit would get 415, as the content type test shows. At 66561 bytes
    // the answer is 413 instead, so the size is judged before the type.
    auto other = server->client.Send("POST", "/apis/player_update.php", "text/plain",
                                     std::string(65 * 1024 + 1, 'x'));
    EXPECT_EQ(other.status, 413) << "the body limit holds for every content type";
    EXPECT_FALSE(LooksAccepted(other.body));
}

TEST_F(HttpEdgeTest, ManyClientsAtOnceAreAllServed) {
    constexpr int CLIENTS = 24;
    constexpr int POSTS = 20;
    // Filled before the threads start and only read by them, so it needs no lock.
    std::vector<std::string> secrets;
    for (int i = 0; i < CLIENTS; ++i) {
        secrets.push_back(CreatePlayer(server->client, NewRecord("c" + std::to_string(i), "c")));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < CLIENTS; ++i) {
        // The index is captured by value because the loop changes it while the threads run. Each
        // thread writes only its own player, with counts rising from 1 to 20, so a final value
        // other than 20 means a lost, reordered or misdirected update.
        threads.emplace_back([&, i] {
            auto record = NewRecord("c" + std::to_string(i), "c");
            for (int k = 1; k <= POSTS; ++k) {
                record.numbers[RecordSlot(RecordNumber::NoOfAsa)] = k;
                auto reply =
                    server->client.Post("player_update.php", RecordBody(record), secrets[i]);
                if (reply.status != 200) {
                    // A non-fatal failure lets the remaining posts run, whereas a fatal assertion
                    // would only leave this lambda.
                    ADD_FAILURE() << "a post was answered " << reply.status << " " << reply.body;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < CLIENTS; ++i) {
        auto stored = ReadBack(server->client, NewRecord("c" + std::to_string(i), "c"), secrets[i]);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->numbers[RecordSlot(RecordNumber::NoOfAsa)], POSTS);
    }
}

// Writes a fresh self-signed P-256 certificate for 127.0.0.1 and its key into `folder`.
void WriteSelfSignedCertificate(const std::filesystem::path& folder) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    // ASSERT returns from this function only, which is also why it must return void. The caller
    // goes on and then fails at starting its server, since no files were written.
    ASSERT_TRUE(key);
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from a minute ago, so that it already holds when the handshake checks it, until an
    // hour from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    // This points into the certificate, so the entry added below changes the subject in place and
    // the name must not be freed. Using the same name as issuer makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Signing covers the fields set above, so it has to come after them. X509_sign returns the
    // signature's size, or 0 on failure.
    ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);
    FILE* out = std::fopen((folder / "cert.pem").c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen((folder / "key.pem").c_str(), "w");
    // Without a cipher the key is written unencrypted, so the server can load it without a
    // passphrase.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    // The certificate holds its own reference to the key, so this one is released separately.
    EVP_PKEY_free(key);
}

TEST_F(HttpEdgeTest, ServesHttpsWithTheGivenCertificate) {
    std::filesystem::path folder = database->getFolder();
    WriteSelfSignedCertificate(folder);
    HttpOptions options;
    options.tlsCert = (folder / "cert.pem").string();
    options.tlsKey = (folder / "key.pem").string();
    ApiServer secure(server->routes, options);
    std::string error;
    ASSERT_TRUE(secure.Start(error)) << error;
    ASSERT_TRUE(secure.IsSecure());

    httplib::SSLClient client("127.0.0.1", secure.getPort());
    // No authority vouches for a self-signed certificate, so a verifying client would end the
    // handshake.
    client.enable_server_certificate_verification(false);
    auto reply = client.Get("/apis/daily_reward_timer.php");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "2024-05-15/13:14:15");

    httplib::Client plain("127.0.0.1", secure.getPort());
    // A plain request is no TLS handshake and may get no answer at all, so the wait is kept short.
    // No reply and a reply other than 200 both pass.
    plain.set_read_timeout(2);
    auto refused = plain.Get("/apis/daily_reward_timer.php");
    EXPECT_FALSE(refused && refused->status == 200)
        << "plain HTTP is not answered on the HTTPS port";
}

TEST_F(HttpEdgeTest, ABadCertificateStopsTheStart) {
    HttpOptions options;
    // Certificate and key both name a file that does not exist. Start must return false with a
    // message about TLS rather than serve without it.
    options.tlsCert = database->getFolder() + "/missing.pem";
    options.tlsKey = options.tlsCert;
    ApiServer secure(server->routes, options);
    std::string error;
    EXPECT_FALSE(secure.Start(error));
    EXPECT_NE(error.find("TLS"), std::string::npos) << error;
}

}  // namespace
}  // namespace dld::server::test
