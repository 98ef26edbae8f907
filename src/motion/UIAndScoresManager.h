#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

/// A heads-up score board of its own for a scene that uses one: it keeps its own copy of the
/// counters and writes them to its texts. Nothing in the game's own scenes calls it; the run
/// writes its counters itself.
class UIAndScoresManager : public engine::Component {
  public:
    /// Scene data: the texts it writes (`scoreText` and `cowriesTextPause` are never written).
    engine::Ref<engine::Text> scoreText, ASAText, livesText, coconutText, ASATextPause,
        cowriesTextPause;

    /// The one live board; made bare on an object of its own when there is none.
    static UIAndScoresManager& Instance();

    /// Becomes the one board, or switches this component off when there is one already.
    void Awake() override;

    /// Every count back to 0.
    void ResetScores();
    /// Sets the ASA count.
    void SetAsaCount(int asaCount);
    /// Add to one count.
    void IncreaseAsaCount(int asaCount);
    void IncreaseCoconutCount(int coconutCount);
    void IncreaseLivesCount(int livesCount);
    void IncreaseCowrieCount(int cowrieCount);
    /// Does nothing.
    void SetStatus(std::string_view statusText) { (void)statusText; }

    /// The counts, for a screen that reads them.
    int asa() const { return sessionASACount; }
    int lives() const { return sessionLivesCount; }
    int coconuts() const { return sessionCoconutCount; }
    int cowries() const { return sessionCowrieCount; }

  private:
    void UpdateScoresText();

    static inline engine::Ref<UIAndScoresManager> instance;
    int score = 0;
    int sessionASACount = 0;
    int sessionLivesCount = 0;
    int sessionCoconutCount = 0;
    int sessionCowrieCount = 0;
    int groundnutPeelCount = 0;
    int divineBroomstickCount = 0;
    int phoenixFeatherCount = 0;
};
