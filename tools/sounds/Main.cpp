// Writes every sound of the game into a folder: one clip for each AudioType, the countdown's tick and the music.
// All of it is in C major, so that whatever overlaps sounds well together.

#include "Track.h"
#include "base/Files.h"

#include <array>
#include <cmath>
#include <iostream>

namespace Pipstone {
namespace {

// A partial holds its frequency as a multiple of the note's, its level and its decay time in
// seconds. Wood at pitch 81, which is 880 Hz, sounds at 880, about 2042 and 3608 Hz; such uneven
// ratios and decays of a few milliseconds make a knock instead of a tone.
const Instrument Wood{.Partials = {{1, 1, 0.016}, {2.32, 0.5, 0.009}, {4.1, 0.2, 0.005}}, .Attack = 0.0008};
const Instrument Marimba{.Partials = {{1, 1, 0.2}, {4, 0.22, 0.05}, {9.9, 0.04, 0.015}}};
const Instrument Bell{.Partials = {{1, 1, 0.26}, {2, 0.25, 0.15}, {3.01, 0.1, 0.08}}, .Attack = 0.002};
const Instrument Coin{.Partials = {{1, 1, 0.06}, {1.5, 0.5, 0.05}, {2.76, 0.25, 0.03}}, .Attack = 0.001};
const Instrument Horn{.Partials = {{1, 1, 0.24}, {2, 0.6, 0.2}, {3, 0.4, 0.16}, {4, 0.2, 0.12}, {5, 0.08, 0.1}},
                      .Attack = 0.03};
const Instrument Keys{.Partials = {{1, 1, 0.8}, {2, 0.22, 0.4}, {3, 0.06, 0.2}}, .Attack = 0.008};
// The first two partials lie so close together that they beat slowly: at 220 Hz they differ by
// 0.66 Hz, which is one swell in about 1.5 seconds. The long attack lets the sound fade in.
const Instrument Pad{.Partials = {{1, 1, 1.3}, {1.003, 0.6, 1.3}, {2, 0.1, 0.9}}, .Attack = 1.1};

// The level scales the tone and the short click of noise alike, so their balance stays the same.
void Knock(Track& track, double start, double pitch, double level = 1)
{
    track.Note(Wood, start, pitch, level);
    track.Burst({.Frequency = 2600, .Decay = 0.004}, start, level);
}

/// Many small noises at random, which swell and die away.
void Patter(Track& track, double length, int count, Noise noise)
{
    for (int index = 0; index < count; ++index) {
        const double moment = track.Chance();
        // Each noise alters a copy, or the random factors, which run from 0.6 to 1.4, would pile
        // up from one to the next.
        Noise own = noise;
        own.Frequency *= 0.6 + (0.8 * track.Chance());
        // The level climbs to 5/6 at one sixth of the length and then falls evenly to zero: a
        // moment of 0.1 gives 0.54, and 0.5 gives 0.5.
        track.Burst(own, moment * length, std::min(moment * 6, 1.0) * (1 - moment));
    }
}

void PlaceBone(Track& track)
{
    Knock(track, 0, 81);
    track.Note(Wood, 0, 55, 0.7);
    Knock(track, 0.042, 85, 0.3);
}

void DrawBone(Track& track)
{
    // The hiss is loudest at 0.05 seconds and has fallen to about a fifth of that when the knock
    // comes at 0.09.
    track.Burst({.Frequency = 1500, .Decay = 0.025, .Attack = 0.05}, 0, 0.7);
    Knock(track, 0.09, 86, 0.6);
}

void Fanfare(Track& track)
{
    track.Melody(Horn, 0, 0.12, {67, 67, 67}, 0.6);
    // A step of zero starts all the pitches together, as a chord; the small steps of 0.015 and
    // 0.02 in the clips below spread a chord like a strum.
    track.Melody(Horn, 0.4, 0, {64, 67, 72});
}

void WinGame(Track& track)
{
    track.Melody(Marimba, 0, 0.11, {67, 72, 76, 79, 76, 79});
    track.Melody(Keys, 0.72, 0.015, {60, 67, 76, 84}, 0.6);
}

void LevelUp(Track& track)
{
    track.Melody(Bell, 0, 0.07, {72, 74, 76, 79, 81, 84}, 0.7);
    track.Melody(Keys, 0.48, 0.02, {72, 79, 84, 88}, 0.6);
}

/// The pegs pass ever more slowly.
void SpinWheel(Track& track)
{
    constexpr int Pegs = 46;
    for (int peg = 0; peg < Pegs; ++peg) {
        // The square root stretches the gaps: the first is about 0.046 seconds and the last about
        // 0.26. The last peg falls at about 3.58 seconds, within the clip's 4.
        Knock(track, 4.2 * (1 - std::sqrt(1 - (static_cast<double>(peg) / Pegs))), 88 + (peg % 2));
    }
}

void Tick(Track& track)
{
    Knock(track, 0, 91);
    // Half of the clip's one second, so that the knocks stay evenly spaced when the clip repeats.
    Knock(track, 0.5, 86, 0.7);
}

// In seconds. With four beats to a bar, the 16 bars last 51.2 seconds; the length in Clips is
// computed from the same constants and follows a change here.
constexpr double Beat = 0.8;
constexpr int Bars = 16;

/// Slow broken chords over a pad, with a few bells the second time round.
void Music(Track& track)
{
    // Each row is one bar: the bass first, then four upper voices in rising order. Eight rows fill
    // 16 bars by being played twice.
    constexpr std::array<std::array<double, 5>, 8> Chords{{{48, 60, 64, 67, 71},
                                                           {45, 60, 64, 67, 69},
                                                           {41, 57, 60, 64, 69},
                                                           {43, 59, 62, 67, 69},
                                                           {48, 60, 64, 67, 74},
                                                           {52, 59, 64, 67, 71},
                                                           {50, 57, 60, 65, 69},
                                                           {43, 59, 62, 65, 67}}};
    constexpr std::array<double, 8> Tune{79, 76, 81, 74, 76, 79, 77, 74};
    // These are indices into a chord's row. They leave out 0, the bass, which is struck once at
    // the start of the bar.
    constexpr std::array<int, 6> Pattern{1, 3, 2, 4, 3, 2};
    for (std::size_t bar = 0; bar < Bars; ++bar) {
        const auto& chord = Chords[bar % Chords.size()];
        double time = static_cast<double>(bar) * 4 * Beat;
        track.Note(Keys, time, chord[0], 0.7);
        // A pad rings for up to 11.5 seconds, far beyond its bar. In the last bars it runs past
        // the end of the clip, and the Loop ending carries it over to the beginning.
        track.Melody(Pad, time, 0, {chord[1], chord[3]}, 0.13);
        if (bar >= Chords.size()) {
            // The second bell comes three beats after the first, an octave above the chord's
            // middle voice.
            track.Melody(Bell, time, 3 * Beat, {Tune[bar % Tune.size()], chord[2] + 12}, 0.2);
        }
        for (const int voice : Pattern) {
            // The time moves on before the note, so the first one comes half a beat after the
            // bass, and the sixth at 2.4 of the bar's 3.2 seconds.
            time += Beat / 2;
            track.Note(Keys, time, chord[voice], 0.2 + (0.1 * track.Chance()));
        }
    }
}

struct Clip {
    const char* Name;
    double Length;
    double Peak;
    // A plain function pointer, so a lambda in the list below cannot capture anything.
    void (*Compose)(Track&);
    Track::Ending Ending = Track::Ending::FadeOut;
};

// The name becomes the file's name, the length is in seconds, and the peak is the share of full
// scale that the loudest sample is brought to. Clips meant to repeat need the Loop ending, since
// the default fades them out.
const std::vector<Clip> Clips{
    {"MenuClick", 0.12, 0.25, [](Track& track) { track.Melody(Wood, 0, 0.018, {79, 84}); }},
    {"MenuClose", 0.14, 0.22, [](Track& track) { track.Melody(Wood, 0, 0.035, {77, 70}); }},
    {"BonePlaced", 0.2, 0.55, PlaceBone},
    {"BoneDrawn", 0.22, 0.3, DrawBone},
    {"FivesScored", 0.9, 0.35, [](Track& track) { track.Melody(Bell, 0, 0.08, {79, 84, 88}); }},
    {"Applause", 2.2, 0.3, [](Track& track) { Patter(track, 2.1, 260, {.Frequency = 1500, .Decay = 0.009}); }},
    {"RoundVictory", 1.1, 0.4, [](Track& track) { track.Melody(Marimba, 0, 0.1, {72, 76, 79, 84}); }},
    {"RoundDefeat", 1.1, 0.3, [](Track& track) { track.Melody(Marimba, 0, 0.17, {67, 64, 60}); }},
    {"Rain", 2.5, 0.18, [](Track& track) { Patter(track, 2.4, 900, {.Frequency = 3600, .Decay = 0.004}); }},
    {"GameVictory", 2.8, 0.45, WinGame},
    {"GameDefeat", 2.8, 0.3, [](Track& track) { track.Melody(Keys, 0, 0.26, {69, 65, 64, 57}); }},
    {"Cornet", 1.4, 0.35, Fanfare},
    {"WaitingPlayer", 1.2, 0.2, [](Track& track) { track.Melody(Marimba, 0, 0.3, {72, 79}); }},
    {"FoundPlayer", 1.0, 0.35, [](Track& track) { track.Melody(Bell, 0, 0.11, {76, 84}); }},
    {"LevelUp", 2.4, 0.45, LevelUp},
    {"MissionCompleted", 1.2, 0.4, [](Track& track) { track.Melody(Bell, 0, 0.09, {77, 81, 84, 89}); }},
    {"SpinWheel", 4.0, 0.3, SpinWheel},
    {"StarXp", 0.6, 0.18, [](Track& track) { track.Melody(Bell, 0, 0.04, {88, 91}); }},
    {"WandReceived", 1.0, 0.25, [](Track& track) { track.Melody(Bell, 0, 0.04, {84, 86, 88, 91, 93, 96}); }},
    {"Coins", 0.45, 0.22, [](Track& track) { track.Melody(Coin, 0, 0.06, {95, 100}); }},
    {"TickLoop", 1.0, 0.5, Tick, Track::Ending::Loop},
    {"Music", Bars * 4 * Beat, 0.45, Music, Track::Ending::Loop},
};

} // namespace
} // namespace Pipstone

// Gives 2 for wrong arguments and 1 for a failure. The first failure ends the run, and the clips
// written before it stay in the folder.
int main(int argc, char** argv)
{
    using namespace Pipstone;
    if (argc != 2) {
        std::cerr << "Usage: pipstone-sounds FOLDER\n";
        return 2;
    }
    try {
        for (const Clip& clip : Clips) {
            Track track(clip.Length, clip.Ending);
            clip.Compose(track);
            WriteFileAtomically(std::string(argv[1]) + "/" + clip.Name + ".wav", track.ToWave(clip.Peak));
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
