/*
 * Mixes sounds into one buffer of samples. Tone, Pluck, Drum, Noise and Voice each turn seconds
 * into sample positions, compute their wave one sample at a time and pass it to Add, which sums it
 * over what is there, so sounds may overlap in any order. Random feeds the noisy ones from a
 * shared state, so adding or reordering such calls changes the noise of those after them.
 * Normalise comes last, once the mix is complete.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr float TAU = 6.28318531f;

// A resonant band-pass (state-variable) filter; cheap enough to sweep every sample.
class BandPass {
  public:
    explicit BandPass(int sampleRate) : rate(static_cast<float>(sampleRate)) {}

    float Run(float input, float hz, float q) {
        // The coefficient moves slowly; it is refreshed once the pitch has moved by about a cent.
        if (std::abs(hz - tunedHz) > tunedHz * 0.0005f) {
            // The starting value of -1 makes the test above pass on the first sample, so the
            // filter is tuned before it is used.
            tunedHz = hz;
            f = 2.0f * std::sin(3.14159265f * std::min(hz, 0.45f * rate) / rate);
        }
        // The filter runs away above this; colours beyond it are simply the brightest it can give.
        const float damping = 1.0f / std::max(q, 0.5f);
        // At q = 2 the limit is (2 - 0.5) * 0.9 = 1.35; noise at 9000 Hz and 32000 samples a
        // second would want about 1.55 and is held there.
        const float stable = std::min(f, (2.0f - damping) * 0.9f);
        low += stable * band;
        float high = input - low - damping * band;
        band += stable * high;
        return band;
    }

  private:
    float rate;
    float low = 0.0f;
    float band = 0.0f;
    float tunedHz = -1.0f;
    float f = 0.0f;
};

// The phase must lie from 0 up to 1, as callers keep it. Shape 1 is a triangle rising from -1 to
// its peak at 0.5, 2 a square, 3 a rising saw, and other values, 0 among them, a sine.
float Wave(int shape, float phase) {
    switch (shape) {
        case 1:
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case 2:
            return phase < 0.5f ? 1.0f : -1.0f;
        case 3:
            return 2.0f * phase - 1.0f;
        default:
            return std::sin(TAU * phase);
    }
}

Vowel Blend(const Vowel& a, const Vowel& b, float t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

}  // namespace

// A length under 0.01 seconds is raised to that, which keeps the buffer from being empty and the
// remainder in Add from dividing by zero. The multiplication spreads neighbouring seeds such as 10
// and 11 far apart.
Synth::Synth(float seconds, bool looping, std::uint32_t seed, int sampleRate)
    : samples(static_cast<std::size_t>(std::max(0.01f, seconds) * static_cast<float>(sampleRate)),
              0.0f),
      wraps(looping),
      state(seed * 2654435761u + 7u),
      rate(sampleRate) {}

// The arithmetic wraps at 32 bits by design. The low 8 bits, the weakest of such a generator, are
// dropped; the other 24 fit a float exactly and map to -1 up to just under 1.
float Synth::Random() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Samples before the start are dropped. Past the end they are dropped too, unless the clip loops:
// then index 640100 in a buffer of 640000 lands on 100.
void Synth::Add(long index, float value) {
    const long size = static_cast<long>(samples.size());
    if (index < 0) return;
    if (index >= size) {
        if (!wraps) return;
        index %= size;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

void Synth::Tone(float at, float length, float fromHz, float toHz, float gain, int shape,
                 float decay) {
    const long start = static_cast<long>(at * static_cast<float>(rate));
    const long count = std::max(1L, static_cast<long>(length * static_cast<float>(rate)));
    // Pitch and level step by constant ratios, so no power is taken per sample.
    const float glide = std::pow(toHz / fromHz, 1.0f / static_cast<float>(count));
    const float fall = std::exp(-decay / static_cast<float>(rate));
    const float attack = 200.0f / static_cast<float>(rate);
    float hz = fromHz, level = 1.0f, phase = 0.0f;
    for (long i = 0; i < count; ++i) {
        phase += hz / static_cast<float>(rate);
        if (phase >= 1.0f) phase -= 1.0f;
        hz *= glide;
        level *= fall;
        // Rises over the first 5 milliseconds (200 / rate per sample) and falls to zero over the
        // last fortieth of the length, so neither end clicks.
        float envelope =
            std::min(1.0f, static_cast<float>(i) * attack) * level *
            std::min(1.0f, static_cast<float>(count - i) * 40.0f / static_cast<float>(count));
        Add(start + i, Wave(shape, phase) * envelope * gain);
    }
}

void Synth::Pluck(float at, float hz, float gain, float length, float brightness) {
    // Karplus–Strong: a burst of noise circulating in a delay line the length of one period.
    const std::size_t period =
        static_cast<std::size_t>(std::max(2, static_cast<int>(static_cast<float>(rate) / hz)));
    std::vector<float> line(period);
    for (float& sample : line) sample = Random();
    // A softened burst: a pick, not a click.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 1; i < period; ++i) line[i] = (line[i] + line[i - 1]) * 0.5f;
    }
    const long start = static_cast<long>(at * static_cast<float>(rate));
    const long count = static_cast<long>(length * static_cast<float>(rate));
    // Brightness 0.2 gives 0.598, so each round trip blends in about 40 percent of the next sample
    // and the highs die quickly; brightness 1 gives 0.99 and a long, clear ring.
    const float keep = 0.5f + 0.49f * brightness;
    const float fadeLength = 0.02f * static_cast<float>(rate);
    float previous = 0.0f;
    std::size_t slot = 0;
    for (long i = 0; i < count; ++i) {
        std::size_t following = slot + 1 == period ? 0 : slot + 1;
        float current = line[slot];
        line[slot] = (current * keep + line[following] * (1.0f - keep)) * 0.996f;
        float fade = std::min(1.0f, static_cast<float>(count - i) / fadeLength);
        Add(start + i, (current * 0.7f + previous * 0.3f) * gain * fade);
        previous = current;
        slot = following;
    }
}

void Synth::Drum(float at, float fromHz, float toHz, float gain, float length, float snap) {
    const long start = static_cast<long>(at * static_cast<float>(rate));
    const long count = static_cast<long>(length * static_cast<float>(rate));
    const float perSample = 1.0f / static_cast<float>(rate);
    // The bend is down to 5 percent after 0.1 seconds whatever the length, while the body is
    // scaled to the length and ends at e^-5, under 1 percent.
    const float bendFall = std::exp(-30.0f * perSample),
                bodyFall = std::exp(-5.0f / length * perSample);
    const float clickFall = std::exp(-90.0f * perSample);
    const float fadeLength = 0.01f * static_cast<float>(rate);
    float bend = 1.0f, body = 1.0f, click = 1.0f, phase = 0.0f;
    for (long i = 0; i < count; ++i) {
        float hz = toHz + (fromHz - toHz) * bend;
        phase += hz * perSample;
        if (phase >= 1.0f) phase -= 1.0f;
        float fade = std::min(1.0f, static_cast<float>(count - i) / fadeLength);
        Add(start + i, (std::sin(TAU * phase) * body + Random() * click * snap) * gain * fade);
        bend *= bendFall;
        body *= bodyFall;
        click *= clickFall;
    }
}

void Synth::Noise(float at, float length, float fromHz, float toHz, float gain, float resonance) {
    const long start = static_cast<long>(at * static_cast<float>(rate));
    const long count = std::max(1L, static_cast<long>(length * static_cast<float>(rate)));
    BandPass filter(rate);
    const float glide = std::pow(toHz / fromHz, 1.0f / static_cast<float>(count));
    float hz = fromHz;
    for (long i = 0; i < count; ++i) {
        float progress = static_cast<float>(i) / static_cast<float>(count);
        // Peaks a quarter of the way in, then falls in a line; it is squared below, so at progress
        // 0.625 the 0.5 becomes 0.25.
        float envelope = progress < 0.25f ? progress * 4.0f : (1.0f - progress) / 0.75f;
        Add(start + i, filter.Run(Random(), hz, resonance) * envelope * envelope * gain);
        hz *= glide;
    }
}

// Point times must ascend, and the last one sets the length. With fewer than two points there is
// no segment to follow, so nothing is added.
void Synth::Voice(float at, std::initializer_list<VoicePoint> course, float roughness) {
    if (course.size() < 2) return;
    std::vector<VoicePoint> points(course);
    const long start = static_cast<long>(at * static_cast<float>(rate));
    const long count = static_cast<long>(points.back().time * static_cast<float>(rate));
    BandPass f1(rate), f2(rate), f3(rate);
    float phase = 0.0f, jitter = 0.0f, glottis = 0.0f;
    std::size_t segment = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        while (segment + 2 < points.size() && t > points[segment + 1].time) ++segment;
        const VoicePoint& a = points[segment];
        const VoicePoint& b = points[segment + 1];
        // The floor of 0.001 avoids dividing by zero when two points share a time. The next line
        // eases the course, turning 0.25 into about 0.16, so pitch doesn't turn sharply at a
        // point.
        float k = std::clamp((t - a.time) / std::max(0.001f, b.time - a.time), 0.0f, 1.0f);
        k = k * k * (3.0f - 2.0f * k);
        jitter += (Random() * 0.5f - jitter) * 0.002f;
        float vibrato = 1.0f + 0.012f * std::sin(TAU * 5.5f * t) + roughness * 0.08f * jitter;
        float pitch = (a.pitch + (b.pitch - a.pitch) * k) * vibrato;
        float loudness = a.loudness + (b.loudness - a.loudness) * k;
        Vowel vowel = Blend(a.vowel, b.vowel, k);
        phase += pitch / static_cast<float>(rate);
        if (phase >= 1.0f) phase -= 1.0f;
        // A glottal pulse: a falling saw, softened, with breath noise.
        glottis += ((1.0f - 2.0f * phase) - glottis) * 0.25f;
        float source = glottis * 0.8f + Random() * roughness;
        // The three filters run side by side on one source, each at a peak of the vowel, with the
        // higher peaks weaker.
        float voiced = f1.Run(source, vowel.f1, 6.0f) + f2.Run(source, vowel.f2, 8.0f) * 0.6f +
                       f3.Run(source, vowel.f3, 10.0f) * 0.3f;
        Add(start + i, voiced * loudness);
    }
}

void Synth::Normalise(float peak) {
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // A silent mix is left as it is, since the division below would blow it up.
    if (loudest <= 1e-6f) return;
    float scale = peak / loudest;
    for (float& sample : samples) sample *= scale;
}

}  // namespace sound
