/*
 * Plays the game's music and effects through one shared instance. Awake claims that instance and
 * hands out the object's audio sources, so it must run before the sounds are asked for. Music and
 * gameplay sound loop on sources of their own through StartLooping. The one-shot methods choose a
 * clip and pass through PlayOn, with voices on `myAudio` and swipes, pickups and other effects on
 * `mySecondAudio`.
 */
#include "motion/SoundController.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "foundation/GameController.h"
#include "foundation/Singleton.h"

engine::Ref<SoundController> SoundController::instance;

void SoundController::Awake() {
    if (!ClaimSingleton(instance, *this)) return;

    std::vector<engine::AudioSource*> sources;
    // The order of the components decides the roles: the first audio source becomes the music, the
    // second the gameplay loop and the third the voices. Reordering them on the object swaps the
    // sounds.
    for (const auto& component : gameObject().components()) {
        if (auto* source = dynamic_cast<engine::AudioSource*>(component.get()))
            sources.push_back(source);
    }
    // Too few sources are only logged; the roles left over stay unassigned, and the playing
    // methods check for that.
    if (sources.size() < 3) {
        engine().log().Write(fmt::format("SoundController: '{}' has {} audio sources, needs 3",
                                         gameObject().name(), sources.size()));
    }
    if (sources.size() > 0) bgMusic = sources[0];
    if (sources.size() > 1) inGameSound = sources[1];
    if (sources.size() > 2) myAudio = sources[2];
}

void SoundController::Start() {
    // A missing GameController counts as music off.
    const bool musicOn = GameController::instance && GameController::instance->isMusicOn;
    engine().log().Write(fmt::format("SoundController: {}", musicOn ? "True" : "False"));
    if (musicOn) PlayBgMusic();
}

void SoundController::StartLooping(engine::AudioSource* source) {
    // A source that is already playing is left alone, so repeated calls do not restart the loop
    // from its beginning.
    if (!source || source->isPlaying()) return;
    source->loop = true;
    source->Play();
}

void SoundController::PlayBgMusic() {
    StartLooping(bgMusic.get());
}

void SoundController::StopBgMusic() {
    if (bgMusic && bgMusic->isPlaying()) bgMusic->Stop();
}

void SoundController::GameisLoadedTurnOfMusic() {
    if (!bgMusic || !bgMusic->isPlaying()) return;
    // The position is read before Stop, while the source is still playing. If the music is not
    // playing, the earlier saved value stays.
    time = static_cast<float>(bgMusic->time());
    bgMusic->Stop();
}

void SoundController::PlayGameplaySound() {
    StartLooping(inGameSound.get());
}

void SoundController::StopGameplaySound() {
    if (inGameSound && inGameSound->isPlaying()) inGameSound->Stop();
}

engine::Task SoundController::ReduceGameplaySoundVolume() {
    // The controller may be destroyed during the wait, so the code after it goes through this
    // reference and checks it before touching a member.
    engine::Ref<SoundController> self = this;
    if (!inGameSound) co_return;
    // One saved volume: a ducking that starts during another saves the ducked volume.
    previousGameplaySoundVolume = inGameSound->volume();
    inGameSound->setVolume(DUCKED_VOLUME);
    co_await engine::WaitForSeconds{DUCKING_SECONDS};
    if (!self || !self->inGameSound) co_return;
    self->inGameSound->setVolume(self->previousGameplaySoundVolume);
}

void SoundController::PlayOn(const engine::Ref<engine::AudioSource>& source,
                             const engine::AudioClipRef& clip, const char* operation) {
    if (!source) {
        engine().log().Write(fmt::format("SoundController.{}: no audio source", operation));
        return;
    }
    source->PlayOneShot(clip, 1.0f);
}

void SoundController::PlayVoice(const std::vector<engine::AudioClipRef>& voices, int range,
                                const char* list) {
    // The draw is over a fixed range whatever the list's length; a short list is bad scene data.
    const int index = engine().random().Range(0, range);
    // With a range of 5 and 3 clips, draws 0 to 2 play, while 3 and 4 are logged and stay silent.
    // Clips beyond the range are not drawn, so a longer list needs a larger range too.
    if (index >= static_cast<int>(voices.size())) {
        engine().log().Write(fmt::format("SoundController: {} holds {} clips, needs {}", list,
                                         voices.size(), range));
        return;
    }
    PlayOn(myAudio, voices[index], list);
}

void SoundController::PlayAnyOf(const std::vector<engine::AudioClipRef>& clips, const char* list) {
    // The draw below spans the list's own length, and an empty list would give it no valid index.
    if (clips.empty()) {
        engine().log().Write(fmt::format("SoundController: {} holds no clips", list));
        return;
    }
    PlayOn(mySecondAudio, clips[engine().random().Range(0, static_cast<int>(clips.size()))], list);
}

void SoundController::PlayGameplayStartSound() {
    PlayOn(myAudio, startSound, "PlayGameplayStartSound");
}

void SoundController::PlayChaserAttackSound() {
    PlayVoice(chaserAttackSounds, CHASER_ATTACK_VOICES, "chaserAttackSounds");
}

void SoundController::PlayEndGameSound() {
    PlayVoice(playerEndGameSounds, END_GAME_VOICES, "playerEndGameSounds");
}

void SoundController::PlayBuyLifeSound() {
    PlayVoice(playerBuyLifeSounds, BUY_LIFE_VOICES, "playerBuyLifeSounds");
}

// PlayerMotor passes this method as a member pointer, so a changed signature has to fit that call
// as well.
void SoundController::PlayPlayerSwipeSounds() {
    PlayAnyOf(playerSwipeSounds, "playerSwipeSounds");
}

void SoundController::PlayOtherPowerUpSound() {
    PlayAnyOf(otherPowerUpSounds, "otherPowerUpSounds");
}

void SoundController::PlayCrashSound() {
    PlayAnyOf(crashSounds, "crashSounds");
}

void SoundController::PlaySuperSandalsPowerUpSound() {
    PlayAnyOf(superSandalsPowerUpSounds, "superSandalsPowerUpSounds");
}

void SoundController::PlayPickUpSound() {
    PlayOn(mySecondAudio, playerPickUpSound, "PlayPickUpSound");
}

void SoundController::PlayArrowSound() {
    PlayOn(mySecondAudio, arrowSound, "PlayArrowSound");
}

void SoundController::PlayErrorSound() {
    PlayOn(mySecondAudio, errorPopUpSound, "PlayErrorSound");
}

void SoundController::PlayPurchaseSound() {
    PlayOn(mySecondAudio, purchaseSound, "PlayPurchaseSound");
}
