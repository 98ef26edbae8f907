#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound: mono samples at a sample rate, or only a length for clips made without samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    /// Length in seconds when there are no samples.
    double declaredLength = 0.0;

    /// Length in seconds.
    double length() const {
        return samples.empty() ? declaredLength : static_cast<double>(samples.size()) / sampleRate;
    }
};

/// A clip as scene data refers to it; null when the slot is empty.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
