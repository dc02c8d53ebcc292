#pragma once

#include "base/UDictionary.h"

#include <vector>

namespace Pipstone {

/// Makes the seeds of ordinary deals.
class SeedGenerator {
public:
    /// A fresh seed of at most five digits.
    static int Generate();
    /// The seed of a rematch, which both devices work out for themselves.
    static int Generate(int previousSeed);
};

/// How hard a deal is for the holder of its first hand.
enum class SeedDifficulty { VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4 };

struct SeedContainer {
    std::vector<int> Values;

    void Describe(JsonArchive& json) { json.Field("Values", Values); }
};

/// Seeds whose deals have a known difficulty, chosen by pipstone-seeds. Where a list is missing or empty, a fresh seed
/// stands in.
struct SeedVault {
    UDictionary<SeedDifficulty, SeedContainer> SeedDictionary;

    /// Reads the vault that ships with the game. Throws when it is missing or malformed.
    static SeedVault Load();
    /// Makes this vault the one that the two functions below use.
    void Initialize() const;

    /// Walks the easiest seeds in order, and starts again after the last.
    static int GetMatchIntroSeed(int index);
    static int GetRandomDifficultySeed(SeedDifficulty seedDifficulty);

    void Describe(JsonArchive& json) { json.Field("SeedDictionary", SeedDictionary); }
};

} // namespace Pipstone
