#pragma once

#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace Pipstone {

/// One overtone of an instrument.
struct Partial {
    /// Its frequency as a multiple of the note's.
    double Ratio = 1;
    double Level = 1;
    /// The seconds in which it fades to about a third.
    double Decay = 1;
};

struct Instrument {
    std::vector<Partial> Partials;
    /// The seconds in which a note swells.
    double Attack = 0.004;
};

/// A burst of filtered noise: a knock, a clap, a drop of rain.
struct Noise {
    double Frequency = 1000;
    double Decay = 0.01;
    double Attack = 0.0005;
};

/// A mono recording into which notes and noises are mixed. Times are in seconds, and pitches are MIDI numbers.
class Track {
public:
    /// What rings on past the end of a loop is heard at its start, so that it has no seam.
    enum class Ending { FadeOut, Loop };

    explicit Track(double length, Ending ending = Ending::FadeOut);

    void Note(const Instrument& instrument, double start, double pitch, double level = 1);
    /// Notes one after another, `step` apart.
    void Melody(const Instrument& instrument, double start, double step, std::initializer_list<double> pitches,
                double level = 1);
    void Burst(Noise noise, double start, double level = 1);
    /// The same numbers in every build, from 0 to 1.
    double Chance();

    /// A 16-bit WAV file whose loudest sample is `peak` of the full scale.
    std::string ToWave(double peak) const;

private:
    void Mix(double start, double length, const std::function<double(double time)>& sampleAt);

    std::vector<double> m_Samples;
    Ending m_Ending;
    std::minstd_rand m_Chance;
};

} // namespace Pipstone
