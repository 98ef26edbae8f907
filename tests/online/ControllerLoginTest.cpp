/*
 * Drives the login scene from launch to the main menu, or to the panel that explains why it
 * stopped, against the fixture's server. SetUp puts a fake game service in place before a scene
 * loads, and the "isFirstTime" setting decides whether the login waits for a tap or starts by
 * itself. Tests then wait in real time, since replies come from a server. Replacing the secret
 * store makes this process act as a different device: the player id stays the same, but the key is
 * gone.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "OnlineFixture.h"
#include "content/SceneCatalog.h"
#include "engine/ui/Button.h"
#include "foundation/Constants.h"
#include "online/ControllerLogin.h"
#include "online/PlayerRecord.h"
#include "platform/gameservice/DesktopGameService.h"
#include "platform/gameservice/FakeGameService.h"

using engine::GameObject;

namespace {

// The login scene with a signed-in identity of "gp-42" and "Ada", which the tests expect to find
// again in the player record.
class SignIn : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        auto fake = std::make_unique<platform::FakeGameService>("gp-42", "Ada");
        // Ownership moves to services on the next line, so this raw pointer is good only until a
        // test replaces gameService.
        service = fake.get();
        services->gameService = std::move(fake);
        RegisterScenes(harness.engine());
    }

    ControllerLogin& OpenLogin() {
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns
        // void. A failed load is therefore reported, and the search below still runs.
        EXPECT_TRUE(harness.Load("LoginScene"));
        harness.Step();
        return *harness.engine().FindObjectOfType<ControllerLogin>();
    }
    // On a timeout the whole engine log is added as failures, so the report shows how far the
    // login came.
    bool ReachMenu() {
        bool reached = StepRealTime(
            [&] { return harness.engine().scenes().activeSceneName() == "MainMenuScene"; });
        if (!reached) {
            for (const auto& line : harness.engine().log().Lines()) ADD_FAILURE() << line;
        }
        return reached;
    }
    // Replies take an unknown number of frames, so a fixed count of Steps would not do; the result
    // is false when the condition has not come true within the limit.
    bool StepRealTime(const std::function<bool()>& done) {
        return testsupport::WaitFor(harness, done, 5.0);
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its next line.
    void Tap(engine::Button& button) { ASSERT_TRUE(button.Click()); }

    platform::FakeGameService* service = nullptr;
};

}  // namespace

TEST_F(SignIn, FirstLaunchWaitsForATapThenCreatesTheRecordAndOpensTheMenu) {
    ControllerLogin& login = OpenLogin();
    EXPECT_TRUE(harness.Logged("This is the player's first time logging in"));
    // The first launch leaves this key behind, and its presence sends later launches down the
    // branch without a tap.
    EXPECT_TRUE(harness.engine().settings().HasKey("isFirstTime"));
    EXPECT_TRUE(login.PlayGamesUI->activeSelf()) << "the desktop shows the Play Games group";
    EXPECT_FALSE(login.GameCenterUI->activeSelf());
    // Ten frames give an automatic sign-in the chance to show itself before the prompt count is
    // read.
    harness.Step(10);
    EXPECT_EQ(service->prompts, 0) << "no sign-in before the tap";

    Tap(*login.ButtonPlayGames);
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(player().getPlayerId(), "gp-42");
    EXPECT_EQ(player().getUsername(), "Ada");
    EXPECT_EQ(player().getPlayerLoginType(), "google_play_games");
    EXPECT_EQ(player().getPlayerRank(), 1000);
    EXPECT_EQ(player().getSelectedRunner(), 1);
    EXPECT_TRUE(harness.Logged("New Player"));
    EXPECT_TRUE(harness.Logged("DO IN GO TO MAIN MENU"));
    auto& events = AnalyticsEvents();
    EXPECT_EQ(events, (std::vector<std::string>{std::string(Constants::APP_LAUNCH)}));
    // The device's key is looked up and searched for in every log line: logging the request or its
    // form fields must not reveal it.
    std::string secret = *Api().Secrets().Get("gp-42");
    for (const auto& line : harness.engine().log().Lines())
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SignIn, LaterLaunchSignsInByItselfAndGetsTheStoredRecord) {
    // Setting the flag by hand stands for an earlier launch, so no button is tapped in this test.
    harness.engine().settings().SetInt("isFirstTime", 1);
    OpenLogin();
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(harness.Logged("This is not the player's first time logging in"));
    player().setNoOfCowrie(12);
    auto post = Api().PostRecord(Api().BaseUrl());
    ASSERT_TRUE(Await(post));

    // Cleared locally after the 12 was posted, so the 12 expected below can only have come back
    // from the server.
    player().setNoOfCowrie(0);
    OpenLogin();
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(harness.Logged("returninig"));
    EXPECT_EQ(player().getNoOfCowrie(), 12)
        << "a returning player gets the progress kept on the server";
}

TEST_F(SignIn, NetworkDownShowsTheErrorPanelAndATapRetriesWithoutAnotherPrompt) {
    server.Stop();
    ControllerLogin& login = OpenLogin();
    Tap(*login.ButtonPlayGames);
    ASSERT_TRUE(StepRealTime([&] { return login.errorPanel->activeSelf(); }));
    EXPECT_EQ(login.errorPanelText->text,
              "Unable to login!\nPlease check your network connection and try again");
    EXPECT_FALSE(login.loadingPanel->activeSelf());
    EXPECT_FALSE(login.isWorking);
    // A login that retried on its own would use these frames to do so.
    harness.Step(5);
    EXPECT_EQ(harness.engine().scenes().activeSceneName(), "LoginScene")
        << "no new request by itself";

    Tap(*login.dismissErrorButton);
    EXPECT_FALSE(login.errorPanel->activeSelf());
    ASSERT_TRUE(server.Restart());
    Tap(*login.ButtonPlayGames);
    ASSERT_TRUE(ReachMenu());
    // The game service had already signed the user in when the request failed, so the second tap
    // repeats the request and not the prompt.
    EXPECT_EQ(service->prompts, 1) << "the user was asked to sign in once";
}

TEST_F(SignIn, AReplyThatIsNotARecordShowsTheErrorPanel) {
    // The server is running, but the address has an extra folder, so the login fails on the
    // content of the reply and not on the connection.
    services->webApi.baseUrl = server.baseUrl() + "elsewhere/";
    harness.engine().settings().SetInt("isFirstTime", 1);
    ControllerLogin& login = OpenLogin();
    ASSERT_TRUE(StepRealTime([&] { return login.errorPanel->activeSelf(); }));
    EXPECT_EQ(login.errorPanelText->text, ControllerLogin::BAD_REPLY_TEXT);
    EXPECT_FALSE(login.loadingPanel->activeSelf());
    EXPECT_EQ(harness.engine().scenes().activeSceneName(), "LoginScene");
    EXPECT_TRUE(harness.Logged("The else in isDone"));
}

TEST_F(SignIn, TheCreateCarriesAKeyKeptBeforeItIsSent) {
    harness.engine().settings().SetInt("isFirstTime", 1);
    OpenLogin();
    ASSERT_TRUE(ReachMenu());
    // Get returns the key by value, so it can still be compared after the store it came from is
    // replaced.
    auto secret = Api().Secrets().Get("gp-42");
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->size(), 64u) << "256 bits as hex";

    // The server holds the key's hash: another device's create of the id is refused.
    services->secrets = std::make_unique<platform::MemorySecretStore>();
    // The new store is empty, so this create makes a fresh key for an id that the server already
    // ties to the first key, and gets 403.
    auto other = Api().PostCreate(Api().BaseUrl(), online::RecordValues{.playerId = "gp-42"}.Form(),
                                  "gp-42");
    ASSERT_TRUE(Await(other));
    EXPECT_EQ(other->getStatusCode(), 403);
    EXPECT_NE(*Api().Secrets().Get("gp-42"), *secret) << "each device makes its own key";
}

namespace {

// A store that cannot keep anything, like a data folder that cannot be written.
class RefusingSecretStore : public platform::SecretStore {
  public:
    // Get and Put fail together, so a login that ignored Put's result and read the key back would
    // still find none.
    std::optional<std::string> Get(std::string_view) const override { return std::nullopt; }
    bool Put(std::string_view, std::string_view) override { return false; }
};

}  // namespace

TEST_F(SignIn, AKeyThatCannotBeKeptSendsNoCreate) {
    services->secrets = std::make_unique<RefusingSecretStore>();
    harness.engine().settings().SetInt("isFirstTime", 1);
    ControllerLogin& login = OpenLogin();
    ASSERT_TRUE(StepRealTime([&] { return login.errorPanel->activeSelf(); }));
    EXPECT_EQ(login.errorPanelText->text, ControllerLogin::KEY_NOT_KEPT_TEXT);
    EXPECT_FALSE(login.loadingPanel->activeSelf());

    // With a working store the same id can be created. Had the refused login sent its create, the
    // record would exist under another key and this one would not answer "Success".
    services->secrets = std::make_unique<platform::MemorySecretStore>();
    auto create = Api().PostCreate(Api().BaseUrl(),
                                   online::RecordValues{.playerId = "gp-42"}.Form(), "gp-42");
    ASSERT_TRUE(Await(create));
    EXPECT_TRUE(create->getText().starts_with("Success"))
        << "no record was made: " << create->getText();
}

namespace {

// Sets up a record that exists on the server while this device holds no key for it.
class ProtectedSignIn : public SignIn {
  protected:
    // Another device creates the record first, with its own key.
    void ClaimedElsewhere(const std::string& id) {
        // Two stores in a row: the first receives the key made for the claim, and the second
        // replaces it, so the login below knows the id but not the key.
        services->secrets = std::make_unique<platform::MemorySecretStore>();
        ASSERT_TRUE(Await(
            Api().PostCreate(Api().BaseUrl(), online::RecordValues{.playerId = id}.Form(), id)));
        services->secrets = std::make_unique<platform::MemorySecretStore>();
        harness.engine().settings().SetInt("isFirstTime", 1);
    }
};

}  // namespace

TEST_F(ProtectedSignIn, ARecordOfAnotherDeviceShowsTheTruthAndIsNotAskedForAgain) {
    ClaimedElsewhere("gp-42");
    ControllerLogin& login = OpenLogin();
    ASSERT_TRUE(StepRealTime([&] { return login.protectedPanel->activeSelf(); }));
    EXPECT_EQ(login.protectedPanelText->text, ControllerLogin::PROTECTED_TEXT);
    EXPECT_FALSE(login.loadingPanel->activeSelf());
    EXPECT_TRUE(login.stopButton->gameObject().activeSelf()) << "the desktop may stop";
    EXPECT_FALSE(login.newPlayerButton->gameObject().activeSelf())
        << "this game service has no new identity";
    // Leaves 120 frames in which a login that kept retrying would log further refusals.
    harness.Step(120);
    int refusals = 0;
    for (const auto& line : harness.engine().log().Lines()) {
        // The comparison gives a bool, which adds 1 for a line with the refusal and 0 for the
        // others.
        refusals += line.find("this device does not hold its key") != std::string::npos;
    }
    EXPECT_EQ(refusals, 1) << "no retry in a loop";
    Tap(*login.stopButton);
    EXPECT_TRUE(harness.engine().application().quitRequested());
}

TEST_F(ProtectedSignIn, OnTheDesktopANewLocalPlayerStartsAfresh) {
    // The process id keeps parallel runs apart; std::rand alone would not, since it is unseeded
    // and gives each process the same sequence.
    auto folder =
        std::filesystem::temp_directory_path() /
        ("dld-new-player-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    services->gameService = std::make_unique<platform::DesktopGameService>(folder);
    // Signing in ahead of the login scene makes the local id known, so that the record can be
    // claimed elsewhere under that very id.
    services->gameService->Authenticate(nullptr);
    std::string oldId = services->gameService->localUserId();
    ClaimedElsewhere(oldId);

    ControllerLogin& login = OpenLogin();
    ASSERT_TRUE(StepRealTime([&] { return login.protectedPanel->activeSelf(); }));
    // The desktop service can make a new identity, unlike the fake one, so the button is offered
    // here.
    ASSERT_TRUE(login.newPlayerButton->gameObject().activeSelf());
    Tap(*login.newPlayerButton);
    ASSERT_TRUE(ReachMenu());
    // The new id has no record on the server, so the login goes through as a create and the rank
    // starts at 1000.
    EXPECT_NE(player().getPlayerId(), oldId);
    EXPECT_EQ(player().getPlayerRank(), 1000) << "a new player";
    EXPECT_TRUE(std::filesystem::exists(folder / ("local-player-" + oldId + ".json")))
        << "the old identity is kept aside";
    std::filesystem::remove_all(folder);
}
