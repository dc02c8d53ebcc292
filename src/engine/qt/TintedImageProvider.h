#pragma once

#include "engine/Color.h"

#include <QQuickImageProvider>

namespace Pipstone {

/// Multiplies a picture by a colour, which the software renderer cannot do while drawing.
class TintedImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* Name = "tinted";

    TintedImageProvider() : QQuickImageProvider(Image) {}

    static std::string Url(const std::string& picture, Color tint);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Pipstone
