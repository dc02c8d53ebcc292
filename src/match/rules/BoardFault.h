#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Pipstone {

/// A move that does not fit the table, described for a crash report.
struct BoardFault {
    enum class Outcome { Repaired, Thrown };

    std::string Message;
    std::vector<std::pair<std::string, std::string>> Keys;
    /// After a `Thrown` fault the move fails with an exception that carries `Message`.
    Outcome Result = Outcome::Repaired;
};

using BoardFaultHandler = std::function<void(const BoardFault&)>;

} // namespace Pipstone
