/*
 * Runs a prize wheel from spin to saved record. SpinWheel starts the motion, Update turns the
 * wheel until it rests and opens the reward panel, and DismissSpinRewardPanel grants the prize and
 * starts UpdatePlayerData. That task ends either in FinishJob or in ShowPostFailure, which offers
 * a retry. The grant happens before the post, so a retry sends the record again without granting
 * again. Derived wheels change the flow through OnSpinStarted, OnCollected, ClosesBeforePost and
 * PostBaseUrl.
 */
#include "economy/PrizeWheel.h"

#include "economy/SpinnerPointer.h"
#include "economy/SpinnerPrizes.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"

namespace {

void Show(const engine::Ref<engine::Button>& button, bool visible) {
    if (button) button->gameObject().SetActive(visible);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void PrizeWheel::Start() {
    if (spinRewardPanelDismissButton)
        spinRewardPanelDismissButton->AddListener([this] { DismissSpinRewardPanel(); });
    if (retryPostButton)
        retryPostButton->AddListener([this] {
            // Posting again while a reply is awaited would run two posts over the same isWorking,
            // responseText and errorMessage.
            if (!isWorking) StartCoroutine(UpdatePlayerData());
        });
    if (closeRewardPanelButton) closeRewardPanelButton->AddListener([this] { ShowPanel(false); });
    Show(retryPostButton, false);
    Show(closeRewardPanelButton, false);
}

void PrizeWheel::Update() {
    float turn = Advance();
    if (turn > 0.0f) {
        transform().Rotate({0.0f, 0.0f, turn});
        return;
    }
    // Every frame at rest gets here; the flag lets through just the first one after a spin, so the
    // panel opens once per stop.
    if (!wheelHasBeenSpunOnce) return;
    wheelHasBeenSpunOnce = false;
    prizeWaiting = true;
    SpinnerPointer* pointer = Pointer();
    if (pointer) pointer->NoteSegmentUnder();
    ShowPrizePicture(pointer ? pointer->GetReward() : std::string());
    Write(rewardPanelMessage, "");
    // The previous collect left this button disabled, and a failed post hid it, so both states are
    // restored for the new prize.
    if (spinRewardPanelDismissButton) {
        spinRewardPanelDismissButton->gameObject().SetActive(true);
        spinRewardPanelDismissButton->setInteractable(true);
    }
    ShowPanel(true);
}

void PrizeWheel::SpinWheel() {
    wheelHasBeenSpunOnce = true;
    if (spinButton) spinButton->setInteractable(false);
    BeginSpin(engine().random().Range(MIN_REDUCER, MAX_REDUCER));
    engine().log().Write("===> Spin wheel clicked");
    OnSpinStarted();
}

void PrizeWheel::DismissSpinRewardPanel() {
    if (!prizeWaiting) return;
    // Cleared before anything is granted, so a second press for the same stop returns above.
    prizeWaiting = false;
    OnCollected();
    if (spinRewardPanelDismissButton) spinRewardPanelDismissButton->setInteractable(false);
    SpinnerPointer* pointer = Pointer();
    std::string prize = pointer ? pointer->GetReward() : std::string();
    engine().log().Write("This is the reward:::" + prize);
    if (PlayerData::instance) GrantSpinnerPrize(*PlayerData::instance, prize);
    // When true, the counters and panel are settled here and FinishJob skips the counters;
    // otherwise the panel stays open until the reply.
    if (ClosesBeforePost()) {
        UpdateGameUI();
        ShowPanel(false);
    }
    StartCoroutine(UpdatePlayerData());
}

engine::Task PrizeWheel::UpdatePlayerData() {
    isWorking = true;
    Show(retryPostButton, false);
    Show(closeRewardPanelButton, false);
    Write(rewardPanelMessage, "");
    online::WebApi api(engine());
    auto request = api.PostRecord(PostBaseUrl());
    co_await engine::WaitForRequest{request};
    online::ReplyKind kind = api.Judge(*request);
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request->getError();
        ShowPostFailure();
        co_return;
    }
    responseText = request->getText();
    std::string logged = online::ReplyForLog(responseText);
    engine().log().Write(logged);
    if (kind == online::ReplyKind::Success) {
        FinishJob();
        co_return;
    }
    // A Returning reply also ends in the failure panel but leaves errorMessage as it was.
    if (kind != online::ReplyKind::Returning) errorMessage = logged;
    ShowPostFailure();
}

void PrizeWheel::FinishJob() {
    PlayerData* player = PlayerData::instance.get();
    // A Success reply counts only if it can be applied to a live profile; otherwise the player
    // gets the retry panel.
    if (!player || !online::ApplyRecordReply(responseText, *player)) {
        errorMessage = online::ReplyForLog(responseText);
        ShowPostFailure();
        return;
    }
    isWorking = false;
    ShowPanel(false);
    if (!ClosesBeforePost()) UpdateGameUI();
    engine().log().Write("Job was completed");
}

void PrizeWheel::UpdateGameUI() {
    if (PlayerData::instance) counters.Show(*PlayerData::instance);
}

std::string PrizeWheel::PostBaseUrl() {
    return online::WebApi(engine()).BaseUrl();
}

// Clearing isWorking lets the retry button act. The counters are refreshed because a wheel that
// waits for the reply has not shown the prize yet, and the panel is reopened because a wheel that
// closes early has already hidden it.
void PrizeWheel::ShowPostFailure() {
    // The prize stays in the profile; the player may post again now or leave it to a later post.
    isWorking = false;
    engine().log().Write("The prize's record post failed: " + errorMessage);
    UpdateGameUI();
    Write(rewardPanelMessage, POST_FAILED_TEXT);
    Show(spinRewardPanelDismissButton, false);
    Show(retryPostButton, true);
    Show(closeRewardPanelButton, true);
    ShowPanel(true);
}

void PrizeWheel::ShowPanel(bool visible) {
    if (spinRewardPanel) spinRewardPanel->SetActive(visible);
}

void PrizeWheel::ShowPrizePicture(const std::string& segmentName) {
    if (!rewardPicture) return;
    const SpinnerPrize* prize = SpinnerPrizeFor(segmentName);
    rewardPicture->gameObject().SetActive(prize != nullptr);
    if (prize) rewardPicture->setSprite(std::string(SpinnerPrizePicture(*prize)));
}

// Looked up on each call, so no pointer is kept between frames; null when no object has the tag or
// it lacks the component, which callers check.
SpinnerPointer* PrizeWheel::Pointer() const {
    engine::GameObject* tagged = engine::GameObject::FindWithTag("ThePointer");
    return tagged ? tagged->GetComponent<SpinnerPointer>() : nullptr;
}
