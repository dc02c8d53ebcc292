#include "engine/SoundOutput.h"

#include "base/Folders.h"
#include "base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Pipstone {
namespace {

using namespace std::chrono_literals;

/// The clips are made at this rate, in mono, so that the mixer never converts.
constexpr int Rate = 44'100;
/// About a fortieth of a second: a click is heard at once, and a late frame of the game cannot starve the stream.
constexpr Uint16 BufferFrames = 1024;
/// A server that refused the stream, or is gone, is asked again after so long, quietly.
constexpr auto RetryTime = 5s;
/// How soon a stream that the server has dropped is noticed.
constexpr auto WatchTime = 0.5s;
/// A stream that has asked for no sound for this many watches, some hundred times its buffer, has lost its server
/// however it says that it plays. The library's PipeWire backend never says that its server has gone.
constexpr int QuietWatches = 6;

std::shared_ptr<const ClipSamples> Decode(const std::string& path)
{
    SDL_AudioSpec loaded{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &loaded, &data, &length)) {
        Log::Error("[AudioSource] Cannot read {}: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT conversion{};
    const int needed =
        SDL_BuildAudioCVT(&conversion, loaded.format, loaded.channels, loaded.freq, AUDIO_S16SYS, 1, Rate);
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

/// Opens the stream, or gives 0.
SDL_AudioDeviceID Open(SoundMixer& mixer)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return 0;
    }
    const SDL_AudioSpec wanted{
        .freq = Rate,
        .format = AUDIO_S16SYS,
        .channels = 1,
        .samples = BufferFrames,
        .callback =
            [](void* mixer, Uint8* stream, int length) {
                static_cast<SoundMixer*>(mixer)->Mix(
                    {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t)});
            },
        .userdata = &mixer};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

/// Keeps a stream open for as long as the process runs.
[[noreturn]] void Connect(SoundMixer& mixer)
{
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Pipstone");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Game sound");
    SDL_AudioDeviceID device = 0;
    bool toldSilence = false;
    std::uint64_t mixes = 0;
    int quietWatches = 0;
    bool toldQuiet = false;
    for (;;) {
        if (device == 0) {
            device = Open(mixer);
            if (device != 0) {
                mixer.SetHeard(true);
                SDL_PauseAudioDevice(device, 0);
                Log::Info("[AudioSource] Playing through {}", SDL_GetCurrentAudioDriver());
                toldSilence = false;
                quietWatches = 0;
            } else if (!std::exchange(toldSilence, true)) {
                Log::Warning("[AudioSource] No sound for now: {}", SDL_GetError());
                // Every way of playing has been tried once. From now on only a sound server is looked for, since a
                // sound card that was missing or busy stays so, and its library complains at every try.
                SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
            }
        } else {
            quietWatches = std::exchange(mixes, mixer.Mixes()) == mixes ? quietWatches + 1 : 0;
            toldQuiet = toldQuiet && quietWatches > 0;
            if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED || quietWatches > QuietWatches) {
                if (quietWatches > QuietWatches && !std::exchange(toldQuiet, true)) {
                    Log::Warning("[AudioSource] The sound server has stopped taking sound");
                }
                mixer.SetHeard(false);
                // This may wait for a server that hangs to come back, but only this thread waits.
                SDL_CloseAudioDevice(std::exchange(device, 0));
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                continue;
            }
        }
        std::this_thread::sleep_for(device != 0 ? WatchTime : RetryTime);
    }
}

} // namespace

struct SoundOutput::Clips {
    std::mutex Mutex;
    std::map<std::string, std::shared_ptr<const ClipSamples>> ByPath;
};

SoundOutput::SoundOutput() : m_Clips(std::make_unique<Clips>())
{
    // The thread never ends, and nothing waits for it: a server that hangs must not hold up the game's exit either.
    std::thread([&mixer = *m_Mixer] { Connect(mixer); }).detach();
}

SoundOutput& SoundOutput::Get()
{
    // Never deleted, because the connecting thread and the server's own may still be inside it while the process ends.
    static auto* const output = new SoundOutput();
    return *output;
}

std::shared_ptr<const ClipSamples> SoundOutput::Load(const std::string& path)
{
    const std::scoped_lock lock(m_Clips->Mutex);
    auto [known, isNew] = m_Clips->ByPath.try_emplace(path);
    if (isNew) {
        known->second = Decode(AssetPath(path));
    }
    return known->second;
}

} // namespace Pipstone
