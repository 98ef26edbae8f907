#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Task.h"

/// The game's single sound player, living across every scene: the menu music, the looping
/// gameplay soundtrack and every effect, each operation playing one fixed clip or a random clip of
/// one list. Callers test the sound-effect switch before asking for an effect; the music switch is
/// read once, before the first frame.
class SoundController : public engine::Component {
  public:
    /// How many chaser attack voices the draw picks among (the list holds at least this many).
    static constexpr int CHASER_ATTACK_VOICES = 7;
    /// How many end-of-run voices the draw picks among.
    static constexpr int END_GAME_VOICES = 4;
    /// How many revive voices the draw picks among.
    static constexpr int BUY_LIFE_VOICES = 3;
    /// The soundtrack's volume while ducked.
    static constexpr float DUCKED_VOLUME = 0.5f;
    /// How long a ducking lasts, in seconds of game time.
    static constexpr float DUCKING_SECONDS = 2.0f;

    /// The one live sound player; null before the first one is created.
    static engine::Ref<SoundController> instance;

    /// The gameplay soundtrack clip (the soundtrack plays the second source's own clip).
    engine::AudioClipRef gameplaySoundtrack;
    /// The run's start sound.
    engine::AudioClipRef startSound;
    /// One-shot source for voices; replaced at creation by the object's third audio source.
    engine::Ref<engine::AudioSource> myAudio;
    /// One-shot source for every other effect.
    engine::Ref<engine::AudioSource> mySecondAudio;
    /// A further one-shot source the scene may set.
    engine::Ref<engine::AudioSource> myThirdAudio;
    /// Chaser attack voices (at least 7).
    std::vector<engine::AudioClipRef> chaserAttackSounds;
    /// End-of-run voices (at least 4).
    std::vector<engine::AudioClipRef> playerEndGameSounds;
    /// Revive voices (at least 3).
    std::vector<engine::AudioClipRef> playerBuyLifeSounds;
    /// Monkey chatter (the monkey plays its own list).
    std::vector<engine::AudioClipRef> monkeyChatteringSounds;
    /// Evil pot sounds (the pot plays its own list).
    std::vector<engine::AudioClipRef> magicPotSounds;
    /// Swipe whooshes.
    std::vector<engine::AudioClipRef> playerSwipeSounds;
    /// Power-up pickups.
    std::vector<engine::AudioClipRef> otherPowerUpSounds;
    /// Hazard hits.
    std::vector<engine::AudioClipRef> crashSounds;
    /// The kitto (super sandals) pickup.
    std::vector<engine::AudioClipRef> superSandalsPowerUpSounds;
    /// Arrow hit.
    engine::AudioClipRef arrowSound;
    /// Error pop-up.
    engine::AudioClipRef errorPopUpSound;
    /// Successful purchase.
    engine::AudioClipRef purchaseSound;
    /// ASA or coconut pickup.
    engine::AudioClipRef playerPickUpSound;

    /// Becomes the one sound player (or destroys this copy) and takes its object's audio
    /// sources in order: menu music, soundtrack, voices.
    void Awake() override;
    /// Logs the music switch and starts the menu music when it is on.
    void Start() override;

    /// Starts the menu music, looping, unless it is playing.
    void PlayBgMusic();
    /// Stops the menu music if it is playing.
    void StopBgMusic();
    /// Stops the menu music for a run, remembering where it was.
    void GameisLoadedTurnOfMusic();
    /// Starts the gameplay soundtrack, looping, unless it is playing.
    void PlayGameplaySound();
    /// Stops the gameplay soundtrack if it is playing.
    void StopGameplaySound();
    /// A task the caller starts on its own object: the soundtrack at half volume for 2 s, then
    /// back to the volume saved when the latest ducking began.
    engine::Task ReduceGameplaySoundVolume();

    /// The run's start sound, at full volume, on the voice source.
    void PlayGameplayStartSound();
    /// One of the first 7 chaser attack voices.
    void PlayChaserAttackSound();
    /// One of the first 4 end-of-run voices.
    void PlayEndGameSound();
    /// One of the first 3 revive voices.
    void PlayBuyLifeSound();
    /// A random swipe whoosh.
    void PlayPlayerSwipeSounds();
    /// A random power-up pickup sound.
    void PlayOtherPowerUpSound();
    /// A random crash.
    void PlayCrashSound();
    /// A random kitto pickup sound.
    void PlaySuperSandalsPowerUpSound();
    /// The ASA or coconut pickup sound.
    void PlayPickUpSound();
    /// The arrow hit.
    void PlayArrowSound();
    /// The error pop-up sound.
    void PlayErrorSound();
    /// The purchase sound.
    void PlayPurchaseSound();

  private:
    void PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip,
                const char* operation);
    void PlayVoice(const std::vector<engine::AudioClipRef>& voices, int range, const char* list);
    void PlayAnyOf(const std::vector<engine::AudioClipRef>& clips, const char* list);
    static void StartLooping(engine::AudioSource* source);

    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> inGameSound;
    float time = 0.0f;
    float previousGameplaySoundVolume = 0.0f;
};
