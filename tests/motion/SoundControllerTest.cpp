/*
 * Checks when music, soundtrack, voices and effects play, on a sound player built like the one in
 * the game's scenes. Its three audio sources are told apart only by the order in which they were
 * added: menu music, soundtrack, voices. Clips carry numbered names, so the last one-shot's name
 * shows which clip was drawn. StartApp must come first in each test, as it creates the sound
 * player and runs its first frame.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/SceneHarness.h"
#include "foundation/GameController.h"
#include "foundation/LiveObjects.h"
#include "motion/SoundController.h"

namespace {

engine::AudioClipRef Clip(std::string name, double seconds = 1.0) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->declaredLength = seconds;
    return clip;
}

// Names run from the stem with 0 up to count - 1, which lets a test tell a drawn clip's index from
// its name.
std::vector<engine::AudioClipRef> Clips(const std::string& stem, int count) {
    std::vector<engine::AudioClipRef> clips;
    for (int i = 0; i < count; ++i) clips.push_back(Clip(fmt::format("{}{}", stem, i)));
    return clips;
}

// A sound player set up as the scenes do: three sources on its object (menu music, soundtrack,
// voices), two effect sources beside it, and longer voice lists than the draws may use.
SoundController& AddSoundPlayer(engine::Engine& e) {
    engine::GameObject& object = e.CreateObject("SoundController");
    // The order of these three sources matters: tests find them by position, and the controller
    // picks its own from them.
    object.AddComponent<engine::AudioSource>().clip = Clip("MenuMusic", 60.0);
    object.AddComponent<engine::AudioSource>().clip = Clip("Soundtrack", 60.0);
    object.AddComponent<engine::AudioSource>();
    // A child of the sound player's object, so it lives and dies with its parent.
    auto& second =
        e.CreateObject("SecondAudio", &object.transform()).AddComponent<engine::AudioSource>();
    // Added after the sources, so they are there for it to find.
    auto& sound = object.AddComponent<SoundController>();
    sound.mySecondAudio = second;
    sound.startSound = Clip("Start");
    sound.chaserAttackSounds = Clips("Attack", 10);
    sound.playerEndGameSounds = Clips("End", 6);
    sound.playerBuyLifeSounds = Clips("Life", 5);
    sound.playerSwipeSounds = Clips("Swipe", 3);
    sound.crashSounds = Clips("Crash", 2);
    sound.purchaseSound = Clip("Purchase");
    return sound;
}

class SoundControllerTest : public ::testing::Test {
  protected:
    // Starts the app with the music switch as given (the store reads it from the save file).
    void StartApp(bool musicOn) {
        harness.Build([&](engine::Engine& e) {
            e.CreateObject("GameController").AddComponent<GameController>();
            sound = &AddSoundPlayer(e);
        });
        // Set between the build and the first frame, so the sound player meets the wanted value
        // when it starts.
        GameController::instance->isMusicOn = musicOn;
        harness.Step();
    }
    // Finds a source by its place among the object's components, in the order of adding. An index
    // past the last source throws from at().
    engine::AudioSource& source(int index) {
        std::vector<engine::AudioSource*> found;
        for (const auto& c : sound->gameObject().components()) {
            if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) found.push_back(s);
        }
        return *found.at(index);
    }
    // The revive's owner, on whose object the ducking task runs.
    engine::Component& AddReviver() {
        // A plain component is enough, since all it has to do is own the coroutine.
        engine::Component* reviver = nullptr;
        harness.Build([&](engine::Engine& e) {
            reviver = &e.CreateObject("GameManager").AddComponent<engine::Component>();
        });
        return *reviver;
    }
    engine::AudioSource& bgMusic() { return source(0); }
    engine::AudioSource& inGameSound() { return source(1); }

    engine::SceneHarness harness;
    SoundController* sound = nullptr;
};

}  // namespace

TEST_F(SoundControllerTest, MusicStartsWithTheAppWhenTheSwitchIsOn) {
    StartApp(true);
    EXPECT_TRUE(bgMusic().isPlaying());
    EXPECT_TRUE(bgMusic().loop);
    EXPECT_TRUE(harness.Logged("SoundController: True"));
}

TEST_F(SoundControllerTest, WithTheMusicSwitchOffNoMusicPlaysUntilItIsTurnedOn) {
    StartApp(false);
    EXPECT_TRUE(harness.Logged("SoundController: False"));
    harness.StepSeconds(1.0);
    EXPECT_FALSE(bgMusic().isPlaying());
    // isMusicOn is still false here and the music plays all the same, so a caller that wants to
    // honour the switch has to check it before this call.
    sound->PlayBgMusic();
    EXPECT_TRUE(bgMusic().isPlaying());
}

TEST_F(SoundControllerTest, PlayingMusicIsNotRestartedAndSilentMusicIsNotStopped) {
    StartApp(true);
    harness.StepSeconds(2.0);
    // Kept for comparison: no frame passes before the next check, so an untouched clip stands at
    // exactly this position, while a restarted one would be at 0.
    const double position = bgMusic().time();
    ASSERT_GT(position, 1.9);
    sound->PlayBgMusic();
    EXPECT_DOUBLE_EQ(bgMusic().time(), position) << "a second PlayBgMusic would restart from 0";

    sound->StopBgMusic();
    EXPECT_FALSE(bgMusic().isPlaying());
    // Both ways of stopping are tried on music that is already silent, and neither may disturb it.
    sound->StopBgMusic();
    sound->GameisLoadedTurnOfMusic();
    EXPECT_FALSE(bgMusic().isPlaying());

    sound->PlayGameplaySound();
    harness.StepSeconds(1.0);
    const double soundtrack = inGameSound().time();
    sound->PlayGameplaySound();
    EXPECT_DOUBLE_EQ(inGameSound().time(), soundtrack);
    EXPECT_TRUE(inGameSound().loop);
    sound->StopGameplaySound();
    EXPECT_FALSE(inGameSound().isPlaying());
}

TEST_F(SoundControllerTest, StartingARunStopsTheMenuMusic) {
    StartApp(true);
    harness.StepSeconds(1.0);
    sound->GameisLoadedTurnOfMusic();
    EXPECT_FALSE(bgMusic().isPlaying());
}

TEST_F(SoundControllerTest, DuckingLowersTheSoundtrackForTwoSecondsOfGameTime) {
    StartApp(false);
    inGameSound().setVolume(0.8f);
    engine::Component* reviver = &AddReviver();

    reviver->StartCoroutine(sound->ReduceGameplaySoundVolume());
    // No frame has been stepped yet, so the volume drops as soon as the coroutine starts.
    EXPECT_FLOAT_EQ(inGameSound().volume(), 0.5f);
    // With the game clock stopped, five stepped seconds add nothing to the two-second wait.
    harness.engine().time().setTimeScale(0.0f);
    harness.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(inGameSound().volume(), 0.5f) << "the wait runs on game time";
    harness.engine().time().setTimeScale(1.0f);
    harness.StepSeconds(2.1);
    // Back to the 0.8 set by this test, so the volume is saved at the start and not reset to a
    // fixed value.
    EXPECT_FLOAT_EQ(inGameSound().volume(), 0.8f);
}

TEST_F(SoundControllerTest, TwoOverlappingDuckingsBothEndAtTheDuckedVolume) {
    StartApp(false);
    inGameSound().setVolume(0.8f);
    engine::Component* reviver = &AddReviver();

    reviver->StartCoroutine(sound->ReduceGameplaySoundVolume());
    harness.StepSeconds(1.0);
    // The second ducking starts at 1 s, when the volume is 0.5, and saves that over the 0.8 saved
    // by the first.
    reviver->StartCoroutine(sound->ReduceGameplaySoundVolume());
    // At 2.5 s the first ducking has ended and put back the shared saved value, by now 0.5. The
    // second ends at 3 s with the same result.
    harness.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(inGameSound().volume(), 0.5f);
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(inGameSound().volume(), 0.5f) << "the one saved volume was the ducked one";
}

TEST_F(SoundControllerTest, VoicesAreDrawnFromTheirFixedRangesWhateverTheListLength) {
    StartApp(false);
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*play)(SoundController&);
        std::string stem;
        int range;
    } cases[] = {
        {"chaser attack", [](SoundController& s) { s.PlayChaserAttackSound(); }, "Attack", 7},
        {"end of run", [](SoundController& s) { s.PlayEndGameSound(); }, "End", 4},
        {"bought life", [](SoundController& s) { s.PlayBuyLifeSound(); }, "Life", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::string> heard;
        // With at most seven clips to draw from, 400 even draws make it practically impossible to
        // miss one.
        for (int i = 0; i < 400; ++i) {
            c.play(*sound);
            heard.insert(sound->myAudio->lastOneShot());
        }
        std::set<std::string> expected;
        for (int i = 0; i < c.range; ++i) expected.insert(fmt::format("{}{}", c.stem, i));
        // Equal sets prove both halves: each clip in the range is heard, and none beyond it, such
        // as Attack7 to Attack9.
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(SoundControllerTest, VoicesGoToTheThirdSourceAndEffectsToTheSecond) {
    StartApp(false);
    engine::AudioSource& voices = source(2);
    // The setup does not assign myAudio, so the controller has chosen the third source by itself.
    ASSERT_EQ(sound->myAudio.get(), &voices);

    sound->PlayGameplayStartSound();
    sound->PlayBuyLifeSound();
    EXPECT_EQ(voices.oneShotCount(), 2);

    sound->PlayPurchaseSound();
    EXPECT_EQ(sound->mySecondAudio->lastOneShot(), "Purchase");
    sound->PlayCrashSound();
    sound->PlayPlayerSwipeSounds();
    // One each for purchase, crash and swipe.
    EXPECT_EQ(sound->mySecondAudio->oneShotCount(), 3);
    EXPECT_EQ(voices.oneShotCount(), 2);
    EXPECT_EQ(voices.time(), 0.0) << "one-shots leave the source's own clip alone";
    // No frame has passed since the voices began, so their one-second clips are still sounding.
    EXPECT_TRUE(voices.isPlaying()) << "while a voice still sounds the source counts as playing";
}

TEST_F(SoundControllerTest, MissingClipsAreLoggedAndPlayNothing) {
    StartApp(false);
    sound->chaserAttackSounds = Clips("Attack", 2);
    // Repeated so that the result does not hang on a single random draw.
    for (int i = 0; i < 50; ++i) sound->PlayChaserAttackSound();
    EXPECT_TRUE(harness.Logged("SoundController: chaserAttackSounds holds 2 clips, needs 7"));
    // An empty list has its own message, without a needed number.
    sound->otherPowerUpSounds.clear();
    sound->PlayOtherPowerUpSound();
    EXPECT_TRUE(harness.Logged("SoundController: otherPowerUpSounds holds no clips"));
    EXPECT_EQ(sound->mySecondAudio->oneShotCount(), 0);
}

TEST_F(SoundControllerTest, ALaterCopyDestroysItselfAndTheMusicPlaysOnAcrossSceneLoads) {
    // Loading this scene builds a second sound player, as returning to the menu would.
    harness.engine().scenes().Register("Menu", [](engine::Engine& e) { AddSoundPlayer(e); });
    StartApp(true);
    harness.StepSeconds(1.0);

    ASSERT_TRUE(harness.Load("Menu"));
    harness.StepSeconds(1.0);

    // The first player stays the registered one, and the count of one shows that the newcomer is
    // gone.
    EXPECT_EQ(SoundController::instance.get(), sound);
    EXPECT_EQ(CountLive<SoundController>(harness.engine()), 1);
    EXPECT_TRUE(bgMusic().isPlaying());
    // One second before the load and one after make about two; music restarted by the load would
    // stand near 1.
    EXPECT_GT(bgMusic().time(), 1.9) << "the music was not restarted by the new scene";
    ASSERT_TRUE(sound->mySecondAudio) << "the effect source goes with the sound player";
}
