#pragma once

#include <memory>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

class AudioSource;

/// The audio model of the engine: every source, and the output they play through.
class AudioSystem {
  public:
    AudioSystem() : output(std::make_unique<NullAudioOutput>()) {}

    /// Plays through `device` from now on (null: the null output).
    void SetOutput(std::unique_ptr<AudioOutput> device);
    /// The output in use.
    AudioOutput& device() { return *output; }
    /// Called by sources as they join and leave.
    void Add(AudioSource& source) { sources.push_back(&source); }
    void Remove(AudioSource& source);
    /// Moves every source on by `seconds` of real time.
    void Advance(double seconds);

  private:
    std::unique_ptr<AudioOutput> output;
    std::vector<AudioSource*> sources;
};

}  // namespace engine
