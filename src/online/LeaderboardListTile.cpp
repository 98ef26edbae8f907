/*
 * Fills the widgets of one leaderboard row from values the caller passes in and keeps no state
 * beyond those widgets. Each way of filling a row starts with the shared name and score step, then
 * adds what that kind of row shows. Widgets are reached through null-tolerant helpers or an own
 * check, so a row may lack any of them.
 */
#include "online/LeaderboardListTile.h"

namespace {

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

const char* LeaderboardListTile::RewardFor(int userRank) {
    switch (userRank) {
        case 4:
            return "35000";
        case 5:
            return "20000";
        case 6:
            return "7500";
        default:
            return nullptr;
    }
}

void LeaderboardListTile::SetNameAndScore(const std::string& username,
                                          const std::string& userScore) {
    Write(userNameText, username);
    Write(userScoreText, "SCORE " + userScore);
}

void LeaderboardListTile::SetMedals(bool gold, bool silver, bool bronze) {
    Show(goldMedal, gold);
    Show(silverMedal, silver);
    Show(bronzeMedal, bronze);
}

void LeaderboardListTile::SetUIGold(const std::string& username, const std::string& userScore) {
    SetNameAndScore(username, userScore);
    Write(prizeMoneyText, "");
}

void LeaderboardListTile::SetUISilver(const std::string& username, const std::string& userScore) {
    // Same filling as first place, with the prize text blanked. No medal is switched here, so the
    // silver look has to come from the row itself.
    SetUIGold(username, userScore);
}

void LeaderboardListTile::SetUIBronze(const std::string& username, const std::string& userScore) {
    SetUIGold(username, userScore);
}

void LeaderboardListTile::SetUIReward(const std::string& username, const std::string& userScore,
                                      int userRank) {
    SetNameAndScore(username, userScore);
    Write(userRankText, std::to_string(userRank));
    // Outside places 4 to 6 the reward is null and the text keeps what it held. The check is
    // needed because building a std::string from a null pointer is undefined.
    if (const char* reward = RewardFor(userRank)) Write(rewardText, reward);
}

void LeaderboardListTile::SetUINormal(const std::string& username, const std::string& userScore,
                                      int userRank) {
    SetNameAndScore(username, userScore);
    Write(userRankText, std::to_string(userRank));
}

void LeaderboardListTile::SetUI(const std::string& username, const std::string& userScore,
                                const std::string&, int userRank) {
    SetNameAndScore(username, userScore);
    static const char* const CASH[] = {"N15,000", "N10,000", "N5,000"};
    if (userRank >= 1 && userRank <= 3) {
        SetMedals(userRank == 1, userRank == 2, userRank == 3);
        if (userRankText) userRankText->gameObject().SetActive(false);
        // The rank is 1 to 3 here, so the index is 0 to 2: rank 2 gives index 1, "N10,000", beside
        // the silver medal.
        Write(prizeMoneyText, CASH[userRank - 1]);
        return;
    }
    SetMedals(false, false, false);
    if (userRankText) {
        userRankText->gameObject().SetActive(true);
        userRankText->text = std::to_string(userRank);
    }
}
