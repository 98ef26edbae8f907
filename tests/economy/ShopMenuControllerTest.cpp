/*
 * Plays the shop screen through its buttons and checks what a purchase leaves behind: the profile,
 * the message, the analytics event, the sound, the counters and the record stored by the server. A
 * test first sets funds or levels on the player's profile, then runs a frame or opens a tab so
 * that the screen catches up, then presses a button by its object name. Press waits for the post
 * to settle, so the lines after it read a finished purchase or refusal. Where a test presses
 * twice, the message is dismissed or the counts are noted in between if the second press must be
 * told from the first.
 */
#include <functional>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "engine/ui/Button.h"
#include "foundation/Constants.h"

using e2e::TapObject;

namespace {

class ShopTest : public EconomyFixture {
  protected:
    // Presses a button of the shop by its object name and waits for its record post.
    void Press(std::string_view button) {
        engine::GameObject* object = engine::GameObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        // A failed ASSERT returns from Press alone; the test that called it runs on with its next
        // line. Click has to report true, so a button that looks disabled must still accept the
        // press.
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << button;
        harness.Step();
        ASSERT_TRUE(Settle()) << button;
    }
    // Tab 0 has no call here: Open(0) merely runs a frame and relies on the ASA tab being shown
    // already, as it is when the shop opens.
    void Open(int tab) {
        if (tab == 1) Shop().ShowCowry();
        if (tab == 2) Shop().ShowPecks();
        harness.Step();
    }
    // Keeps the order of the panels, so a single comparison proves both that the right panel is on
    // and that the rest are off.
    std::vector<bool> LevelPanelsShown(const std::vector<engine::Ref<engine::GameObject>>& panels) {
        std::vector<bool> shown;
        for (const auto& panel : panels) shown.push_back(panel->activeSelf());
        return shown;
    }
};

}  // namespace

TEST_F(ShopTest, EveryPurchaseChargesItsPriceGrantsItsItemsAndIsConfirmedByTheServer) {
    struct Case {
        const char* button;
        int tab;
        std::function<void(PlayerData&)> before;
        std::function<void(PlayerData&)> expect;
        const char* message;
        std::string_view event;
    };
    using enum ItemKind;
    const std::vector<Case> cases{
        {"AsaPack0", 1, [](PlayerData& p) { SetCountOf(p, Cowrie, 5); },
         [](PlayerData& p) {
             EXPECT_EQ(CountOf(p, Cowrie), 0);
             EXPECT_EQ(CountOf(p, Asa), 7000);
         },
         "You have purchased 7000 ASA", Constants::ASA_PURCHASE_COWRY_5},
        {"AsaPack5", 1, [](PlayerData& p) { SetCountOf(p, Cowrie, 1051); },
         [](PlayerData& p) {
             // Starting one cowrie above the price shows that the price is subtracted and the
             // balance is not just cleared: 1051 - 1050 = 1.
             EXPECT_EQ(CountOf(p, Cowrie), 1);
             EXPECT_EQ(CountOf(p, Asa), 1500000);
         },
         "You have purchased 1500000 ASA", Constants::ASA_PURCHASE_COWRY_1050},
        {"OsusuPro", 2, [](PlayerData& p) { SetCountOf(p, Cowrie, 9); },
         [](PlayerData& p) {
             EXPECT_EQ(CountOf(p, Cowrie), 2) << "9 - 9 + 2";
             EXPECT_EQ(CountOf(p, SuperSandals), 2);
             EXPECT_EQ(CountOf(p, GroundnutPeel), 2);
             EXPECT_EQ(CountOf(p, Asa), 5000);
         },
         "You have purchased OSUSU PRO", Constants::BUY_OSUSU_PRO},
        {"OsusuMega", 2, [](PlayerData& p) { SetCountOf(p, Cowrie, 20); },
         [](PlayerData& p) {
             EXPECT_EQ(CountOf(p, Cowrie), 4);
             EXPECT_EQ(CountOf(p, Feather), 4);
             EXPECT_EQ(CountOf(p, Calabash), 4);
             EXPECT_EQ(CountOf(p, Asa), 20000);
         },
         "You have purchased MEGA OSUSU", Constants::BUY_OSUSU_MEGA},
        {"Osusu10", 2, [](PlayerData& p) { SetCountOf(p, Cowrie, 2); },
         [](PlayerData& p) {
             EXPECT_EQ(CountOf(p, Cowrie), 0);
             EXPECT_EQ(CountOf(p, SuperSandals), 2);
         },
         "You have purchased OSUSU 1.0", Constants::BUY_OSUSU_10},
        {"Buycoconut", 0, [](PlayerData& p) { SetCountOf(p, Asa, 400); },
         [](PlayerData& p) {
             EXPECT_EQ(CountOf(p, Asa), 0);
             EXPECT_EQ(CountOf(p, Coconut), 1);
         },
         "You have purchased a Coconut", Constants::BUY_COCONUT},
        {"Buydivine broomstick", 0, [](PlayerData& p) { SetCountOf(p, Asa, 3000); },
         [](PlayerData& p) { EXPECT_EQ(CountOf(p, DivineBroomstick), 1); },
         "You have Purchased Divine Broomstick", Constants::BUY_DIVINE_BROOMSTICK},
        {"Buyphoenix feather", 0, [](PlayerData& p) { SetCountOf(p, Asa, 2600); },
         [](PlayerData& p) {
             // The price is 2500, so 100 of the 2600 ASA stay.
             EXPECT_EQ(CountOf(p, Asa), 100);
             EXPECT_EQ(CountOf(p, PhoenixFeather), 1);
         },
         "You have purchased Phoenix Feather", Constants::BUY_PHOENIX_FEATHER},
        {"Upgradefeather", 0, [](PlayerData& p) { SetCountOf(p, Asa, 750); },
         [](PlayerData& p) {
             EXPECT_EQ(UpgradeLevelOf(p, Feather), 1);
             EXPECT_EQ(CountOf(p, Asa), 0);
         },
         "You have upgraded your Feather", Constants::UPGRADE_FEATHER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh profile on the server for every case.
        ASSERT_TRUE(online::ApplyRecordReply(
            "Success|Ada|google_play_games|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|" +
                std::string(PLAYER_ID),
            player()));
        // Funds go in after the reply has reset the counts. Without that reset the two
        // SuperSandals from OsusuPro would still be there for Osusu10, which expects 2 and not 4.
        c.before(player());
        Open(c.tab);
        // Effects and events pile up over the cases, so both are counted just before the press and
        // compared as differences.
        const int effects = EffectsPlayed();
        const std::size_t events = AnalyticsEvents().size();
        Press(c.button);
        c.expect(player());
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(MessageShown());
        // Stops the test on a wrong count, so back() below is never read from an empty list.
        ASSERT_EQ(AnalyticsEvents().size(), events + 1);
        EXPECT_EQ(AnalyticsEvents().back(), c.event);
        EXPECT_EQ(EffectsPlayed(), effects + 1);
        EXPECT_EQ(LastEffect(), "purchase");
        // The counters on screen must match the profile after the purchase without the test asking
        // for a refresh.
        EXPECT_EQ(Counter(ItemKind::Cowrie), std::to_string(CountOf(player(), Cowrie)));
        EXPECT_EQ(Counter(ItemKind::Asa), std::to_string(CountOf(player(), Asa)));
        // The record is indexed by the recordSlot of the item, not by the order of the cases or of
        // the enum.
        online::RecordValues stored = Stored();
        EXPECT_EQ(stored.counts[Item(Cowrie).recordSlot], CountOf(player(), Cowrie))
            << "the server keeps it";
        EXPECT_EQ(stored.counts[Item(Asa).recordSlot], CountOf(player(), Asa));
        // A message left open would let MessageShown pass in the next case even if its purchase
        // showed nothing.
        DismissMessage();
        // Returns to the ASA tab because Open(0) does not switch to it; the coconut case and those
        // after it need that.
        Shop().ShowAsa();
    }
}

TEST_F(ShopTest, APurchaseOutOfReachLooksDisabledAndSaysWhyWhenPressed) {
    // Both balances are one short: OsusuPro costs 9 cowries and the first feather upgrade 750 ASA.
    SetCountOf(player(), ItemKind::Cowrie, 8);
    SetCountOf(player(), ItemKind::Asa, 749);
    harness.Step();
    // Reads the colour anew at each call, so a later frame that recolours the button is seen. A
    // red part below 1 stands for the disabled look.
    auto tint = [](std::string_view name) {
        return engine::GameObject::Find(name)->GetComponent<engine::Button>()->normalColor;
    };
    EXPECT_LT(tint("Upgradefeather").r, 1.0f) << "750 ASA is out of reach";
    EXPECT_EQ(tint("Buycoconut").r, 1.0f) << "400 ASA can be paid";
    Open(2);
    EXPECT_LT(tint("OsusuPro").r, 1.0f);
    EXPECT_EQ(tint("Osusu10").r, 1.0f);

    const int effects = EffectsPlayed();
    // Press requires the click to be accepted, so the dulled button is disabled in looks alone and
    // can still explain itself.
    Press("OsusuPro");
    EXPECT_EQ(Message(), "Insufficient Cowries");
    Shop().ShowAsa();
    harness.Step();
    Press("Upgradefeather");
    EXPECT_EQ(Message(), "Insufficient ASA");
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 749) << "nothing changed";
    EXPECT_EQ(CountOf(player(), ItemKind::Cowrie), 8);
    // A refusal for lack of funds plays no effect at all, unlike a refused post, which plays the
    // error sound.
    EXPECT_EQ(EffectsPlayed(), effects);

    // A change of the profile made elsewhere (an advert's ASA) shows at once.
    SetCountOf(player(), ItemKind::Asa, 1249);
    harness.Step();
    EXPECT_EQ(Counter(ItemKind::Asa), "1249");
    EXPECT_EQ(tint("Upgradefeather").r, 1.0f);
}

// The price doubles with the level, 750 * 2^level, so level 4 costs 750 * 16 = 12000.
TEST_F(ShopTest, AnUpgradeAtLevelFourCostsTwelveThousandAndThenShowsTheLastLevel) {
    SetUpgradeLevelOf(player(), ItemKind::SuperSandals, 4);
    SetCountOf(player(), ItemKind::Asa, 12000);
    harness.Step();
    EXPECT_EQ(Shop().sandalsPriceText->text, "12000");
    Press("Upgradesuper sandals");
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 0);
    EXPECT_EQ(UpgradeLevelOf(player(), ItemKind::SuperSandals), 5);
    EXPECT_EQ(Message(), "You have upgraded your Super Sandals");
    // At level 5 the label still follows the doubling and reads 750 * 32 = 24000, although that
    // step can't be bought.
    EXPECT_EQ(Shop().sandalsPriceText->text, "24000");
    EXPECT_EQ(LevelPanelsShown(Shop().secondsPanelSandals),
              (std::vector<bool>{false, false, false, false, false, true}));
    // More than the 24000 on the label, so the refusal below can come from the level and not from
    // the funds.
    SetCountOf(player(), ItemKind::Asa, 100000);
    Press("Upgradesuper sandals");
    EXPECT_EQ(Message(), "Max Level\nYou cannot upgrade");
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 100000);
}

TEST_F(ShopTest, EveryLevelShowsExactlyOneLevelPanelAndItsPrice) {
    const std::vector<std::string> prices{"750", "1500", "3000", "6000", "12000", "24000"};
    for (int level = 0; level <= 5; ++level) {
        SetUpgradeLevelOf(player(), ItemKind::Calabash, level);
        // Price and panels are redrawn in a frame, not by the setter, so the step has to come
        // before the checks.
        harness.Step();
        std::vector<bool> expected(6, false);
        // Levels 0 to 5 index the six panels and six prices directly; level 3 lights the fourth
        // panel and reads 6000.
        expected[level] = true;
        EXPECT_EQ(LevelPanelsShown(Shop().secondsPanelCalabash), expected) << level;
        EXPECT_EQ(Shop().calabashPriceText->text, prices[level]) << level;
    }
}

TEST_F(ShopTest, TheGroundnutPeelUpgradeIsBoughtOnceOnly) {
    // The upgrade costs 400. The 600 left would pay for it again, so funds can't be what stops the
    // second press.
    SetCountOf(player(), ItemKind::Asa, 1000);
    Press("Buygroundnut peel");
    EXPECT_EQ(Message(), "You have upgraded your Groundnut Peel");
    EXPECT_EQ(UpgradeLevelOf(player(), ItemKind::GroundnutPeel), 1);
    // Clears the first message, so that MessageShown below speaks for the second press alone.
    DismissMessage();
    const std::size_t events = AnalyticsEvents().size();
    Press("Buygroundnut peel");
    EXPECT_FALSE(MessageShown()) << "a second press shows nothing";
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 600);
    EXPECT_EQ(AnalyticsEvents().size(), events);
}

TEST_F(ShopTest, AFailedPostNeitherChargesTheSameLevelTwiceNorLiftsALevelPastFive) {
    SetUpgradeLevelOf(player(), ItemKind::Broomstick, 4);
    SetCountOf(player(), ItemKind::Asa, 100000);
    // The post must really fail to connect: the curl client sends it out and the server is stopped
    // before the press.
    harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
    server.Stop();
    Press("Upgradebroomstick");
    EXPECT_EQ(Message(), "Purchase Unsuccessful!\nPlease check your internet connection");
    EXPECT_EQ(UpgradeLevelOf(player(), ItemKind::Broomstick), 5)
        << "the profile keeps the purchase";
    // Level 4 costs 12000, and 100000 - 12000 = 88000. A failed post does not roll back the charge
    // or the level.
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 88000);
    Press("Upgradebroomstick");
    EXPECT_EQ(Message(), "Max Level\nYou cannot upgrade") << "the level is read from the profile";
    EXPECT_EQ(UpgradeLevelOf(player(), ItemKind::Broomstick), 5);
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 88000);
    EXPECT_EQ(Shop().broomstickPriceText->text, "24000");

    // Once the server is back, the next post carries what was bought.
    ASSERT_TRUE(server.Restart());
    // Adds the 400 for a coconut to the 88000 left over, which gives the test a purchase that
    // sends a post.
    SetCountOf(player(), ItemKind::Asa, 88400);
    Press("Buycoconut");
    EXPECT_EQ(Message(), "You have purchased a Coconut");
    online::RecordValues stored = Stored();
    // The post that succeeded was for a coconut, yet the broomstick level arrives too, so a post
    // carries the upgrades of the profile as well as the new item.
    EXPECT_EQ(stored.upgrades[Item(ItemKind::Broomstick).upgradeSlot], 5);
}

TEST_F(ShopTest, AReplyThatIsNotSuccessShowsTheRefusalWithTheErrorSound) {
    // A record for a player the server does not know is refused.
    player().setPlayerId("gp-nobody");
    // Exactly the price of a coconut, so the press gets past the check of funds and reaches the
    // server.
    SetCountOf(player(), ItemKind::Asa, 400);
    Press("Buycoconut");
    // A refusal by the server has its own text; a failed connection names the internet connection
    // instead.
    EXPECT_EQ(Message(), "Purchase Unsuccessful!\nPlease try again.");
    EXPECT_EQ(LastEffect(), "error");
    EXPECT_FALSE(Shop().errorMessage.empty());
    // The loading panel must also close when the purchase fails, not just after a success.
    EXPECT_FALSE(Shop().loadingPanel->activeSelf());
}

TEST_F(ShopTest, ATabButtonForTheTabShownChangesNothing) {
    ShopMenuController& shop = Shop();
    ASSERT_TRUE(TapObject(harness, "ShopTab0"));
    EXPECT_TRUE(shop.menuPanels[0]->activeSelf());
    ASSERT_TRUE(TapObject(harness, "ShopTab2"));
    EXPECT_EQ(shop.currentActivePanel, 2);
    EXPECT_EQ((std::vector<bool>{shop.menuPanels[0]->activeSelf(), shop.menuPanels[1]->activeSelf(),
                                 shop.menuPanels[2]->activeSelf()}),
              (std::vector<bool>{false, false, true}));
    // Switches a hidden panel on by hand as a marker. If the second tap ran the tab change again,
    // it would hide this panel and the check below would fail.
    shop.menuPanels[0]->SetActive(true);
    ASSERT_TRUE(TapObject(harness, "ShopTab2"));
    EXPECT_TRUE(shop.menuPanels[0]->activeSelf()) << "pressing the tab shown does nothing";
}

TEST_F(ShopTest, TheTabShownIsTheOneLit) {
    ShopMenuController& shop = Shop();
    // Compares the faces with the controller's own lit colour, so a new colour scheme does not
    // break the test.
    auto lit = [&] {
        std::vector<bool> faces;
        for (const auto& face : shop.tabFaces) faces.push_back(face->color == shop.litTabColor);
        return faces;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false})) << "the ASA tab opens first";
    // Ends on tab 0 so that it is lit again after having been dark; starting with it would be a
    // tap on the tab shown, which changes nothing.
    for (int tab : {1, 2, 0}) {
        ASSERT_TRUE(TapObject(harness, "ShopTab" + std::to_string(tab)));
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(tab)] = true;
        EXPECT_EQ(lit(), expected) << tab;
    }
}
