#include "engine/SoundOutput.h"

#include "base/Folders.h"
#include "base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace Pipstone {
namespace {

using namespace std::chrono_literals;

/// The clips are made at this rate, in mono, so that the mixer never converts.
constexpr int Rate = 44'100;
/// About a fortieth of a second: a click is heard at once, and a late frame of the game cannot starve the stream.
constexpr Uint16 BufferFrames = 1024;
/// The music, the countdown's tick, and more effects at once than a player can tell apart.
constexpr std::size_t VoiceCount = 16;
/// A server that refused the stream, or is gone, is asked again after so long, quietly.
constexpr auto RetryTime = 5s;
/// How soon a stream that the server has dropped is noticed.
constexpr auto WatchTime = 0.5s;

struct Playing {
    SoundOutput::Voice Id = 0;
    std::shared_ptr<const ClipSamples> Clip;
    std::size_t Position = 0;
    float Volume = 1;
    bool Loop = false;
};

std::shared_ptr<const ClipSamples> Decode(const std::string& path)
{
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log::Error("[AudioSource] Cannot read {}: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT conversion{};
    const int needed = SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, Rate);
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(conversion.len_mult, 1));
    std::copy_n(data, length, bytes.begin());
    SDL_FreeWAV(data);
    if (needed < 0) {
        Log::Error("[AudioSource] Cannot convert {}: {}", path, SDL_GetError());
        return nullptr;
    }
    std::size_t converted = length;
    if (needed > 0) {
        conversion.buf = bytes.data();
        conversion.len = static_cast<int>(length);
        SDL_ConvertAudio(&conversion);
        converted = static_cast<std::size_t>(conversion.len_cvt);
    }
    auto samples = std::make_shared<ClipSamples>(converted / sizeof(std::int16_t));
    std::memcpy(samples->data(), bytes.data(), samples->size() * sizeof(std::int16_t));
    return samples;
}

} // namespace

struct SoundOutput::State {
    /// Held only for moments, by the game and by the mixer, never while the server is asked anything.
    mutable std::mutex Mutex;
    std::array<Playing, VoiceCount> Voices;
    Voice NextVoice = 1;
    bool Connected = false;
    /// The mixer's own.
    std::vector<std::int32_t> Sums;

    std::mutex ClipsMutex;
    std::map<std::string, std::shared_ptr<const ClipSamples>> Clips;

    Playing* Find(Voice voice)
    {
        const auto found = std::ranges::find(Voices, voice, &Playing::Id);
        return voice != 0 && found != Voices.end() ? &*found : nullptr;
    }

    /// A free voice, or else the effect that has played longest.
    Playing* Free()
    {
        const auto idle = std::ranges::find(Voices, Voice{0}, &Playing::Id);
        if (idle != Voices.end()) {
            return &*idle;
        }
        Playing* oldest = nullptr;
        for (Playing& voice : Voices) {
            if (!voice.Loop && (!oldest || voice.Id < oldest->Id)) {
                oldest = &voice;
            }
        }
        return oldest;
    }

    void Mix(std::int16_t* output, std::size_t frames)
    {
        const std::scoped_lock lock(Mutex);
        Sums.assign(frames, 0);
        for (Playing& voice : Voices) {
            if (voice.Id == 0) {
                continue;
            }
            const ClipSamples& clip = *voice.Clip;
            for (std::int32_t& sum : Sums) {
                if (voice.Position == clip.size()) {
                    if (!voice.Loop) {
                        voice = {};
                        break;
                    }
                    voice.Position = 0;
                }
                sum += static_cast<std::int32_t>(std::lround(clip[voice.Position++] * voice.Volume));
            }
        }
        for (std::size_t frame = 0; frame < frames; ++frame) {
            output[frame] = static_cast<std::int16_t>(std::clamp(Sums[frame], -32768, 32767));
        }
    }

    /// Opens the stream, or gives 0.
    SDL_AudioDeviceID Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return 0;
        }
        const SDL_AudioSpec wanted{.freq = Rate,
                                   .format = AUDIO_S16SYS,
                                   .channels = 1,
                                   .samples = BufferFrames,
                                   .callback =
                                       [](void* state, Uint8* stream, int length) {
                                           static_cast<State*>(state)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                                                           static_cast<std::size_t>(length) / 2);
                                       },
                                   .userdata = this};
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return device;
    }

    void Close(SDL_AudioDeviceID device)
    {
        {
            const std::scoped_lock lock(Mutex);
            Connected = false;
            for (Playing& voice : Voices) {
                if (!voice.Loop) {
                    voice = {};
                }
            }
        }
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Keeps a stream open for as long as the process runs.
    [[noreturn]] void Connect()
    {
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Pipstone");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Game sound");
        SDL_AudioDeviceID device = 0;
        bool toldSilence = false;
        for (;;) {
            if (device == 0) {
                device = Open();
                if (device != 0) {
                    {
                        const std::scoped_lock lock(Mutex);
                        Connected = true;
                    }
                    SDL_PauseAudioDevice(device, 0);
                    Log::Info("[AudioSource] Playing through {}", SDL_GetCurrentAudioDriver());
                    toldSilence = false;
                } else if (!std::exchange(toldSilence, true)) {
                    Log::Warning("[AudioSource] No sound for now: {}", SDL_GetError());
                    // Every way of playing has been tried once. From now on only a sound server is looked for, since
                    // a sound card that was missing or busy stays so, and its library complains at every try.
                    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
                }
            } else if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
                Close(std::exchange(device, 0));
                continue;
            }
            std::this_thread::sleep_for(device != 0 ? WatchTime : RetryTime);
        }
    }
};

SoundOutput::SoundOutput() : m_State(std::make_unique<State>())
{
    // The thread never ends, and nothing waits for it: a server that hangs must not hold up the game's exit either.
    std::thread([state = m_State.get()] { state->Connect(); }).detach();
}

SoundOutput& SoundOutput::Get()
{
    // Never deleted, because the connecting thread and the server's own may still be inside it while the process ends.
    static auto* const output = new SoundOutput();
    return *output;
}

std::shared_ptr<const ClipSamples> SoundOutput::Load(const std::string& path)
{
    const std::scoped_lock lock(m_State->ClipsMutex);
    auto [known, isNew] = m_State->Clips.try_emplace(path);
    if (isNew) {
        known->second = Decode(AssetPath(path));
    }
    return known->second;
}

SoundOutput::Voice SoundOutput::Start(std::shared_ptr<const ClipSamples> clip, float volume, bool loop)
{
    if (!clip || clip->empty()) {
        return 0;
    }
    State& state = *m_State;
    const std::scoped_lock lock(state.Mutex);
    Playing* voice = loop || state.Connected ? state.Free() : nullptr;
    if (!voice) {
        return 0;
    }
    *voice = {.Id = state.NextVoice++, .Clip = std::move(clip), .Volume = volume, .Loop = loop};
    return voice->Id;
}

void SoundOutput::SetVolume(Voice voice, float volume)
{
    const std::scoped_lock lock(m_State->Mutex);
    if (Playing* playing = m_State->Find(voice)) {
        playing->Volume = volume;
    }
}

void SoundOutput::Stop(Voice voice)
{
    const std::scoped_lock lock(m_State->Mutex);
    if (Playing* playing = m_State->Find(voice)) {
        *playing = {};
    }
}

bool SoundOutput::IsSounding(Voice voice) const
{
    const std::scoped_lock lock(m_State->Mutex);
    return m_State->Find(voice) != nullptr;
}

} // namespace Pipstone
