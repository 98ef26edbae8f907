#include "OnlineFixture.h"
#include "content/SceneCatalog.h"
#include "engine/ui/Button.h"
#include "foundation/Constants.h"
#include "online/ControllerLogin.h"
#include "online/PlayerRecord.h"
#include "platform/gameservice/FakeGameService.h"

using engine::GameObject;

namespace {

class SignIn : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        auto fake = std::make_unique<platform::FakeGameService>("gp-42", "Ada");
        service = fake.get();
        services->gameService = std::move(fake);
        RegisterScenes(harness.engine());
    }

    ControllerLogin& OpenLogin() {
        EXPECT_TRUE(harness.Load("LoginScene"));
        harness.Step();
        return *harness.engine().FindObjectOfType<ControllerLogin>();
    }
    bool ReachMenu() {
        bool reached = StepRealTime([&] { return harness.engine().scenes().activeSceneName() == "MainMenuScene"; });
        if (!reached) {
            for (const auto& line : harness.engine().log().Lines()) ADD_FAILURE() << line;
        }
        return reached;
    }
    bool StepRealTime(const std::function<bool()>& done) { return testsupport::WaitFor(harness, done, 5.0); }
    void Tap(engine::Button& button) { ASSERT_TRUE(button.Click()); }

    platform::FakeGameService* service = nullptr;
};

}  // namespace

TEST_F(SignIn, FirstLaunchWaitsForATapThenCreatesTheRecordAndOpensTheMenu) {
    ControllerLogin& login = OpenLogin();
    EXPECT_TRUE(harness.Logged("This is the player's first time logging in"));
    EXPECT_TRUE(harness.engine().settings().HasKey("isFirstTime"));
    EXPECT_TRUE(login.PlayGamesUI->activeSelf()) << "the desktop shows the Play Games group";
    EXPECT_FALSE(login.GameCenterUI->activeSelf());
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
    std::string secret = *Api().Secrets().Get("gp-42");
    for (const auto& line : harness.engine().log().Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SignIn, LaterLaunchSignsInByItselfAndGetsTheStoredRecord) {
    harness.engine().settings().SetInt("isFirstTime", 1);
    OpenLogin();
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(harness.Logged("This is not the player's first time logging in"));
    player().setNoOfCowrie(12);
    auto post = Api().PostRecord(Api().BaseUrl());
    ASSERT_TRUE(Await(post));

    player().setNoOfCowrie(0);
    OpenLogin();
    ASSERT_TRUE(ReachMenu());
    EXPECT_TRUE(harness.Logged("returninig"));
    EXPECT_EQ(player().getNoOfCowrie(), 12) << "a returning player gets the progress kept on the server";
}

TEST_F(SignIn, NetworkDownShowsTheErrorPanelAndATapRetriesWithoutAnotherPrompt) {
    server.Stop();
    ControllerLogin& login = OpenLogin();
    Tap(*login.ButtonPlayGames);
    ASSERT_TRUE(StepRealTime([&] { return login.errorPanel->activeSelf(); }));
    EXPECT_EQ(login.errorPanelText->text, "Unable to login!\nPlease check your network connection and try again");
    EXPECT_FALSE(login.loadingPanel->activeSelf());
    EXPECT_FALSE(login.isWorking);
    harness.Step(5);
    EXPECT_EQ(harness.engine().scenes().activeSceneName(), "LoginScene") << "no new request by itself";

    Tap(*login.dismissErrorButton);
    EXPECT_FALSE(login.errorPanel->activeSelf());
    ASSERT_TRUE(server.Restart());
    Tap(*login.ButtonPlayGames);
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(service->prompts, 1) << "the user was asked to sign in once";
}

TEST_F(SignIn, AReplyThatIsNotARecordShowsTheErrorPanel) {
    // Another device owns this id, so the server refuses the returning read.
    ASSERT_TRUE(Await(Api().Post(Api().BaseUrl(), "player_create.php",
                                           online::RecordValues{.playerId = "gp-42"}.Form(), "")));
    services->secrets = std::make_unique<platform::MemorySecretStore>();
    harness.engine().settings().SetInt("isFirstTime", 1);
    ControllerLogin& login = OpenLogin();
    ASSERT_TRUE(StepRealTime([&] { return login.errorPanel->activeSelf(); }));
    EXPECT_FALSE(login.loadingPanel->activeSelf());
    EXPECT_EQ(harness.engine().scenes().activeSceneName(), "LoginScene");
    EXPECT_TRUE(harness.Logged("The else in isDone"));
}
