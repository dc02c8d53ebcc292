#include "platform/Desktop.h"

#include "base/Log.h"
#include "base/PerRun.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace Pipstone {
namespace {

struct Record {
    std::vector<std::string> Texts;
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
    if (HasWindow()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    } else {
        PerRun<Record>().Texts.push_back(std::move(text));
    }
    co_await NextFrame();
    co_return ShareResult::Shared;
}

const std::vector<std::string>& Desktop::Recorded()
{
    return PerRun<Record>().Texts;
}

} // namespace Pipstone
