#include "platform/Pictures.h"

#include <QBuffer>
#include <QImageReader>

namespace Pipstone {

std::optional<std::string> ConvertToPng(const std::string& bytes, int maxSide)
{
    QBuffer source;
    source.setData(QByteArray::fromStdString(bytes));
    QImageReader reader(&source);
    // A small file can unpack to a huge picture, so the size is checked before any pixel is read.
    if ((reader.format() != "png" && reader.format() != "jpeg") || reader.size().width() > maxSide ||
        reader.size().height() > maxSide) {
        return std::nullopt;
    }
    QBuffer png;
    return reader.read().save(&png, "png") ? std::optional(png.data().toStdString()) : std::nullopt;
}

} // namespace Pipstone
