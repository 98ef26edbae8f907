/*
 * Checks the clocks that animation and sound run on, and what an audio source passes to its
 * output. Animation time follows the scaled game time and stops with it, while sound goes on in
 * real time. An output that writes down its calls stands in for a device where the calls
 * themselves matter; the other tests read the state of the source.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/SceneHarness.h"

using engine::SceneHarness;

namespace {

// Remembers what the audio model told the output, as a device would hear it.
class ListeningOutput : public engine::AudioOutput {
  public:
    // Not owned: the list belongs to the test and must outlive the output, so the test declares it
    // before the harness.
    std::vector<std::string>* heard;
    explicit ListeningOutput(std::vector<std::string>* heard) : heard(heard) {}
    void Play(std::uint64_t, const engine::AudioClip& clip, float, bool loop, double) override {
        heard->push_back("play " + clip.name + (loop ? " loop" : ""));
    }
    void Stop(std::uint64_t) override { heard->push_back("stop"); }
    void SetVolume(std::uint64_t, float volume) override {
        heard->push_back("volume " + std::to_string(volume));
    }
    void PlayOneShot(const engine::AudioClip& clip, float) override {
        heard->push_back("shot " + clip.name);
    }
};

// Carries a declared length and no samples, which is enough for a source to know when the clip
// ends.
engine::AudioClipRef Clip(const char* name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->declaredLength = seconds;
    return clip;
}

}  // namespace

TEST(Animator, FlagsStatesAndPlaybackSpeed) {
    SceneHarness h;
    auto& anim = h.engine().CreateObject("Runner").AddComponent<engine::Animator>();
    EXPECT_FALSE(anim.GetBool("playerJump"));
    anim.SetBool("playerJump", true);
    EXPECT_TRUE(anim.GetBool("playerJump"));
    anim.Play("playerSprint");
    anim.setSpeed(1.5f);
    h.StepSeconds(1.0);
    EXPECT_EQ(anim.currentState(), "playerSprint");
    // One second at speed 1.5 gives a state time of 1.5; the tolerance covers about a frame.
    EXPECT_NEAR(anim.stateTime(), 1.5, 0.03);
    h.engine().time().setTimeScale(0.0f);
    h.StepSeconds(1.0);
    EXPECT_NEAR(anim.stateTime(), 1.5, 0.03) << "a stopped game holds its poses";
}

TEST(Audio, SourcesKeepPlayingStateAndTimeWithTheNullOutput) {
    SceneHarness h;
    auto& source = h.engine().CreateObject("Music").AddComponent<engine::AudioSource>();
    source.clip = Clip("Menu", 2.0);
    source.Play();
    h.StepSeconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 0.02);
    h.engine().time().setTimeScale(0.0f);
    h.StepSeconds(0.5);
    EXPECT_NEAR(source.time(), 1.0, 0.02)
        << "sound runs on real time, also while the game is paused";
    // Brings the total to 0.5 + 0.5 + 1.1 = 2.1 seconds, just past the 2-second clip.
    h.StepSeconds(1.1);
    EXPECT_FALSE(source.isPlaying()) << "a clip that is not looped ends";

    source.loop = true;
    source.Play();
    // Five seconds pass the end of the clip twice, so a time below 2.0 shows that it wraps round.
    h.StepSeconds(5.0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 2.0);
}

TEST(Audio, OutputHearsPlaysStopsVolumesAndOneShots) {
    std::vector<std::string> heard;
    SceneHarness h;
    h.engine().audio().SetOutput(std::make_unique<ListeningOutput>(&heard));
    auto& source = h.engine().CreateObject("Effects").AddComponent<engine::AudioSource>();
    source.clip = Clip("Gameplay", 60.0);
    source.loop = true;
    source.Play();
    source.setVolume(0.5f);
    source.PlayOneShot(Clip("PickUp", 0.2), 0.8f);
    source.Stop();
    // The second Stop finds nothing playing and must not reach the output, so the list holds a
    // single stop.
    source.Stop();
    EXPECT_EQ(heard, (std::vector<std::string>{"play Gameplay loop", "volume 0.500000",
                                               "shot PickUp", "stop"}));
    EXPECT_EQ(source.oneShotCount(), 1);
    EXPECT_EQ(source.lastOneShot(), "PickUp");
}

TEST(Audio, AOneShotCountsAsPlayingUntilItEnds) {
    SceneHarness h;
    auto& source = h.engine().CreateObject("Monkey").AddComponent<engine::AudioSource>();
    source.PlayOneShot(Clip("Chatter", 0.5));
    EXPECT_TRUE(source.isPlaying())
        << "so 'play when nothing plays' does not stack a clip every frame";
    // 0.4 seconds is inside the 0.5-second clip; the next 0.2 makes 0.6 and passes its end.
    h.StepSeconds(0.4);
    EXPECT_TRUE(source.isPlaying());
    h.StepSeconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}
