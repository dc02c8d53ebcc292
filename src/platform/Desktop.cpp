#include "platform/Desktop.h"

#include "base/Log.h"
#include "base/PerRun.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <optional>

namespace Pipstone {
namespace {

struct Record {
    std::vector<std::string> Texts;
    /// What the game last put on the clipboard and has not taken back. Without a window, that is all the clipboard.
    std::optional<std::string> LastShared;
};

bool HasWindow()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() != "offscreen";
}

} // namespace

bool Desktop::OpenURL(const std::string& url)
{
    // Addresses also come from the server, which must not get to open files or start programs.
    const QUrl address(QString::fromStdString(url));
    if (!address.isValid() || !QStringList{"http", "https", "mailto"}.contains(address.scheme())) {
        Log::Warning("[Desktop] Refused to open an address that is neither web nor mail");
        return false;
    }
    if (HasWindow()) {
        return QDesktopServices::openUrl(address);
    }
    PerRun<Record>().Texts.push_back(url);
    return true;
}

Task<ShareResult> Desktop::Share(std::string text)
{
    Record& record = PerRun<Record>();
    record.LastShared = text;
    if (HasWindow()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    } else {
        record.Texts.push_back(std::move(text));
    }
    co_await NextFrame();
    co_return ShareResult::Shared;
}

void Desktop::Withdraw()
{
    Record& record = PerRun<Record>();
    // What the player copied since is theirs, and stays.
    if (!record.LastShared || Clipboard() != *record.LastShared) {
        return;
    }
    if (HasWindow()) {
        QGuiApplication::clipboard()->clear();
    }
    record.LastShared.reset();
}

std::string Desktop::Clipboard()
{
    if (HasWindow()) {
        return QGuiApplication::clipboard()->text().toStdString();
    }
    return PerRun<Record>().LastShared.value_or("");
}

const std::vector<std::string>& Desktop::Recorded()
{
    return PerRun<Record>().Texts;
}

} // namespace Pipstone
