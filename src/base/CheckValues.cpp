/*
 * Turns numbers into check values in three steps: mix the inputs with the settings in unsigned
 * 32-bit arithmetic, write the result as signed decimal text, and hash that text to hex. Unsigned
 * overflow wraps by definition, so large inputs still give a fixed result. The order of the
 * mixing, the text form and the choice of hash are all part of the value, and changing one of them
 * makes values already written stop matching.
 */
#include "base/CheckValues.h"

#include "base/Hash.h"

namespace Pipstone {

namespace {

std::string DecimalText(std::uint32_t number)
{
    // The signed reading shows in the hashed text: 4294967295 becomes "-1".
    return std::to_string(static_cast<std::int32_t>(number));
}

} // namespace

// Keeps the low 32 bits of each setting, so a negative one works too.
CheckValues::CheckValues(const std::function<std::int64_t(std::string_view key)>& integerSetting)
    : m_VictoryAddend(static_cast<std::uint32_t>(integerSetting("CheckVictoryAddend"))),
      m_ScoreTypeFactor(static_cast<std::uint32_t>(integerSetting("CheckScoreTypeFactor"))),
      m_ScoreSuccessFactor(static_cast<std::uint32_t>(integerSetting("CheckScoreSuccessFactor"))),
      m_ScoreTimeFactor(static_cast<std::uint32_t>(integerSetting("CheckScoreTimeFactor"))),
      m_ScoreAddend(static_cast<std::uint32_t>(integerSetting("CheckScoreAddend"))),
      m_ReportFactor(static_cast<std::uint32_t>(integerSetting("CheckReportFactor"))),
      m_ReportAddend(static_cast<std::uint32_t>(integerSetting("CheckReportAddend")))
{}

std::string CheckValues::OfVictories(int victories) const
{
    return ToHex(Sha256(DecimalText(static_cast<std::uint32_t>(victories) + m_VictoryAddend)));
}

std::string CheckValues::OfScore(int gameType, bool success, int time) const
{
    const std::uint32_t number = (static_cast<std::uint32_t>(gameType) * m_ScoreTypeFactor) +
                                 (success ? m_ScoreSuccessFactor : 0U) +
                                 (static_cast<std::uint32_t>(time) * m_ScoreTimeFactor) + m_ScoreAddend;
    return ToHex(Md5(DecimalText(number)));
}

std::string CheckValues::OfReport(const CheckedReport& report) const
{
    std::uint32_t number = m_ReportAddend;
    // Multiplying before adding makes the order count: with addend 7 and factor 31, coins 2 and
    // victories 3 give 219 and then 6792, while the two swapped give 6822.
    const auto mix = [&](auto value) { number = (number * m_ReportFactor) + static_cast<std::uint32_t>(value); };

    mix(report.Coins);
    mix(report.Victories);
    for (const std::span<const int> list : {report.Portraits, report.Backgrounds, report.Bones}) {
        // The length keeps an entry from being moved to the neighbouring list.
        mix(list.size());
        for (const int id : list) {
            mix(id);
        }
    }
    for (const std::string_view text : {report.ReportID, report.UserID}) {
        for (const char character : text) {
            // Without the cast, bytes above 127 would mix in as negative numbers where char is
            // signed.
            mix(static_cast<unsigned char>(character));
        }
    }
    return ToHex(Sha256(DecimalText(number)));
}

} // namespace Pipstone
