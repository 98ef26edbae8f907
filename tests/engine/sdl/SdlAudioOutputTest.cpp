/*
 * Plays generated clips through the SDL audio output and asks which sources are still sounding.
 * Sources are addressed by a number chosen by the caller, while one-shots have none and can't be
 * queried. The fixture opens a fresh output for each test, and the last test stays outside it to
 * make opening fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/sdl/SdlAudioOutput.h"

namespace {

using engine::AudioClip;
using engine::sdl::SdlAudioOutput;

// The dummy driver mixes without a sound card, as on the build machines.
class SdlAudioOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before Open, because SDL reads the variable when it picks its audio driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        output = SdlAudioOutput::Open(error);
        ASSERT_TRUE(output) << error;
    }

    static AudioClip Clip(const char* name, double seconds) {
        AudioClip clip;
        clip.name = name;
        clip.sampleRate = 22050;
        // A constant level is enough, since the tests look at playing state and not at sound. 5 s
        // at 22050 Hz make 110250 samples.
        clip.samples.assign(static_cast<std::size_t>(seconds * clip.sampleRate), 0.25f);
        return clip;
    }

    std::unique_ptr<SdlAudioOutput> output;
};

TEST_F(SdlAudioOutputTest, SourcesStartAndStopTheirOwnSoundOnly) {
    AudioClip music = Clip("music", 5.0);
    AudioClip voice = Clip("voice", 5.0);
    output->Play(1, music, 1.0f, true, 0.0);
    output->Play(2, voice, 0.5f, false, 0.0);
    EXPECT_TRUE(output->IsPlaying(1));
    EXPECT_TRUE(output->IsPlaying(2));
    output->Stop(2);
    EXPECT_FALSE(output->IsPlaying(2));
    EXPECT_TRUE(output->IsPlaying(1));
    // Stopping a silent source again must do nothing, least of all to source 1.
    output->Stop(2);
    output->SetVolume(1, 0.2f);
    EXPECT_TRUE(output->IsPlaying(1));
}

TEST_F(SdlAudioOutputTest, OneShotsNeverTakeAPlayingSourcesChannel) {
    AudioClip music = Clip("music", 5.0);
    AudioClip blip = Clip("blip", 2.0);
    output->Play(7, music, 1.0f, true, 0.0);
    // Twice as many 2 s blips as there are channels, so they run out and the surplus must not
    // evict source 7.
    for (int i = 0; i < SdlAudioOutput::CHANNELS * 2; ++i) output->PlayOneShot(blip, 0.3f);
    EXPECT_TRUE(output->IsPlaying(7));
    output->Stop(7);
    EXPECT_FALSE(output->IsPlaying(7));
}

TEST_F(SdlAudioOutputTest, PlayingAgainRestartsOnOneChannelAndOffsetsPastTheEndPlayNothing) {
    AudioClip music = Clip("music", 1.0);
    output->Play(3, music, 1.0f, false, 0.0);
    output->Play(3, music, 1.0f, false, 0.5);
    EXPECT_TRUE(output->IsPlaying(3));
    output->Play(3, music, 1.0f, false, 2.0);
    // An offset of 2 s lies past the 1 s clip. Nothing new starts, and the sound already playing
    // for this source has ended too.
    EXPECT_FALSE(output->IsPlaying(3));
}

// Has its own suite name because GoogleTest doesn't allow TEST and TEST_F to share one.
TEST(SdlAudioOutputDevice, AMissingDriverIsReportedNotThrown) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioOutput::Open(error), nullptr);
    EXPECT_FALSE(error.empty());
    // The variable belongs to the whole process, so the working driver is put back for tests that
    // run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
