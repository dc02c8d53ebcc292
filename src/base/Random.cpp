/*
 * Draws the game's chances from one 64-bit Mersenne Twister that lives in `PerRun` and starts from
 * `std::random_device` until `Seed` replaces its state, while `SecureRandomHex` asks OpenSSL and
 * is not affected by the seed.
 */
#include "base/Random.h"

#include "base/Hash.h"
#include "base/PerRun.h"

#include <openssl/rand.h>

#include <cmath>
#include <random>

namespace Pipstone {
namespace {

struct RandomState {
    std::mt19937_64 Engine{std::random_device()()};
};

std::uint64_t Next()
{
    return PerRun<RandomState>().Engine();
}

} // namespace

void Random::Seed(std::uint64_t seed)
{
    PerRun<RandomState>().Engine.seed(seed);
}

int Random::Range(int lower, int upper)
{
    // Widened first, because the distance between two ints can overflow an int. From 5 to 2 the
    // span is -3, the offset 0 to 2, and the result 5, 4 or 3.
    const std::int64_t span = std::int64_t{upper} - lower;
    if (span == 0) {
        return lower;
    }
    // Against 64 random bits the bias of a 32-bit remainder is immeasurable.
    const auto offset = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? lower + offset : lower - offset);
}

float Random::Range(float lower, float upper)
{
    constexpr std::uint64_t Steps = (1U << 24U) - 1;
    return std::lerp(lower, upper, static_cast<float>(Next() & Steps) / Steps);
}

std::string SecureRandomHex(std::size_t byteCount)
{
    std::string bytes(byteCount, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(byteCount)) != 1) {
        throw std::runtime_error("The system has no randomness to give");
    }
    return ToHex(bytes);
}

} // namespace Pipstone
