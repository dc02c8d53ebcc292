#include "server/accounts/PasswordHasher.h"

#include "base/Hash.h"
#include "base/Numbers.h"
#include "base/Text.h"

#include <argon2.h>
#include <fmt/core.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace Pipstone {
namespace {

constexpr std::size_t MaxWaitingJobs = 256;
/// The niceness of the hashing threads.
constexpr int LowestPriority = 19;
constexpr std::uint32_t NewHashPasses = 2;
constexpr std::uint32_t MinimumKibibytes = 8;
constexpr std::size_t SaltBytes = 16;
constexpr std::size_t HashBytes = 32;

/// The memory that Argon2id fills, which a hashing thread maps once and keeps. Mapping, filling and unmapping tens of
/// MiB for every hash would take the process's lock on its memory map all the time, and the network thread needs that
/// lock whenever its heap grows or shrinks: every match would wait for the hashing.
class HashingMemory {
public:
    HashingMemory() = default;
    HashingMemory(const HashingMemory&) = delete;
    HashingMemory& operator=(const HashingMemory&) = delete;
    ~HashingMemory() { Release(); }

    /// At least that many bytes, all in memory already; null when they cannot be had. Only a hash stored at a greater
    /// cost than the thread has seen so far maps anew.
    std::uint8_t* Reserve(std::size_t bytes)
    {
        if (bytes > m_Size) {
            Release();
            void* start =
                mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (start == MAP_FAILED) {
                return nullptr;
            }
            m_Start = static_cast<std::uint8_t*>(start);
            m_Size = bytes;
        }
        return m_Start;
    }

private:
    void Release()
    {
        if (m_Start != nullptr) {
            munmap(m_Start, m_Size);
        }
        m_Start = nullptr;
        m_Size = 0;
    }

    std::uint8_t* m_Start = nullptr;
    std::size_t m_Size = 0;
};

thread_local HashingMemory ThreadMemory;

int TakeThreadMemory(std::uint8_t** memory, std::size_t bytes)
{
    *memory = ThreadMemory.Reserve(bytes);
    return *memory != nullptr ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

/// The library has wiped it already, and the thread keeps it for its next hash.
void KeepThreadMemory(std::uint8_t* /*memory*/, std::size_t /*bytes*/) {}

/// The costs and salt of a stored hash, and the hash itself.
struct Argon2idParameters {
    std::uint32_t Version = ARGON2_VERSION_13;
    std::uint32_t Kibibytes = MinimumKibibytes;
    std::uint32_t Passes = 1;
    std::uint32_t Lanes = 1;
    std::string Salt;
    std::string Hash;
};

std::string Unpadded(std::string base64)
{
    base64.erase(base64.find_last_not_of('=') + 1);
    return base64;
}

std::optional<std::string> FromUnpadded(std::string base64)
{
    base64.append((4 - (base64.size() % 4)) % 4, '=');
    return FromBase64(base64);
}

/// The stored form, which every Argon2 implementation reads: "$argon2id$v=19$m=19456,t=2,p=1$SALT$HASH".
std::string Encode(const Argon2idParameters& parameters)
{
    return fmt::format("$argon2id$v={}$m={},t={},p={}${}${}", parameters.Version, parameters.Kibibytes,
                       parameters.Passes, parameters.Lanes, Unpadded(ToBase64(parameters.Salt)),
                       Unpadded(ToBase64(parameters.Hash)));
}

std::optional<Argon2idParameters> Decode(std::string_view stored)
{
    const std::vector<std::string> parts = Split(stored, '$');
    if (parts.size() != 6 || !parts[0].empty() || parts[1] != "argon2id") {
        return std::nullopt;
    }
    const std::vector<std::string> costs = Split(parts[3], ',');
    if (!parts[2].starts_with("v=") || costs.size() != 3 || !costs[0].starts_with("m=") ||
        !costs[1].starts_with("t=") || !costs[2].starts_with("p=")) {
        return std::nullopt;
    }
    const auto number = [](std::string_view text) { return ParseNumber<std::uint32_t>(text.substr(2)); };
    const std::optional<std::uint32_t> version = number(parts[2]);
    const std::optional<std::uint32_t> kibibytes = number(costs[0]);
    const std::optional<std::uint32_t> passes = number(costs[1]);
    const std::optional<std::uint32_t> lanes = number(costs[2]);
    std::optional<std::string> salt = FromUnpadded(parts[4]);
    std::optional<std::string> hash = FromUnpadded(parts[5]);
    if (!version || !kibibytes || !passes || !lanes || !salt || !hash) {
        return std::nullopt;
    }
    return Argon2idParameters{*version, *kibibytes, *passes, *lanes, std::move(*salt), std::move(*hash)};
}

/// Runs Argon2id over the parameters' salt and costs into `out`, which is as long as the hash wanted, in the thread's
/// own memory. With a hash in the parameters, it checks the password against that instead.
int RunArgon2id(const Argon2idParameters& parameters, const std::string& password, std::string& out)
{
    const auto bytes = [](const std::string& text) {
        return reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data()));
    };
    argon2_context context{};
    context.out = bytes(out);
    context.outlen = static_cast<std::uint32_t>(out.size());
    context.pwd = bytes(password);
    context.pwdlen = static_cast<std::uint32_t>(password.size());
    context.salt = bytes(parameters.Salt);
    context.saltlen = static_cast<std::uint32_t>(parameters.Salt.size());
    context.t_cost = parameters.Passes;
    context.m_cost = parameters.Kibibytes;
    context.lanes = parameters.Lanes;
    // One thread goes through every lane: the hasher's threads are the parallelism.
    context.threads = 1;
    context.version = parameters.Version;
    context.allocate_cbk = &TakeThreadMemory;
    context.free_cbk = &KeepThreadMemory;
    context.flags = ARGON2_DEFAULT_FLAGS;
    if (parameters.Hash.empty()) {
        return argon2id_ctx(&context);
    }
    return argon2id_verify_ctx(&context, parameters.Hash.data());
}

std::string Argon2id(std::uint32_t kibibytes, const std::string& password, const std::string& storedHash)
{
    if (!storedHash.empty()) {
        const std::optional<Argon2idParameters> stored = Decode(storedHash);
        if (!stored || stored->Hash.empty()) {
            return "";
        }
        std::string out(stored->Hash.size(), '\0');
        return RunArgon2id(*stored, password, out) == ARGON2_OK ? storedHash : "";
    }
    Argon2idParameters parameters{
        .Kibibytes = kibibytes, .Passes = NewHashPasses, .Salt = std::string(SaltBytes, '\0')};
    randombytes_buf(parameters.Salt.data(), parameters.Salt.size());
    std::string out(HashBytes, '\0');
    if (RunArgon2id(parameters, password, out) != ARGON2_OK) {
        return "";
    }
    parameters.Hash = std::move(out);
    return Encode(parameters);
}

/// The memory that each hash spends, in KiB, once the library that makes salts has started.
std::uint32_t StartArgon2id(int kibibytes)
{
    if (sodium_init() < 0) {
        throw std::runtime_error("The cryptography library could not start.");
    }
    return static_cast<std::uint32_t>(std::max(kibibytes, static_cast<int>(MinimumKibibytes)));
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
    // Where the machine has fewer free cores than threads, the network thread goes first, and hashing takes the rest.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), LowestPriority);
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
