#pragma once

#include "base/Numbers.h"

#include <fmt/core.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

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

/// A soak's setting, changed for a test and given back afterwards.
class SoakSetting {
public:
    explicit SoakSetting(const char* name) : m_Name(name)
    {
        if (const char* value = std::getenv(name)) {
            m_Kept = value;
        }
    }
    SoakSetting(const SoakSetting&) = delete;
    SoakSetting& operator=(const SoakSetting&) = delete;
    ~SoakSetting() { m_Kept ? ::setenv(m_Name, m_Kept->c_str(), 1) : ::unsetenv(m_Name); }

    void Set(const char* value) const { ::setenv(m_Name, value, 1); }

private:
    const char* m_Name;
    std::optional<std::string> m_Kept;
};

} // namespace Pipstone
