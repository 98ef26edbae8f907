/*
 * Models playback apart from the device: sources keep the playing state and clock themselves and
 * pass starts, stops and volume changes to the output. A source registers with the system on
 * attach and must leave it on detach, because the system holds plain pointers. The system's
 * Advance drives the clocks, so a clip's natural end is found here, without word from the output.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSystem.h"
#include "engine/Engine.h"

namespace engine {

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> device) {
    // device() dereferences this pointer, so it must never become null.
    output = device ? std::move(device) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::Remove(AudioSource& source) {
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

void AudioSystem::Advance(double seconds) {
    for (AudioSource* source : sources) source->Advance(seconds);
}

void AudioSource::Attached() {
    engine().audio().Add(*this);
}

void AudioSource::Detached() {
    if (playing) output().Stop(voiceId());
    engine().audio().Remove(*this);
}

AudioOutput& AudioSource::output() const {
    return engine().audio().device();
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    if (playing) output().Stop(voiceId());
    playing = true;
    playbackTime = 0.0;
    output().Play(voiceId(), *clip, loudness, loop, 0.0);
}

void AudioSource::Stop() {
    if (!playing) return;
    playing = false;
    playbackTime = 0.0;
    output().Stop(voiceId());
}

void AudioSource::PlayOneShot(const AudioClipRef& sound, float volumeScale) {
    if (!sound) return;
    ++oneShots;
    lastOneShotName = sound->name;
    // The longest remaining sound counts: 0.5 s left and a new 2 s sound give 2, not 2.5.
    oneShotLeft = std::max(oneShotLeft, sound->length());
    output().PlayOneShot(*sound, std::clamp(loudness * volumeScale, 0.0f, 1.0f));
}

void AudioSource::setVolume(float value) {
    loudness = std::clamp(value, 0.0f, 1.0f);
    if (playing) output().SetVolume(voiceId(), loudness);
}

void AudioSource::Advance(double seconds) {
    oneShotLeft = std::max(0.0, oneShotLeft - seconds);
    if (!playing || !clip) return;
    playbackTime += seconds;
    double length = clip->length();
    // Without a length there is no end to reach, and fmod by zero would give NaN.
    if (length <= 0.0) return;
    if (playbackTime < length) return;
    if (loop) {
        // Keeps the overshoot: 1.9 s plus 0.3 s in a 2 s clip goes on from 0.2.
        playbackTime = std::fmod(playbackTime, length);
    } else {
        playing = false;
        playbackTime = 0.0;
    }
}

}  // namespace engine
