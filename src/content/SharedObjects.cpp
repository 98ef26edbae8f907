/*
 * Creates the objects that scene builders share, one named object per component. The sound player
 * takes the most work: its audio sources are attached first, in a fixed order, then the controller
 * is added and given its clips from SoundLibrary. The scene loader and the event hub have
 * functions of their own, so a scene builder adds them by separate calls.
 */
#include "content/SharedObjects.h"

#include "content/sound/SoundLibrary.h"
#include "economy/AdManager.h"
#include "economy/IAPManager.h"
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

using sound::SoundLibrary;

// Adds one more source to the object; without a clip argument the source starts with none. The
// clip is taken by value and moved in, so a caller that needs it again keeps its own reference.
engine::AudioSource& AddSource(engine::GameObject& object, engine::AudioClipRef clip = nullptr) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    return source;
}

void AddSoundController(engine::Engine& engine) {
    engine::GameObject& object = engine.CreateObject("SoundController");
    // Order matters: menu music, gameplay soundtrack, voices.
    AddSource(object, SoundLibrary::Find(SoundLibrary::MENU_MUSIC));
    // Held in a variable because both the second source and the controller's gameplaySoundtrack
    // field take it.
    engine::AudioClipRef soundtrack = SoundLibrary::Find(SoundLibrary::GAMEPLAY_SOUNDTRACK);
    AddSource(object, soundtrack);
    // This source has no clip yet, but it must exist and come third to keep the order given above.
    AddSource(object);
    // The effect sources are children, so they go wherever the sound player goes.
    engine::AudioSource& second =
        AddSource(engine.CreateObject("SecondAudio", &object.transform()));
    engine::AudioSource& third = AddSource(engine.CreateObject("ThirdAudio", &object.transform()));

    // Added after the three sources, so they are already on the object when the controller is
    // created.
    auto& sound = object.AddComponent<SoundController>();
    sound.gameplaySoundtrack = soundtrack;
    sound.startSound = SoundLibrary::Find(SoundLibrary::START);
    sound.mySecondAudio = second;
    sound.myThirdAudio = third;
    // Family fills the fields that hold several clips, Find the fields that hold a single one.
    sound.chaserAttackSounds = SoundLibrary::Family(SoundLibrary::CHASER_ATTACK);
    sound.playerEndGameSounds = SoundLibrary::Family(SoundLibrary::END_GAME);
    sound.playerBuyLifeSounds = SoundLibrary::Family(SoundLibrary::BUY_LIFE);
    sound.monkeyChatteringSounds = SoundLibrary::Family(SoundLibrary::MONKEY_CHATTER);
    sound.magicPotSounds = SoundLibrary::Family(SoundLibrary::MAGIC_POT);
    sound.playerSwipeSounds = SoundLibrary::Family(SoundLibrary::SWIPE);
    sound.otherPowerUpSounds = SoundLibrary::Family(SoundLibrary::POWER_UP);
    sound.crashSounds = SoundLibrary::Family(SoundLibrary::CRASH);
    sound.superSandalsPowerUpSounds = SoundLibrary::Family(SoundLibrary::SUPER_SANDALS);
    sound.arrowSound = SoundLibrary::Find(SoundLibrary::ARROW);
    sound.errorPopUpSound = SoundLibrary::Find(SoundLibrary::ERROR_POP_UP);
    sound.purchaseSound = SoundLibrary::Find(SoundLibrary::PURCHASE);
    sound.playerPickUpSound = SoundLibrary::Find(SoundLibrary::PICKUP);
}

}  // namespace

void AddPersistentObjects(engine::Engine& engine) {
    engine.CreateObject("GameController").AddComponent<GameController>();
    engine.CreateObject("PlayerData").AddComponent<PlayerData>();
    engine.CreateObject("DelegateHandler").AddComponent<DelegateHandler>();
    AddSoundController(engine);
    engine.CreateObject("IAPManager").AddComponent<IAPManager>();
    engine.CreateObject("AdManager").AddComponent<AdManager>();
    engine.CreateObject("MainThreadQueue").AddComponent<DoOnMainThread>();
}

void AddSceneLoader(engine::Engine& engine) {
    engine.CreateObject("SceneLoader").AddComponent<SceneLoader>();
}

void AddMyEvents(engine::Engine& engine) {
    engine.CreateObject("MyEvents").AddComponent<MyEvents>();
}
