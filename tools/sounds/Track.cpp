/*
 * Mixes tones and filtered noise into one buffer of mono samples and turns that into the bytes of
 * a 16-bit WAV file. Melody is a row of Notes; Note and Burst each hand Mix a function of the time
 * since their sound began, and Mix adds its values to m_Samples. Sounds may thus overlap and be
 * added in any order of time. ToWave comes last and scales the sum, so levels matter only in
 * relation to others in the same track.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pipstone {
namespace {

constexpr int SampleRate = 44'100;
constexpr double FullTurn = 2 * std::numbers::pi;
/// After so many decay times a sound is below what 16 bits at our levels can hold.
constexpr double AudibleDecays = 8;
constexpr double FadeOutLength = 0.03;

// Rises evenly from 0 to 1 during the attack, then decays exponentially from 1. With an attack of
// zero the first case never applies, so nothing is divided by zero.
double Envelope(double time, double attack, double decay)
{
    return time < attack ? time / attack : std::exp((attack - time) / decay);
}

void AppendLittleEndian(std::string& bytes, std::size_t value, int size)
{
    for (int index = 0; index < size; ++index) {
        // The cast keeps the lowest eight bits of the shifted value: 44100, or AC44 in
        // hexadecimal, becomes 44 AC 00 00 in four bytes.
        bytes += static_cast<char>(value >> (8 * index));
    }
}

std::string WaveHeader(std::size_t dataSize)
{
    constexpr std::size_t SampleSize = 2;
    std::string bytes = "RIFF";
    // The header has 44 bytes, and this size leaves out the first eight, the tag and the size
    // itself.
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4); // The size of this chunk
    AppendLittleEndian(bytes, 1, 2);  // PCM
    AppendLittleEndian(bytes, 1, 2);  // Mono
    AppendLittleEndian(bytes, SampleRate, 4);
    AppendLittleEndian(bytes, SampleRate * SampleSize, 4);
    AppendLittleEndian(bytes, SampleSize, 2);
    AppendLittleEndian(bytes, SampleSize * 8, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataSize, 4);
    return bytes;
}

} // namespace

Track::Track(double length, Ending ending) : m_Samples(std::lround(length * SampleRate)), m_Ending(ending) {}

void Track::Note(const Instrument& instrument, double start, double pitch, double level)
{
    // Pitch 69 is 440 Hz and 12 steps double the frequency, so 60 gives about 261.6 Hz.
    const double frequency = 440 * std::exp2((pitch - 69) / 12);
    for (const Partial& partial : instrument.Partials) {
        Mix(start, instrument.Attack + (partial.Decay * AudibleDecays), [&](double time) {
            return level * partial.Level * Envelope(time, instrument.Attack, partial.Decay) *
                   std::sin(FullTurn * frequency * partial.Ratio * time);
        });
    }
}

void Track::Melody(const Instrument& instrument, double start, double step, std::initializer_list<double> pitches,
                   double level)
{
    for (const double pitch : pitches) {
        Note(instrument, start, pitch, level);
        start += step;
    }
}

void Track::Burst(Noise noise, double start, double level)
{
    // White noise through a state-variable filter, of which the band-pass output is heard.
    const double tuning = 2 * std::sin(std::numbers::pi * noise.Frequency / SampleRate);
    // The filter's state lives across the calls, so Mix has to ask for the samples one by one in
    // order of time.
    double low = 0;
    double band = 0;
    Mix(start, noise.Attack + (noise.Decay * AudibleDecays), [&](double time) {
        low += tuning * band;
        band += tuning * ((Chance() * 2) - 1 - low - (0.7 * band));
        return level * Envelope(time, noise.Attack, noise.Decay) * band;
    });
}

double Track::Chance()
{
    return static_cast<double>(m_Chance()) / std::minstd_rand::max();
}

void Track::Mix(double start, double length, const std::function<double(double)>& sampleAt)
{
    const auto first = static_cast<std::size_t>(start * SampleRate);
    // Under FadeOut a sound is cut at the end of the track. Under Loop it keeps its full length,
    // and the modulo below adds what is left over to the beginning, so that the repeat has no gap
    // in the ringing.
    std::size_t end = first + static_cast<std::size_t>(length * SampleRate);
    if (m_Ending == Ending::FadeOut) {
        end = std::min(end, m_Samples.size());
    }
    for (std::size_t index = first; index < end; ++index) {
        m_Samples[index % m_Samples.size()] += sampleAt(static_cast<double>(index - first) / SampleRate);
    }
}

std::string Track::ToWave(double peak) const
{
    const auto [lowest, highest] = std::ranges::minmax(m_Samples);
    // The larger swing, up or down, lands on the wanted share of 32767.
    const double gain = peak * 32767 / std::max(-lowest, highest);
    std::string bytes = WaveHeader(m_Samples.size() * 2);
    for (std::size_t index = 0; index < m_Samples.size(); ++index) {
        const double timeLeft = static_cast<double>(m_Samples.size() - index) / SampleRate;
        // The last 0.03 seconds, or 1323 samples, fall evenly towards zero, so that the clip does
        // not end in a click.
        const double fade = m_Ending == Ending::FadeOut ? std::min(timeLeft / FadeOutLength, 1.0) : 1.0;
        // The unsigned type keeps the two's complement bits of a negative sample: -1 becomes FFFF.
        AppendLittleEndian(bytes, static_cast<std::uint16_t>(std::lround(m_Samples[index] * gain * fade)), 2);
    }
    return bytes;
}

} // namespace Pipstone
