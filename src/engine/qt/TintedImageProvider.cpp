/*
 * Url() packs a tint and a picture's address into one image address; the QML engine hands the part
 * after the provider's name to requestImage(), which unpacks it, tints the picture and caches the
 * result.
 */
#include "engine/qt/TintedImageProvider.h"

#include <QImageReader>
#include <QQmlFile>
#include <fmt/core.h>

#include <span>

namespace Pipstone {
namespace {

QImage DrawTinted(const QString& id, QSize requestedSize)
{
    // In "80ffffff/qrc:/ui/a.png" the tint is the hexadecimal ARGB before the first slash, and the
    // rest, slashes included, is the picture.
    const QRgb tint = id.section('/', 0, 0).toUInt(nullptr, 16);
    QImageReader reader(QQmlFile::urlToLocalFileOrQrc(id.section('/', 1)));
    if (!requestedSize.isEmpty()) {
        reader.setScaledSize(reader.size().scaled(requestedSize, Qt::KeepAspectRatio));
    }
    // The channels are multiplied without premultiplied alpha, which would otherwise darken the
    // colours twice.
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / sizeof(QRgb))) {
        pixel = qRgba(qRed(pixel) * qRed(tint) / 255, qGreen(pixel) * qGreen(tint) / 255,
                      qBlue(pixel) * qBlue(tint) / 255, qAlpha(pixel) * qAlpha(tint) / 255);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

std::string TintedImageProvider::Url(const std::string& picture, Color tint)
{
    return fmt::format("image://{}/{:08x}/{}", Name, QColor::fromRgbF(tint.R, tint.G, tint.B, tint.A).rgba(), picture);
}

QImage TintedImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString key = QString("%1x%2/").arg(requestedSize.width()).arg(requestedSize.height()) + id;
    QImage image = m_Recent.contains(key) ? *m_Recent[key] : DrawTinted(id, requestedSize);
    // The cache may delete an entry as soon as it is inserted, so the caller gets its own copy.
    m_Recent.insert(key, new QImage(image), image.sizeInBytes());
    *size = image.size();
    return image;
}

} // namespace Pipstone
