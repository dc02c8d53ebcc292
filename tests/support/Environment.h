#pragma once

#include "base/Numbers.h"

#include <fmt/core.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Pipstone {

/// A whole number that a long run sets in the environment, such as a seed or a length. A soak that quietly played
/// another seed, or for another length, would prove nothing of the one asked for, so a value that is not a whole number
/// from `lowest` up throws, naming it.
template <class T>
T FromEnvironment(const char* name, T fallback, T lowest = std::numeric_limits<T>::min())
{
    const char* text = std::getenv(name);
    if (!text) {
        return fallback;
    }
    const std::optional<T> value = ParseNumber<T>(text);
    if (!value || *value < lowest) {
        throw std::invalid_argument(fmt::format("{} is \"{}\", which is not a whole number from {} to {}", name, text,
                                                lowest, std::numeric_limits<T>::max()));
    }
    return *value;
}

} // namespace Pipstone
