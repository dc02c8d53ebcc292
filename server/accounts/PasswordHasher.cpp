#include "server/accounts/PasswordHasher.h"

#include <sodium.h>

#include <array>

namespace Pipstone {
namespace {

constexpr std::size_t MaxWaitingJobs = 256;
constexpr int Passes = 2;

} // namespace

PasswordHasher::PasswordHasher(int kibibytes, Poster post)
    : m_MemoryBytes(std::max<std::size_t>(kibibytes * std::size_t{1024}, crypto_pwhash_argon2id_MEMLIMIT_MIN)),
      m_Post(std::move(post))
{
    if (sodium_init() < 0) {
        throw std::runtime_error("The cryptography library could not start.");
    }
    m_Worker = std::jthread([this](const std::stop_token& stop) { Work(stop); });
}

bool PasswordHasher::TrySubmit(std::string password, std::string storedHash, Completion completion)
{
    const std::scoped_lock lock(m_Mutex);
    if (m_Jobs.size() >= MaxWaitingJobs) {
        return false;
    }
    m_Jobs.push_back({std::move(password), std::move(storedHash), std::move(completion)});
    m_JobAdded.notify_one();
    return true;
}

void PasswordHasher::Work(const std::stop_token& stop)
{
    std::unique_lock lock(m_Mutex);
    while (m_JobAdded.wait(lock, stop, [this] { return !m_Jobs.empty(); }) && !stop.stop_requested()) {
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        lock.unlock();
        std::string hash = Run(job);
        // The completion owns a connection, so it is moved: it must end on the network thread.
        m_Post([complete = std::move(job.Complete), hash = std::move(hash)] { complete(hash); });
        lock.lock();
    }
}

std::string PasswordHasher::Run(const Job& job) const
{
    const std::string& password = job.Password;
    if (!job.StoredHash.empty()) {
        const int result = crypto_pwhash_argon2id_str_verify(job.StoredHash.c_str(), password.data(), password.size());
        return result == 0 ? job.StoredHash : "";
    }
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
    const int result = crypto_pwhash_argon2id_str(hash.data(), password.data(), password.size(), Passes, m_MemoryBytes);
    return result == 0 ? hash.data() : "";
}

} // namespace Pipstone
