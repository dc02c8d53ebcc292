/*
 * Puts password sign-ins on a server at set times, on a thread beside the caller's. The accounts
 * are made first, and the bodies that signed them up are kept and sent again unchanged to sign in.
 * The constructor starts the thread, whose single epoll loop starts requests as they fall due and
 * tallies the replies. The tallies and the failure text belong to that thread until `Finish` has
 * joined it.
 */
#include "SignInFlood.h"

#include <fmt/core.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <list>
#include <memory>

namespace Pipstone {
namespace {

using Span = std::chrono::duration<double>;

constexpr std::string_view SignInRoute = "POST /identitytoolkit.googleapis.com/v1/accounts:signInWithPassword";
constexpr std::string_view SignUpRoute = "POST /identitytoolkit.googleapis.com/v1/accounts:signUp";
/// 127.0.1.1 and on.
constexpr std::uint32_t FirstOwnersAddress = 0x7f000101;

std::string AccountBody(std::string_view kind, int number)
{
    return fmt::format(R"({{"email":"{}-{}@example.org","password":"a real secret {}"}})", kind, number, number);
}

/// A request under way on a connection of its own.
struct Call {
    std::unique_ptr<WireClient> Wire;
    SignInTally& Tally;
    Stopwatch::time_point SentAt;
    /// Whether it is one of the callers', who signs in again once answered.
    bool IsCallers = false;
};

/// How many are due after that long, at one per interval from half of one on.
std::int64_t Due(Span elapsed, Span interval)
{
    // Rounding puts the first one at half an interval: with 10 s, 4.9 s gives 0, 5 s gives 1 and
    // 15 s gives 2.
    return std::llround(elapsed / interval);
}

} // namespace

SignInAccounts SignUpForSignIns(std::uint16_t port, const SignInPlan& plan)
{
    SignInAccounts accounts;
    std::vector<std::unique_ptr<WireClient>> calls;
    // Sends without waiting for the reply, so that the sign-ups are under way together until
    // `awaitAll` collects them.
    const auto signUp = [&](std::vector<std::string>& bodies, std::string_view kind, int number, std::uint32_t from) {
        bodies.push_back(AccountBody(kind, number));
        calls.push_back(std::make_unique<WireClient>(port, from));
        calls.back()->SendRequest(SignUpRoute, bodies.back());
    };
    for (int number = 0; number < plan.Accounts; ++number) {
        signUp(accounts.Others, "signs-in", number, LoopbackAddress);
    }
    for (int number = 0; number < plan.Owners; ++number) {
        accounts.OwnersAddresses.push_back(FirstOwnersAddress + number);
        signUp(accounts.Owners, "owner", number, accounts.OwnersAddresses.back());
    }
    const auto awaitAll = [&] {
        for (const auto& call : calls) {
            if (call->ReadReply().Status != 200) {
                throw std::runtime_error("The server refused an account to sign in to");
            }
        }
        calls.clear();
    };
    // The accounts must exist before their owners can sign in to them.
    awaitAll();
    // Signing in once makes each owner's address known for the account.
    for (std::size_t owner = 0; owner < accounts.Owners.size(); ++owner) {
        calls.push_back(std::make_unique<WireClient>(port, accounts.OwnersAddresses[owner]));
        calls.back()->SendRequest(SignInRoute, accounts.Owners[owner]);
    }
    awaitAll();
    return accounts;
}

// `m_Thread` is declared last, so the other members are ready when `Run` starts, and it is joined
// before they are destroyed.
SignInFlood::SignInFlood(std::uint16_t port, SignInAccounts accounts, const SignInPlan& plan, Span duration)
    : m_Port(port), m_Accounts(std::move(accounts)), m_Plan(plan), m_Duration(duration), m_Thread([this] { Run(); })
{}

std::pair<SignInTally, SignInTally> SignInFlood::Finish()
{
    // What the thread wrote may be read only after the join. The tallies are moved out, so this
    // works once.
    m_Thread.join();
    if (!m_Failure.empty()) {
        throw std::runtime_error(m_Failure);
    }
    return {std::move(m_Others), std::move(m_Owners)};
}

void SignInFlood::Run()
{
    // An exception that left the thread's function would end the whole program, so its text is
    // kept for `Finish` to throw.
    try {
        SignIn();
    } catch (const std::exception& error) {
        m_Failure = fmt::format("Signing in failed: {}", error.what());
    }
}

void SignInFlood::SignIn()
{
    const int poller = epoll_create1(EPOLL_CLOEXEC);
    // A list, because epoll holds a pointer to each call, which must stay valid while others come
    // and go.
    std::list<Call> calls;
    std::int64_t callersUnderWay = 0;
    std::int64_t callersSent = 0;
    const auto start = [&](SignInTally& tally, std::string_view body, std::uint32_t from, bool isCallers = false) {
        Call& call = calls.emplace_back(std::make_unique<WireClient>(m_Port, from), tally, Stopwatch::now(), isCallers);
        callersUnderWay += isCallers ? 1 : 0;
        callersSent += isCallers ? 1 : 0;
        call.Wire->SendRequest(SignInRoute, body);
        epoll_event interest{.events = EPOLLIN, .data = {.ptr = &call}};
        epoll_ctl(poller, EPOLL_CTL_ADD, call.Wire->Descriptor(), &interest);
        ++tally.Sent;
    };
    const auto finish = [&](Call& call) {
        // The last bytes may arrive together with the close, so a reply is looked for either way.
        // A connection that closes without one counts as refused.
        const bool isOpen = call.Wire->Receive();
        const std::optional<WireReply> reply = call.Wire->TakeReply();
        if (!reply && isOpen) {
            return;
        }
        if (reply && reply->Status == 200) {
            ++call.Tally.SignedIn;
            call.Tally.Waits.push_back(Stopwatch::now() - call.SentAt);
        } else {
            ++call.Tally.Refused;
        }
        callersUnderWay -= call.IsCallers ? 1 : 0;
        // Goes before the removal, which destroys the call that epoll points to.
        epoll_ctl(poller, EPOLL_CTL_DEL, call.Wire->Descriptor(), nullptr);
        calls.remove_if([&](const Call& other) { return &other == &call; });
    };
    const auto startOthers = [&](std::int64_t count, bool isCallers = false) {
        for (std::int64_t index = 0; index < count; ++index) {
            start(m_Others, m_Accounts.Others[m_Others.Sent % m_Accounts.Others.size()], LoopbackAddress, isCallers);
        }
    };

    std::array<epoll_event, 256> events{};
    std::int64_t bursts = 0;
    const Stopwatch::time_point began = Stopwatch::now();
    // Nothing new starts after the duration, but the loop goes on until the last call is answered.
    for (Span elapsed{}; elapsed < m_Duration || !calls.empty(); elapsed = Stopwatch::now() - began) {
        if (elapsed < m_Duration) {
            for (; m_Plan.Burst > 0 && bursts < Due(elapsed, m_Plan.BurstInterval); ++bursts) {
                startOthers(m_Plan.Burst);
            }
            const auto steadyDue = static_cast<std::int64_t>(elapsed.count() * m_Plan.PerSecond);
            // What is left of `Sent` without bursts and callers is the steady share. With 50 a
            // second at 2.5 s, 125 are due; of 340 sent, one burst of 200 and 20 callers leave
            // 120, so 5 start. A count of zero or less starts none.
            startOthers(steadyDue - (m_Others.Sent - (bursts * m_Plan.Burst) - callersSent));
            // The first pass starts all callers, and later ones replace those that have been
            // answered.
            startOthers(m_Plan.Callers - callersUnderWay, true);
            while (!m_Accounts.Owners.empty() && m_Owners.Sent < Due(elapsed, m_Plan.OwnerInterval)) {
                const std::size_t owner = m_Owners.Sent % m_Accounts.Owners.size();
                start(m_Owners, m_Accounts.Owners[owner], m_Accounts.OwnersAddresses[owner]);
            }
        }
        // Waits 1 ms at most, so that the schedules are kept even when no reply comes.
        const int count = epoll_wait(poller, events.data(), events.size(), 1);
        for (int index = 0; index < count; ++index) {
            finish(*static_cast<Call*>(events[index].data.ptr));
        }
    }
    close(poller);
}

} // namespace Pipstone
