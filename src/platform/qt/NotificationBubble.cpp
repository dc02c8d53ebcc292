#include "platform/qt/NotificationBubble.h"

#include <QDBusReply>

namespace Pipstone {
namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* Path = "/org/freedesktop/Notifications";
constexpr int DefaultTimeout = -1;

} // namespace

NotificationBubble::NotificationBubble(const QString& title, const QString& text, const QString& iconPath)
    : m_Service(Service, Path, Service)
{
    const QDBusReply<QStringList> capabilities = m_Service.call("GetCapabilities");
    if (!capabilities.isValid()) {
        return;
    }
    QDBusConnection bus = m_Service.connection();
    bus.connect(Service, Path, Service, "ActionInvoked", this, SLOT(OnActionInvoked(uint)));
    bus.connect(Service, Path, Service, "NotificationClosed", this, SLOT(OnClosed(uint)));

    // The text may hold another player's name, which must not become a link or a picture.
    const QString body = capabilities.value().contains("body-markup") ? text.toHtmlEscaped() : text;
    const QDBusReply<uint> shown = m_Service.call("Notify", title, 0U, iconPath, title, body,
                                                  QStringList{"default", title}, QVariantMap(), DefaultTimeout);
    if (shown.isValid()) {
        m_ID = shown.value();
        m_State = State::Shown;
    }
}

NotificationBubble::~NotificationBubble()
{
    // Nobody would hear a click from now on.
    if (m_State == State::Shown) {
        m_Service.call("CloseNotification", m_ID);
    }
}

void NotificationBubble::Answer(uint id, State state)
{
    if (id == m_ID && m_State == State::Shown) {
        m_State = state;
        Q_EMIT Answered();
    }
}

} // namespace Pipstone
