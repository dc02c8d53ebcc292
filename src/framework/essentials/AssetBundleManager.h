#pragma once

#include "engine/AssetBundle.h"
#include "framework/essentials/EngineSingleton.h"

#include <map>

namespace Pipstone {

/// Whether closing a bundle also takes away the assets that were loaded from it.
enum class UnloadAll { No, Yes };

/// Opens bundles on first use and keeps them open by name.
class AssetBundleManager final : public EngineSingleton<AssetBundleManager> {
public:
    static constexpr std::string_view AssetDirectory = "AssetBundles";

    static bool Initialized() { return HasInstance(); }

    /// Throws when the file cannot be opened.
    void LoadBundle(const std::string& bundleName);
    std::optional<Asset> LoadAsset(const std::string& bundleName, std::string_view assetName);
    Task<> LoadBundleAsync(std::string bundleName);
    Task<std::optional<Asset>> LoadAssetAsync(std::string bundleName, std::string assetName);

    void UnloadBundle(const std::string& bundleName, UnloadAll unloadAll = UnloadAll::No);
    void LogAssetsInBundle(const std::string& bundleName) const;

private:
    std::map<std::string, std::shared_ptr<AssetBundle>> m_Bundles;
};

/// A template or a picture by its path below assets/templates, such as "table/Bone.qml". Throws when it is missing.
Asset UIAsset(std::string_view name);

} // namespace Pipstone
