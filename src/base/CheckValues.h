#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Pipstone {

/// The members of a profile upload that its check value covers.
struct CheckedReport {
    int Coins = 0;
    int Victories = 0;
    std::span<const int> Portraits;
    std::span<const int> Backgrounds;
    std::span<const int> Bones;
    std::string_view ReportID;
    std::string_view UserID;

    /// Those members of an upload, in the form that the game sends it or the server reads it, as it goes for the
    /// account `userID`. One mapping for both, so that what the server checks is always what the game covered.
    template <class Upload>
    static CheckedReport Of(const Upload& upload, std::string_view userID)
    {
        return {.Coins = upload.Coins,
                .Victories = upload.Victories,
                .Portraits = upload.Portraits,
                .Backgrounds = upload.Backgrounds,
                .Bones = upload.Bones,
                .ReportID = upload.ID,
                .UserID = userID};
    }
};

/// The check values that discourage editing a save or a request by hand. The game writes them and the server
/// recomputes them, so both need the same settings.
class CheckValues {
public:
    /// Reads its addends and factors, the "Check..." keys of assets/settings.json, through `integerSetting`.
    explicit CheckValues(const std::function<std::int64_t(std::string_view key)>& integerSetting);

    /// Guards the count of online victories that wait for upload.
    std::string OfVictories(int victories) const;
    /// The "registerid" of a score log.
    std::string OfScore(int gameType, bool success, int time) const;
    /// The "CS" of a profile upload.
    std::string OfReport(const CheckedReport& report) const;

private:
    std::uint32_t m_VictoryAddend;
    std::uint32_t m_ScoreTypeFactor;
    std::uint32_t m_ScoreSuccessFactor;
    std::uint32_t m_ScoreTimeFactor;
    std::uint32_t m_ScoreAddend;
    std::uint32_t m_ReportFactor;
    std::uint32_t m_ReportAddend;
};

} // namespace Pipstone
