#pragma once

#include <cstdint>
#include <string_view>

namespace Pipstone {

class Database;

/// A kind of document that games upload for us to read, and how much of it is kept.
struct LogKind {
    std::string_view Name;
    std::size_t MaxBytes = 0;
    std::int64_t KeptEntries = 0;
};

inline constexpr LogKind ProblemReportLog{.Name = "report", .MaxBytes = 512 * 1024, .KeptEntries = 500};
inline constexpr LogKind AdRequestLog{.Name = "ads", .MaxBytes = 256 * 1024, .KeptEntries = 1000};
inline constexpr LogKind RoundLog{.Name = "round", .MaxBytes = 2048, .KeptEntries = 100'000};
inline constexpr LogKind ScoreLog{.Name = "score", .MaxBytes = 2048, .KeptEntries = 100'000};

/// Stores a JSON object and drops the oldest of its kind. Refuses anything else, and what is too large.
void StoreLog(Database& database, const LogKind& kind, std::string_view sender, std::string_view document);

} // namespace Pipstone
