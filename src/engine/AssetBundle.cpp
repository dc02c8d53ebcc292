/*
 * Registers bundle files with Qt's resource system, each below a root named after its file, and
 * hands out assets as URLs into that root. Open keeps a new bundle only if its registration
 * succeeded; Find and AssetNames then read below the root with Qt's file classes. An asset from
 * Find shares ownership of the bundle, so the registration lasts until the last owner goes or
 * Close is called.
 */
#include "engine/AssetBundle.h"

#include "engine/qt/Conversions.h"

#include <QDirIterator>
#include <QResource>
#include <QUrl>

#include <algorithm>

namespace Pipstone {

Sprite Sprite::Glyph(std::string text)
{
    Sprite sprite;
    sprite.m_Glyph = std::move(text);
    return sprite;
}

Sprite Sprite::FromFile(const std::string& path)
{
    return Asset{.Url = QUrl::fromLocalFile(ToQt(path)).toString(QUrl::FullyEncoded).toStdString()};
}

// The root is the last part of the path: "games/kit.rcc" gives "/kit.rcc". Without a slash, rfind
// returns npos, which wraps to 0 when 1 is added, so the whole path is used.
AssetBundle::AssetBundle(std::string path)
    : m_Path(std::move(path)), m_Root("/" + m_Path.substr(m_Path.rfind('/') + 1)),
      m_IsOpen(QResource::registerResource(ToQt(m_Path), ToQt(m_Root)))
{}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path)
{
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(path));
    return bundle->m_IsOpen ? bundle : nullptr;
}

std::optional<Asset> AssetBundle::Find(std::string_view name) const
{
    const std::string path = ":" + m_Root + "/" + std::string(name);
    if (!QFileInfo(ToQt(path)).isFile()) {
        return std::nullopt;
    }
    return Asset{"qrc" + path, shared_from_this()};
}

std::vector<std::string> AssetBundle::AssetNames() const
{
    const QDir root(ToQt(":" + m_Root));
    std::vector<std::string> names;
    for (QDirIterator files(root.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        names.push_back(root.relativeFilePath(files.next()).toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void AssetBundle::Close()
{
    // Clearing the flag first makes a second call, such as the destructor's after an explicit
    // Close, do nothing.
    if (std::exchange(m_IsOpen, false)) {
        QResource::unregisterResource(ToQt(m_Path), ToQt(m_Root));
    }
}

} // namespace Pipstone
