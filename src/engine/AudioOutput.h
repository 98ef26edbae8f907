#pragma once

#include <cstdint>

#include "engine/AudioClip.h"

namespace engine {

/// Where the audio model's sounds go: a device on desktop, nothing in headless runs. The model
/// keeps all state itself, so an output only follows what it is told.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// A source starts `clip` from `offset` seconds.
    virtual void Play(std::uint64_t source, const AudioClip& clip, float volume, bool loop,
                      double offset) = 0;
    /// A source stops.
    virtual void Stop(std::uint64_t source) = 0;
    /// A source's volume changed.
    virtual void SetVolume(std::uint64_t source, float volume) = 0;
    /// A fire-and-forget sound.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

/// The output of headless runs: it plays nothing.
class NullAudioOutput : public AudioOutput {
  public:
    void Play(std::uint64_t, const AudioClip&, float, bool, double) override {}
    void Stop(std::uint64_t) override {}
    void SetVolume(std::uint64_t, float) override {}
    void PlayOneShot(const AudioClip&, float) override {}
};

}  // namespace engine
