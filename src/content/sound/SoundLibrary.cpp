/*
 * Makes the game's sounds in code: a table pairs each clip name with a recipe, a function that
 * layers tones, plucks, drums, noise and voices in a Synth and hands back the samples. Find runs a
 * recipe when its clip is first asked for and keeps the result in a map, so later requests share
 * one clip. Numbered families are gathered through Find too, counting up until a name is missing.
 * Listing the names reads only the table and synthesizes nothing. A mutex guards the map and stays
 * held while a recipe runs.
 */
#include "content/sound/SoundLibrary.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "content/sound/Synth.h"

namespace sound {

namespace {

// A clip's samples and their rate.
struct Samples {
    std::vector<float> samples;
    // Must be the rate the samples were made at, or the clip plays at the wrong pitch and length;
    // Finish copies it from the synth.
    int rate = Synth::SAMPLE_RATE;
};
using Recipe = std::function<Samples()>;

// The music loops are long; at a lower rate they are made in less time (and start-up waits for
// them).
constexpr int LOOP_SAMPLE_RATE = 32000;

// Semitones from A4 to hertz.
float Note(int semitones) {
    // Twelve semitones double the frequency: Note(12) is 880 Hz, Note(0) is 440 Hz and Note(-9),
    // the C below, is about 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

// Ends every recipe. Because the whole mix is scaled to `peak` here, the gains inside a recipe set
// only the balance between its layers. Take moves the buffer out, so the synth has nothing left to
// use afterwards.
Samples Finish(Synth& synth, float peak = 0.9f) {
    synth.Normalise(peak);
    int rate = synth.sampleRate();
    return {synth.Take(), rate};
}

// The run's start: a talking-drum roll under a rising kora arpeggio and a shout of "Go!".
Samples Start() {
    Synth s(1.6f, false, 1);
    s.Drum(0.0f, 260, 150, 0.5f, 0.25f);
    s.Drum(0.12f, 280, 170, 0.5f, 0.25f);
    s.Drum(0.24f, 320, 200, 0.6f, 0.3f);
    const int notes[] = {3, 7, 10, 15};
    // The plucks start at 0.05, 0.14, 0.23 and 0.32 s and last 1 s each, so the four notes end up
    // ringing together as a C major chord.
    for (int i = 0; i < 4; ++i)
        s.Pluck(0.05f + 0.09f * static_cast<float>(i), Note(notes[i]), 0.5f, 1.0f, 0.7f);
    // The voice knows only vowels, so this short burst just ahead of it supplies the hard
    // consonant of the shout.
    s.Noise(0.4f, 0.05f, 2000, 1500, 0.4f);
    // Point times count from the voice's own start: this course runs from 0.42 to 0.97 s of the
    // clip. Loudness 0 at both ends lets the voice glide in and out instead of clicking.
    s.Voice(0.42f,
            {{0.0f, 260, Vowels::UH, 0.0f},
             {0.05f, 300, Vowels::O, 1.0f},
             {0.35f, 330, Vowels::O, 0.9f},
             {0.55f, 250, Vowels::U, 0.0f}},
            0.12f);
    return Finish(s);
}

// The Zuruzare's roars and grunts: low, rough voices, some with the whistle of the stick.
Samples ChaserAttack(int variant) {
    Synth s(1.3f, false, 10 + static_cast<std::uint32_t>(variant));
    // Variants 0 to 3 get 85, 97, 109 and 121 Hz, then the row starts over: variant 4 is back at
    // 85 Hz and differs from variant 0 by its course and layers.
    const float base = 85.0f + 12.0f * static_cast<float>(variant % 4);
    switch (variant) {
        case 0:
            s.Voice(0.0f,
                    {{0.0f, base, Vowels::UH, 0.0f},
                     {0.1f, base * 1.4f, Vowels::A, 1.0f},
                     {0.7f, base, Vowels::A, 0.8f},
                     {1.0f, base * 0.8f, Vowels::O, 0.0f}},
                    0.45f);
            break;
        case 1:
            s.Voice(0.0f,
                    {{0.0f, base, Vowels::U, 0.0f},
                     {0.15f, base * 1.2f, Vowels::U, 0.9f},
                     {0.45f, base * 1.5f, Vowels::O, 1.0f},
                     {0.9f, base, Vowels::A, 0.0f}},
                    0.5f);
            break;
        case 2:
            s.Voice(0.0f,
                    {{0.0f, base * 1.3f, Vowels::A, 0.0f},
                     {0.04f, base * 1.6f, Vowels::A, 1.0f},
                     {0.3f, base, Vowels::UH, 0.0f}},
                    0.4f);
            s.Voice(0.35f,
                    {{0.0f, base * 1.3f, Vowels::A, 0.0f},
                     {0.04f, base * 1.5f, Vowels::A, 1.0f},
                     {0.3f, base, Vowels::UH, 0.0f}},
                    0.4f);
            break;
        case 3:
            s.Voice(0.0f,
                    {{0.0f, base * 0.9f, Vowels::O, 0.0f},
                     {0.2f, base, Vowels::O, 0.9f},
                     {0.6f, base * 1.3f, Vowels::A, 1.0f},
                     {1.1f, base * 0.7f, Vowels::A, 0.0f}},
                    0.35f);
            break;
        case 4:
            // The swish ends at 0.3 s, exactly where the drum below lands, so swing and blow join
            // up while the roar carries across both.
            s.Noise(0.0f, 0.3f, 400, 3000, 0.8f, 3.0f);
            s.Voice(0.15f,
                    {{0.0f, base, Vowels::A, 0.0f},
                     {0.05f, base * 1.7f, Vowels::A, 1.0f},
                     {0.5f, base, Vowels::UH, 0.0f}},
                    0.5f);
            s.Drum(0.3f, 120, 60, 0.8f, 0.3f, 0.6f);
            break;
        case 5:
            s.Voice(0.0f,
                    {{0.0f, base, Vowels::UH, 0.0f},
                     {0.1f, base * 1.1f, Vowels::UH, 1.0f},
                     {0.8f, base * 1.05f, Vowels::U, 0.7f},
                     {1.1f, base * 0.9f, Vowels::U, 0.0f}},
                    0.7f);
            break;
        // Variant 6, the last of the family of seven, lands here.
        default:
            s.Noise(0.0f, 0.25f, 3000, 500, 0.7f, 3.0f);
            s.Voice(0.1f,
                    {{0.0f, base * 1.2f, Vowels::E, 0.0f},
                     {0.06f, base * 1.8f, Vowels::A, 1.0f},
                     {0.7f, base * 1.1f, Vowels::A, 0.0f}},
                    0.45f);
            break;
    }
    return Finish(s, 0.85f);
}

// The runner's dismay at the end of a run: "Oh no!", "Aww…", "Ouch!", "Noooo".
Samples EndGame(int variant) {
    Synth s(1.6f, false, 20 + static_cast<std::uint32_t>(variant));
    switch (variant) {
        case 0:
            s.Voice(0.0f,
                    {{0.0f, 300, Vowels::O, 0.0f},
                     {0.05f, 320, Vowels::O, 1.0f},
                     {0.25f, 280, Vowels::U, 0.3f}},
                    0.1f);
            // Starts 0.05 s after the first voice has faded out, which keeps the two words apart.
            s.Voice(0.3f,
                    {{0.0f, 330, Vowels::U, 0.0f},
                     {0.05f, 340, Vowels::O, 1.0f},
                     {0.55f, 220, Vowels::O, 0.6f},
                     {0.8f, 190, Vowels::U, 0.0f}},
                    0.1f);
            break;
        case 1:
            s.Voice(0.0f,
                    {{0.0f, 280, Vowels::A, 0.0f},
                     {0.08f, 300, Vowels::A, 1.0f},
                     {0.7f, 200, Vowels::U, 0.7f},
                     {1.0f, 180, Vowels::U, 0.0f}},
                    0.12f);
            break;
        case 2:
            s.Voice(0.0f,
                    {{0.0f, 360, Vowels::A, 0.0f},
                     {0.03f, 400, Vowels::A, 1.0f},
                     {0.2f, 330, Vowels::U, 0.6f},
                     {0.32f, 300, Vowels::U, 0.0f}},
                    0.15f);
            s.Noise(0.3f, 0.08f, 4000, 3000, 0.3f);
            break;
        default:
            s.Voice(0.0f,
                    {{0.0f, 320, Vowels::U, 0.0f},
                     {0.06f, 340, Vowels::O, 1.0f},
                     {1.1f, 170, Vowels::O, 0.5f},
                     {1.4f, 150, Vowels::U, 0.0f}},
                    0.1f);
            break;
    }
    // Shared by all variants: a quiet triangle tone sinking one octave, from 392 to 196 Hz,
    // beneath the voice.
    s.Tone(0.2f, 1.0f, Note(-2), Note(-14), 0.12f, 1, 2.0f);
    return Finish(s);
}

// The runner's joy at a bought life, over a sparkle: "Yeah!", "Woo-hoo!", "Alright!".
Samples BuyLife(int variant) {
    Synth s(1.4f, false, 30 + static_cast<std::uint32_t>(variant));
    switch (variant) {
        case 0:
            s.Voice(0.0f,
                    {{0.0f, 250, Vowels::I, 0.0f},
                     {0.06f, 280, Vowels::E, 1.0f},
                     {0.3f, 360, Vowels::A, 1.0f},
                     {0.6f, 330, Vowels::A, 0.0f}},
                    0.1f);
            break;
        case 1:
            s.Voice(0.0f,
                    {{0.0f, 300, Vowels::U, 0.0f},
                     {0.05f, 330, Vowels::U, 1.0f},
                     {0.25f, 420, Vowels::O, 0.8f},
                     {0.35f, 400, Vowels::U, 0.0f}},
                    0.1f);
            s.Voice(0.38f,
                    {{0.0f, 380, Vowels::U, 0.0f},
                     {0.05f, 420, Vowels::U, 1.0f},
                     {0.35f, 520, Vowels::O, 0.9f},
                     {0.6f, 470, Vowels::U, 0.0f}},
                    0.1f);
            break;
        default:
            s.Voice(0.0f,
                    {{0.0f, 260, Vowels::A, 0.0f},
                     {0.05f, 280, Vowels::A, 1.0f},
                     {0.25f, 300, Vowels::I, 0.8f},
                     {0.35f, 330, Vowels::A, 1.0f},
                     {0.7f, 300, Vowels::I, 0.0f}},
                    0.1f);
            break;
    }
    // C6, E6, G6 and C7, started 0.07 s apart under whichever shout was chosen.
    const int notes[] = {15, 19, 22, 27};
    for (int i = 0; i < 4; ++i)
        s.Tone(0.1f + 0.07f * static_cast<float>(i), 0.6f, Note(notes[i]), Note(notes[i]), 0.15f, 0,
               5.0f);
    return Finish(s);
}

// A whoosh made of a single noise sweep. Variants 0 and 1 climb steeply (500 to 2500 Hz, 800 to
// 3500 Hz); variant 2 climbs only from 1200 to 1800 Hz but has the strongest resonance, 2.0. The
// remainder keeps the index inside the three-entry tables.
Samples Swipe(int variant) {
    Synth s(0.3f, false, 40 + static_cast<std::uint32_t>(variant));
    const float from[] = {500, 800, 1200};
    const float to[] = {2500, 3500, 1800};
    s.Noise(0.0f, 0.24f, from[variant % 3], to[variant % 3], 1.0f,
            1.2f + 0.4f * static_cast<float>(variant));
    return Finish(s, 0.6f);
}

// Power-up pickups: rising magical runs with a shimmer.
Samples PowerUp(int variant) {
    Synth s(1.0f, false, 50 + static_cast<std::uint32_t>(variant));
    // Each row is a major arpeggio (A, C, G) in semitones from A4, and the variant picks the row.
    const int runs[3][5] = {{0, 4, 7, 12, 16}, {3, 7, 10, 15, 19}, {-2, 2, 5, 10, 14}};
    for (int i = 0; i < 5; ++i) {
        float at = 0.055f * static_cast<float>(i);
        s.Tone(at, 0.5f, Note(runs[variant % 3][i]), Note(runs[variant % 3][i]), 0.3f, 1, 5.0f);
        // Doubles the note an octave higher, fainter and with a faster decay, so it brightens the
        // attack and then leaves the main tone.
        s.Tone(at, 0.4f, Note(runs[variant % 3][i] + 12), Note(runs[variant % 3][i] + 12), 0.12f, 0,
               7.0f);
    }
    s.Noise(0.2f, 0.6f, 6000, 9000, 0.25f, 4.0f);
    return Finish(s, 0.75f);
}

// Hits: a thud, a crunch of wood or stone, and a rattle.
Samples Crash(int variant) {
    Synth s(0.8f, false, 60 + static_cast<std::uint32_t>(variant));
    // The thud gets deeper with the variant, starting at 140, 120 or 100 Hz, while the second
    // noise layer below gets brighter, starting at 900, 1300 or 1700 Hz.
    s.Drum(0.0f, 140.0f - 20.0f * static_cast<float>(variant), 45, 1.0f, 0.45f, 0.9f);
    s.Noise(0.0f, 0.35f, 2500, 400, 0.9f, 0.8f);
    s.Noise(0.05f, 0.25f, 900 + 400 * static_cast<float>(variant), 600, 0.5f, 4.0f);
    if (variant == 2) s.Drum(0.12f, 300, 200, 0.4f, 0.15f, 0.8f);
    return Finish(s, 0.85f);
}

// The kitto: a springy boing with a sparkle.
Samples SuperSandals(int variant) {
    Synth s(0.9f, false, 70 + static_cast<std::uint32_t>(variant));
    float base = variant == 0 ? 180.0f : 220.0f;
    // Four times the pitch is two octaves up: variant 0 springs from 180 to 720 Hz while the tone
    // below rises alongside it from 270 to 900 Hz.
    s.Tone(0.0f, 0.5f, base, base * 4.0f, 0.6f, 1, 3.0f);
    s.Tone(0.05f, 0.4f, base * 1.5f, base * 5.0f, 0.25f, 0, 4.0f);
    for (int i = 0; i < 3; ++i)
        s.Tone(0.35f + 0.06f * static_cast<float>(i), 0.35f, Note(24 + 4 * i), Note(24 + 4 * i),
               0.15f, 0, 8.0f);
    return Finish(s, 0.75f);
}

// A two-note chirp rising a fourth, from Note(14) to Note(19). The second note enters at 0.06 s,
// before the first ends at 0.12 s, and carries a faint octave above it for sparkle.
Samples Pickup() {
    Synth s(0.4f, false, 80);
    s.Tone(0.0f, 0.12f, Note(14), Note(14), 0.5f, 0, 18.0f);
    s.Tone(0.06f, 0.3f, Note(19), Note(19), 0.6f, 0, 10.0f);
    s.Tone(0.06f, 0.25f, Note(31), Note(31), 0.12f, 0, 14.0f);
    return Finish(s, 0.6f);
}

// An arrow: the whistle of its flight, then the hit.
Samples Arrow() {
    Synth s(0.6f, false, 81);
    s.Noise(0.0f, 0.22f, 3000, 6000, 0.6f, 6.0f);
    s.Tone(0.0f, 0.22f, 1800, 900, 0.15f, 0, 3.0f);
    // Flight noise and whistle both stop at 0.22 s; the hit has to start at that same moment, so
    // change these times together.
    s.Drum(0.22f, 220, 90, 0.9f, 0.25f, 0.8f);
    s.Noise(0.22f, 0.12f, 1500, 800, 0.4f);
    return Finish(s, 0.8f);
}

// Two low square-wave buzzes with a 0.04 s gap between them, the second lower than the first so
// that the pair falls.
Samples ErrorPopUp() {
    Synth s(0.45f, false, 82);
    s.Tone(0.0f, 0.16f, 160, 150, 0.5f, 2, 3.0f);
    s.Tone(0.2f, 0.2f, 130, 120, 0.5f, 2, 3.0f);
    return Finish(s, 0.5f);
}

// A purchase: a bright run of bells and the jingle of cowries.
Samples Purchase() {
    Synth s(1.0f, false, 83);
    const int notes[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i) {
        s.Tone(0.07f * static_cast<float>(i), 0.6f, Note(notes[i]), Note(notes[i]), 0.35f, 0, 6.0f);
        // A partial at 2.76 times the note fits no harmonic, which makes the tone ring like metal;
        // it is quieter and decays faster than the note itself.
        s.Tone(0.07f * static_cast<float>(i), 0.4f, Note(notes[i]) * 2.76f, Note(notes[i]) * 2.76f,
               0.08f, 0, 9.0f);
    }
    // Six bursts of 0.05 s placed end to end from 0.3 to 0.6 s; the jingle comes from each burst's
    // fresh attack.
    for (int i = 0; i < 6; ++i)
        s.Noise(0.3f + 0.05f * static_cast<float>(i), 0.05f, 7000, 8000, 0.25f, 8.0f);
    return Finish(s, 0.7f);
}

// A bell of the agogo kind: two inharmonic partials.
void Bell(Synth& s, float at, float hz, float gain) {
    s.Tone(at, 0.25f, hz, hz, gain, 0, 14.0f);
    // The upper partial is weaker and dies sooner, so the stroke begins metallic and settles on
    // `hz`.
    s.Tone(at, 0.15f, hz * 2.71f, hz * 2.71f, gain * 0.4f, 0, 20.0f);
}

// Menu music: a relaxed highlife groove in 12/8 — bell pattern, shaker, drums, bass, guitar and
// kora.
Samples MenuMusic() {
    const float beat = 60.0f / 96.0f;
    // Three steps to a beat give twelve to a bar: at 96 beats a minute a beat is 0.625 s, a bar
    // 2.5 s and the eight bars 20 s.
    const float step = beat / 3.0f;
    const int bars = 8;
    // The buffer is exactly eight bars long and wraps, so tails crossing the end continue at the
    // start. The last melody note begins near 19.58 s and rings for 1.1 s; its final 0.68 s or so
    // is mixed into the first bar.
    Synth s(static_cast<float>(bars) * 4.0f * beat, true, 90, LOOP_SAMPLE_RATE);
    const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-2, 2, 5}, {-9, -5, -2}};  // C, F, G, C
    const int bellSteps[] = {0, 2, 4, 5, 7, 9, 11};
    const int melody[] = {3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 10, 12, 10, 7, 5, 3};
    for (int bar = 0; bar < bars; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        // The four-chord cycle runs twice in the eight bars.
        const int* chord = chords[bar % 4];
        for (int half = 0; half < 1; ++half) {
            for (int b : bellSteps)
                Bell(s, barStart + static_cast<float>(b) * step, 1320.0f, b == 0 ? 0.25f : 0.17f);
        }
        // A shaker stroke on every step, with the first of each three louder to mark the beat.
        for (int i = 0; i < 12; ++i)
            s.Noise(barStart + static_cast<float>(i) * step, 0.06f, 7000, 9000,
                    i % 3 == 0 ? 0.18f : 0.1f, 2.0f);
        s.Drum(barStart, 90, 50, 0.7f, 0.4f, 0.1f);
        s.Drum(barStart + 6.0f * step, 90, 50, 0.55f, 0.4f, 0.1f);
        s.Drum(barStart + 3.0f * step, 240, 180, 0.3f, 0.2f, 0.3f);
        s.Drum(barStart + 9.0f * step, 240, 180, 0.3f, 0.2f, 0.3f);
        s.Drum(barStart + 10.0f * step, 280, 200, 0.25f, 0.2f, 0.3f);
        // The bass takes the chord's notes two octaves down: in the first bar -9 - 24 = -33, about
        // 65 Hz.
        s.Pluck(barStart, Note(chord[0] - 24), 0.5f, 1.2f, 0.2f);
        s.Pluck(barStart + 4.0f * step, Note(chord[0] - 24), 0.35f, 0.6f, 0.2f);
        s.Pluck(barStart + 6.0f * step, Note(chord[1] - 24), 0.45f, 1.0f, 0.2f);
        s.Pluck(barStart + 10.0f * step, Note(chord[2] - 24), 0.35f, 0.6f, 0.2f);
        for (int i = 0; i < 12; ++i) {
            // Leaving out the middle step of each three also leaves out chord[1], so the guitar
            // plays only root and fifth. Steps 0 and 2 sound them as written, steps 3 and 5 an
            // octave higher, and the second half of the bar repeats this.
            if (i % 3 == 1) continue;
            s.Pluck(barStart + static_cast<float>(i) * step,
                    Note(chord[i % 3] + (i % 6 < 3 ? 0 : 12)), 0.16f, 0.5f, 0.65f);
        }
        // The melody waits for the second half of the loop. Its sixteen notes are spread four to a
        // bar, so bar 5 starts at melody[4] and bar 7 ends on melody[15].
        if (bar >= 4) {
            for (int i = 0; i < 4; ++i) {
                int note = melody[((bar - 4) * 4 + i) % 16];
                // Every second note comes one step late, which puts the four notes on steps 0, 4,
                // 6 and 10, together with the bass.
                s.Pluck(barStart + static_cast<float>(i) * beat + (i % 2 ? step : 0.0f),
                        Note(note + 12), 0.3f, 1.1f, 0.8f);
            }
        }
    }
    return Finish(s, 0.8f);
}

// The run's soundtrack: a faster, driving groove — kick, talking drum, shaker, bass riff, kora
// lead.
Samples GameplaySoundtrack() {
    const float beat = 60.0f / 116.0f;
    // Here a beat has four steps, so a bar has sixteen; at 116 beats a minute a step is about
    // 0.129 s and the whole loop about 16.6 s.
    const float step = beat / 4.0f;
    const int bars = 8;
    Synth s(static_cast<float>(bars) * 4.0f * beat, true, 91, LOOP_SAMPLE_RATE);
    const int bass[16] = {-21, -21, -9, -21, -18, -21, -16, -14,
                          -21, -21, -9, -21, -14, -16, -18, -16};
    const int riff[8] = {3, 0, 3, 5, 7, 5, 3, 0};
    for (int bar = 0; bar < bars; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        for (int b = 0; b < 4; ++b)
            s.Drum(barStart + static_cast<float>(b) * beat, 110, 45, 0.8f, 0.35f, 0.15f);
        for (int i = 0; i < 16; ++i)
            s.Noise(barStart + static_cast<float>(i) * step, 0.05f, 8000, 9500,
                    i % 2 ? 0.08f : 0.14f, 2.0f);
        // The talking drum bends its pitch up and down.
        s.Drum(barStart + 3.0f * step, 180, 260, 0.35f, 0.25f, 0.2f);
        s.Drum(barStart + 6.0f * step, 260, 170, 0.35f, 0.25f, 0.2f);
        s.Drum(barStart + 11.0f * step, 200, 300, 0.35f, 0.22f, 0.2f);
        s.Drum(barStart + 14.0f * step, 300, 190, 0.3f, 0.22f, 0.2f);
        for (int i = 0; i < 16; ++i) {
            // The bass sounds on the even steps plus 7 and 15, ten notes a bar; the two odd ones
            // push into the middle of the bar and into the next bar.
            if (i % 2 == 1 && i != 7 && i != 15) continue;
            s.Pluck(barStart + static_cast<float>(i) * step, Note(bass[i]), 0.45f, 0.35f, 0.25f);
        }
        Bell(s, barStart + 2.0f * step, 1500.0f, 0.12f);
        Bell(s, barStart + 10.0f * step, 1500.0f, 0.12f);
        // The lead rests in bars 0 and 2 and plays in the others, so the groove fills up as the
        // loop goes on.
        if (bar % 2 == 1 || bar >= 4) {
            for (int i = 0; i < 8; ++i) {
                // Adding the bar number starts the riff at a different note each time: bar 1
                // begins on riff[1], which is 0. Bars 6 and 7 are also an octave up, so bar 6
                // begins on riff[6] + 12 = 15.
                int note = riff[(i + bar) % 8] + (bar >= 6 ? 12 : 0);
                s.Pluck(barStart + static_cast<float>(i) * 2.0f * step, Note(note), 0.25f, 0.45f,
                        0.8f);
            }
        }
        // A faint saw drone on C, as long as the bar, ties the parts together.
        s.Tone(barStart, 4.0f * beat, Note(-9), Note(-9), 0.05f, 3, 0.3f);
    }
    return Finish(s, 0.8f);
}

// A monkey's chatter: quick high "ooh-ooh-aah" calls.
Samples MonkeyChatter(int variant) {
    Synth s(1.2f, false, 100 + static_cast<std::uint32_t>(variant));
    const int calls = 4 + variant;
    float at = 0.0f;
    for (int i = 0; i < calls; ++i) {
        // Every third call is the high, longer "aah"; the variant shifts which one. Variant 0
        // makes four calls with the third high, variant 1 makes five with the second and fifth
        // high.
        bool high = (i + variant) % 3 == 2;
        float pitch = (high ? 850.0f : 560.0f) + 40.0f * static_cast<float>(variant);
        float length = high ? 0.2f : 0.13f;
        s.Voice(at,
                {{0.0f, pitch * 0.8f, Vowels::U, 0.0f},
                 {0.03f, pitch, high ? Vowels::A : Vowels::U, 1.0f},
                 {length, pitch * 1.2f, high ? Vowels::A : Vowels::O, 0.0f}},
                0.2f);
        // Moves past this call plus a 0.03 s pause, so calls never overlap although their lengths
        // differ.
        at += length + 0.03f;
    }
    return Finish(s, 0.65f);
}

// The evil pot: a low hum, bubbles rising through a thick brew, a whisper of breath.
Samples MagicPot(int variant) {
    Synth s(1.8f, false, 110 + static_cast<std::uint32_t>(variant));
    s.Tone(0.0f, 1.8f, 55.0f + 5.0f * static_cast<float>(variant), 52.0f, 0.35f, 1, 0.4f);
    // A fifth above the 55 Hz hum of variant 0 (55 × 1.5 = 82.5).
    s.Tone(0.0f, 1.8f, 82.5f, 80.0f, 0.15f, 0, 0.4f);
    const float bubbles[] = {0.1f, 0.3f, 0.45f, 0.7f, 0.85f, 1.05f, 1.3f, 1.45f, 1.6f};
    for (std::size_t i = 0; i < std::size(bubbles); ++i) {
        // Scatters the bubbles over five pitches without using random numbers: variant 0 starts
        // 250, 430, 610, 340 Hz. Multiplying by 7 before the remainder of 5 keeps neighbouring
        // bubbles apart, and the variant shifts the sequence.
        float hz = 250.0f +
                   90.0f * static_cast<float>((i * 7 + static_cast<std::size_t>(variant) * 3) % 5);
        // Each bubble's pitch more than doubles within 0.07 s, for instance 250 to 550 Hz; that
        // quick rise is what makes it sound like a bubble.
        s.Tone(bubbles[i], 0.07f, hz, hz * 2.2f, 0.35f, 0, 20.0f);
    }
    s.Noise(0.3f, 1.2f, 900, 500, 0.15f, 2.0f);
    return Finish(s, 0.6f);
}

struct Entry {
    std::string name;
    Recipe recipe;
    bool loops = false;
};

// The table is built once, on the first call, and its order is the order Names reports. Building
// it stores the recipes without running them.
const std::vector<Entry>& Recipes() {
    static const std::vector<Entry> recipes = [] {
        std::vector<Entry> list;
        // Names count from 1 but variants from 0, so "crash 1" runs Crash(0). The lambda copies
        // `make` and `i`, since it runs long after this loop has ended.
        auto family = [&](const char* name, int count, Samples (*make)(int)) {
            for (int i = 0; i < count; ++i)
                list.push_back({fmt::format("{} {}", name, i + 1), [make, i] { return make(i); }});
        };
        list.push_back({SoundLibrary::START, Start});
        // The count decides how many clips exist; a new variant needs both a branch in its recipe
        // and a higher count here.
        family(SoundLibrary::CHASER_ATTACK, 7, ChaserAttack);
        family(SoundLibrary::END_GAME, 4, EndGame);
        family(SoundLibrary::BUY_LIFE, 3, BuyLife);
        family(SoundLibrary::SWIPE, 3, Swipe);
        family(SoundLibrary::POWER_UP, 3, PowerUp);
        family(SoundLibrary::CRASH, 3, Crash);
        family(SoundLibrary::SUPER_SANDALS, 2, SuperSandals);
        list.push_back({SoundLibrary::PICKUP, Pickup});
        list.push_back({SoundLibrary::ARROW, Arrow});
        list.push_back({SoundLibrary::ERROR_POP_UP, ErrorPopUp});
        list.push_back({SoundLibrary::PURCHASE, Purchase});
        list.push_back({SoundLibrary::MENU_MUSIC, MenuMusic, true});
        list.push_back({SoundLibrary::GAMEPLAY_SOUNDTRACK, GameplaySoundtrack, true});
        family(SoundLibrary::MONKEY_CHATTER, 4, MonkeyChatter);
        family(SoundLibrary::MAGIC_POT, 3, MagicPot);
        return list;
    }();
    return recipes;
}

}  // namespace

// The lock covers the synthesis as well, so two threads asking for the same clip can't both make
// it, but a request for any other clip waits too. The mutex is not recursive: a recipe that called
// Find would block itself.
engine::AudioClipRef SoundLibrary::Find(std::string_view name) {
    static std::mutex guard;
    // std::less<> lets the map be searched with a string_view without building a string first.
    // Entries are never removed, so a clip once made stays for the rest of the program.
    static std::map<std::string, engine::AudioClipRef, std::less<>> made;
    std::lock_guard lock(guard);
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    for (const Entry& entry : Recipes()) {
        if (entry.name != name) continue;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = entry.name;
        // Runs the recipe in the caller's thread, so the first request for a long loop takes the
        // time to synthesize it.
        Samples recipeOutput = entry.recipe();
        clip->sampleRate = recipeOutput.rate;
        clip->samples = std::move(recipeOutput.samples);
        return made.emplace(entry.name, std::move(clip)).first->second;
    }
    // A miss is not remembered; asking again searches the table again.
    return nullptr;
}

const std::vector<std::string>& SoundLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Entry& entry : Recipes()) list.push_back(entry.name);
        return list;
    }();
    return names;
}

// Asks Find for "swipe 1", "swipe 2" and so on; "swipe 4" gives null, so three clips come back. An
// unknown family, or a single clip such as "start", gives an empty list. Clips not yet made are
// synthesized here, one after another.
std::vector<engine::AudioClipRef> SoundLibrary::Family(std::string_view family) {
    std::vector<engine::AudioClipRef> clips;
    // The first missing number is the only way out, so a family must be numbered from 1 without
    // gaps.
    for (int i = 1;; ++i) {
        engine::AudioClipRef clip = Find(fmt::format("{} {}", family, i));
        if (!clip) return clips;
        clips.push_back(std::move(clip));
    }
}

}  // namespace sound
