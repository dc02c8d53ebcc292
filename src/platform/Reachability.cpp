/*
 * Answers from a stored value that a background loop refreshes, with one Monitor for each run. The
 * monitor probes once while it is created and then after each interval; Report stores the answer
 * and raises the signal only if it differs. Force cancels the loop before it reports, since a
 * later probe would otherwise replace the forced answer.
 */
#include "platform/Reachability.h"

#include "base/PerRun.h"
#include "base/Task.h"
#include "platform/Settings.h"

#include <QNetworkInterface>
#include <QUrl>

#include <algorithm>

namespace Pipstone {
namespace {

constexpr Seconds ProbeInterval = 3s;

bool IsServerOnThisMachine()
{
    const QString host = QUrl(QString::fromStdString(Settings::Text("Server"))).host();
    return host == "localhost" || QHostAddress(host).isLoopback();
}

bool LeadsOutside(const QNetworkInterface& link)
{
    const auto flags = link.flags();
    return flags.testFlag(QNetworkInterface::IsRunning) && !flags.testFlag(QNetworkInterface::IsLoopBack) &&
           std::ranges::any_of(link.addressEntries(), [](const auto& entry) { return entry.ip().isGlobal(); });
}

/// Asks the kernel and sends nothing. Loopback is network enough for a game that is pointed at its own machine.
bool Probe()
{
    return IsServerOnThisMachine() || std::ranges::any_of(QNetworkInterface::allInterfaces(), LeadsOutside);
}

struct Monitor {
    Monitor() { Tasks.Run(Watch()); }

    Task<> Watch()
    {
        while (true) {
            co_await RealDelay(ProbeInterval);
            Report(Probe());
        }
    }

    void Report(bool isOnline)
    {
        // The new answer is stored before the signal goes out, so a listener that asks IsOnline
        // sees it.
        if (std::exchange(IsOnline, isOnline) != isOnline) {
            Changed.Emit(isOnline);
        }
    }

    bool IsOnline = Probe();
    Signal<bool> Changed;
    TaskScope Tasks;
};

} // namespace

bool Reachability::IsOnline()
{
    return PerRun<Monitor>().IsOnline;
}

void Reachability::Force(bool isOnline)
{
    auto& monitor = PerRun<Monitor>();
    monitor.Tasks.CancelAll();
    monitor.Report(isOnline);
}

Signal<bool>& Reachability::Changed()
{
    return PerRun<Monitor>().Changed;
}

} // namespace Pipstone
