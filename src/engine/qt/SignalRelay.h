#pragma once

#include "base/Log.h"
#include "base/Signal.h"

#include <QObject>

namespace Pipstone {

/// Passes on a signal that a template declares. No exception may travel back into Qt.
class SignalRelay : public QObject {
    Q_OBJECT

public:
    Signal<> Raised;

    Q_SLOT void Raise()
    {
        LogFailures([this] { Raised.Emit(); });
    }
};

} // namespace Pipstone
