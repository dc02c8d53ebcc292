#pragma once

#include "base/Json.h"

#include <string>
#include <vector>

namespace Pipstone {

/// What the operator can set. docs/SERVER.md explains each value.
struct ServerSettings {
    std::string PublicAddress;
    bool BehindProxy = false;
    bool Active = true;
    int MinimumVersion = 1;
    std::string Country;
    int StartingCoins = 1000;
    int StartingPortrait = 0;
    int TurnSeconds = 30;
    int MaxScore = 100;
    int TokenSeconds = 3600;
    int LobbySeconds = 15;
    int PasswordKibibytes = 19456;
    int PasswordThreads = 4;
    int SignInsPerMinute = 60;
    int RegistrationsPerDay = 500;
    int RegistrationsPerNetworkPerDay = 2000;
    int AccountGuessSeconds = 8;
    int MaxConnections = 16000;
    int MaxConnectionsPerAddress = 256;
    int MaxConnectionsPerAccount = 4;
    int MaxMatchesPerAccount = 3;
    /// The seeds that matches are dealt, in the order they start and round again, for tests that need known deals.
    /// Without any, every match is dealt at random.
    std::vector<int> DealSeeds;
    /// The factors of the check values, which the game shares.
    OrderedMap<std::string, std::int64_t> CheckFactors;

    /// The defaults, overridden by settings.json in the data folder and then by "Key=Value" texts. Throws with a
    /// message for the operator.
    static ServerSettings Load(const std::vector<std::string>& assignments);

    void Describe(JsonArchive& json);
};

} // namespace Pipstone
