/*
 * Counts exceptions on whichever thread logs them and answers each with one error line from the
 * next update.
 */
#include "shell/device/CrashlyticsLogger.h"

#include "base/Log.h"
#include "base/Numbers.h"

namespace Pipstone {

void CrashlyticsLogger::OnEnable()
{
    m_Listening = Log::Subscribe([this](const LogEntry& entry) {
        if (entry.Type == LogType::Exception) {
            ++m_NewExceptions;
        }
    });
}

void CrashlyticsLogger::Update()
{
    // Reading and clearing the count in one step loses no exception that arrives meanwhile.
    for (int count = m_NewExceptions.exchange(0); count > 0; --count) {
        Log::Error("Coisas acontecem{}", BoolText(m_HasMatchStore()));
    }
}

} // namespace Pipstone
