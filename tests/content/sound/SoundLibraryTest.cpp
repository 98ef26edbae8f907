/*
 * Tests the sound library's finished clips and the synthesizer that can make such samples. Clips
 * are fetched by name or by family and judged by length, peak and difference from each other. The
 * synthesizer is tested by writing one sound into a buffer of known length, taking the samples and
 * measuring them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/sound/SoundLibrary.h"
#include "content/sound/Synth.h"

namespace {

using sound::SoundLibrary;
using sound::Synth;

// Covers from up to but not including to, cut to the buffer's end, so the defaults take in the
// whole clip. An empty range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(SoundLibrary, EveryClipIsAudibleFiniteAndWithinRange) {
    ASSERT_FALSE(SoundLibrary::Names().empty());
    for (const std::string& name : SoundLibrary::Names()) {
        SCOPED_TRACE(name);
        engine::AudioClipRef clip = SoundLibrary::Find(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.1);
        EXPECT_LT(clip->length(), 30.0);
        // Needed beside the peak check: std::max(peak, NaN) keeps peak, so a NaN sample would go
        // unnoticed there.
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float s) { return std::isfinite(s); }));
        float peak = Peak(clip->samples);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(SoundLibrary, FamiliesHoldAtLeastTheVoicesThatAreIndexedByFixedRanges) {
    // The numbers are minimums, so a family may grow, but shrinking below its number fails.
    const std::pair<const char*, std::size_t> families[] = {
        {SoundLibrary::CHASER_ATTACK, 7}, {SoundLibrary::END_GAME, 4},
        {SoundLibrary::BUY_LIFE, 3},      {SoundLibrary::SWIPE, 1},
        {SoundLibrary::POWER_UP, 1},      {SoundLibrary::CRASH, 1},
        {SoundLibrary::SUPER_SANDALS, 1}, {SoundLibrary::MONKEY_CHATTER, 1},
        {SoundLibrary::MAGIC_POT, 1}};
    for (const auto& [family, least] : families) {
        SCOPED_TRACE(family);
        std::vector<engine::AudioClipRef> clips = SoundLibrary::Family(family);
        EXPECT_GE(clips.size(), least);
        // Whole sample buffers go into the set, so clips that are copies of each other count once.
        std::set<std::vector<float>> distinct;
        for (const auto& clip : clips) distinct.insert(clip->samples);
        EXPECT_EQ(distinct.size(), clips.size()) << "two clips of one family sound the same";
    }
}

TEST(SoundLibrary, ClipsAreMadeOnceAndSharedAndUnknownNamesGiveNothing) {
    EXPECT_EQ(SoundLibrary::Find(SoundLibrary::PICKUP), SoundLibrary::Find(SoundLibrary::PICKUP));
    EXPECT_EQ(SoundLibrary::Find("no such sound"), nullptr);
    EXPECT_TRUE(SoundLibrary::Family("no such family").empty());
}

TEST(Synth, LoopingBufferCarriesTailsOverTheSeamAndPlainOneCutsThem) {
    for (bool looping : {true, false}) {
        Synth synth(1.0f, looping, 3);
        // Starts at 0.9 s and lasts 0.3 s in a buffer of 1 s, so the last 0.2 s run over the end.
        // A looping buffer puts them at its start.
        synth.Tone(0.9f, 0.3f, 440.0f, 440.0f, 0.5f, 0, 1.0f);
        std::vector<float> samples = synth.Take();
        // Looks at the first 0.1 s, which lies inside the 0.2 s that wrap around.
        float head = Peak(samples, 0, Synth::SAMPLE_RATE / 10);
        if (looping) {
            EXPECT_GT(head, 0.2f);
        } else {
            EXPECT_EQ(head, 0.0f);
        }
    }
}

TEST(Synth, ToneSoundsAtItsPitch) {
    for (float hz : {220.0f, 440.0f, 1000.0f}) {
        Synth synth(1.0f, false, 4);
        synth.Tone(0.0f, 1.0f, hz, hz, 0.5f, 0, 0.5f);
        std::vector<float> samples = synth.Take();
        int rising = 0;
        // A wave rises through zero once per period, so over one second the count is the pitch in
        // hertz.
        for (std::size_t i = 1; i < samples.size(); ++i)
            rising += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
        // Allows 2 percent plus two crossings for the ends of the tone: 6.4 at 220 Hz, 22 at 1000
        // Hz.
        EXPECT_NEAR(rising, hz, hz * 0.02f + 2.0f);
    }
}

TEST(Synth, LoopsMayUseALowerRateAndKeepTheirLength) {
    Synth synth(2.0f, true, 5, 32000);
    synth.Drum(0.0f, 100.0f, 50.0f, 1.0f);
    EXPECT_EQ(synth.sampleRate(), 32000);
    // 2 s at 32000 samples a second make 64000, so the lower rate changes the number of samples,
    // not the duration.
    EXPECT_EQ(synth.Take().size(), 64000u);
}

}  // namespace
