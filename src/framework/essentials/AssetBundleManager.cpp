/*
 * Keeps opened bundles in a map by name, which every load goes through. The asynchronous calls
 * wait a frame and then use the same path as the direct ones, and UIAsset() turns a missing asset
 * into an exception.
 */
#include "framework/essentials/AssetBundleManager.h"

#include "base/Folders.h"
#include "base/Log.h"

namespace Pipstone {

void AssetBundleManager::LoadBundle(const std::string& bundleName)
{
    if (m_Bundles.contains(bundleName)) {
        return;
    }
    const std::string path = AssetPath(fmt::format("{}/{}", AssetDirectory, bundleName));
    std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(path);
    if (!bundle) {
        throw std::runtime_error("[AssetBundleManager] Unable to load assetbundle at bundle path " + path);
    }
    m_Bundles.emplace(bundleName, std::move(bundle));
}

std::optional<Asset> AssetBundleManager::LoadAsset(const std::string& bundleName, std::string_view assetName)
{
    LoadBundle(bundleName);
    return m_Bundles.at(bundleName)->Find(assetName);
}

// The names are taken by value because the coroutine outlives the call, and a reference could
// dangle after the wait.
Task<> AssetBundleManager::LoadBundleAsync(std::string bundleName)
{
    // Opening only maps the file, so it needs no thread.
    if (!m_Bundles.contains(bundleName)) {
        co_await NextFrame();
        // Looks the name up again, since another task may have opened the bundle during the wait.
        LoadBundle(bundleName);
    }
}

Task<std::optional<Asset>> AssetBundleManager::LoadAssetAsync(std::string bundleName, std::string assetName)
{
    co_await LoadBundleAsync(bundleName);
    co_return LoadAsset(bundleName, assetName);
}

void AssetBundleManager::UnloadBundle(const std::string& bundleName, UnloadAll unloadAll)
{
    // Without UnloadAll::Yes the manager just drops its share, and the bundle lives on while
    // others hold one. An unknown name yields an empty entry and changes nothing.
    if (const auto entry = m_Bundles.extract(bundleName); entry && unloadAll == UnloadAll::Yes) {
        entry.mapped()->Close();
    }
}

void AssetBundleManager::LogAssetsInBundle(const std::string& bundleName) const
{
    if (!m_Bundles.contains(bundleName)) {
        Log::Error("[AssetBundleManager] Bundle {} not loaded.", bundleName);
        return;
    }
    for (const std::string& name : m_Bundles.at(bundleName)->AssetNames()) {
        Log::Info("{}", name);
    }
}

Asset UIAsset(std::string_view name)
{
    std::optional<Asset> asset = AssetBundleManager::Instance()->LoadAsset("ui", name);
    if (!asset) {
        throw TemplateError(fmt::format("There is no template or picture called {}", name));
    }
    return std::move(*asset);
}

} // namespace Pipstone
