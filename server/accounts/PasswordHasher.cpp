#include "server/accounts/PasswordHasher.h"

#include <sodium.h>

#include <array>

namespace Pipstone {
namespace {

constexpr std::size_t MaxWaitingJobs = 256;
constexpr int Passes = 2;

std::string Argon2id(std::size_t memoryBytes, const std::string& password, const std::string& storedHash)
{
    if (!storedHash.empty()) {
        const int result = crypto_pwhash_argon2id_str_verify(storedHash.c_str(), password.data(), password.size());
        return result == 0 ? storedHash : "";
    }
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    const int result = crypto_pwhash_argon2id_str(hash.data(), password.data(), password.size(), Passes, memoryBytes);
    return result == 0 ? hash.data() : "";
}

/// The memory that each hash spends, once the library has started.
std::size_t StartArgon2id(int kibibytes)
{
    if (sodium_init() < 0) {
        throw std::runtime_error("The cryptography library could not start.");
    }
    return std::max<std::size_t>(kibibytes * std::size_t{1024}, crypto_pwhash_argon2id_MEMLIMIT_MIN);
}

} // namespace

PasswordHasher::PasswordHasher(int kibibytes, int threads, Poster post)
    : PasswordHasher(std::bind_front(&Argon2id, StartArgon2id(kibibytes)), threads, std::move(post))
{}

PasswordHasher::PasswordHasher(HashFunction hash, int threads, Poster post)
    : m_Hash(std::move(hash)), m_Post(std::move(post))
{
    // A single thread has to take new hashes too.
    for (int index = 0; index < std::max(threads, 1); ++index) {
        const bool takesNewHashes = index > 0 || threads <= 1;
        m_Workers.emplace_back([this, takesNewHashes](const std::stop_token& stop) { Work(stop, takesNewHashes); });
    }
}

bool PasswordHasher::TrySubmit(std::string password, std::string storedHash, Completion completion, Standing standing)
{
    const std::scoped_lock lock(m_Mutex);
    std::deque<Job>* line = LineFor(storedHash.empty(), standing);
    if (line == nullptr) {
        return false;
    }
    line->push_back({std::move(password), std::move(storedHash), std::move(completion)});
    // One wakened thread might be the one that takes only checks.
    m_JobAdded.notify_all();
    return true;
}

std::deque<PasswordHasher::Job>* PasswordHasher::LineFor(bool isNewHash, Standing standing)
{
    const auto room = [](std::deque<Job>& line) { return line.size() < MaxWaitingJobs ? &line : nullptr; };
    if (isNewHash) {
        return room(m_NewHashes);
    }
    std::deque<Job>* line = standing == Standing::KnownOwner ? room(m_OwnersChecks) : nullptr;
    return line != nullptr ? line : room(m_Checks);
}

std::deque<PasswordHasher::Job>* PasswordHasher::NextLine(bool takesNewHashes)
{
    std::deque<Job>& first = m_OwnersTurn ? m_OwnersChecks : m_Checks;
    std::deque<Job>& second = m_OwnersTurn ? m_Checks : m_OwnersChecks;
    if (!first.empty()) {
        return &first;
    }
    if (!second.empty()) {
        return &second;
    }
    return takesNewHashes && !m_NewHashes.empty() ? &m_NewHashes : nullptr;
}

void PasswordHasher::Work(const std::stop_token& stop, bool takesNewHashes)
{
    std::unique_lock lock(m_Mutex);
    std::deque<Job>* line = nullptr;
    const auto hasJob = [&] {
        line = NextLine(takesNewHashes);
        return line != nullptr;
    };
    while (m_JobAdded.wait(lock, stop, hasJob) && !stop.stop_requested()) {
        Job job = std::move(line->front());
        line->pop_front();
        if (line != &m_NewHashes) {
            m_OwnersTurn = line != &m_OwnersChecks;
        }
        lock.unlock();
        std::string hash = m_Hash(job.Password, job.StoredHash);
        // The completion owns a connection, so it is moved: it must end on the network thread.
        m_Post([complete = std::move(job.Complete), hash = std::move(hash)] { complete(hash); });
        lock.lock();
    }
}

} // namespace Pipstone
