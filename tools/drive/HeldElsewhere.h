#pragma once

#include "base/PendingWork.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <thread>

namespace Pipstone {

/// How many of a driven game's requests are kept waiting on purpose by another process, as a test's proxy keeps an
/// answer that it holds: a count in a small file that both processes map. Any thread of either.
class HeldElsewhere {
public:
    /// Maps the file, and makes it with a count of none when there is none.
    explicit HeldElsewhere(const std::string& path);
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;
    ~HeldElsewhere();

    /// Counts one more for as long as it exists. Made only once the request is in hand, so that the game has begun it.
    class Hold {
    public:
        explicit Hold(HeldElsewhere& count);
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

    private:
        HeldElsewhere& m_Count;
    };

    std::uint32_t Count() const;

private:
    std::uint32_t* m_Counter;
};

/// In the driven game: holds a `PendingWork::HeldOnPurpose` for each request that the count says is kept waiting, so
/// that the stepped clock pays no real time for them, while every other request keeps all of its patience however
/// busy the machine is. A mark is taken when the count goes up, after the request that it stands for has begun.
class HeldElsewhereMarks {
public:
    explicit HeldElsewhereMarks(const std::string& path);

    /// The marks held now, which follow the count within a moment.
    std::size_t Marks() const { return m_Held; }

private:
    void Follow(const std::stop_token& stop);

    HeldElsewhere m_Count;
    /// Oldest first. A mark stands for any work that began before it, so the newest cover whatever the oldest do, and
    /// the oldest go first whichever request was let go.
    std::deque<PendingWork::HeldOnPurpose> m_Marks;
    std::atomic<std::size_t> m_Held = 0;
    std::jthread m_Follower{[this](const std::stop_token& stop) { Follow(stop); }};
};

} // namespace Pipstone
