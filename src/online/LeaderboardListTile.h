#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

/// One row of a leaderboard list: the runner's name and score, and, by its kind, its medal, its
/// rank or its reward.
class LeaderboardListTile : public engine::Component {
  public:
    /// Scene data: the row's texts (any may be left unset).
    engine::Ref<engine::Text> userNameText, userScoreText, prizeMoneyText, userRankText, rewardText;
    /// Scene data: the medals of the first three places.
    engine::Ref<engine::GameObject> goldMedal, silverMedal, bronzeMedal;

    /// Fills a first-place row.
    void SetUIGold(const std::string& username, const std::string& userScore);
    /// Fills a second-place row.
    void SetUISilver(const std::string& username, const std::string& userScore);
    /// Fills a third-place row.
    void SetUIBronze(const std::string& username, const std::string& userScore);
    /// Fills a row of places 4 to 6, with the ASA that place wins.
    void SetUIReward(const std::string& username, const std::string& userScore, int userRank);
    /// Fills a row of place 7 or lower.
    void SetUINormal(const std::string& username, const std::string& userScore, int userRank);
    /// Fills a row with the cash-prize medals of the first three places (no list uses it).
    void SetUI(const std::string& username, const std::string& userScore,
               const std::string& prizeMoney, int userRank);

    /// The reward text of places 4, 5 and 6, or null for any other place.
    static const char* RewardFor(int userRank);

  private:
    void SetNameAndScore(const std::string& username, const std::string& userScore);
    void SetMedals(bool gold, bool silver, bool bronze);
};
