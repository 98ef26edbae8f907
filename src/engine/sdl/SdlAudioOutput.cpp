/*
 * Plays clips through SDL2_mixer, tying each source id to the mixer channel that sounds for it.
 * Clips are converted once to the device's format and cached, and the mixer reads straight from
 * those bytes, so they must outlive playback. Two tables, source to channel and channel to source,
 * are kept in step by Claim. A finished sound keeps its entries until its channel is claimed again
 * or its source is stopped.
 */
#include "engine/sdl/SdlAudioOutput.h"

#include <SDL.h>
#ifdef DLD_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

// Marks a channel without an owner, so a real source must not use 0 as its id.
constexpr std::uint64_t NO_SOURCE = 0;
constexpr int DEVICE_FREQUENCY = 44100;
// 1024 samples at 44100 Hz are about 23 ms per buffer.
constexpr int DEVICE_BUFFER_SAMPLES = 1024;

// Out-of-range volumes are clamped: 0.5 becomes 64 of 128, and 1.7 becomes 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#ifdef DLD_HAVE_ALSA
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints each failed step of its search for a device to stderr; the game's own line says
// what matters (SDL loads the same library, so the handler holds for it too).
void QuietenDeviceSearch() {
#ifdef DLD_HAVE_ALSA
    snd_lib_error_set_handler(IgnoreAlsaMessage);
#endif
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    QuietenDeviceSearch();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(DEVICE_FREQUENCY, AUDIO_S16SYS, 2, DEVICE_BUFFER_SAMPLES) != 0) {
        // The reason is read before the subsystem shuts down, which could change SDL's error text.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for; conversion and offsets
    // use the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(frequency, format, channels));
}

SdlAudioOutput::SdlAudioOutput(int frequency, Uint16 format, int channels)
    : deviceFrequency(frequency),
      deviceFormat(format),
      deviceChannels(channels),
      ownerOf(CHANNELS, NO_SOURCE) {}

// Playback stops before the bytes it reads are freed, and the mixer closes before the audio
// subsystem under it.
SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    chunks.clear();
    retired.clear();
    offsetChunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns a chunk this class still owns, or null when conversion fails or `offset` lies at or past
// the end. The cache is keyed by the clip's address, with name and sample count to tell a new clip
// there.
Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClip& clip, double offset) {
    auto found = chunks.find(&clip);
    if (found != chunks.end() &&
        (found->second.name != clip.name || found->second.sampleCount != clip.samples.size())) {
        // Another clip now lives where a released one was; the old bytes may still be playing.
        retired.push_back(std::move(found->second));
        chunks.erase(found);
        found = chunks.end();
    }
    if (found == chunks.end()) {
        // Clips are mono floats; the device wants its own rate, format and channel count.
        Converted converted;
        converted.name = clip.name;
        converted.sampleCount = clip.samples.size();
        std::vector<float> samples = clip.samples;
        // A clip without samples becomes silence of its own length, at least one sample: 2 s at
        // 22050 Hz gives 44100 zeros.
        if (samples.empty())
            samples.assign(static_cast<std::size_t>(std::max(1.0, clip.length() * clip.sampleRate)),
                           0.0f);
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, deviceFormat,
                              static_cast<Uint8>(deviceChannels), deviceFrequency) < 0) {
            return nullptr;
        }
        const auto inputBytes = samples.size() * sizeof(float);
        // SDL converts in place, so the buffer needs room for the largest intermediate size, not
        // just the input.
        std::vector<std::uint8_t> buffer(inputBytes *
                                         static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(buffer.data(), samples.data(), inputBytes);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(inputBytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
        buffer.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        converted.bytes = std::move(buffer);
        converted.chunk = std::make_unique<Mix_Chunk>();
        // Zero tells the mixer that it does not own the bytes.
        converted.chunk->allocated = 0;
        converted.chunk->abuf = converted.bytes.data();
        converted.chunk->alen = static_cast<Uint32>(converted.bytes.size());
        converted.chunk->volume = MIX_MAX_VOLUME;
        found = chunks.emplace(&clip, std::move(converted)).first;
    }
    if (offset <= 0.0) return found->second.chunk.get();
    const std::size_t frameBytes =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(deviceFormat) / 8 * deviceChannels);
    // Cut to whole frames before scaling to bytes, so the channels stay aligned: 0.5 s at 44100 Hz
    // in 16-bit stereo skips 22050 * 4 = 88200 bytes.
    std::size_t skip = static_cast<std::size_t>(offset * deviceFrequency) * frameBytes;
    if (skip >= found->second.bytes.size()) return nullptr;
    auto partial = std::make_unique<Converted>();
    partial->chunk = std::make_unique<Mix_Chunk>();
    partial->chunk->allocated = 0;
    // Points into the cached bytes without copying them.
    partial->chunk->abuf = found->second.bytes.data() + skip;
    partial->chunk->alen = static_cast<Uint32>(found->second.bytes.size() - skip);
    partial->chunk->volume = MIX_MAX_VOLUME;
    Mix_Chunk* chunk = partial->chunk.get();
    // Kept because the mixer goes on using the chunk after this returns.
    offsetChunks.push_back(std::move(partial));
    return chunk;
}

void SdlAudioOutput::Claim(int channel, std::uint64_t source) {
    // A channel freed by a finished sound may be handed out again; its old owner loses it.
    std::uint64_t previous = ownerOf[static_cast<std::size_t>(channel)];
    if (previous != NO_SOURCE) channelOf.erase(previous);
    ownerOf[static_cast<std::size_t>(channel)] = source;
    if (source != NO_SOURCE) channelOf[source] = channel;
}

// Stopping first means a source holds at most one channel. If no chunk or no free channel is
// found, the source stays silent.
void SdlAudioOutput::Play(std::uint64_t source, const AudioClip& clip, float volume, bool loop,
                          double offset) {
    Stop(source);
    Mix_Chunk* chunk = ChunkFor(clip, offset);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return;
    // A channel keeps the volume of its last sound, so it is set for every new one.
    Mix_Volume(channel, MixVolume(volume));
    Claim(channel, source);
}

void SdlAudioOutput::Stop(std::uint64_t source) {
    auto found = channelOf.find(source);
    if (found == channelOf.end()) return;
    int channel = found->second;
    Mix_HaltChannel(channel);
    Claim(channel, NO_SOURCE);
}

void SdlAudioOutput::SetVolume(std::uint64_t source, float volume) {
    auto found = channelOf.find(source);
    if (found != channelOf.end()) Mix_Volume(found->second, MixVolume(volume));
}

void SdlAudioOutput::PlayOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip, 0.0);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= CHANNELS) return;
    Mix_Volume(channel, MixVolume(volume));
    // Removes the channel's former owner; otherwise stopping that source would cut off this sound.
    Claim(channel, NO_SOURCE);
}

// An entry alone proves nothing, as finished sounds keep theirs, so the mixer is asked too. It
// counts paused channels as playing.
bool SdlAudioOutput::IsPlaying(std::uint64_t source) const {
    auto found = channelOf.find(source);
    return found != channelOf.end() && Mix_Playing(found->second) != 0;
}

// Acts on all channels at once, one-shots included.
void SdlAudioOutput::Pause(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine::sdl
