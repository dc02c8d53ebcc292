#pragma once

#include "base/Json.h"

namespace Pipstone {

/// The words and characters that a display name must not contain.
class NameFilterData {
public:
    /// The filter shipped with the game.
    static NameFilterData Load();

    bool IsNameValid(std::string_view name) const;

    void Describe(JsonArchive& json);

private:
    std::vector<std::string> m_ProfanityWords;
    std::string m_InvalidCharacters;
};

} // namespace Pipstone
