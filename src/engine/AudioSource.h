#pragma once

#include <cstdint>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioOutput;

/// Plays a clip, looped or once, and fire-and-forget one-shots. Keeps its playing state and
/// playback time in headless runs too; audio runs on real time, whatever the time rate.
class AudioSource : public Component {
  public:
    /// The clip `Play` starts.
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    /// Starts the clip from the beginning (restarts it if it is playing).
    void Play();
    /// Stops the clip.
    void Stop();
    /// Plays `sound` once over whatever plays, at `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClipRef& sound, float volumeScale = 1.0f);
    /// True while the clip or a one-shot still sounds.
    bool isPlaying() const { return playing || oneShotLeft > 0.0; }
    /// Seconds into the clip.
    double time() const { return playbackTime; }
    /// The source's volume, 0 to 1.
    float volume() const { return loudness; }
    void setVolume(float value);
    /// Number of one-shots played so far (for tests and the log).
    int oneShotCount() const { return oneShots; }
    /// The last one-shot's clip name.
    const std::string& lastOneShot() const { return lastOneShotName; }

    /// Moves playback on by `seconds` of real time.
    void Advance(double seconds);

    void Awake() override;

  protected:
    void Attached() override;
    void Detached() override;

  private:
    std::uint64_t voiceId() const {
        return objectId().index | (std::uint64_t{objectId().generation} << 32);
    }
    AudioOutput& output() const;

    bool playing = false;
    double playbackTime = 0.0;
    float loudness = 1.0f;
    int oneShots = 0;
    double oneShotLeft = 0.0;
    std::string lastOneShotName;
};

}  // namespace engine
