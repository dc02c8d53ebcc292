/*
 * Converts text and points between the engine and Qt; text is read as UTF-8 by its length, and
 * points from Qt narrow to float.
 */
#pragma once

#include "base/Vec2.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <string_view>

namespace Pipstone {

inline QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QPointF ToQt(Vec2 point)
{
    return {point.X, point.Y};
}

inline Vec2 FromQt(QPointF point)
{
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

} // namespace Pipstone
