#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sound {

/// A vowel as the voice shapes it: its three formant frequencies in hertz.
struct Vowel {
    float f1;
    float f2;
    float f3;
};

/// The vowels the voices use.
struct Vowels {
    static constexpr Vowel A{730, 1090, 2440};
    static constexpr Vowel E{530, 1840, 2480};
    static constexpr Vowel I{300, 2250, 3000};
    static constexpr Vowel O{570, 840, 2410};
    static constexpr Vowel U{320, 870, 2240};
    static constexpr Vowel UH{640, 1190, 2390};
};

/// A point of a voice's course: at `time` seconds the voice sounds `vowel` at `pitch` hertz
/// and `loudness` (0–1); between points everything glides.
struct VoicePoint {
    float time;
    float pitch;
    Vowel vowel;
    float loudness;
};

/// A mono sample buffer and the instruments that write into it: tones with gliding pitch,
/// plucked strings, drums, noise sweeps and a formant voice. Everything is mixed in (added), so
/// sounds layer; a looping buffer wraps what runs past its end back to its start.
class Synth {
  public:
    /// The rate of effects and voices; long loops use half of it to be made twice as fast.
    static constexpr int SAMPLE_RATE = 44100;

    /// A buffer of `seconds` at `sampleRate`; `looping` wraps tails around.
    Synth(float seconds, bool looping, std::uint32_t seed, int sampleRate = SAMPLE_RATE);

    /// Samples per second of this buffer.
    int sampleRate() const { return rate; }

    /// A tone gliding from `fromHz` to `toHz` with a quick attack and an exponential decay.
    /// `shape`: 0 sine, 1 triangle, 2 square, 3 saw.
    void Tone(float at, float length, float fromHz, float toHz, float gain, int shape = 0,
              float decay = 6.0f);
    /// A plucked string (kora, guitar) at `hz`.
    void Pluck(float at, float hz, float gain, float length = 0.9f, float brightness = 0.5f);
    /// A drum: a pitched body falling from `fromHz` to `toHz` plus a noise snap.
    void Drum(float at, float fromHz, float toHz, float gain, float length = 0.35f,
              float snap = 0.2f);
    /// A burst of noise whose colour sweeps from `fromHz` to `toHz` (whooshes, shakers, crashes).
    void Noise(float at, float length, float fromHz, float toHz, float gain,
               float resonance = 1.5f);
    /// A voice following `course` (a shout, a growl, chatter); `roughness` adds breath and rasp.
    void Voice(float at, std::initializer_list<VoicePoint> course, float roughness = 0.1f);

    /// Scales the whole buffer so its loudest sample is `peak`.
    void Normalise(float peak = 0.9f);
    /// The samples.
    std::vector<float> Take() { return std::move(samples); }

  private:
    void Add(long index, float value);
    float Random();

    std::vector<float> samples;
    bool wraps;
    std::uint32_t state;
    int rate;
};

}  // namespace sound
