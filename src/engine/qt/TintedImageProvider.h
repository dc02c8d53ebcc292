#pragma once

#include "engine/Color.h"

#include <QCache>
#include <QQuickImageProvider>

namespace Pipstone {

/// Multiplies a picture by a colour, which the software renderer cannot do while drawing.
class TintedImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* Name = "tinted";

    TintedImageProvider() : QQuickImageProvider(Image) {}

    static std::string Url(const std::string& picture, Color tint);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    /// Room for a set of bones, which are greyed and lit again at every turn.
    QCache<QString, QImage> m_Recent{5 * 1024 * 1024};
};

} // namespace Pipstone
