/*
 * Gives the probes their common parts: the log's last lines on screen, action buttons, unit tiles
 * and a register of probes by name. Buttons and tiles are both built from templates in the
 * "probes" bundle. Tiles are remembered, so that `ClearTiles` can destroy them together.
 */
#include "Probe.h"

#include "framework/essentials/AssetBundleManager.h"
#include "shell/devtools/ConsoleLog.h"

#include <span>

namespace Pipstone {

void Probe::Update()
{
    constexpr std::size_t ShownLines = 6;
    // `exchange` stores the new revision and returns the old one, so the text is rebuilt only when
    // the log has changed.
    if (std::exchange(m_ShownRevision, ConsoleLog::Revision()) == ConsoleLog::Revision()) {
        return;
    }
    const std::vector<ConsoleDumpItem> entries = ConsoleLog::Entries();
    std::string text;
    for (const ConsoleDumpItem& entry : std::span(entries).last(std::min(entries.size(), ShownLines))) {
        text += entry.Message + '\n';
    }
    m_Output->SetText(text);
}

void Probe::AddAction(const std::string& name, std::function<void()> action)
{
    const Ref<SceneObject> button = InstantiateProbeTemplate("Action.qml", Bind("Actions"));
    button->SetName(name);
    button->SetField("text", name);
    button->AddComponent<Button>()->Clicked.Connect(this, std::move(action));
}

Bounds Probe::AddTile(Vec2 position)
{
    m_Tiles.push_back(InstantiateProbeTemplate("Tile.qml", m_MainCamera->Object()));
    m_Tiles.back()->SetPosition(Camera::ToLocal(position));
    return {.Center = position, .Extents = {0.5F, 0.5F}};
}

void Probe::ClearTiles()
{
    for (const Ref<SceneObject>& tile : std::exchange(m_Tiles, {})) {
        tile->Destroy();
    }
}

Ref<SceneObject> InstantiateProbeTemplate(std::string_view name, Ref<SceneObject> parent)
{
    return SceneObject::Instantiate(AssetBundleManager::Instance()->LoadAsset("probes", name).value(), parent);
}

std::map<std::string, void (*)(SceneObject&)>& KnownProbes()
{
    // Made at the first call, so it is ready for `PIPSTONE_PROBE`, which registers from other
    // files before `main` in no fixed order.
    static std::map<std::string, void (*)(SceneObject&)> probes;
    return probes;
}

} // namespace Pipstone
