#include "content/SharedObjects.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "foundation/DelegateHandler.h"
#include "foundation/DoOnMainThread.h"
#include "foundation/GameController.h"
#include "foundation/MyEvents.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneLoader.h"
#include "motion/SoundController.h"

namespace {

// Until the synthesized sounds arrive, clips carry a name and a length only: the audio model
// plays them silently with the right timing.
engine::AudioClipRef Clip(std::string name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->declaredLength = seconds;
    return clip;
}

std::vector<engine::AudioClipRef> Clips(const std::string& stem, int count, double seconds) {
    std::vector<engine::AudioClipRef> clips;
    for (int i = 1; i <= count; ++i) clips.push_back(Clip(fmt::format("{}{}", stem, i), seconds));
    return clips;
}

engine::AudioSource& AddSource(engine::GameObject& object, engine::AudioClipRef clip = nullptr) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    return source;
}

void AddSoundController(engine::Engine& engine) {
    engine::GameObject& object = engine.CreateObject("SoundController");
    // Order matters: menu music, gameplay soundtrack, voices.
    AddSource(object, Clip("MenuMusic", 90.0));
    engine::AudioClipRef soundtrack = Clip("GameplaySoundtrack", 120.0);
    AddSource(object, soundtrack);
    AddSource(object);
    // The effect sources are children, so they go wherever the sound player goes.
    engine::AudioSource& second =
        AddSource(engine.CreateObject("SecondAudio", &object.transform()));
    engine::AudioSource& third = AddSource(engine.CreateObject("ThirdAudio", &object.transform()));

    auto& sound = object.AddComponent<SoundController>();
    sound.gameplaySoundtrack = soundtrack;
    sound.startSound = Clip("RunStart", 1.5);
    sound.mySecondAudio = second;
    sound.myThirdAudio = third;
    sound.chaserAttackSounds = Clips("ChaserAttack", SoundController::CHASER_ATTACK_VOICES, 1.2);
    sound.playerEndGameSounds = Clips("EndGame", SoundController::END_GAME_VOICES, 1.5);
    sound.playerBuyLifeSounds = Clips("BuyLife", SoundController::BUY_LIFE_VOICES, 1.2);
    sound.monkeyChatteringSounds = Clips("MonkeyChatter", 3, 1.0);
    sound.magicPotSounds = Clips("MagicPot", 2, 1.0);
    sound.playerSwipeSounds = Clips("Swipe", 3, 0.3);
    sound.otherPowerUpSounds = Clips("PowerUp", 2, 0.8);
    sound.crashSounds = Clips("Crash", 3, 0.6);
    sound.superSandalsPowerUpSounds = Clips("SuperSandals", 1, 0.8);
    sound.arrowSound = Clip("ArrowHit", 0.5);
    sound.errorPopUpSound = Clip("ErrorPopUp", 0.4);
    sound.purchaseSound = Clip("Purchase", 0.6);
    sound.playerPickUpSound = Clip("PickUp", 0.2);
}

}  // namespace

void AddPersistentObjects(engine::Engine& engine) {
    engine.CreateObject("GameController").AddComponent<GameController>();
    engine.CreateObject("PlayerData").AddComponent<PlayerData>();
    engine.CreateObject("DelegateHandler").AddComponent<DelegateHandler>();
    AddSoundController(engine);
    engine.CreateObject("MainThreadQueue").AddComponent<DoOnMainThread>();
}

void AddSceneLoader(engine::Engine& engine) {
    engine.CreateObject("SceneLoader").AddComponent<SceneLoader>();
}

void AddMyEvents(engine::Engine& engine) {
    engine.CreateObject("MyEvents").AddComponent<MyEvents>();
}
