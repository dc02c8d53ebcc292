#pragma once

#include "LoadPlayer.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Pipstone {

/// How many right-password sign-ins come while the players play.
struct SignInPlan {
    /// Sign-ins that arrive at once, every `BurstInterval` from half of one on.
    int Burst = 0;
    std::chrono::duration<double> BurstInterval = std::chrono::seconds(10);
    /// Sign-ins that arrive each second, evenly spread, besides the bursts.
    double PerSecond = 0;
    /// Callers who each sign in again as soon as they are answered, besides the others.
    int Callers = 0;
    /// The accounts that they take turns at, all from one address.
    int Accounts = 140;
    /// Owners, each at an address of their own that the server knows for the account, who sign in one after the other
    /// every `OwnerInterval` meanwhile: one for each interval of play, so that each of them signs in once.
    int Owners = 0;
    std::chrono::duration<double> OwnerInterval = std::chrono::seconds(2);

    bool IsEmpty() const { return Burst == 0 && PerSecond == 0 && Callers == 0; }
};

/// The bodies that sign in to each account, and the address that each owner signs in from.
struct SignInAccounts {
    std::vector<std::string> Others;
    std::vector<std::string> Owners;
    std::vector<std::uint32_t> OwnersAddresses;
};

/// What some of the sign-ins have seen.
struct SignInTally {
    std::int64_t Sent = 0;
    std::int64_t SignedIn = 0;
    std::int64_t Refused = 0;
    /// From each request to its answer, for those that signed in.
    std::vector<Stopwatch::duration> Waits;
};

/// Signs up the plan's accounts, each with its password hashed at the server's cost, and the owners each from their
/// own address.
SignInAccounts SignUpForSignIns(std::uint16_t port, const SignInPlan& plan);

/// Signs in to those accounts while the players play, each sign-in on a connection of its own, on a thread of its own,
/// so that the players' loop goes on as it would without them.
class SignInFlood {
public:
    SignInFlood(std::uint16_t port, SignInAccounts accounts, const SignInPlan& plan,
                std::chrono::duration<double> duration);

    /// Waits for the last answers, and gives what the others and what the owners saw. Throws when the sign-ins could
    /// not go on.
    std::pair<SignInTally, SignInTally> Finish();

private:
    void Run();
    void SignIn();

    std::uint16_t m_Port;
    SignInAccounts m_Accounts;
    SignInPlan m_Plan;
    std::chrono::duration<double> m_Duration;
    SignInTally m_Others;
    SignInTally m_Owners;
    std::string m_Failure;
    std::jthread m_Thread;
};

} // namespace Pipstone
