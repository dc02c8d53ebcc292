#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pipstone {

class AssetBundle;

/// A file in a bundle: a template or a picture. It keeps its bundle open.
struct Asset {
    std::string Url;
    std::shared_ptr<const AssetBundle> Bundle;

    bool operator==(const Asset& other) const { return Url == other.Url; }
};

/// Something that an `Image` shows: a picture, a glyph such as a flag or an emoji, or nothing.
class Sprite {
public:
    Sprite() = default;
    Sprite(Asset picture) : m_Picture(std::move(picture)) {}

    static Sprite Glyph(std::string text);
    /// A picture on the disk, outside any bundle.
    static Sprite FromFile(const std::string& path);

    explicit operator bool() const { return !m_Picture.Url.empty() || !m_Glyph.empty(); }
    const std::string& Url() const { return m_Picture.Url; }
    const std::string& GlyphText() const { return m_Glyph; }

    bool operator==(const Sprite&) const = default;

private:
    Asset m_Picture;
    std::string m_Glyph;
};

/// An open bundle file. Templates find its files under "qrc:/<name of the bundle>/".
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    /// Null when the file is no bundle.
    static std::shared_ptr<AssetBundle> Open(const std::string& path);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle() { Close(); }

    /// The asset at a path inside the bundle, such as "screens/Main.qml".
    std::optional<Asset> Find(std::string_view name) const;
    std::vector<std::string> AssetNames() const;

    /// Closes the file now, even for the assets that were taken from it.
    void Close();

private:
    explicit AssetBundle(std::string path);

    std::string m_Path;
    std::string m_Root;
    bool m_IsOpen = false;
};

} // namespace Pipstone
