#pragma once

#include <QDBusInterface>

namespace Pipstone {

/// One notification on the desktop, through the freedesktop.org service.
class NotificationBubble : public QObject {
    Q_OBJECT

public:
    enum class State { Hidden, Shown, Clicked };

    /// Stays `Hidden` on a desktop without the service.
    NotificationBubble(const QString& title, const QString& text, const QString& iconPath);
    ~NotificationBubble() override;

    State CurrentState() const { return m_State; }

Q_SIGNALS:
    void Answered();

private Q_SLOTS:
    void OnActionInvoked(uint id) { Answer(id, State::Clicked); }
    void OnClosed(uint id) { Answer(id, State::Hidden); }

private:
    void Answer(uint id, State state);

    QDBusInterface m_Service;
    uint m_ID = 0;
    State m_State = State::Hidden;
};

} // namespace Pipstone
