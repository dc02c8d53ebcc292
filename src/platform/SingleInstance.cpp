/*
 * A file lock decides which running game owns the data folder, and a folder inside it is the inbox
 * for links from later starts. In the owner OpenLink opens a link directly; elsewhere it drops a
 * file into the inbox, where the owner's watcher makes EmptyInbox pick it up.
 */
#include "platform/SingleInstance.h"

#include "base/Files.h"
#include "base/Folders.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/DynamicLinks.h"

#include <QFileSystemWatcher>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace Pipstone {
namespace {

constexpr const char* Inbox = "links";
constexpr const char* LinkExtension = ".link";

} // namespace

SingleInstance::SingleInstance()
{
    // The inbox must exist before the watcher is given its path.
    CreateFolders(DataPath(Inbox));
    const std::string path = DataPath("lock");
    m_LockFile = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_LockFile < 0) {
        throw std::system_error(errno, std::generic_category(), path);
    }
    // A file system without locks must not keep the game from starting.
    m_IsFirst = flock(m_LockFile, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (m_IsFirst) {
        m_Watcher = std::make_unique<QFileSystemWatcher>(QStringList{QString::fromStdString(DataPath(Inbox))});
        QObject::connect(m_Watcher.get(), &QFileSystemWatcher::directoryChanged, m_Watcher.get(),
                         [this] { EmptyInbox(); });
        // The watcher reports only later changes, so links that already lie here are collected
        // now.
        EmptyInbox();
    }
}

SingleInstance::~SingleInstance()
{
    // Closing the descriptor also gives up the lock.
    close(m_LockFile);
}

void SingleInstance::OpenLink(const std::string& url) const
{
    if (m_IsFirst) {
        DynamicLinks::Open(url);
    } else {
        // The random name keeps two later starts from overwriting each other's link.
        WriteFileAtomically(DataPath(Inbox) + "/" + SecureRandomHex(8) + LinkExtension, url);
    }
}

void SingleInstance::EmptyInbox() const
{
    LogFailures([this] {
        for (const auto& file : std::filesystem::directory_iterator(DataPath(Inbox))) {
            if (file.path().extension() == LinkExtension) {
                const std::string url = ReadWholeFile(file.path()).value_or("");
                // Removed before it is opened, so the next directory change does not open the same
                // link again.
                RemoveFile(file.path());
                DynamicLinks::Open(url);
                m_LinkHandedOver.Emit();
            }
        }
    });
}

} // namespace Pipstone
