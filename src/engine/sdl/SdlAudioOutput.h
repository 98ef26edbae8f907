#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine::sdl {

/// The audio model's sounds on the machine's sound device through SDL2_mixer: each playing
/// source holds one mixer channel, one-shots take any free one.
class SdlAudioOutput : public AudioOutput {
  public:
    /// Opens the sound device; null with the reason in `error` when there is none.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(std::uint64_t source, const AudioClip& clip, float volume, bool loop,
              double offset) override;
    void Stop(std::uint64_t source) override;
    void SetVolume(std::uint64_t source, float volume) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;

    /// True while the sound a source started is still playing on its channel.
    bool IsPlaying(std::uint64_t source) const;
    /// Holds or resumes every sound (the window went to the background and came back).
    void Pause(bool paused);
    /// Mixer channels available to sounds at once.
    static constexpr int CHANNELS = 32;

  private:
    struct Converted {
        std::string name;
        std::size_t sampleCount = 0;
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<Mix_Chunk> chunk;
    };

    SdlAudioOutput(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip, double offset);
    void Claim(int channel, std::uint64_t source);

    int deviceFrequency;
    Uint16 deviceFormat;
    int deviceChannels;
    std::unordered_map<const AudioClip*, Converted> chunks;
    std::vector<Converted> retired;
    std::vector<std::unique_ptr<Converted>> offsetChunks;
    std::unordered_map<std::uint64_t, int> channelOf;
    std::vector<std::uint64_t> ownerOf;
};

}  // namespace engine::sdl
